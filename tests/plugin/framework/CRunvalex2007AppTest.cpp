/*
 * Drives the plug-in's three builds through the simulated host. Each build is loaded and unloaded
 * to check the frame title it sets and restores and the command group it leaves behind. The other
 * tests cover what happens when a command throws, the order of the command table, and which
 * symbols each library exports. Every test that uses the host first creates a CHostContext.
 */
#include <cadhost/AcEdCommandStack.h>
#include <cadhost/AcRxDynamicLinker.h>
#include <base/CCodePage.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostMainFrame.h>
#include <cadhost/CHostModule.h>
#include <framework/CRunvaleTitle.h>
#include <framework/CRunvalex2007App.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Only the text before the first dash is kept, without the blank in front of it. As these rows
// show, a title with no dash comes back whole, while one that starts with a dash, "x-y" and the
// empty title all give empty text.
TEST(CRunvaleTitleTest, TheSavedTitleIsCutBeforeItsFirstDash)
{
    EXPECT_EQ(CRunvaleTitle::Cut(L"AutoCAD 2007 - [Drawing1.dwg]"), L"AutoCAD 2007");
    EXPECT_EQ(CRunvaleTitle::Cut(L"AutoCAD 2007"), L"AutoCAD 2007");
    EXPECT_EQ(CRunvaleTitle::Cut(L"-starts with a dash"), L"");
    EXPECT_EQ(CRunvaleTitle::Cut(L"A - B - C"), L"A");
    EXPECT_EQ(CRunvaleTitle::Cut(L"x-y"), L"");
    EXPECT_EQ(CRunvaleTitle::Cut(L""), L"");
}

// Each build marks the title while it is loaded and brings back the cut
// title, whatever the title was meanwhile, and leaves no command behind.
TEST(CRunvalex2007AppTest, EveryBuildMarksTheTitleAndRestoresTheCutOne)
{
    CHostContext host;
    const char* builds[] = {RUNVALE2007, RUNVALE2004, RUNVALE15};
    const wchar_t* titles[][2] = {
        {L"AutoCAD 2007 - [plan.dxf]", L"AutoCAD 2007"},
        {L"AutoCAD 2007", L"AutoCAD 2007"},
        {L"-[plan.dxf]", L""},
        {L"AutoCAD - a - b", L"AutoCAD"},
    };
    for (const char* build : builds)
        for (const auto& title : titles)
        {
            std::wstring path = CCodePage::Wide(build);
            // Set before loading: this title, once cut, is what unloading must bring back.
            acedGetAcadFrame()->SetWindowText(title[0]);
            ASSERT_TRUE(acrxDynamicLinker->loadModule(path)) << build;
            EXPECT_EQ(acedGetAcadFrame()->GetTitle(), L"AutoCAD（紫檀木批量处理中）") << build;
            EXPECT_TRUE(acrxDynamicLinker->FindModule(path)->IsMDIAware());
            // Changing the title while the module is loaded shows that the restore uses the title
            // seen at load, not the current one.
            acedGetAcadFrame()->SetWindowText(L"changed meanwhile");
            ASSERT_TRUE(acrxDynamicLinker->unloadModule(path)) << build;
            EXPECT_EQ(acedGetAcadFrame()->GetTitle(), title[1]) << build;
            // Unloading must also remove the QUTOOL command group.
            EXPECT_FALSE(acedRegCmds->hasGroup(L"QUTOOL"));
        }
}

// Counts CThrowingCommand destructions; the throwing test expects exactly one.
int g_destroyed = 0;

// A command type whose DoCommand always throws; its destructor bumps the counter so the test can
// see the object was destroyed.
struct CThrowingCommand
{
    ~CThrowingCommand() { ++g_destroyed; }
    void TellDefaultsUsed() {}
    int DoCommand() { throw std::runtime_error("fails"); }
};

TEST(CRunvalex2007AppTest, ACommandsObjectIsDestroyedWhenItsRunThrows)
{
    CHostContext host;
    // The call returns normally: the exception from DoCommand must not reach the test, and the
    // object must still be destroyed exactly once.
    CRunvalex2007App::RunCommand<CThrowingCommand>();
    EXPECT_EQ(g_destroyed, 1);
}

// Every build registers the nineteen commands, and the R17 and R15 builds in
// this order.
TEST(CRunvalex2007AppTest, TheTableHoldsTheNineteenCommandsInOrder)
{
    const std::vector<std::wstring> expected = {
        L"QUT_QLTXWJ", L"QUT_DYTXWJ", L"QUT_SCTXWJ", L"QUT_DZYHML", L"QUT_YXZDML", L"QUT_THWBNR", L"QUT_CFTXWJ",
        L"QUT_WBCZGL", L"QUT_TQTZML", L"QUT_CXTK",   L"QUT_TJTFGS", L"QUT_CLTFXX", L"QUT_YHDYML", L"QUT_WJYLBC",
        L"QUT_PLCLQM", L"QUT_XGWBYS", L"QUT_XGDHWB", L"QUT_PLTHTK", L"QUT_CJTFXX"};
    std::vector<std::wstring> names;
    for (const AcRxCommandEntry& entry : CRunvalex2007App::GetCommandTable(ACRX_CMD_TRANSPARENT))
    {
        names.push_back(entry.m_pszGlobalName);
        // Each global name is the local name with QUT_ in front.
        EXPECT_EQ(L"QUT_" + std::wstring(entry.m_pszLocalName), entry.m_pszGlobalName);
    }
    EXPECT_EQ(names, expected);
    // Only the size of the R16 table is compared, not its names.
    EXPECT_EQ(CRunvalex2007App::GetR16CommandTable(ACRX_CMD_TRANSPARENT).size(), expected.size());
}

// Each build shows add-ins' companions its class library and the host its
// two entries; its own internals stay inside, so a companion never binds to
// them.
TEST(CRunvalex2007AppTest, EveryBuildExportsTheClassLibraryAlone)
{
    // Entries ending in "(" or "::" match any overload or member with that name.
    const char* shown[] = {
        "acrxEntryPoint", "acrxGetApiVersion", "CBatchCommandInfo::QEXCopySet(CBatchCommandInfo const&)",
        "CBatchCommandInfo::CBatchCommandInfo()", "vtable for CBatchCommandInfo",
        "CQEXString::SetClipText(", "CQEXString::GetClipText(", "CQEXString::GetChineseNumber",
        "CQEXBaseStringAnalyse::DoAnalyse()", "CQEXBaseStringAnalyse::CQEXBaseStringAnalyse()",
        "typeinfo for CQEXBaseStringAnalyse", "CQEXOperateVar::QEXCopySet(", "CQEXSteelPropInfo::",
        "CSteelProperty::", "CSteelStandAddDec::"};
    // Any exported symbol that contains one of these, such as any sqlite3_ function, fails the
    // test.
    const char* hidden[] = {"CMOTCmdBase", "BatFrameBase", "CBatUser", "CRunvalex2007App", "CQEXClipboardData",
                            "CMOTGetIndexString", "CStrUtil", "CRegStore", "sqlite3_"};
    for (const char* build : {RUNVALE2007, RUNVALE2004, RUNVALE15})
    {
        // nm lists the library's defined dynamic symbols, demangled by -C, so the names above are
        // searched as plain substrings of that output.
        const std::string symbols = CTestEnv::CommandOutput("nm -DC --defined-only '" + std::string(build) + "'");
        for (const char* name : shown)
            EXPECT_NE(symbols.find(name), std::string::npos) << build << ": " << name;
        for (const char* name : hidden)
            EXPECT_EQ(symbols.find(name), std::string::npos) << build << ": " << name;
    }
}
}
