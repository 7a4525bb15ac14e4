/*
 * Checks that CFileVersionInfo reads a set of named texts from a version note inside a shared
 * library, and that it yields either all of them or none. A single table of getter member pointers
 * and expected strings drives three helpers: one expects every text, one expects every text to be
 * empty, and AllOrNothing accepts either outcome as long as it agrees with what Load returned. The
 * tests load the prepared library, a stripped copy, several paths that hold no note, a second file
 * after a first, and copies that are cut short or have single bytes flipped.
 */
#include <shell/CFileVersionInfo.h>

#include "CTestEnv.h"

#include <base/CFilePath.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Getter = std::wstring (CFileVersionInfo::*)() const;

const std::vector<std::pair<Getter, std::wstring>>& ExpectedTexts()
{
    // Built once on the first call as a function-local static; each entry pairs a getter with the
    // text it must return when the note loads.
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
    // Load takes a wide path, so each native path is converted with CFilePath::FromNative first.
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

// Either the whole set of texts or none: damage must never show a part or garbage.
bool AllOrNothing(const CFileVersionInfo& info, BOOL loaded)
{
    // When loaded is TRUE every getter must return its table text, and when FALSE every getter
    // must return an empty string; any mix of the two returns false.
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

TEST(CFileVersionInfoTest, StripKeepsTheNote)
{
    const std::string copy = CTestEnv::NewFolder("strip") + "/stripped.so";
    CTestEnv::WriteFile(copy, CTestEnv::ReadFile(RUNVALE_VERSION_NOTE_LIB));
    // The strip tool removes symbols and other sections, yet the note must still be found in the
    // stripped copy.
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
    // The cases are a library without the note, a missing file, the folder itself, a named pipe,
    // an empty file, a text file and a file holding only the first seven header bytes; each must
    // fail to load and leave every text empty.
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
    // The failed second load must clear the texts that the first load read.
    EXPECT_FALSE(info.Load(Wide(RUNVALE_PLAIN_LIB)));
    ExpectNoTexts(info);
}

TEST(CFileVersionInfoTest, TruncatedCopiesGiveTheTextsOrNone)
{
    const std::string bytes = CTestEnv::ReadFile(RUNVALE_VERSION_NOTE_LIB);
    const std::string copy = CTestEnv::NewFolder("cut") + "/cut.so";
    // The note is taken to end 32 bytes past the start of "SpecialBuild="; any cut at or beyond
    // that point must still load.
    const size_t noteEnd = bytes.find("SpecialBuild=") + 32;
    ASSERT_LT(noteEnd, bytes.size());
    // Cuts grow by 1 byte below noteEnd and by 61 bytes after it; with noteEnd at 5000 the lengths
    // run 0 through 4999, then 5000, 5061, 5122 and so on.
    for (size_t length = 0; length < bytes.size(); length += length < noteEnd ? 1 : 61)
    {
        CTestEnv::WriteFile(copy, bytes.substr(0, length));
        CFileVersionInfo info;
        const BOOL loaded = info.Load(Wide(copy));
        ASSERT_TRUE(AllOrNothing(info, loaded)) << "cut at " << length;
        if (length >= noteEnd)
        {
            ASSERT_TRUE(loaded) << "cut at " << length;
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
    // "SpecialBuild=" is 13 characters long, so adding 14 covers the name, its '=' and the single
    // byte after it.
    const size_t textEnd = bytes.find("SpecialBuild=") + 14;
    ASSERT_NE(textStart, std::string::npos);
    // Each position from the file start to 64 bytes past textEnd is tried, stopping at the end of
    // the file.
    for (size_t at = 0; at < textEnd + 64 && at < bytes.size(); ++at)
    {
        // Each byte is flipped in all bits, in the top bit only and in the lowest bit only.
        for (const unsigned char mask : {0xFF, 0x80, 0x01})
        {
            std::string damaged = bytes;
            damaged[at] = static_cast<char>(damaged[at] ^ mask);
            CTestEnv::WriteFile(copy, damaged);
            CFileVersionInfo info;
            const BOOL loaded = info.Load(Wide(copy));
            // Flips inside the texts are loaded but not checked, since the changed text is then
            // what the file says.
            if (at < textStart || at >= textEnd)
            {
                ASSERT_TRUE(AllOrNothing(info, loaded)) << "flip at " << at;
            }
        }
    }
}
