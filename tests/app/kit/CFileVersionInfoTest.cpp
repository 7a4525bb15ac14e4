#include <kit/CFileVersionInfo.h>

#include "CTestEnv.h"

#include <base/CFilePath.h>

#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Getter = std::wstring (CFileVersionInfo::*)() const;

const std::vector<std::pair<Getter, std::wstring>>& ExpectedTexts()
{
    static const std::vector<std::pair<Getter, std::wstring>> texts = {
        {&CFileVersionInfo::GetProductName, L"紫檀木批量处理系统"},
        {&CFileVersionInfo::GetProductVersion, L"2.22"},
        {&CFileVersionInfo::GetCompanyName, L"紫檀木工作室"},
        {&CFileVersionInfo::GetLegalCopyright, L"(C) Runvale"},
        {&CFileVersionInfo::GetComments, L"test add-in"},
        {&CFileVersionInfo::GetFileDescription, L"版本说明测试"},
        {&CFileVersionInfo::GetFileVersion, L"2.22.1.0"},
        {&CFileVersionInfo::GetInternalName, L"VersionNote"},
        {&CFileVersionInfo::GetLegalTrademarks, L"none"},
        // Only the first '=' separates the name from its value.
        {&CFileVersionInfo::GetPrivateBuild, L"private=yes"},
        {&CFileVersionInfo::GetSpecialBuild, L""},
    };
    return texts;
}

std::wstring Wide(const std::string& path)
{
    return CFilePath::FromNative(path);
}

void ExpectAllTexts(const CFileVersionInfo& info)
{
    for (const auto& [getter, text] : ExpectedTexts())
        EXPECT_EQ((info.*getter)(), text);
}

void ExpectNoTexts(const CFileVersionInfo& info)
{
    for (const auto& [getter, text] : ExpectedTexts())
        EXPECT_EQ((info.*getter)(), L"");
}

