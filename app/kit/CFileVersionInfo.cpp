#include <kit/CFileVersionInfo.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace
{
constexpr char kOwner[] = "Runvale";   // the note's name with its NUL: 8 bytes
constexpr std::uint32_t kNoteType = 1;

const wchar_t* const kNames[] = {L"ProductName", L"ProductVersion", L"CompanyName", L"LegalCopyright",
                                 L"Comments", L"FileDescription", L"FileVersion", L"InternalName",
                                 L"LegalTrademarks", L"PrivateBuild", L"SpecialBuild"};

// The file as the reader sees it: every range asked for must lie inside it.
struct ElfFile
{
    int fd = -1;
    unsigned long long size = 0;
    bool is64 = false;
    bool bigEndian = false;
};

bool ReadAt(const ElfFile& file, unsigned long long offset, unsigned long long length, std::string& bytes)
{
    if (offset > file.size || length > file.size - offset)
        return false;
    bytes.assign(length, '\0');
    unsigned long long done = 0;
    while (done < length)
    {
        const ssize_t n = ::pread(file.fd, bytes.data() + done, length - done, offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// An unsigned field of width bytes at offset in data, in the file's byte order.
unsigned long long Field(const ElfFile& file, std::string_view data, size_t offset, size_t width)
{
    unsigned long long value = 0;
    for (size_t i = 0; i < width; ++i)
    {
        const size_t at = file.bigEndian ? offset + i : offset + width - 1 - i;
        value = (value << 8) | static_cast<unsigned char>(data[at]);
    }
    return value;
}

bool ReadIdent(ElfFile& file)
{
    std::string ident;
    if (!ReadAt(file, 0, EI_NIDENT, ident) || std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0)
        return false;
    const unsigned char cls = ident[EI_CLASS];
    const unsigned char order = ident[EI_DATA];
    if ((cls != ELFCLASS32 && cls != ELFCLASS64) || (order != ELFDATA2LSB && order != ELFDATA2MSB))
        return false;
    file.is64 = cls == ELFCLASS64;
    file.bigEndian = order == ELFDATA2MSB;
    return true;
}

struct Segment
{
    unsigned long long offset = 0;
    unsigned long long size = 0;
    unsigned long long align = 0;
};

// The PT_NOTE segments; false when the program headers do not lie inside the file.
bool ReadNoteSegments(const ElfFile& file, std::vector<Segment>& notes)
{
    const size_t headerSize = file.is64 ? sizeof(Elf64_Ehdr) : sizeof(Elf32_Ehdr);
    std::string header;
    if (!ReadAt(file, 0, headerSize, header))
        return false;
    const unsigned long long phoff = file.is64 ? Field(file, header, offsetof(Elf64_Ehdr, e_phoff), 8)
                                               : Field(file, header, offsetof(Elf32_Ehdr, e_phoff), 4);
    const size_t entOffset = file.is64 ? offsetof(Elf64_Ehdr, e_phentsize) : offsetof(Elf32_Ehdr, e_phentsize);
    const size_t numOffset = file.is64 ? offsetof(Elf64_Ehdr, e_phnum) : offsetof(Elf32_Ehdr, e_phnum);
    const unsigned long long entSize = Field(file, header, entOffset, 2);
    const unsigned long long count = Field(file, header, numOffset, 2);
    const size_t needed = file.is64 ? sizeof(Elf64_Phdr) : sizeof(Elf32_Phdr);
    if (count == 0)
        return true;
    std::string table;
    if (entSize < needed || !ReadAt(file, phoff, entSize * count, table))
        return false;
    for (unsigned long long i = 0; i < count; ++i)
    {
        const std::string_view entry(table.data() + i * entSize, needed);
        Segment segment;
        if (file.is64)
        {
            if (Field(file, entry, offsetof(Elf64_Phdr, p_type), 4) != PT_NOTE)
                continue;
            segment.offset = Field(file, entry, offsetof(Elf64_Phdr, p_offset), 8);
            segment.size = Field(file, entry, offsetof(Elf64_Phdr, p_filesz), 8);
            segment.align = Field(file, entry, offsetof(Elf64_Phdr, p_align), 8);
        }
        else
        {
            if (Field(file, entry, offsetof(Elf32_Phdr, p_type), 4) != PT_NOTE)
                continue;
            segment.offset = Field(file, entry, offsetof(Elf32_Phdr, p_offset), 4);
            segment.size = Field(file, entry, offsetof(Elf32_Phdr, p_filesz), 4);
            segment.align = Field(file, entry, offsetof(Elf32_Phdr, p_align), 4);
        }
        notes.push_back(segment);
    }
    return true;
}

unsigned long long Padded(unsigned long long length, unsigned long long align)
{
    return (length + align - 1) / align * align;
}

// The body of our note within one segment's bytes, when it holds one. Each
// size comes from the file and is checked against the bytes left before use.
bool FindNote(const ElfFile& file, const std::string& data, unsigned long long align, std::string& body)
{
    unsigned long long pos = 0;
    while (data.size() - pos >= 12)
    {
        const unsigned long long nameSize = Field(file, data, pos, 4);
        const unsigned long long descSize = Field(file, data, pos + 4, 4);
        const unsigned long long type = Field(file, data, pos + 8, 4);
        pos += 12;
        const unsigned long long left = data.size() - pos;
        const unsigned long long namePadded = Padded(nameSize, 4);
        if (namePadded > left || descSize > left - namePadded)
            return false;
        const bool ours = nameSize == sizeof kOwner && std::memcmp(data.data() + pos, kOwner, sizeof kOwner) == 0
                          && type == kNoteType;
        pos += namePadded;
        if (ours)
        {
            body.assign(data, pos, descSize);
            return true;
        }
        pos += std::min(Padded(descSize, align), data.size() - pos);
    }
    return false;
}
}

BOOL CFileVersionInfo::Load(const std::wstring& path)
{
    m_values.clear();
    std::wstring error;
    CFileDescriptor fd = CFilePath::OpenRegular(path, O_RDONLY, error);
    struct stat st;
    if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0)
        return FALSE;
    ElfFile file;
    file.fd = fd.Get();
    file.size = static_cast<unsigned long long>(st.st_size);
    std::vector<Segment> notes;
    if (!ReadIdent(file) || !ReadNoteSegments(file, notes))
        return FALSE;
    for (const Segment& segment : notes)
    {
        std::string data;
        std::string body;
        if (segment.size > static_cast<unsigned long long>(MaxNoteSegment) || !ReadAt(file, segment.offset, segment.size, data))
            continue;
        // Notes are laid out in steps of 4 bytes, or of 8 in a segment so aligned.
        if (FindNote(file, data, segment.align == 8 ? 8 : 4, body))
        {
            TakeLines(body);
            return m_values.empty() ? FALSE : TRUE;
        }
    }
    return FALSE;
}

void CFileVersionInfo::TakeLines(const std::string& body)
{
    // The body may be padded with NULs after its last line. A line without
    // its line end was cut short, so it counts for nothing.
    const std::string text = body.substr(0, body.find('\0'));
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        std::wstring name;
        std::wstring value;
        if (equals == std::string::npos || !CCodePage::FromUtf8(line.substr(0, equals), name)
            || !CCodePage::FromUtf8(line.substr(equals + 1), value))
            continue;
        for (const wchar_t* known : kNames)
            if (name == known)
                m_values.emplace(name, value);
    }
}

std::wstring CFileVersionInfo::GetValue(const wchar_t* name) const
{
    const auto found = m_values.find(name);
    return found == m_values.end() ? std::wstring() : found->second;
}
