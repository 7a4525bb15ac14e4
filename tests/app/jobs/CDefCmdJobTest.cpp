#include <base/CCodePage.h>
#include <jobs/CDefCmdJob.h>
#include "CTestEnv.h"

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