void Put(std::string& bytes, size_t offset, unsigned long long value, size_t width, bool big)
{
    if (bytes.size() < offset + width)
        bytes.resize(offset + width, '\0');
    for (size_t i = 0; i < width; ++i)
        bytes[big ? offset + width - 1 - i : offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One note: sizes and type in the file's byte order, name and body padded.
std::string Note(const std::string& name, const std::string& body, unsigned type, size_t align, bool big)
{
    std::string note;
    Put(note, 0, name.size(), 4, big);
    Put(note, 4, body.size(), 4, big);
    Put(note, 8, type, 4, big);
    note += name + std::string((4 - name.size() % 4) % 4, '\0');
    note += body + std::string((align - body.size() % align) % align, '\0');
    return note;
}

// The smallest ELF file of that class and byte order: a header, one
// program header for a PT_NOTE segment of align, and the notes.
std::string SmallElf(bool is64, bool big, size_t align, const std::string& notes)
{
    std::string elf(is64 ? sizeof(Elf64_Ehdr) : sizeof(Elf32_Ehdr), '\0');
    std::memcpy(elf.data(), ELFMAG, SELFMAG);
    elf[EI_CLASS] = is64 ? ELFCLASS64 : ELFCLASS32;
    elf[EI_DATA] = big ? ELFDATA2MSB : ELFDATA2LSB;
    elf[EI_VERSION] = EV_CURRENT;
    const size_t phdrSize = is64 ? sizeof(Elf64_Phdr) : sizeof(Elf32_Phdr);
    const size_t noteOffset = elf.size() + phdrSize;
    if (is64)
    {
        Put(elf, offsetof(Elf64_Ehdr, e_type), ET_DYN, 2, big);
        Put(elf, offsetof(Elf64_Ehdr, e_phoff), elf.size(), 8, big);
        Put(elf, offsetof(Elf64_Ehdr, e_phentsize), phdrSize, 2, big);
        Put(elf, offsetof(Elf64_Ehdr, e_phnum), 1, 2, big);
        const size_t at = elf.size();
        Put(elf, at + offsetof(Elf64_Phdr, p_type), PT_NOTE, 4, big);
        Put(elf, at + offsetof(Elf64_Phdr, p_offset), noteOffset, 8, big);
        Put(elf, at + offsetof(Elf64_Phdr, p_filesz), notes.size(), 8, big);
        Put(elf, at + offsetof(Elf64_Phdr, p_align), align, 8, big);
    }
    else
    {
        Put(elf, offsetof(Elf32_Ehdr, e_type), ET_DYN, 2, big);
        Put(elf, offsetof(Elf32_Ehdr, e_phoff), elf.size(), 4, big);
        Put(elf, offsetof(Elf32_Ehdr, e_phentsize), phdrSize, 2, big);
        Put(elf, offsetof(Elf32_Ehdr, e_phnum), 1, 2, big);
        const size_t at = elf.size();
        Put(elf, at + offsetof(Elf32_Phdr, p_type), PT_NOTE, 4, big);
        Put(elf, at + offsetof(Elf32_Phdr, p_offset), noteOffset, 4, big);
        Put(elf, at + offsetof(Elf32_Phdr, p_filesz), notes.size(), 4, big);
        Put(elf, at + offsetof(Elf32_Phdr, p_align), align, 4, big);
    }
    elf.resize(noteOffset, '\0');
    return elf + notes;
}

// Either the whole set of texts or none: damage must never show a part or garbage.
bool AllOrNothing(const CFileVersionInfo& info, BOOL loaded)
{
    for (const auto& [getter, text] : ExpectedTexts())
        if ((info.*getter)() != (loaded ? text : std::wstring()))
            return false;
    return true;
}
}

TEST(CFileVersionInfoTest, ReadsTheTextsOfTheNote)
{
    CFileVersionInfo info;
    EXPECT_TRUE(info.Load(Wide(RUNVALE_VERSION_NOTE_LIB)));
    ExpectAllTexts(info);
}

// Other classes and byte orders, and a note behind another one whose body
// is padded to the segment's alignment.
TEST(CFileVersionInfoTest, ReadsEveryClassAndByteOrder)
{
    const std::string body = "ProductName=其他\nFileVersion=1.2\nSpecialBuild=x=y\nUnknownName=z\nCompanyName=cut";
    const std::string folder = CTestEnv::NewFolder("classes");
    for (const bool is64 : {false, true})
        for (const bool big : {false, true})
            for (const size_t align : {4u, 8u})
            {
                const std::string notes = Note(std::string("GNU\0", 4), "123456789", 3, align, big)
                                          + Note(std::string("Runvale\0", 8), body, 1, align, big);
                const std::string path = folder + "/small.so";
                CTestEnv::WriteFile(path, SmallElf(is64, big, align, notes));
                SCOPED_TRACE(std::to_string(is64) + std::to_string(big) + std::to_string(align));
                CFileVersionInfo info;
                EXPECT_TRUE(info.Load(Wide(path)));
                EXPECT_EQ(info.GetProductName(), L"其他");
                EXPECT_EQ(info.GetFileVersion(), L"1.2");
                EXPECT_EQ(info.GetSpecialBuild(), L"x=y");
                // The last line has no line end: cut short.
                EXPECT_EQ(info.GetCompanyName(), L"");
            }
}

// The owner's name must be whole and the type 1; a note body of invalid
// UTF-8 gives no texts.
TEST(CFileVersionInfoTest, OtherNotesAreNotTheVersion)
{
    struct Case
    {
        const char* what;
        std::string name;
        unsigned type;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"another type", std::string("Runvale\0", 8), 2, "ProductName=a\n"},
        {"a name without its NUL", "Runvale", 1, "ProductName=a\n"},
        {"another owner", std::string("Runvalf\0", 8), 1, "ProductName=a\n"},
        {"not UTF-8", std::string("Runvale\0", 8), 1, "ProductName=\xff\xfe\n"},
        {"no texts", std::string("Runvale\0", 8), 1, "\n\n"},
    };
    const std::string path = CTestEnv::NewFolder("others") + "/other.so";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTestEnv::WriteFile(path, SmallElf(true, false, 4, Note(c.name, c.body, c.type, 4, false)));
        CFileVersionInfo info;
        EXPECT_FALSE(info.Load(Wide(path)));
        ExpectNoTexts(info);
    }
}

TEST(CFileVersionInfoTest, StripKeepsTheNote)
{
    const std::string copy = CTestEnv::NewFolder("strip") + "/stripped.so";
    CTestEnv::WriteFile(copy, CTestEnv::ReadFile(RUNVALE_VERSION_NOTE_LIB));
    CTestEnv::CommandOutput("strip --strip-all '" + copy + "'");
    CFileVersionInfo info;
    EXPECT_TRUE(info.Load(Wide(copy)));
    ExpectAllTexts(info);
}

TEST(CFileVersionInfoTest, FilesWithoutTheNoteGiveEmptyTexts)
{
    const std::string folder = CTestEnv::NewFolder("nonote");
    const std::string fifo = folder + "/fifo.so";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CTestEnv::WriteFile(folder + "/empty.so", "");
    CTestEnv::WriteFile(folder + "/text.so", "ProductName=not an ELF file\n");
    CTestEnv::WriteFile(folder + "/ident.so", std::string("\x7f" "ELF\x02\x01\x01", 7));
    const std::vector<std::string> paths = {RUNVALE_PLAIN_LIB, folder + "/missing.so", folder, fifo,
                                            folder + "/empty.so", folder + "/text.so", folder + "/ident.so"};
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        CFileVersionInfo info;
        EXPECT_FALSE(info.Load(Wide(path)));
        ExpectNoTexts(info);
    }
}

