/*
 * Runs the host command QUT_YXZDML after writing LoadFile, FileName and Command into its registry
 * profile. FileName is either a Lisp-style file in a fresh support folder, defining two commands
 * that print on running, or empty. The test checks that the log shows each seen text in the given
 * order, that none of the unseen texts appears and that no command error is reported. A second
 * test runs QUT_DZYHML with and without a named script and checks that its command ran only when
 * the script was named.
 */
#include <base/CCodePage.h>
#include "CAcDbFixture.h"
#include "CCommandRun.h"
#include <framework/CMOTCmdBase.h>
#include <shared/DefCmdProfile.h>
#include <shared/RunCmdProfile.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Two commands a support file defines; each says on the command line that
// it ran.
const char* const kScript = "(defun c:ONE() (princ \"ONE-RAN\"))\n(defun c:TWO() (princ \"TWO-RAN\"))\n";

struct Case
{
    const char* name;
    int loadFile;
    // An empty string writes an empty FileName, and no file is created.
    const char* file;      // in the support folder; "" for none
    const char* command;
    // Each text is searched for after the end of the previous match, so the order is checked as
    // well as the presence.
    std::vector<std::string> seen;    // on the command line, in this order
    // Each must be absent from the whole log, wherever it would appear.
    std::vector<std::string> unseen;
};

const Case kCases[] = {
    {"loaded file defines the commands run, blanks between them", 1, "t.lsp", "  ONE TWO \t",
     {"(load \"", "t.lsp\")", "ONE-RAN", "TWO-RAN"}, {"空命令", "未知命令"}},
    {"CR LF inside the line is one Enter", 1, "t.lsp", "ONE\r\nTWO", {"ONE-RAN命令: TWO\n", "TWO-RAN命令: "},
     {"未知命令"}},
    {"not loaded without LoadFile", 0, "t.lsp", "ONE", {"未知命令“ONE”"}, {"(load", "ONE-RAN"}},
    {"blank command says so, the load stays queued", 1, "t.lsp", " \t ", {"空命令", "(load \""}, {"ONE-RAN"}},
    {"LoadFile with no file runs the command alone", 1, "", "ONE", {"未知命令“ONE”"}, {"(load"}},
    {"a VBA project is not loaded and the line says why", 1, "t.dvb", "ONE",
     {"不能加载“", "t.dvb”", "未知命令“ONE”"}, {"(load", "ONE-RAN"}},
    {"compiled Lisp is refused by the host with its reason", 1, "t.fas", "ONE",
     {"(load \"", "FAS、VLX", "未知命令“ONE”"}, {"ONE-RAN"}},
    {"a quote in the path never reaches the Lisp text", 1, "a\"b.lsp", "ONE",
     {"拒绝加载", "未知命令“ONE”"}, {"(load", "ONE-RAN"}},
};

class CBatRuncmdTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(CBatRuncmdTest, QueuesTheLoadThenTheCommandLine)
{
    const Case& c = GetParam();
    CTestEnv::NewRegistry();
    const std::string support = CTestEnv::NewFolder("support");
    std::string file;
    // A file is created only when the case names one; the script text is the same whatever the
    // extension.
    if (*c.file)
    {
        file = support + "/" + c.file;
        CTestEnv::WriteFile(file, kScript);
    }
    CMOTCmdBase profile;
    profile.SetCommandKey(kRunCmdProfile);
    ASSERT_TRUE(profile.WriteProfileInt(kRunCmdProfile.Field(L"LoadFile").Name(), c.loadFile));
    ASSERT_TRUE(profile.WriteProfileString(kRunCmdProfile.Field(L"FileName").Name(), CCodePage::Wide(file)));
    ASSERT_TRUE(profile.WriteProfileString(kRunCmdProfile.Field(L"Command").Name(), CCodePage::Wide(c.command)));

    CAcDbFixture::Drawing d;
    d.model = CAcDbFixture::Line(0, 0, 10, 10);
    std::string folder;
    const std::string output = CCommandRun::Run(CAcDbFixture::R2000(d), "QUT_YXZDML", folder);
    // After "t.lsp\")" is found, the search for "ONE-RAN" starts past it, so the load must come
    // before the command ran.
    size_t at = 0;
    for (const std::string& text : c.seen)
    {
        size_t found = output.find(text, at);
        // ASSERT stops at the first missing text, since the later searches depend on its position.
        ASSERT_NE(found, std::string::npos) << text << "\n" << output;
        at = found + text.size();
    }
    for (const std::string& text : c.unseen)
        EXPECT_EQ(output.find(text), std::string::npos) << text << "\n" << output;
    EXPECT_EQ(output.find("命令出错"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Cases, CBatRuncmdTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });
}

// The user script's command runs only when a script is named.
TEST(CBatDefcmdTest, LoadsTheNamedScriptAndRunsItsCommand)
{
    CAcDbFixture::Drawing d;
    d.model = CAcDbFixture::Line(0, 0, 10, 10);
    const std::string script = CTestEnv::NewFolder("script") + "/Runvale.lsp";
    CTestEnv::WriteFile(script, "(defun c:JHRunvale()\r\n(princ \"SCRIPT-RAN\")\r\n)");
    // The first pass names no script and the second names the written one; the registry is renewed
    // each time so the first profile cannot leak into the second.
    for (const std::string& file : {std::string(), script})
    {
        CTestEnv::NewRegistry();
        CMOTCmdBase profile;
        profile.SetCommandKey(kDefCmdProfile);
        ASSERT_TRUE(profile.WriteProfileString(kDefCmdProfile.Field(L"FileName").Name(), CCodePage::Wide(file)));
        std::string folder;
        const std::string output = CCommandRun::Run(CAcDbFixture::R2000(d), "QUT_DZYHML", folder);
        // The upper-case command name appears in the log only when a script is named, and so does
        // the script's own output.
        EXPECT_EQ(output.find("JHRUNVALE") != std::string::npos, !file.empty()) << output;
        EXPECT_EQ(output.find("SCRIPT-RAN") != std::string::npos, !file.empty()) << output;
        // In neither pass may the host report an unknown command.
        EXPECT_EQ(output.find("未知命令"), std::string::npos) << output;
    }
}
