/*
 * Tests version comparison and the reading of a version info file. CompareVersions is checked for
 * its sign over pairs in both orders, and IsNumber for spellings it accepts and refuses. Each read
 * case writes UTF-8 text as GBK, points a CVersionInfoFile with a fake prompter at it, and
 * compares what Read gathers (newest version, length, checksum, descriptions) and the message box
 * shown, if any. The last test shows that damaged, oversized or non-regular files make Read fail.
 */
#include <shell/CVersionInfoFile.h>

#include "CJobFakes.h"
#include "COwnState.h"
#include "CTestEnv.h"

#include <base/CCodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(CVersionInfoFileTest, VersionsCompareAsDottedIntegers)
{
    // Parts compare as integers: "2.10" is above "2.9", "2.22.0" equals "2.22" as a missing part
    // counts as 0, an empty version is lowest, and a twenty-digit part still ranks above 1.
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        int order;
    } cases[] = {
        {L"2.10", L"2.9", 1}, {L"2.22.1", L"2.22", 1}, {L"2.22.0", L"2.22", 0}, {L"2.22", L"2.22", 0},
        {L"2.3", L"2.22", -1}, {L"3", L"2.99", 1},  {L"", L"2.22", -1},      {L"10.0", L"9.99.99", 1},
        {L"99999999999999999999", L"1", 1},
    };
    for (const Case& c : cases)
    {
        const int order = CVersionInfoFile::CompareVersions(c.a, c.b);
        // Only the sign counts: (order > 0) - (order < 0) turns 7 into 1 and -3 into -1.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << CCodePage::Utf8(c.a) << " " << CCodePage::Utf8(c.b);
        // Swapping the arguments must flip the sign, checked here on the positive side.
        EXPECT_EQ(-CVersionInfoFile::CompareVersions(c.b, c.a) > 0, c.order > 0);
    }
    // Empty, signed and decimal spellings pass; letters, a second dot, a doubled or trailing sign
    // and a leading space fail.
    for (const wchar_t* number : {L"", L"1", L"-1.0", L"12.5"})
        EXPECT_TRUE(CVersionedTextFile::IsNumber(number)) << CCodePage::Utf8(number);
    for (const wchar_t* other : {L"1.0a", L"1.2.3", L"--1", L"1-", L" 1"})
        EXPECT_FALSE(CVersionedTextFile::IsNumber(other)) << CCodePage::Utf8(other);
}

// 64 characters, the length of a SHA-256 sum written in hex.
const std::string kSum = std::string(64, 'a');

