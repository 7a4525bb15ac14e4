// The block replacement sheet with real widgets, shown modally and driven
// as a person would: caption, tabs ("块引用" from the start), texts, ids and
// tips, the attribute rule's explanation, "不作图块替换" after each click,
// refusals that keep the sheet on page 1, "选择", the name rule handed back
// as its code, Cancel.
#include "CSheetUser.h"

#include <jobs/CBlockReplaceJob.h>
#include <jobsui/CBlockReplaceSheet.h>
#include <kit/CQEXIconFileDlg.h>
#include "CTestEnv.h"

#include <wx/button.h>
#include <wx/combobox.h>

using namespace SheetUser;

namespace
{
using Rules = CBlockReplacePageRules;

// Each test starts from a fresh registry, so stored values come from the profile's defaults unless
// the test sets them. Clearing the file dialog's scripted answer afterwards keeps one test's
// answers from reaching the next.
class CBatEditBlockPageTest : public testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }
    void TearDown() override { CQEXIconFileDlg::SetTestAnswer(nullptr); }

    // Shows the sheet modally over the job's values through SheetUser::Run and returns what DoUI
    // returns. The tests below expect FALSE after Cancel and TRUE after an accepted OK.
    BOOL Run(std::function<void(CUIPropertySheet&)> body)
    {
        return SheetUser::Run(body, [this] { return m_sheet.DoUI(L"批量替换图块", m_job.m_values.Values()); });
    }

    // Finds a control on page 1 by its dialog id, as type T. The default wxWindow serves the
    // clicks and enable checks, which need no particular widget type.
    template <class T = wxWindow>
    T* Page1(int id)
    {
        return Control<T>(m_sheet.GetPage1(), id);
    }

    // The label under the attribute rule choice that explains the chosen rule in two lines, a
    // search line and a replace line.
    wxString Explanation() { return Page1<wxStaticText>(Rules::IDC_EXPLANATION)->GetLabel(); }

    // The job's values are what the sheet reads when it opens and what it writes back. The Cancel
    // tests show that nothing is written back unless OK is accepted.
    CBlockReplaceJob m_job;
    CBlockReplaceSheet m_sheet;
};
}

TEST_F(CBatEditBlockPageTest, TheSheetShowsTheSystemsTextsIdsAndTips)
{
    // Pins the dialog template id, so a renumbered resource fails here and not deep in the widget
    // checks.
    EXPECT_EQ(CBatEditBlockPage1::IDD, 15020);
    // Rule 5 is the last attribute item, "完全匹配:转移处理". The explanation checked below is that
    // rule's, shown as soon as the sheet opens.
    m_job.m_values.Set(Rules::kAttrib, 5);
    m_job.m_values.Set(Rules::kFileName, L"/图纸/源.dwg");
    m_job.m_values.Set(Rules::kBlockName, L"NEW");
    m_job.m_values.Set(Rules::kFindName, L"OLD");
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), wxS("批量替换图块"));
        ASSERT_EQ(sheet.GetNotebook()->GetPageCount(), 2u);
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(0), wxS("图块替换"));
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(1), wxS("块引用"));
        EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
        // The name rule choice holds 14 match rules, the last being "排除通配符". The target name combo
        // beside it starts with no items.
        EXPECT_EQ(Page1<wxChoice>(1048)->GetCount(), 14u);
        EXPECT_EQ(Page1<wxChoice>(1048)->GetString(13), wxS("排除通配符"));
        ASSERT_NE(Page1<wxComboBox>(1049), nullptr);
        EXPECT_EQ(Page1<wxComboBox>(1049)->GetCount(), 0u);
        EXPECT_EQ(Page1<wxChoice>(1052)->GetStrings(),
                  Items({L"没有属性,不作处理", L"忽略属性,不作处理", L"忽略属性,同化处理", L"唯一属性:转移处理",
                         L"多个属性:不作处理", L"完全匹配:转移处理"}));
        // The stored rule explained at once, without a change.
        EXPECT_EQ(Explanation(), wxS("查找：目标块和替换块均有多个块属性且属性名称完全相同\n替换：按对应关系替换"));
        EXPECT_EQ(Page1<wxStaticText>(1341)->GetLabel(), wxS("文件名称："));
        EXPECT_EQ(Page1<wxStaticText>(1342)->GetLabel(), wxS("图块名称："));
        ASSERT_NE(Page1<wxTextCtrl>(1053), nullptr);
        ASSERT_NE(Page1<wxTextCtrl>(1050), nullptr);
        EXPECT_EQ(Page1<wxButton>(1051)->GetLabel(), wxS("选择"));
        EXPECT_EQ(Page1<wxCheckBox>(1340)->GetLabel(), wxS("不作图块替换"));
        // Page 1's static labels, checked only for presence, so their order and any extra labels
        // do not matter here.
        const std::vector<wxString> texts = StaticTexts(m_sheet.GetPage1().GetPageWindow());
        for (const wchar_t* text : {L"查找条件：", L"图块名称作为搜索条件：", L"图块属性作为搜索条件：", L"新块来源："})
            EXPECT_NE(std::find(texts.begin(), texts.end(), wxString(text)), texts.end()) << text;
        for (const Rules::Tip& tip : Rules::kTips)
            ExpectTip(m_sheet.GetPage1(), tip.id, tip.text);
        EXPECT_FALSE(CScreenShot::Save(sheet, "block-page1").empty());
        // Switching to page 2 must leave its tab caption unchanged.
        SelectPage(sheet, 1);
        ASSERT_NE(Control(m_sheet.GetPage2(), CRefChangePageRules::IDC_SCALE), nullptr);
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(1), wxS("块引用"));
        EXPECT_FALSE(CScreenShot::Save(sheet, "block-page2").empty());
        // Cancel closes the sheet, so Run returns FALSE.
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
}

