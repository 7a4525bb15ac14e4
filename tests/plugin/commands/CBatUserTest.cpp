// The add-in command typed at a real cadhost with the built plug-in and the
// test add-in's companion (TestAddin.cpp) loaded by ARXLOAD: the record the
// companion receives, as it writes it back through the class library, and
// the results CmdInfo and CmdMark.
#include <base/CCodePage.h>
#include "CCommandRun.h"
#include "CFrameTextFixture.h"
#include "CHostRun.h"
#include "CTestEnv.h"
#include <framework/CMOTCmdBase.h>
#include <framework/CQEXClipboardData.h>
#include <shared/AddinProfile.h>
#include <shared/FrameProfile.h>

#include <gtest/gtest.h>

#include <cctype>
#include <sys/stat.h>
#include <string>
#include <tuple>
#include <utility>
#include <climits>
#include <vector>

namespace
{
const std::string kAddinDir = TESTADDIN_DIR;

struct Result
{
    std::string info;
    int mark = -12345;
    std::string output;
    std::string drawing;   // the drawing's full path
};

// The add-in command's profile as the program's job leaves it: the add-in
// and its command, the drawing's place in the list, and the add-in command's
// frame parameters (block frames on model space and the paper layouts).
struct Profile
{
    std::string fileName = kAddinDir + "/TestAddin.dll";
    int cmdIndex = 0;
    int hasFrameInfo = 1;
    int frameType = 0;
};

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void WriteProfile(const Profile& p)
{
    CTestEnv::NewRegistry();
    CMOTCmdBase profile;
    profile.SetCommandKey(kAddinProfile);
    ASSERT_TRUE(profile.WriteProfileString(kAddinProfile.Field(L"FileName").Name(), CCodePage::Wide(p.fileName)));
    ASSERT_TRUE(profile.WriteProfileInt(kAddinProfile.Field(L"CmdIndex").Name(), p.cmdIndex));
    ASSERT_TRUE(profile.WriteProfileInt(kAddinProfile.Field(L"FileIndex").Name(), 4));
    ASSERT_TRUE(profile.WriteProfileInt(kAddinProfile.Field(L"FileCount").Name(), 9));
    ASSERT_TRUE(profile.WriteProfileInt(kAddinProfile.Field(L"HasFrameInfo").Name(), p.hasFrameInfo));
    ASSERT_TRUE(profile.WriteProfileString(kAddinProfile.Field(L"CmdInfo").Name(), L"stale"));
    ASSERT_TRUE(profile.WriteProfileInt(kAddinProfile.Field(L"CmdMark").Name(), -7));
    // The add-in's file name upper-cased, its extension kept, and the index.
    const std::wstring key =
        CCodePage::Wide(Upper(p.fileName.substr(p.fileName.find_last_of('/') + 1))) + L"\\" + std::to_wstring(p.cmdIndex);
    if (p.fileName.empty())
        return;
    // A key too long for the registry is not written; the command then reads
    // the defaults, as it would.
    profile.WriteProfileInt(kFrameBlock.Field(L"HasPaper").Name(), 1, key);
    profile.WriteProfileInt(kFrameBlock.Field(L"FrameType").Name(), p.frameType, key);
}

// Two frames on model space, one on the paper layout; the host loads the
// plug-in build, then whatever loads says, then runs the command.
Result RunAddin(const Profile& p, const std::string& loads, const char* plugin = RUNVALE2007)
{
    WriteProfile(p);
    Result result;
    const std::string folder = CTestEnv::NewFolder("addin");
    result.drawing = folder + "/drawing.dxf";
    CTestEnv::WriteFile(result.drawing, CFrameTextFixture::FrameDrawing({"", "", "@"}));
    const std::string input = "(ARXLOAD \"" + std::string(plugin) + "\")\n" + loads + "QUT_YHDYML\nQUIT\n";
    int code = -1;
    EXPECT_TRUE(CHostRun::Run({CADHOST, "drawing.dxf"}, input, result.output, code, 30, folder)) << result.output;
    EXPECT_EQ(code, 0) << result.output;
    CMOTCmdBase profile;
    profile.SetCommandKey(kAddinProfile);
    std::wstring info;
    profile.ReadProfileString(kAddinProfile.Field(L"CmdInfo").Name(), info, L"unread");
    result.info = CCodePage::Utf8(info);
    profile.ReadProfileInt(kAddinProfile.Field(L"CmdMark").Name(), result.mark, -12345);
    return result;
}

std::string Load(const std::string& module)
{
    return "(ARXLOAD \"" + module + "\")\n";
}

// What the companion writes of the record it was handed when the frames were
// asked for: its copy has the file, place and frames (model space's two, then
// the layout's) and mark 0; the record itself is marked 1. It puts that on the
// clipboard.
std::string Clipped(const std::string& drawing)
{
    return drawing + "|4|9|0|0|Model:0,0-385,277;Model:500,0-885,277;Layout1:0,0-385,277;mark=1|calc=7";
}

// Its answer adds that it read the clipboard's text back unchanged.
std::string Answer(const std::string& drawing)
{
    return Clipped(drawing) + "|clip=ok";
}

// Without frames asked for, the record holds the drawing and its place only,
// frame type 0; asked for with a frame type no finder knows, it holds that
// type and no frame, and the companion is called all the same.
TEST(CBatUserTest, WithoutFramesTheRecordHasNone)
{
    for (const auto& [hasFrameInfo, frameType, record] : {std::tuple(0, 2, "|4|9|0|0|"), std::tuple(1, 9, "|4|9|9|0|")})
    {
        Profile p;
        p.hasFrameInfo = hasFrameInfo;
        p.frameType = frameType;
        const Result r = RunAddin(p, Load(kAddinDir + "/TestAddin2007.arx"));
        EXPECT_EQ(r.info, r.drawing + record + "mark=1|calc=7|clip=ok") << r.output;
        EXPECT_EQ(r.mark, 3);
    }
}

struct Case
{
    const char* name;
    std::string fileName;
    int cmdIndex;
    bool loadCompanion;
    int mark;
    bool called;   // the companion ran, so the clipboard holds its text
    bool text;     // and CmdInfo too
    const char* reason = nullptr;   // what CmdInfo says when nothing ran
};

class CBatUserCaseTest : public ::testing::TestWithParam<Case>
{
};

// The companion is found only among the loaded modules, by the add-in's path
// with ".dll", ".exe" or ".so" dropped in any case and "2007.arx" appended,
// matched without case; nothing is loaded for the command. Its status 1
// becomes 3, -1 stays, 0, 2 and the untouched preset 3 become 2; its text,
// or none, becomes CmdInfo. Without a companion to call nothing ran: the
// row fails and says why.
TEST_P(CBatUserCaseTest, MapsTheLoadedCompanionsAnswer)
{
    const Case& c = GetParam();
    Profile p;
    p.fileName = c.fileName;
    p.cmdIndex = c.cmdIndex;
    const Result r = RunAddin(p, c.loadCompanion ? Load(kAddinDir + "/TestAddin2007.arx") : "");
    EXPECT_EQ(r.mark, c.mark) << r.output;
    if (c.reason)
        EXPECT_NE(r.info.find(c.reason), std::string::npos) << r.info;
    else
        EXPECT_EQ(r.info, c.text ? Answer(r.drawing) : "") << r.output;
    std::wstring clip;
    EXPECT_EQ(CQEXClipboardData::GetText(clip) == TRUE, c.called);
    if (c.called)
    {
        EXPECT_EQ(CCodePage::Utf8(clip), Clipped(r.drawing));
    }
    EXPECT_EQ(r.output.find("命令出错"), std::string::npos) << r.output;
}

// A text longer than the program reads is cut to what it reads, its end
// marked; a companion that throws is reported, the host lives on and the
// row reads as failed rather than keeping the previous drawing's answer. The
// command line says what happened.
TEST(CBatUserTest, AnAnswerThatCannotBeStoredLeavesNoOldOne)
{
    Profile cut;
    cut.cmdIndex = 5;
    const Result r = RunAddin(cut, Load(kAddinDir + "/TestAddin2007.arx"));
    EXPECT_EQ(r.mark, 3);
    EXPECT_EQ(r.info, std::string(258, 'x') + "…");
    const std::tuple<int, int, const char*> cases[] = {
        {6, 2, "命令出错：companion failed"},
    };
    for (const auto& [cmdIndex, mark, line] : cases)
    {
        Profile p;
        p.cmdIndex = cmdIndex;
        const Result r = RunAddin(p, Load(kAddinDir + "/TestAddin2007.arx"));
        EXPECT_EQ(r.mark, mark) << cmdIndex;
        EXPECT_EQ(r.info, "") << cmdIndex;
        EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("命令: QUIT"), std::string::npos) << r.output;
    }
}