TEST(CFileVersionInfoTest, LoadingAnotherFileForgetsTheFormerTexts)
{
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(Wide(RUNVALE_VERSION_NOTE_LIB)));
    EXPECT_FALSE(info.Load(Wide(RUNVALE_PLAIN_LIB)));
    ExpectNoTexts(info);
}

TEST(CFileVersionInfoTest, TruncatedCopiesGiveTheTextsOrNone)
{
    const std::string bytes = CTestEnv::ReadFile(RUNVALE_VERSION_NOTE_LIB);
    const std::string copy = CTestEnv::NewFolder("cut") + "/cut.so";
    const size_t noteEnd = bytes.find("SpecialBuild=") + 32;
    ASSERT_LT(noteEnd, bytes.size());
    std::vector<size_t> lengths;
    for (size_t length = 0; length < bytes.size(); length += length < noteEnd ? 1 : 61)
        lengths.push_back(length);
    // One copy cut shorter and shorter: a file written anew per length
    // cost seconds.
    CTestEnv::WriteFile(copy, bytes);
    for (auto length = lengths.rbegin(); length != lengths.rend(); ++length)
    {
        ASSERT_EQ(::truncate(copy.c_str(), static_cast<off_t>(*length)), 0);
        CFileVersionInfo info;
        const BOOL loaded = info.Load(Wide(copy));
        ASSERT_TRUE(AllOrNothing(info, loaded)) << "cut at " << *length;
        if (*length >= noteEnd)
        {
            ASSERT_TRUE(loaded) << "cut at " << *length;
        }
    }
}

TEST(CFileVersionInfoTest, FlippedBytesGiveTheTextsOrNone)
{
    const std::string bytes = CTestEnv::ReadFile(RUNVALE_VERSION_NOTE_LIB);
    const std::string copy = CTestEnv::NewFolder("flip") + "/flip.so";
    // A flip inside the texts changes a text, which is what the file says;
    // everywhere else (headers, the note's sizes and name) it is damage.
    const size_t textStart = bytes.find("ProductName=");
    const size_t textEnd = bytes.find("SpecialBuild=") + 14;
    ASSERT_NE(textStart, std::string::npos);
    // One copy, each byte flipped in place and put back: a file written
    // anew per flip cost seconds.
    CTestEnv::WriteFile(copy, bytes);
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (size_t at = 0; at < textEnd + 64 && at < bytes.size(); ++at)
    {
        for (const unsigned char mask : {0xFF, 0x80, 0x01})
        {
            const char flipped = static_cast<char>(bytes[at] ^ mask);
            ASSERT_EQ(::pwrite(fd, &flipped, 1, static_cast<off_t>(at)), 1);
            CFileVersionInfo info;
            const BOOL loaded = info.Load(Wide(copy));
            if (at < textStart || at >= textEnd)
            {
                EXPECT_TRUE(AllOrNothing(info, loaded)) << "flip at " << at;
            }
        }
        ASSERT_EQ(::pwrite(fd, &bytes[at], 1, static_cast<off_t>(at)), 1);
    }
    ::close(fd);
}

// A forged header count and size could make the reader take gigabytes at
// every start, for a disabled add-in too: a program header table over 1 MiB
// is not read, however valid, and one at the bound still is. Here the note
// stands in the table's last entry, behind empty ones.
TEST(CFileVersionInfoTest, AHeaderTableOverOneMebibyteIsNotRead)
{
    const std::string folder = CTestEnv::NewFolder("table");
    const size_t entry = sizeof(Elf64_Phdr);
    const std::pair<unsigned, BOOL> cases[] = {{(1u << 20) / entry, TRUE}, {(1u << 20) / entry + 1, FALSE}};
    for (const auto& [count, read] : cases)
    {
        SCOPED_TRACE(count);
        std::string elf = SmallElf(true, false, 4, Note(std::string("Runvale\0", 8), "ProductName=表\n", 1, 4, false));
        const size_t table = elf.size();
        Put(elf, offsetof(Elf64_Ehdr, e_phoff), table, 8, false);
        Put(elf, offsetof(Elf64_Ehdr, e_phnum), count, 2, false);
        // The one PT_NOTE header, moved to the table's end.
        const std::string header = elf.substr(sizeof(Elf64_Ehdr), entry);
        elf.resize(table + (count - 1) * entry, '\0');
        elf += header;
        const std::string path = folder + "/table.so";
        CTestEnv::WriteFile(path, elf);
        CFileVersionInfo info;
        EXPECT_EQ(info.Load(Wide(path)), read);
        EXPECT_EQ(info.GetProductName(), read ? L"表" : L"");
    }
}