// After opening and each click of "不作图块替换" the source's controls follow
// the table; a rule chosen shows its two lines.
TEST_F(CBatEditBlockPageTest, TheControlsFollowTheTableAtEveryChange)
{
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        ExpectTheTable(m_sheet.GetPage1(), "opening");
        EXPECT_TRUE(Page1(1053)->IsEnabled());
        EXPECT_EQ(Explanation(), wxS("查找：不考虑块属性条件，只按名称查找\n替换：不对块属性作修改和迁移"));
        // Ticking "不作图块替换" disables the source controls, the "选择" button 1051 among them. The
        // second click below restores them, and the table is checked after each step.
        Click(Page1(1340));
        ExpectTheTable(m_sheet.GetPage1(), "not replacing");
        EXPECT_FALSE(Page1(1051)->IsEnabled());
        Click(Page1(1340));
        ExpectTheTable(m_sheet.GetPage1(), "replacing");
        // Choosing item 3 changes the explanation at once, without waiting for OK. Cancel then
        // discards the choice.
        Choose(Page1<wxChoice>(1052), 3);
        EXPECT_EQ(Explanation(), wxS("查找：目标块和替换块同时有一个或没有块属性\n替换：块属性修改和迁移"));
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_job.m_values.Int(Rules::kAttrib), 1);
}