const std::string kAddin = kAddinDir + "/TestAddin.dll";

const Case kCases[] = {
    {"status 1 with a text", kAddin, 0, true, 3, true, true},
    {"status -1 with a text", kAddin, 1, true, -1, true, true},
    {"status 0 with a text", kAddin, 2, true, 2, true, true},
    {"status 2 with a text", kAddin, 3, true, 2, true, true},
    {"status untouched with a text", kAddin, 4, true, 2, true, true},
    {"status 1 without a text", kAddin, 10, true, 3, true, false},
    {"status -1 without a text", kAddin, 11, true, -1, true, false},
    {"status 0 without a text", kAddin, 12, true, 2, true, false},
    {"status untouched without a text", kAddin, 14, true, 2, true, false},
    {"exe in capitals", kAddinDir + "/TestAddin.EXE", 0, true, 3, true, true},
    {"so", kAddinDir + "/TestAddin.so", 0, true, 3, true, true},
    {"no extension", kAddinDir + "/TestAddin", 0, true, 3, true, true},
    {"path in capitals", Upper(kAddin), 0, true, 3, true, true},
    {"bare file name, as the module table takes it", "TestAddin.dll", 0, true, 3, true, true},
    {"companion not loaded", kAddin, 0, false, 2, false, false, "没有加载配套插件TestAddin2007.arx"},
    {"other extension kept", kAddinDir + "/TestAddin.ocx", 0, true, 2, false, false,
     "没有加载配套插件TestAddin.ocx2007.arx"},
    {"module without the export", std::string(RUNVALE2007).substr(0, std::string(RUNVALE2007).size() - 8) + ".exe",
     0, true, 2, false, false, "配套插件Runvale2007.arx没有导出ZRB_OnCommandMessage"},
    {"no add-in file", "", 0, true, 2, false, false},
    {"negative command index", kAddin, -1, true, 2, false, false},
    // Hostile profile values with the companion loaded: the largest index
    // reaches it (its last digit 7 leaves the preset, a ten or more no
    // text); a device as the add-in is looked up, never loaded.
    {"the largest command index", kAddin, INT_MAX, true, 2, true, false},
    {"the zero device as the add-in", "/dev/zero", 0, true, 2, false, false, "没有加载配套插件zero2007.arx"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CBatUserCaseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return CCommandRun::TestName(info.param.name); });

