#include <cadhost/AcApDocManager.h>
#include <cadhost/AcEdApi.h>
#include <cadhost/AcEdCommandStack.h>
#include <cadhost/AcRxDynamicLinker.h>
#include <base/CCodePage.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostMainFrame.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>
#include <string>

namespace
{
// What a plug-in calls while no host runs fails plainly; nothing is reached.
TEST(HostContextTest, WithoutAHostEveryEntryPointFails)
{
    ASSERT_EQ(CHostContext::Current(), nullptr);
    resbuf value{};
    value.restype = RTSHORT;
    EXPECT_EQ(acedGetVar(L"CMDECHO", &value), RTERROR);
    EXPECT_EQ(acedSetVar(L"CMDECHO", &value), RTERROR);
    EXPECT_EQ(acedCommand({L"ZOOM"}), RTERROR);
    std::wstring text;
    AcGePoint3d point;
    EXPECT_EQ(acedGetString(0, L"?", text), RTERROR);
    EXPECT_EQ(acedGetPoint(L"?", point), RTERROR);
    EXPECT_EQ(acedMessageBox(L"文本", L"标题", MB_OK), 0);
    acutPrintf(L"nobody reads this\n");
    EXPECT_EQ(acdbCurDwg(), nullptr);
    const double corner[3] = {0, 0, 0};
    ads_name set = {0, 0};
    AcDbObjectId id;
    int length = 0;
    EXPECT_EQ(acedSSGet(L"W", corner, corner, nullptr, set), RTERROR);
    EXPECT_EQ(acedSSLength(set, &length), RTERROR);
    EXPECT_EQ(acedSSFree(set), RTERROR);
    EXPECT_EQ(acdbGetObjectId(id, set), RTERROR);
    EXPECT_EQ(acedEntSel(L"?", set, nullptr), RTERROR);
    EXPECT_EQ(acDocManager, nullptr);
    EXPECT_EQ(acedRegCmds, nullptr);
    EXPECT_EQ(acrxDynamicLinker, nullptr);
    EXPECT_EQ(acedGetAcadFrame(), nullptr);
}

TEST(HostContextTest, EachHostKeepsItsOwnStateAndTheNewestIsCurrent)
{
    auto first = std::make_unique<CHostContext>();
    ASSERT_TRUE(first->GetSysVars().Set(L"ISAVEBAK", short(0)));
    acutPrintf(L"first\n");
    CHostContext second;
    EXPECT_EQ(CHostContext::Current(), &second);
    EXPECT_EQ(acDocManager, &second.GetDocuments());
    CHostSysVarValue value;
    ASSERT_TRUE(second.GetSysVars().Get(L"ISAVEBAK", value));
    EXPECT_EQ(std::get<short>(value), 1);
    acutPrintf(L"second\n");
    EXPECT_EQ(first->GetEditor().GetLog(), L"first\n");
    EXPECT_EQ(second.GetEditor().GetLog(), L"second\n");
    first.reset();
    EXPECT_EQ(CHostContext::Current(), &second);
}

// The command-line log keeps the latest text within its bound however long
// the host runs; a position taken before a call still finds what the call
// printed after older text has gone, or all that is kept when even that
// has gone; clearing keeps later positions meaningful.
TEST(HostContextTest, TheLogKeepsTheLatestTextWithinItsBound)
{
    CHostEditor editor;
    const std::wstring line = L"命令: QUT_QLTXWJ 未找到未使用的图层。\n";
    size_t mark = 0;
    for (size_t i = 0; i < 20 * CHostEditor::kLogKept / line.size(); ++i)
    {
        if (i == 999)
            mark = editor.GetLogEnd();
        editor.Log(line);
        ASSERT_LE(editor.GetLog().size(), 2 * CHostEditor::kLogKept);
    }
    EXPECT_GE(editor.GetLog().size(), CHostEditor::kLogKept);
    EXPECT_TRUE(editor.GetLog().ends_with(line));
    const size_t before = editor.GetLogEnd();
    editor.Log(L"last words");
    EXPECT_EQ(editor.GetLogSince(before), L"last words");
    EXPECT_EQ(editor.GetLogSince(mark), editor.GetLog());
    EXPECT_LT(mark, before);
    editor.ClearLog();
    EXPECT_EQ(editor.GetLog(), L"");
    const size_t cleared = editor.GetLogEnd();
    editor.Log(L"after");
    EXPECT_EQ(editor.GetLogSince(cleared), L"after");
    EXPECT_EQ(editor.GetLogSince(before), L"after");
}

// A module still loaded when its host ends is told to unload in that host,
// whichever host is current, and is unmapped.
TEST(HostContextTest, AHostsEndUnloadsItsModulesThere)
{
    auto first = std::make_unique<CHostContext>();
    ASSERT_TRUE(first->GetModules().loadModule(CCodePage::Wide(TEST_PLUGIN)));
    CHostContext second;
    ASSERT_TRUE(second.GetCommandStack().addCommand(L"RVTEST", L"MINE", L"MINE", 0, [] {}));
    first.reset();
    EXPECT_NE(second.GetCommandStack().lookupCmd(L"MINE", false), nullptr);
    EXPECT_EQ(CHostContext::Current(), &second);
    EXPECT_EQ(dlopen(TEST_PLUGIN, RTLD_NOW | RTLD_NOLOAD), nullptr);
}
}
