/*
 * Reads an ELF file's headers with pread and never maps it. Open must succeed first. It takes the
 * file size, and ReadIdent sets the class and byte order that every later Field call decodes by;
 * only then are the program headers loaded into m_segments. CheckLoadable then compares each
 * loadable segment against that size, and ReadExports walks the section headers to the dynamic
 * symbol table and its linked string table. Every read goes through ReadAt, which refuses any
 * range beyond the size recorded at Open.
 */
#include <base/CElfFile.h>

#include <base/CFilePath.h>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

BOOL CElfFile::Open(const std::wstring& path, std::wstring& why)
{
    // Cleared first, so a failed Open never leaves the segments of an earlier file behind.
    m_segments.clear();
    std::wstring error;
    m_fd = CFilePath::OpenRegular(path, O_RDONLY, error);
    struct stat st{};
    if (!m_fd.IsOpen() || ::fstat(m_fd.Get(), &st) != 0)
    {
        // An empty error means OpenRegular succeeded and fstat failed, so errno gives the reason.
        why = error.empty() ? CFilePath::ErrnoText(errno) : error;
        return FALSE;
    }
    m_nSize = static_cast<unsigned long long>(st.st_size);
    if (!ReadIdent())
    {
        why = L"不是ELF文件";
        return FALSE;
    }
    // Both sizes and the ELF class must be known before the program headers can be located.
    return ReadProgramHeaders(why) ? TRUE : FALSE;
}