TEST(CVersionInfoFileTest, SectionsNewerThanTheRunningVersionAreCollected)
{
    COwnState own;
    // Worked from the first case: 2.22 is the running version's own section, so only 2.22.1
    // ("fix") and 2.30 ("新功能") are gathered. The newest is 2.30, whose "Len: 40" with a space and
    // a CR still reads as 40. Its checksum is empty, because only the newest section's Sha256
    // counts. In the second case an upper-case sum comes back lower-case, and "Len:x" with
    // "Sha256:12" give 0 and no sum.
    struct Case
    {
        const char* name;
        std::string text;   // UTF-8, written as GBK
        bool read;
        std::wstring newest;
        int length;
        std::wstring sha;
        std::vector<std::wstring> description;
        std::wstring box;   // a part of the one box shown, or none
    } cases[] = {
        {"own section, then two newer", "// c\n\nver 1.0\n[2.10]\nLen:1\nNot:\nCan:\nold\n###\n[2.22]\nLen:2\nNot:\nCan:\nmine\n###\n"
                                         "[2.22.1]\nLen:3\nNot:n1\nCan:c1\nSha256:" + kSum + "\nfix\n###\n[2.30]\nLen: 40\r\nNot:n2\nCan:c2\n新功能\n",
         true, L"2.30", 40, L"", {L"fix", L"新功能"}, L""},
        {"running version's own section missing", "VER1.0\n[2.9]\nLen:1\nNot:\nCan:\nx\n###\n[2.30]\nLen:7\nNot:\nCan:\nSha256:"
                                                   + std::string(64, 'B') + "\nnew\n###\n",
         true, L"2.30", 7, std::wstring(64, L'b'), {L"new"}, L""},
        {"newest is the running one", "VER 0.5\n[2.22]\nLen:1\nNot:\nCan:\n", true, L"", 0, L"", {}, L""},
        {"bad checksum is none", "VER1\n[3.0]\nLen:x\nNot:\nCan:\nSha256:12\n###\n", true, L"3.0", 0, L"", {}, L""},
        {"cut short", "VER1.0\n[3.0]\nLen:1\nNot:\n", false, L"", 0, L"", {}, L""},
        {"too new", "// a\nVER1.5\n", false, L"", 0, L"", {}, L"版本信息文件版本高于当前系统能够读取版本，无法读取文件！"},
        {"not a number", "\n// a\nVER1.0a\n", false, L"", 0, L"", {}, L"错误位置：第3行\n错误描述：版本信息错误"},
        {"an error page", "<html><body>Not Found</body></html>\n", false, L"", 0, L"", {}, L"文件头没有版本信息"},
        {"empty", "", false, L"", 0, L"", {}, L""},
    };
    for (const Case& c : cases)
    {
        std::string gbk;
        // Read expects GBK, and the ASSERT stops a case whose text cannot be converted from
        // passing without testing anything.
        ASSERT_TRUE(CCodePage::ToGbk(CCodePage::Wide(c.text), gbk));
        const std::string path = own.m_temp + "/Version.txt";
        ::mkdir(own.m_temp.c_str(), 0700);
        CTestEnv::WriteFile(path, gbk);
        CFakePrompter prompter;
        CVersionInfoFile file(&prompter);
        file.SetPath(CCodePage::Wide(path));
        EXPECT_EQ(file.Read(), c.read) << c.name;
        EXPECT_EQ(file.GetNewestVersion(), c.newest) << c.name;
        EXPECT_EQ(file.GetLength(), c.length) << c.name;
        EXPECT_EQ(file.GetSha256(), c.sha) << c.name;
        EXPECT_EQ(file.GetDescription(), c.description) << c.name;
        // An ASSERT, so m_boxes[0] is never read when no box was shown.
        ASSERT_EQ(prompter.m_boxes.size(), c.box.empty() ? 0u : 1u) << c.name;
        if (!c.box.empty())
        {
            EXPECT_NE(prompter.m_boxes[0].find(c.box), std::wstring::npos) << CCodePage::Utf8(prompter.m_boxes[0]);
        }
    }
}

TEST(CVersionInfoFileTest, DamagedOrOversizedFilesAreRefused)
{
    COwnState own;
    ::mkdir(own.m_temp.c_str(), 0700);
    const std::string path = own.m_temp + "/Version.txt";
    struct Case
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not GBK inside a newer section", "VER1.0\n[3.0]\nLen:1\nNot:\nCan:\nok\n\x81\x20\n"},
        {"above 1 MiB", "VER1.0\n" + std::string(1 << 20, '/') + "\n"},
    };
    for (const Case& c : cases)
    {
        CTestEnv::WriteFile(path, c.bytes);
        CFakePrompter prompter;
        CVersionInfoFile file(&prompter);
        file.SetPath(CCodePage::Wide(path));
        EXPECT_FALSE(file.Read()) << c.name;
    }
    ::unlink(path.c_str());
    // The same path as a FIFO: Read fails and shows the single box for an error while getting the
    // version information.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    CFakePrompter prompter;
    CVersionInfoFile file(&prompter);
    file.SetPath(CCodePage::Wide(path));
    EXPECT_FALSE(file.Read());
    ASSERT_EQ(prompter.m_boxes.size(), 1u);
    EXPECT_NE(prompter.m_boxes[0].find(L"获取新版本信息时出现异常"), std::wstring::npos);
}
}
