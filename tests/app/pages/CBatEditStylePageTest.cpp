// The text style sheet with real widgets, shown modally and driven as a
// person would: caption, tabs, texts, ids and tips, a stored interval rule
// shown with its interval, the tables after each change, refusals on page
// 2 that keep the sheet there, trimmed changes and codes handed back,
// Cancel.
#include "CSheetUser.h"

#include <jobs/CEditStyleJob.h>
#include <jobsui/CEditStyleSheet.h>
#include "CTestEnv.h"

using namespace SheetUser;

namespace
{
using Search = CStyleSearchPageRules;
using Change = CStyleChangePageRules;

const CProfileField& Field(const wchar_t* name)
{
    return *kStyleProfile.Find(name);
}

class CBatEditStylePageTest : public testing::Test
{
protected:
    // Runs before every test, so each test opens the sheet on the registry state that
    // CTestEnv::NewRegistry sets up, not on one an earlier test left.
    void SetUp() override { CTestEnv::NewRegistry(); }

    // The body goes to SheetUser::Run with a lambda that shows the sheet through DoUI, using the
    // caption and the job's values. The result is DoUI's, which these tests expect to be TRUE
    // after OK and FALSE after Cancel.
    BOOL Run(std::function<void(CUIPropertySheet&)> body)
    {
        return SheetUser::Run(body, [this] { return m_sheet.DoUI(L"修改文本样式", m_job.m_values.Values()); });
    }

    // Looks up a control by id on page 1 (Page2 does the same on page 2) and returns it typed as
    // T. The default wxWindow is enough for the IsShown and IsEnabled checks.
    template <class T = wxWindow>
    T* Page1(int id)
    {
        return Control<T>(m_sheet.GetPage1(), id);
    }
    template <class T = wxWindow>
    T* Page2(int id)
    {
        return Control<T>(m_sheet.GetPage2(), id);
    }

    // The sheet reads these values when it opens and writes them back only on OK. After Cancel the
    // tests find them as they were stored.
    CEditStyleJob m_job;
    CEditStyleSheet m_sheet;
};
}

TEST_F(CBatEditStylePageTest, TheSheetShowsTheSystemsTextsIdsAndTips)
{
    // Stored height rule code 13 must open the rule choice 1283 on "闭开区间". Choosing index 9 there
    // later comes back as this same code 13, so index 9 maps to code 13.
    m_job.m_values.Set(Field(L"TextHeighOperate"), 13);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), wxS("修改文本样式"));
        ASSERT_EQ(sheet.GetNotebook()->GetPageCount(), 2u);
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(0), wxS("样式查找"));
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(1), wxS("样式修改"));
        EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
        for (const CConditionRow& row : Search::kRows)
        {
            EXPECT_EQ(Page1<wxCheckBox>(row.checkId)->GetLabel(), wxString(row.label));
            // Rows marked start offer 15 rules and the other rows 14, checked row by row.
            EXPECT_EQ(Page1<wxChoice>(row.ruleId)->GetCount(), row.start ? 15u : 14u);
            ASSERT_NE(Page1<wxTextCtrl>(row.valueId), nullptr);
        }
        EXPECT_EQ(Page1<wxChoice>(1283)->GetStringSelection(), wxS("闭开区间"));
        // The interval rule hides 1285, which the absolute-value rule (index 6) shows in the next
        // test, and shows the second bound 1284.
        EXPECT_FALSE(Page1(1285)->IsShown());
        EXPECT_TRUE(Page1(1284)->IsShown());
        EXPECT_TRUE(Page1(1282)->IsShown());
        const std::vector<wxString> texts = StaticTexts(m_sheet.GetPage1().GetPageWindow());
        EXPECT_EQ(texts, (std::vector<wxString>{wxS("文本参数："), wxS("几何参数：")}));
        for (const Search::Tip& tip : Search::kTips)
            ExpectTip(m_sheet.GetPage1(), tip.id, tip.text);
        // Only a non-empty result from Save is required; the picture is not compared with
        // anything.
        EXPECT_FALSE(CScreenShot::Save(sheet, "style-page1-interval").empty());
        SelectPage(sheet, 1);
        for (const Change::Change& change : Change::kChanges)
            EXPECT_EQ(Page2<wxCheckBox>(change.checkId)->GetLabel(), wxString(change.label));
        const std::vector<wxString> texts2 = StaticTexts(m_sheet.GetPage2().GetPageWindow());
        EXPECT_NE(std::find(texts2.begin(), texts2.end(), wxS("修改说明：")), texts2.end());
        for (const Change::Tip& tip : Change::kTips)
            ExpectTip(m_sheet.GetPage2(), tip.id, tip.text);
        EXPECT_FALSE(CScreenShot::Save(sheet, "style-page2").empty());
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
}