bool CElfFile::ReadAt(unsigned long long offset, unsigned long long length, std::string& bytes) const
{
    // Written so that nothing overflows. With m_nSize 100, offset 90 and length 20, the check 20 >
    // 100 - 90 refuses the read, where offset + length could wrap for huge values.
    if (offset > m_nSize || length > m_nSize - offset)
        return false;
    bytes.assign(length, '\0');
    unsigned long long done = 0;
    while (done < length)
    {
        // A short read loops for the rest. An end-of-file (0) before length bytes means the file
        // is shorter than when it was measured, and the read fails.
        const ssize_t n = ::pread(m_fd.Get(), bytes.data() + done, length - done, offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

unsigned long long CElfFile::Field(std::string_view data, size_t offset, size_t width) const
{
    unsigned long long value = 0;
    for (size_t i = 0; i < width; ++i)
    {
        // Assembles most significant byte first. Bytes 01 02 at offset read as 0x0102 in
        // big-endian and as 0x0201 in little-endian, where the loop starts from the last byte.
        const size_t at = m_bBigEndian ? offset + i : offset + width - 1 - i;
        value = (value << 8) | static_cast<unsigned char>(data[at]);
    }
    return value;
}

bool CElfFile::ReadIdent()
{
    std::string ident;
    if (!ReadAt(0, EI_NIDENT, ident) || std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0)
        return false;
    const unsigned char cls = ident[EI_CLASS];
    const unsigned char order = ident[EI_DATA];
    if ((cls != ELFCLASS32 && cls != ELFCLASS64) || (order != ELFDATA2LSB && order != ELFDATA2MSB))
        return false;
    m_bIs64 = cls == ELFCLASS64;
    m_bBigEndian = order == ELFDATA2MSB;
    return true;
}

bool CElfFile::ReadProgramHeaders(std::wstring& why)
{
    TablePlace place;
    if (!ReadTablePlace(false, place))
    {
        why = L"文件不完整：ELF文件头超出文件末尾";
        return false;
    }
    const unsigned long long phoff = place.offset;
    const unsigned long long entSize = place.entSize;
    const unsigned long long count = place.count;
    const size_t needed = m_bIs64 ? sizeof(Elf64_Phdr) : sizeof(Elf32_Phdr);
    // No program headers means no segments and no failure; the entry size is then not checked.
    if (count == 0)
        return true;
    // Both factors are 16-bit, so the product cannot overflow.
    std::string table;
    // Every entry is read as needed bytes, so a smaller entry size would reach into the next entry
    // or past the table. For example, 13 entries of 56 bytes need a 728-byte table, well under
    // MaxHeaderTable.
    if (entSize < needed || entSize * count > MaxHeaderTable)
    {
        why = L"程序头表无效";
        return false;
    }
    if (!ReadAt(phoff, entSize * count, table))
    {
        why = L"文件不完整：程序头表超出文件末尾";
        return false;
    }
    for (unsigned long long i = 0; i < count; ++i)
    {
        // Only the first needed bytes of each entry are decoded; any extra bytes of a larger
        // entSize are skipped.
        const std::string_view entry(table.data() + i * entSize, needed);
        Segment segment;
        if (m_bIs64)
        {
            segment.type = Field(entry, offsetof(Elf64_Phdr, p_type), 4);
            segment.offset = Field(entry, offsetof(Elf64_Phdr, p_offset), 8);
            segment.fileSize = Field(entry, offsetof(Elf64_Phdr, p_filesz), 8);
            segment.align = Field(entry, offsetof(Elf64_Phdr, p_align), 8);
        }
        else
        {
            segment.type = Field(entry, offsetof(Elf32_Phdr, p_type), 4);
            segment.offset = Field(entry, offsetof(Elf32_Phdr, p_offset), 4);
            segment.fileSize = Field(entry, offsetof(Elf32_Phdr, p_filesz), 4);
            segment.align = Field(entry, offsetof(Elf32_Phdr, p_align), 4);
        }
        m_segments.push_back(segment);
    }
    return true;
}

BOOL CElfFile::CheckLoadable(std::wstring& why) const
{
    for (const Segment& segment : m_segments)
    {
        if (segment.type != PT_LOAD)
            continue;
        // Same overflow-free bound as ReadAt. With a 4096-byte file, a segment at offset 4000 with
        // 200 bytes fails (200 > 96), and the reason names 4096 and 4200.
        if (segment.offset > m_nSize || segment.fileSize > m_nSize - segment.offset)
        {
            why = L"文件不完整：装入段超出文件末尾（文件" + std::to_wstring(m_nSize) + L"字节，段止于" +
                  std::to_wstring(segment.offset + segment.fileSize) + L"字节）";
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CElfFile::IsLoadable(const std::wstring& path, std::wstring& why)
{
    CElfFile file;
    // CheckLoadable runs only when Open succeeded, and either one fills why.
    return file.Open(path, why) && file.CheckLoadable(why) ? TRUE : FALSE;
}

bool CElfFile::ReadTablePlace(bool sections, TablePlace& place) const
{
    std::string header;
    // The whole ELF header must lie in the file before any of its fields are trusted.
    if (!ReadAt(0, m_bIs64 ? sizeof(Elf64_Ehdr) : sizeof(Elf32_Ehdr), header))
        return false;
    const size_t offsetAt = m_bIs64 ? (sections ? offsetof(Elf64_Ehdr, e_shoff) : offsetof(Elf64_Ehdr, e_phoff))
                                    : (sections ? offsetof(Elf32_Ehdr, e_shoff) : offsetof(Elf32_Ehdr, e_phoff));
    const size_t sizeAt = m_bIs64 ? (sections ? offsetof(Elf64_Ehdr, e_shentsize) : offsetof(Elf64_Ehdr, e_phentsize))
                                  : (sections ? offsetof(Elf32_Ehdr, e_shentsize) : offsetof(Elf32_Ehdr, e_phentsize));
    const size_t countAt = m_bIs64 ? (sections ? offsetof(Elf64_Ehdr, e_shnum) : offsetof(Elf64_Ehdr, e_phnum))
                                   : (sections ? offsetof(Elf32_Ehdr, e_shnum) : offsetof(Elf32_Ehdr, e_phnum));
    // The table offset is 8 bytes wide in 64-bit files and 4 in 32-bit ones; entry size and count
    // are 2 bytes in both.
    place.offset = Field(header, offsetAt, m_bIs64 ? 8 : 4);
    place.entSize = Field(header, sizeAt, 2);
    place.count = Field(header, countAt, 2);
    return true;
}

bool CElfFile::ReadSections(std::vector<Section>& sections) const
{
    TablePlace place;
    const size_t needed = m_bIs64 ? sizeof(Elf64_Shdr) : sizeof(Elf32_Shdr);
    std::string table;
    // Both factors are 16-bit, so the product cannot overflow.
    if (!ReadTablePlace(true, place) || place.entSize < needed ||
        !ReadAt(place.offset, place.entSize * place.count, table))
        return false;
    for (unsigned long long i = 0; i < place.count; ++i)
    {
        const std::string_view entry(table.data() + i * place.entSize, needed);
        Section section;
        if (m_bIs64)
        {
            section.type = Field(entry, offsetof(Elf64_Shdr, sh_type), 4);
            section.offset = Field(entry, offsetof(Elf64_Shdr, sh_offset), 8);
            section.size = Field(entry, offsetof(Elf64_Shdr, sh_size), 8);
            section.link = Field(entry, offsetof(Elf64_Shdr, sh_link), 4);
            section.entSize = Field(entry, offsetof(Elf64_Shdr, sh_entsize), 8);
        }
        else
        {
            section.type = Field(entry, offsetof(Elf32_Shdr, sh_type), 4);
            section.offset = Field(entry, offsetof(Elf32_Shdr, sh_offset), 4);
            section.size = Field(entry, offsetof(Elf32_Shdr, sh_size), 4);
            section.link = Field(entry, offsetof(Elf32_Shdr, sh_link), 4);
            section.entSize = Field(entry, offsetof(Elf32_Shdr, sh_entsize), 4);
        }
        sections.push_back(section);
    }
    return true;
}

BOOL CElfFile::ReadExports(std::set<std::string>& names, std::wstring& why) const
{
    std::vector<Section> sections;
    const Section* symbols = nullptr;
    // When several SHT_DYNSYM sections exist, the last one listed is used. The pointer into
    // sections stays valid because the vector is not changed after this.
    if (ReadSections(sections))
        for (const Section& section : sections)
            if (section.type == SHT_DYNSYM)
                symbols = &section;
    const size_t needed = m_bIs64 ? sizeof(Elf64_Sym) : sizeof(Elf32_Sym);
    std::string table;
    std::string strings;
    // The symbol table's link must name an existing section, whose bytes are then read as the
    // string table.
    if (!symbols || symbols->link >= sections.size() || symbols->entSize < needed ||
        !ReadAt(symbols->offset, symbols->size, table) ||
        !ReadAt(sections[symbols->link].offset, sections[symbols->link].size, strings))
    {
        why = L"无法读取动态符号表";
        return FALSE;
    }
    const size_t nameAt = m_bIs64 ? offsetof(Elf64_Sym, st_name) : offsetof(Elf32_Sym, st_name);
    const size_t infoAt = m_bIs64 ? offsetof(Elf64_Sym, st_info) : offsetof(Elf32_Sym, st_info);
    const size_t indexAt = m_bIs64 ? offsetof(Elf64_Sym, st_shndx) : offsetof(Elf32_Sym, st_shndx);
    // Steps by the file's entry size, and a trailing piece shorter than one entry is ignored.
    for (unsigned long long at = 0; at + needed <= table.size(); at += symbols->entSize)
    {
        const std::string_view entry(table.data() + at, needed);
        // The binding is the high four bits of st_info.
        const unsigned long long bind = Field(entry, infoAt, 1) >> 4;
        const unsigned long long name = Field(entry, nameAt, 4);
        // Undefined symbols, local bindings and name offsets outside the string table are skipped.
        if (Field(entry, indexAt, 2) == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK) || name >= strings.size())
            continue;
        // The name runs to the next NUL; c_str() guarantees one at the end, so the name cannot
        // read past the table. The set keeps each name once.
        names.emplace(strings.c_str() + name);
    }
    return TRUE;
}