// No file: refused with the information icon, on leaving the page as on OK;
// the sheet stays on page 1. "选择" fills the file (a path too long for
// the profile is refused, the edit kept); the fresh rule 0 goes back as 1
// and a stored attribute rule of 9 as the last, 5.
TEST_F(CBatEditBlockPageTest, ARefusalKeepsTheSheetOnPageOne)
{
    // The file dialog hook hands out these answers in order, one per click of "选择". The first is
    // 300 'a's plus ".dwg", 304 characters, above the 259 limit. The second is a valid path.
    std::vector<wxString> answers = {wxString(300, 'a') + wxS(".dwg"), wxS("/图纸/源.dwg")};
    wxWindow* parent = nullptr;
    wxString title;
    // Records the dialog's parent and message, so the test can check that the dialog belongs to
    // the sheet and carries the right title.
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg& dialog, wxArrayString& paths) {
        parent = dialog.GetParent();
        title = dialog.GetMessage();
        paths.Add(answers.front());
        answers.erase(answers.begin());
        return wxID_OK;
    });
    // A stored name rule of 0 is handed back as 1. An attribute rule of 9 lies beyond the six
    // items, so it is shown and handed back as the last item, 5.
    m_job.m_values.Set(Rules::kNameRule, 0);
    m_job.m_values.Set(Rules::kBlockName, L"NEW");
    m_job.m_values.Set(Rules::kAttrib, 9);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        CRefusal leaving;
        bool selected = true;
        // Trying to leave page 1 without a source file raises a message box, which wxTEST_DIALOG
        // expects and records. SelectPage then reports false.
        wxTEST_DIALOG(selected = sheet.SelectPage(1), CExpectRefusal(leaving));
        EXPECT_FALSE(selected);
        EXPECT_EQ(leaving.message, wxS("没有选择新块来源文件，请选择该图形文件！"));
        // OK is refused with the same message. The refusal's caption and icon style are checked,
        // and the sheet stays open on page 1.
        CRefusal refusal = PressOKRefused(sheet);
        EXPECT_EQ(refusal.message, wxS("没有选择新块来源文件，请选择该图形文件！"));
        EXPECT_EQ(refusal.caption, wxS("没有文件"));
        EXPECT_TRUE(refusal.style & wxICON_INFORMATION);
        EXPECT_TRUE(sheet.GetPageSheet().IsOpen());
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 0);
        // The over-long answer is refused and the file edit keeps its empty text.
        CRefusal tooLong;
        wxTEST_DIALOG(Click(Page1(1051)), CExpectRefusal(tooLong));
        EXPECT_EQ(tooLong.message, wxS("文件路径超过259个字符，请重新选择文件！"));
        EXPECT_EQ(Page1<wxTextCtrl>(1053)->GetValue(), wxString());
        // The second click takes the second answer, and the path lands in the edit.
        Click(Page1(1051));
        EXPECT_EQ(parent, &sheet);
        EXPECT_EQ(title, wxS("新块来源文件"));
        EXPECT_EQ(Page1<wxTextCtrl>(1053)->GetValue(), wxS("/图纸/源.dwg"));
        // Once a file is set, OK still stops at the next missing value, the target block name.
        refusal = PressOKRefused(sheet);
        EXPECT_EQ(refusal.caption, wxS("没有目标块名称"));
        Type(Page1(1049), wxS("OLD*"));
        Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_job.m_values.Text(Rules::kFileName), L"/图纸/源.dwg");
    EXPECT_EQ(m_job.m_values.Text(Rules::kFindName), L"OLD*");
    EXPECT_EQ(m_job.m_values.Int(Rules::kNameRule), 1);
    EXPECT_EQ(m_job.m_values.Int(Rules::kAttrib), 5);
}

TEST_F(CBatEditBlockPageTest, CancelHandsNothingBack)
{
    // Code 27 shows as "包含", and attribute rule 9 shows as the last item, 5. Both remain unchanged
    // after Cancel.
    m_job.m_values.Set(Rules::kNameRule, 27);
    m_job.m_values.Set(Rules::kAttrib, 9);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        EXPECT_EQ(Page1<wxChoice>(1048)->GetStringSelection(), wxS("包含"));
        EXPECT_EQ(Page1<wxChoice>(1052)->GetSelection(), 5);
        // Edits are made on both pages, ticking, typing and the page 2 scale tick. Cancel must
        // discard all of them, leaving kNotReplace, the find name and kScale at their stored
        // values.
        Click(Page1(1340));
        Type(Page1(1049), wxS("X"));
        SelectPage(sheet, 1);
        Click(Control(m_sheet.GetPage2(), CRefChangePageRules::IDC_SCALE));
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_job.m_values.Int(Rules::kNameRule), 27);
    EXPECT_EQ(m_job.m_values.Int(Rules::kAttrib), 9);
    EXPECT_EQ(m_job.m_values.Int(Rules::kNotReplace), 0);
    EXPECT_EQ(m_job.m_values.Text(Rules::kFindName), L"");
    EXPECT_EQ(m_job.m_values.Int(CRefChangePageRules::kScale), 0);
}
