#include <cadhost/AcEdCommandStack.h>
#include <cadhost/AcRxDynamicLinker.h>
#include <base/CCodePage.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostMainFrame.h>
#include <cadhost/CHostModule.h>
#include <framework/CRunvaleTitle.h>
#include <framework/CRunvalex2007App.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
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
            acedGetAcadFrame()->SetWindowText(title[0]);
            ASSERT_TRUE(acrxDynamicLinker->loadModule(path)) << build;
            EXPECT_EQ(acedGetAcadFrame()->GetTitle(), L"AutoCAD（紫檀木批量处理中）") << build;
            EXPECT_TRUE(acrxDynamicLinker->FindModule(path)->IsMDIAware());
            acedGetAcadFrame()->SetWindowText(L"changed meanwhile");
            ASSERT_TRUE(acrxDynamicLinker->unloadModule(path)) << build;
            EXPECT_EQ(acedGetAcadFrame()->GetTitle(), title[1]) << build;
            EXPECT_FALSE(acedRegCmds->hasGroup(L"QUTOOL"));
        }
}

int g_destroyed = 0;

struct CThrowingCommand
{
    ~CThrowingCommand() { ++g_destroyed; }
    int DoCommand() { throw std::runtime_error("fails"); }
};

TEST(CRunvalex2007AppTest, ACommandsObjectIsDestroyedWhenItsRunThrows)
{
    CHostContext host;
    CRunvalex2007App::RunCommand<CThrowingCommand>();
    EXPECT_EQ(g_destroyed, 1);
}
}
