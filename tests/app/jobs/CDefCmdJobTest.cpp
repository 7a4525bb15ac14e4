#include <base/CCodePage.h>
#include <jobs/CDefCmdJob.h>
#include "CJobFakes.h"
#include "CTestEnv.h"

#include <base/CFilePath.h>
#include <jobs/CAppParam.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace
{
struct Case
{
    const wchar_t* body;
    const char* bytes;   // the whole file
};

// Body lines keep their text; every line end on disk is CR LF, a lone CR is
// a character of its line, and the closing parenthesis ends the file.
const Case kCases[] = {
    {L"", "(defun c:JHRunvale()\r\n\r\n)"},
    {L"(princ 1)\r\n(princ 2)", "(defun c:JHRunvale()\r\n(princ 1)\r\n(princ 2)\r\n)"},
    {L"(princ 1)\n(princ 2)\n", "(defun c:JHRunvale()\r\n(princ 1)\r\n(princ 2)\r\n\r\n)"},
    {L"(princ \"a\rb\")", "(defun c:JHRunvale()\r\n(princ \"a\rb\")\r\n)"},
    {L"(princ \"图\")", "(defun c:JHRunvale()\r\n(princ \"\xcd\xbc\")\r\n)"},
};
}

TEST(CDefCmdJobTest, WritesTheScriptInGbkWithCrLfLineEnds)
{
    const std::string folder = CTestEnv::NewFolder("script");
    const std::wstring path = CCodePage::Wide(folder + "/Runvale.lsp");
    for (const Case& c : kCases)
    {
        std::wstring why;
        ASSERT_TRUE(CDefCmdJob::WriteUserScript(path, c.body, why)) << CCodePage::Utf8(why);
        EXPECT_EQ(CTestEnv::ReadFile(folder + "/Runvale.lsp"), c.bytes) << CCodePage::Utf8(c.body);
    }
    // A character GBK lacks keeps the old script and names itself.
    std::wstring why;
    EXPECT_FALSE(CDefCmdJob::WriteUserScript(path, L"(princ \"\u0e01\")", why));
    EXPECT_NE(why.find(path), std::wstring::npos);
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/Runvale.lsp"), kCases[4].bytes);
}

// The plug-in reads the script's path from the profile cut to 259
// characters: a longer one is refused before anything is written.
TEST(CDefCmdJobTest, AScriptPathThePlugInCannotReadWholeIsRefused)
{
    const std::string base = CTestEnv::NewFolder("long");
    for (size_t length : {259u, 260u})
    {
        // The folder's path, "/Runvale.lsp" after it, is length characters.
        const size_t tail = length - std::string("/Runvale.lsp").size() - base.size() - 1;
        const std::string folder = base + "/" + std::string(tail - 101, 'a') + "/" + std::string(100, 'b');
        std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
        ::setenv("RUNVALE_TMPDIR", folder.c_str(), 1);
        CTestEnv::NewRegistry();
        CFakeSheet sheet;
        sheet.m_texts = {{L"Body", L"(princ)"}};
        CFakePrompter prompter;
        CDefCmdJob job;
        job.m_pSheet = &sheet;
        job.m_pPrompter = &prompter;
        const BOOL ok = job.DoUI();
        const std::string script = folder + "/Runvale.lsp";
        ASSERT_EQ(script.size(), length);
        EXPECT_EQ(ok, length <= 259 ? TRUE : FALSE) << length;
        EXPECT_EQ(std::filesystem::exists(script), length <= 259) << length;
        CAppParam profile;
        profile.SetCommandName(kDefCmdProfile.Key());
        std::wstring stored;
        profile.ReadString(L"FileName", stored, L"none");
        EXPECT_EQ(stored, length <= 259 ? CFilePath::FromNative(script) : L"none") << length;
        EXPECT_EQ(prompter.m_boxes.size(), length <= 259 ? 0u : 1u) << length;
    }
}