// Each test companion has the class library from the build it names, not a
// copy of its own.
TEST(CBatUserTest, TheCompanionTakesTheClassLibraryFromItsBuild)
{
    const std::pair<const char*, const char*> companions[] = {
        {"/TestAddin2007.arx", "[Runvale2007.arx]"}, {"/TestAddin2004.arx", "[Runvale2004.arx]"},
        {"/TestAddin.arx", "[Runvale.arx]"}};
    for (const auto& [companion, build] : companions)
    {
        const std::string file = "'" + kAddinDir + companion + "'";
        EXPECT_NE(CTestEnv::CommandOutput("readelf -d " + file).find(build), std::string::npos) << companion;
        const std::string needed = CTestEnv::CommandOutput("nm -uC " + file);
        const std::string defined = CTestEnv::CommandOutput("nm -DC --defined-only " + file);
        for (const char* name : {"CBatchCommandInfo::QEXCopySet", "CQEXString::SetClipText", "CQEXString::GetClipText",
                                 "CQEXBaseStringAnalyse::DoAnalyse"})
        {
            EXPECT_NE(needed.find(name), std::string::npos) << companion << ": " << name;
            EXPECT_EQ(defined.find(name), std::string::npos) << companion << ": " << name;
        }
    }
}

// The older builds look for their own companions, which reach the class
// library through the build they link.
TEST(CBatUserTest, EachBuildCallsItsOwnCompanion)
{
    const std::pair<const char*, std::string> builds[] = {
        {RUNVALE2004, "/TestAddin2004.arx"},
        {RUNVALE15, "/TestAddin.arx"},
    };
    for (const auto& [plugin, companion] : builds)
    {
        Profile p;
        const Result r = RunAddin(p, Load(kAddinDir + companion), plugin);
        EXPECT_EQ(r.mark, 3) << plugin << "\n" << r.output;
        EXPECT_EQ(r.info, Answer(r.drawing)) << plugin << "\n" << r.output;
    }
}
}

// A FIFO where the companion would be is only looked up, never opened: no
// companion. A path longer than the profile's texts can be read counts as
// no add-in file. The host lives on either way.
TEST(CBatUserTest, AStrangeAddinPathIsOnlyLookedUp)
{
    const std::string folder = CTestEnv::NewFolder("fifo");
    ASSERT_EQ(::mkfifo((folder + "/Tool2007.arx").c_str(), 0600), 0);
    const std::pair<std::string, int> cases[] = {{folder + "/Tool.dll", 2},
                                                 {folder + "/" + std::string(300, 'x') + ".dll", 2}};
    for (const auto& [fileName, mark] : cases)
    {
        Profile p;
        p.fileName = fileName;
        const Result r = RunAddin(p, Load(kAddinDir + "/TestAddin2007.arx"));
        EXPECT_EQ(r.mark, mark) << r.output.substr(0, 2000);
        EXPECT_EQ(r.info.find("stale"), std::string::npos);
        EXPECT_NE(r.output.find("命令: QUIT"), std::string::npos) << r.output.substr(0, 2000);
    }
}