TEST_F(CBatEditStylePageTest, TheControlsFollowTheTablesAtEveryChange)
{
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        // The table is checked once at opening and again after every tick and rule change below. A
        // state that goes wrong only part way through is therefore caught at its own step.
        ExpectTheTable(m_sheet.GetPage1(), "opening");
        Click(Page1(1267));
        ExpectTheTable(m_sheet.GetPage1(), "name ticked");
        // Index 9 is the interval rule, code 13, so 1284 must be shown afterwards.
        Choose(Page1<wxChoice>(1283), 9);
        ExpectTheTable(m_sheet.GetPage1(), "height interval");
        EXPECT_TRUE(Page1(1284)->IsShown());
        Choose(Page1<wxChoice>(1283), 6);
        ExpectTheTable(m_sheet.GetPage1(), "absolute value");
        EXPECT_TRUE(Page1(1285)->IsShown());
        Click(Page1(1271));
        ExpectTheTable(m_sheet.GetPage1(), "height cleared");
        SelectPage(sheet, 1);
        ExpectTheTable(m_sheet.GetPage2(), "page 2 opening");
        // Each change box is ticked in turn with the table checked after each one, so enabling
        // that depends on earlier ticks is covered.
        for (const Change::Change& change : Change::kChanges)
        {
            Click(Page2(change.checkId));
            ExpectTheTable(m_sheet.GetPage2(), "ticked");
        }
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
    // 1267 was clicked, yet Cancel leaves HasStyleName at 0.
    EXPECT_EQ(m_job.m_values.Int(Field(L"HasStyleName")), 0);
}

// A factor of 0.005 and an angle of 90 refused on page 2, which stays
// shown; then the font typed with blanks comes back trimmed and the rule
// chosen as its code.
TEST_F(CBatEditStylePageTest, RefusalsKeepTheSheetOnPageTwo)
{
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        // Index 9 is handed back as code 13, checked after OK.
        Choose(Page1<wxChoice>(1283), 9);
        SelectPage(sheet, 1);
        Click(Page2(1293));
        Type(Page2(1285), wxS("0.005"));
        // A factor of 0.005 is below the 0.01 minimum named in the message. The notebook still on
        // index 1 shows the refusal kept the sheet on page 2.
        CRefusal refusal = PressOKRefused(sheet);
        EXPECT_EQ(refusal.message, wxS("宽高系数必须大于或等于0.01，请修改宽高系数或取消该项"));
        EXPECT_EQ(refusal.caption, wxS("宽高系数错误"));
        EXPECT_TRUE(refusal.style & wxICON_INFORMATION);
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 1);
        Type(Page2(1285), wxS("0.8"));
        Click(Page2(1294));
        Type(Page2(1286), wxS("90"));
        refusal = PressOKRefused(sheet);
        EXPECT_EQ(refusal.caption, wxS("文本倾斜错误"));
        // The sheet stays open after the oblique-angle refusal of 90; -85 is then accepted.
        EXPECT_TRUE(sheet.GetPageSheet().IsOpen());
        Type(Page2(1286), wxS("-85"));
        // The blanks around the font are trimmed, so "simhei.ttf" is what comes back.
        Type(Page2(1283), wxS("  simhei.ttf "));
        Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_job.m_values.Int(Field(L"TextHeighOperate")), 13);
    EXPECT_EQ(m_job.m_values.Text(Field(L"NewStyleFont")), L"simhei.ttf");
    EXPECT_EQ(m_job.m_values.Text(Field(L"NewTextFactor")), L"0.8");
    EXPECT_EQ(m_job.m_values.Text(Field(L"NewTextOblique")), L"-85");
    EXPECT_EQ(m_job.m_values.Int(Field(L"EditTextOblique")), 1);
}

TEST_F(CBatEditStylePageTest, CancelHandsNothingBack)
{
    // A code stored before opening; choosing index 2 in 1277 and then cancelling must leave it at
    // 27.
    m_job.m_values.Set(Field(L"StyleNameOperate"), 27);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        Click(Page1(1267));
        Choose(Page1<wxChoice>(1277), 2);
        SelectPage(sheet, 1);
        Click(Page2(1287));
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_job.m_values.Int(Field(L"StyleNameOperate")), 27);
    EXPECT_EQ(m_job.m_values.Int(Field(L"HasStyleName")), 0);
    EXPECT_EQ(m_job.m_values.Int(Field(L"EditStyleBigFont")), 0);
}
