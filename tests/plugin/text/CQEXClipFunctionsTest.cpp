/*
 * Tests the clip, clipcount and clipindex formula functions against the clipboard text store. Each
 * test starts from a fresh store. The text is set either directly through CQEXString or by a
 * forked child process through CQEXClipboardData, and formulas are then checked with
 * ExpectAnalyse.
 */
#include "CAnalyseCase.h"
#include <framework/CQEXClipboardData.h>
#include <text/CQEXString.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
const int T = CQEXOperateVar::TypeString;
const int I = CQEXOperateVar::TypeInt;

// Each test starts from a store that has never held a clipboard text.
class CQEXClipFunctionsTest : public ::testing::Test
{
protected:
    // NewRegistry gives each test a store in which no clipboard text was ever set.
    void SetUp() override { CTestEnv::NewRegistry(); }
};

TEST_F(CQEXClipFunctionsTest, EmptyClipboardIsOneEmptyLine)
{
    for (const CAnalyseCase& row : {
             // An empty clipboard counts as one line, and that line is empty.
             CAnalyseCase{L"clip()", 0, L"\"\"", T, L""},
             CAnalyseCase{L"clipcount()", 0, L"1", I, L""},
             CAnalyseCase{L"clipindex(1)", 0, L"\"\"", T, L""},
             CAnalyseCase{L"clip(1)", 3, L"", 0, L"函数clip的形参个数应该为0个,当前指定的个数是1"},
             CAnalyseCase{L"clipindex()", 3, L"", 0, L"函数clipindex的形参个数应该为1个,当前指定的个数是0"},
         })
        ExpectAnalyse(row);
}

TEST_F(CQEXClipFunctionsTest, LinesOfTheClipboardText)
{
    ASSERT_TRUE(CQEXString::SetClipText(L"a\r\n 图 b \r\nc"));
    for (const CAnalyseCase& row : {
             CAnalyseCase{L"clip()", 0, L"\"a\r\n 图 b \r\nc\"", T, L""},
             CAnalyseCase{L"clipcount()", 0, L"3", I, L""},
             CAnalyseCase{L"clipindex(1)", 0, L"\"a\"", T, L""},
             CAnalyseCase{L"clipindex(2)", 0, L"\"图 b\"", T, L""},
             CAnalyseCase{L"clipindex(3)", 0, L"\"c\"", T, L""},
             CAnalyseCase{L"clipindex(4)", 0, L"\"a\"", T, L""},
             CAnalyseCase{L"clipindex(0)", 0, L"\"\"", T, L""},
             CAnalyseCase{L"clipindex(-1)", 0, L"\"\"", T, L""},
         })
        ExpectAnalyse(row);
    // A trailing newline adds a second, empty line, and GetClipText still returns the stored text
    // unchanged.
    ASSERT_TRUE(CQEXString::SetClipText(L"x\n"));
    ExpectAnalyse({L"clipcount()", 0, L"2", I, L""});
    ExpectAnalyse({L"clipindex(2)", 0, L"\"\"", T, L""});
    std::wstring text;
    ASSERT_TRUE(CQEXString::GetClipText(text));
    EXPECT_EQ(text, L"x\n");
}

// The frame-pick command copies in the host; the formula reads in another
// process.
TEST_F(CQEXClipFunctionsTest, TextCopiedByAnotherProcess)
{
    pid_t pid = fork();
    if (pid == 0)
        _exit(CQEXClipboardData::SetText(L"QEXBatch:1\r\n第二行") ? 0 : 1);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ExpectAnalyse({L"clipindex(2)", 0, L"\"第二行\"", T, L""});
}
}
