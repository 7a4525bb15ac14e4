#pragma once
// What a person does at each operation's real sheet, shared by the tests
// that show the sheet from the job's DoUI and by those that reach it from
// the program's 操作 menu: the clicks, keys and typing, ending with OK.
// Controls are found on the sheet's tabs, so a sheet made by the catalog
// is filled as well as one the test made.
#include "CSheetUser.h"

#include <pages/CBlockReplacePageRules.h>
#include <pages/CPurgePageRules.h>
#include <pages/CRefChangePageRules.h>
#include <pages/CTextFilterPageRules.h>
#include <pages/CTextLayerStylePageRules.h>
#include <pages/CXrefPageRules.h>
#include <kit/CUIPropertySheet.h>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

namespace SheetFill
{
// The person's hand is the page tests' own: clicks, focus and typing.
using SheetUser::Click;
using SheetUser::Focus;
using SheetUser::Type;

inline void Settle(int rounds = 20) { CScreenShot::Settle(rounds); }

// An item picked from a drop-down with the keys.
inline void Choose(wxWindow* control, int item) { SheetUser::Choose(dynamic_cast<wxChoice*>(control), item); }

// The control id on the sheet's tab index; the tab is shown first when
// it is not the one in front.
inline wxWindow* OnTab(CUIPropertySheet& sheet, int index, int id)
{
    if (sheet.GetNotebook()->GetSelection() != index)
    {
        EXPECT_TRUE(sheet.SelectPage(index));
        Settle();
    }
    return sheet.GetNotebook()->GetPage(index)->FindWindow(id);
}

inline void PressOK(CUIPropertySheet& sheet) { Click(sheet.FindWindow(wxID_OK)); }

// "包含" before "ol", the new block's drawing chosen with "选择" (the
// file dialog's answer is the caller's), "NEW" named, the references
// scaled 2 on "块引用".
inline void BlockReplace(CUIPropertySheet& sheet)
{
    using Rules = CBlockReplacePageRules;
    EXPECT_EQ(sheet.GetTitle(), wxS("批量替换图块"));
    Choose(OnTab(sheet, 0, Rules::IDC_NAME_RULE), 6);
    Type(OnTab(sheet, 0, Rules::IDC_FIND_NAME), wxS("ol"));
    Click(OnTab(sheet, 0, Rules::IDC_CHOOSE));
    Type(OnTab(sheet, 0, Rules::IDC_BLOCK_NAME), wxS("NEW"));
    Click(OnTab(sheet, 1, CRefChangePageRules::IDC_SCALE));
    EXPECT_EQ(sheet.GetNotebook()->GetPageText(1), wxS("块引用"));
    Type(OnTab(sheet, 1, CRefChangePageRules::IDC_SCALE_X), wxS("2"));
    Type(OnTab(sheet, 1, CRefChangePageRules::IDC_SCALE_Y), wxS("2"));
    PressOK(sheet);
}

// The pair TITLE → NAME typed, "完全匹配" cleared.
inline void TextReplace(CUIPropertySheet& sheet)
{
    EXPECT_EQ(sheet.GetTitle(), wxS("批量替换文本"));
    Type(OnTab(sheet, 0, 1252), wxS("TITLE"));
    Type(OnTab(sheet, 0, 1253), wxS("NAME"));
    Click(OnTab(sheet, 1, CTextFilterPageRules::IDC_CASE));
    PressOK(sheet);
}

// The style picked by the name "s1", the height no condition, the new
// font typed with spaces around it.
inline void EditStyle(CUIPropertySheet& sheet)
{
    EXPECT_EQ(sheet.GetTitle(), wxS("修改文本样式"));
    Click(OnTab(sheet, 0, 1267));
    Type(OnTab(sheet, 0, 1276), wxS("s1"));
    Click(OnTab(sheet, 0, 1271));
    Type(OnTab(sheet, 1, 1283), wxS(" gbenor.shx "));
    PressOK(sheet);
}

// Content no condition; the height in "闭开区间" from 2 to 3; a new layer
// "NEW" made with colour 1.
inline void EditText(CUIPropertySheet& sheet)
{
    using Rules = CTextLayerStylePageRules;
    EXPECT_EQ(sheet.GetTitle(), wxS("修改单行文本"));
    Click(OnTab(sheet, 0, 1271));
    Click(OnTab(sheet, 1, 1271));
    Choose(OnTab(sheet, 1, 1283), 9);
    Type(OnTab(sheet, 1, 1284), wxS("2"));
    Type(OnTab(sheet, 1, 1282), wxS("3"));
    Click(OnTab(sheet, 2, Rules::IDC_EDIT_LAYER));
    Type(OnTab(sheet, 2, Rules::IDC_NEW_LAYER), wxS("NEW"));
    Click(OnTab(sheet, 2, Rules::IDC_AUTO_LAYER));
    PressOK(sheet);
}

// References picked by name, "包含" "x", the path stripped as the sheet
// offers first.
inline void Xref(CUIPropertySheet& sheet)
{
    using Rules = CXrefPageRules;
    EXPECT_EQ(sheet.GetTitle(), wxS("外部参照管理"));
    EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
    EXPECT_FALSE(OnTab(sheet, 0, Rules::IDC_NAME)->IsEnabled());
    Click(OnTab(sheet, 0, Rules::IDC_BY_NAME));
    EXPECT_TRUE(OnTab(sheet, 0, Rules::IDC_NAME)->IsEnabled());
    Choose(OnTab(sheet, 0, Rules::IDC_NAME_RULE), 6);
    EXPECT_EQ(dynamic_cast<wxChoice*>(OnTab(sheet, 0, Rules::IDC_NAME_RULE))->GetStringSelection(), wxS("包含"));
    Focus(OnTab(sheet, 0, Rules::IDC_NAME));
    wxUIActionSimulator sim;
    sim.Text("x");
    Settle();
    EXPECT_EQ(dynamic_cast<wxChoice*>(OnTab(sheet, 0, Rules::IDC_DO))->GetStringSelection(), wxS("直接去除文件路径"));
    PressOK(sheet);
}

// Blocks and text styles unticked, which lets the passes apply; three
// passes picked.
inline void Purge(CUIPropertySheet& sheet)
{
    using Rules = CPurgePageRules;
    EXPECT_EQ(sheet.GetTitle(), wxS("批量清理文件"));
    EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
    // All eight ticked by default: the passes do not apply.
    EXPECT_FALSE(OnTab(sheet, 0, Rules::IDC_COUNT)->IsEnabled());
    EXPECT_FALSE(OnTab(sheet, 0, Rules::IDC_COUNT_LABEL)->IsEnabled());
    Click(OnTab(sheet, 0, 1019));
    Click(OnTab(sheet, 0, 1025));
    EXPECT_TRUE(OnTab(sheet, 0, Rules::IDC_COUNT)->IsEnabled());
    EXPECT_TRUE(OnTab(sheet, 0, Rules::IDC_COUNT_LABEL)->IsEnabled());
    Choose(OnTab(sheet, 0, Rules::IDC_COUNT), 2);
    EXPECT_EQ(dynamic_cast<wxChoice*>(OnTab(sheet, 0, Rules::IDC_COUNT))->GetStringSelection(), wxS("3"));
    PressOK(sheet);
}
}
