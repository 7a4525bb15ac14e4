// The single-line text sheet with real widgets, shown modally and driven as
// a person would: caption, four tabs, texts, ids and tips; the condition
// rows' ticks and interval rules, the change pages' ticks two levels deep,
// each after every change; refusals that keep the sheet on their page; the
// rules handed back as codes; Cancel.
#include "CSheetUser.h"

#include <jobs/CEditTextJob.h>
#include <jobsui/CEditTextSheet.h>
#include <kit/CColorComboEx.h>
#include "CTestEnv.h"

#include <wx/combobox.h>

#include <set>

using namespace SheetUser;

namespace
{
using Search = CTextSearchPageRules;
using Measure = CTextMeasurePageRules;
using LayerStyle = CTextLayerStylePageRules;
using Change = CTextChangePageRules;

// The result of Find is dereferenced without a check, so every name passed must be a field that
// kTextProfile holds.
const CProfileField& Field(const wchar_t* name)
{
    return *kTextProfile.Find(name);
}

class CBatEditTextPageTest : public testing::Test
{
protected:
    // Runs before every test, so each test starts from the registry state that
    // CTestEnv::NewRegistry sets up.
    void SetUp() override { CTestEnv::NewRegistry(); }

    // Shows the sheet through DoUI with the caption and the job's values while SheetUser::Run
    // plays the body. It returns TRUE after OK and FALSE after Cancel, as the tests expect.
    BOOL Run(std::function<void(CUIPropertySheet&)> body)
    {
        return SheetUser::Run(body, [this] { return m_sheet.DoUI(L"修改单行文本", m_job.m_values.Values()); });
    }

    // Maps an index to page 1 to 4 through a four-entry array, so callers pass only 0 to 3.
    CQEXPropertyPage& Page(int index)
    {
        CQEXPropertyPage* pages[] = {&m_sheet.GetPage1(), &m_sheet.GetPage2(), &m_sheet.GetPage3(),
                                     &m_sheet.GetPage4()};
        return *pages[index];
    }

    // Finds control id on the page with that index, typed as T.
    template <class T = wxWindow>
    T* On(int page, int id)
    {
        return Control<T>(Page(page), id);
    }

    // The sheet reads these values on open; only OK writes back to them.
    CEditTextJob m_job;
    CEditTextSheet m_sheet;
};
}

// The sheet opens with every tab in sight, as wide as its widest page and
// its value combos wide enough for what they hold, and grows with its
// window.
TEST_F(CBatEditTextPageTest, TheSheetOpensWholeAndGrows)
{
    // The result is not checked, because this test looks only at layout.
    Run([&](CUIPropertySheet& sheet) {
        wxNotebook* tabs = sheet.GetNotebook();
        // Sweeps the tab strip in 4-pixel columns and 6-pixel rows across its top 40 pixels and
        // keeps each tab that HitTest finds. All four must be hit, so no tab is scrolled out of
        // sight.
        std::set<int> seen;
        for (int x = 0; x < tabs->GetSize().x; x += 4)
            for (int y = 4; y < 40; y += 6)
                if (const int tab = tabs->HitTest(wxPoint(x, y)); tab != wxNOT_FOUND)
                    seen.insert(tab);
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
        for (const CConditionRow& row : Search::kRows)
        {
            auto* value = On<wxComboBox>(0, row.valueId);
            // The text beside the drop-down button.
            EXPECT_GT(value->GetSize().x, value->GetTextExtent(wxS("standard")).x + value->FromDIP(32)) << row.valueId;
        }
        // Fitted to its widest page at once: no page makes it jump.
        const wxSize opened = sheet.GetSize();
        // Pages 1 to 3 are each selected and the sheet must keep its opening size, which means it
        // was fitted to the widest page before being shown.
        for (int page = 1; page < 4; ++page)
        {
            SelectPage(sheet, page);
            EXPECT_EQ(sheet.GetSize(), opened) << page;
        }
        // After growing the sheet by 120×80, WaitFor waits until the notebook has resized. The
        // notebook must then grow by exactly that amount.
        EXPECT_TRUE(sheet.HasFlag(wxRESIZE_BORDER));
        const wxSize before = tabs->GetSize();
        sheet.SetSize(sheet.GetSize() + wxSize(120, 80));
        CScreenShot::WaitFor([&] { return tabs->GetSize() != before; });
        EXPECT_EQ(tabs->GetSize(), before + wxSize(120, 80));
        Click(sheet.FindWindow(wxID_CANCEL));
    });
}

TEST_F(CBatEditTextPageTest, TheSheetShowsTheSystemsTextsIdsAndTips)
{
    // The height rule is stored as 11, the layer rule as 27, and the layer colour as 3, which 1007
    // must show on page 3.
    m_job.m_values.Set(Field(L"TextHeighOperate"), 11);
    m_job.m_values.Set(Field(L"TextLayerOperate"), 27);
    m_job.m_values.Set(Field(L"NewLayerColor"), 3);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), wxS("修改单行文本"));
        ASSERT_EQ(sheet.GetNotebook()->GetPageCount(), 4u);
        const wxString tabs[] = {wxS("查找条件一"), wxS("查找条件二"), wxS("修改参数一"), wxS("修改参数二")};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(sheet.GetNotebook()->GetPageText(i), tabs[i]);
        EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
        for (const Search::Check& space : Search::kSpaces)
            EXPECT_EQ(On<wxCheckBox>(0, space.id)->GetLabel(), wxString(space.label));
        for (const CConditionRow& row : Search::kRows)
        {
            EXPECT_EQ(On<wxCheckBox>(0, row.checkId)->GetLabel(), wxString(row.label));
            // Every row on page 1 offers 14 rules, while page 2's rows offer 15.
            EXPECT_EQ(On<wxChoice>(0, row.ruleId)->GetCount(), 14u);
            ASSERT_NE(On<wxComboBox>(0, row.valueId), nullptr);
        }
        EXPECT_EQ(On<wxChoice>(0, 1281)->GetStringSelection(), wxS("包含"));
        for (const Search::Tip& tip : Search::kTips)
            ExpectTip(Page(0), tip.id, tip.text);
        EXPECT_FALSE(CScreenShot::Save(sheet, "text-page1").empty());

        SelectPage(sheet, 1);
        for (const CConditionRow& row : Measure::kRows)
        {
            EXPECT_EQ(On<wxCheckBox>(1, row.checkId)->GetLabel(), wxString(row.label));
            EXPECT_EQ(On<wxChoice>(1, row.ruleId)->GetCount(), 15u);
        }
        ASSERT_NE(On<CColorComboEx>(1, 1307), nullptr);
        ASSERT_NE(On<CColorComboEx>(1, 1305), nullptr);
        // Code 11 opens the height rule on "闭闭区间". That interval shows 1284 and hides 1285, and
        // with no colour interval 1305 stays hidden.
        EXPECT_EQ(On<wxChoice>(1, 1283)->GetStringSelection(), wxS("闭闭区间"));
        EXPECT_TRUE(On(1, 1284)->IsShown());
        EXPECT_FALSE(On(1, 1285)->IsShown());
        EXPECT_FALSE(On(1, 1305)->IsShown());
        for (const Measure::Tip& tip : Measure::kTips)
            ExpectTip(Page(1), tip.id, tip.text);
        EXPECT_FALSE(CScreenShot::Save(sheet, "text-page2-interval").empty());

        SelectPage(sheet, 2);
        EXPECT_EQ(On<wxCheckBox>(2, 1006)->GetLabel(), wxS("指定图层不存在时，按指定颜色自动创建"));
        EXPECT_EQ(On<wxComboBox>(2, 1012)->GetStrings(),
                  Items({L"宋体", L"仿宋_GB2312", L"fsdb_e.shx,fsdb.shx", L"txt.shx,hztxt.shx"}));
        // The factor combo lists its four items in this order.
        EXPECT_EQ(On<wxComboBox>(2, 1014)->GetStrings(), Items({L"0.01", L"0.70", L"0.85", L"1.00"}));
        EXPECT_EQ(On<wxStaticText>(2, 1016)->GetLabel(), wxS("文本高度："));
        EXPECT_EQ(On<CColorComboEx>(2, 1007)->GetColor(), 3);
        for (const LayerStyle::Tip& tip : LayerStyle::kTips)
            ExpectTip(Page(2), tip.id, tip.text);
        EXPECT_FALSE(CScreenShot::Save(sheet, "text-page3").empty());

        SelectPage(sheet, 3);
        for (const Change::Change& change : Change::kChanges)
            EXPECT_EQ(On<wxCheckBox>(3, change.checkId)->GetLabel(), wxString(change.label));
        // Nothing was stored for it, and 1031 opens on colour 256.
        EXPECT_EQ(On<CColorComboEx>(3, 1031)->GetColor(), 256);
        for (const Change::Tip& tip : Change::kTips)
            ExpectTip(Page(3), tip.id, tip.text);
        EXPECT_FALSE(CScreenShot::Save(sheet, "text-page4").empty());
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
}

// Each page's widgets equal its table after opening and after each tick
// and rule the user changes.
TEST_F(CBatEditTextPageTest, TheControlsFollowTheTablesAtEveryChange)
{
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        ExpectTheTable(Page(0), "page 1 opening");
        Click(On(0, 1268));
        ExpectTheTable(Page(0), "layer ticked");
        EXPECT_TRUE(On(0, 1276)->IsEnabled());

        SelectPage(sheet, 1);
        ExpectTheTable(Page(1), "page 2 opening");
        Click(On(1, 1271));
        ExpectTheTable(Page(1), "height ticked");
        Choose(On<wxChoice>(1, 1283), 9);
        ExpectTheTable(Page(1), "height interval");
        // Unticking 1271 while the interval rule is chosen keeps 1284 shown but disables it. The
        // next click ticks the row again before the rule changes.
        Click(On(1, 1271));
        ExpectTheTable(Page(1), "height interval, unticked");
        EXPECT_TRUE(On(1, 1284)->IsShown());
        EXPECT_FALSE(On(1, 1284)->IsEnabled());
        Click(On(1, 1271));
        Choose(On<wxChoice>(1, 1283), 6);
        ExpectTheTable(Page(1), "absolute value");
        EXPECT_TRUE(On(1, 1285)->IsShown());
        // Ticking 1304 and choosing index 7 in 1000 picks the colour interval, which shows 1305.
        Click(On(1, 1304));
        Choose(On<wxChoice>(1, 1000), 7);
        ExpectTheTable(Page(1), "colour interval");
        EXPECT_TRUE(On(1, 1305)->IsShown());
        EXPECT_FALSE(CScreenShot::Save(sheet, "text-page2-colour-interval").empty());

        SelectPage(sheet, 2);
        ExpectTheTable(Page(2), "page 3 opening");
        // 1006 is clicked both first and last, so the table is checked with it ticked and again
        // unticked. It ends unticked, and 1007 is then expected to be disabled.
        for (int check : {1005, 1006, 1009, 1011, 1006})
        {
            Click(On(2, check));
            ExpectTheTable(Page(2), "page 3 ticked");
        }
        EXPECT_FALSE(On(2, 1007)->IsEnabled());
        EXPECT_TRUE(On(2, 1012)->IsEnabled());

        SelectPage(sheet, 3);
        ExpectTheTable(Page(3), "page 4 opening");
        for (const Change::Change& change : Change::kChanges)
        {
            Click(On(3, change.checkId));
            ExpectTheTable(Page(3), "page 4 ticked");
        }
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
    // Cancel leaves HasTextLayer at 0 although 1268 was ticked. It also leaves the height rule at
    // code 1 although index 6 was chosen.
    EXPECT_EQ(m_job.m_values.Int(Field(L"HasTextLayer")), 0);
    EXPECT_EQ(m_job.m_values.Int(Field(L"TextHeighOperate")), 1);
}

// A blank new layer refused on page 3 and a height of 0 on page 4, each
// keeping the sheet on its page; then the rules come back as codes (a
// text code the list lacks as 1), the layer trimmed, the colours as their
// combos hold them.
TEST_F(CBatEditTextPageTest, RefusalsKeepTheSheetOnTheirPage)
{
    // Text style rule 10 is a code the list lacks, so it comes back as 1 after OK. The layer rule
    // 27 and layer colour 5 come back unchanged.
    m_job.m_values.Set(Field(L"TextStyleOperate"), 10);
    m_job.m_values.Set(Field(L"TextLayerOperate"), 27);
    m_job.m_values.Set(Field(L"NewLayerColor"), 5);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        SelectPage(sheet, 1);
        Click(On(1, 1271));
        // Index 14 in the height rule comes back as code 18.
        Choose(On<wxChoice>(1, 1283), 14);
        SelectPage(sheet, 2);
        Click(On(2, 1005));
        // Two spaces count as an empty layer name, so the name is trimmed before it is checked.
        Type(On(2, 1008), wxS("  "));
        CRefusal refusal = PressOKRefused(sheet);
        EXPECT_EQ(refusal.message, wxS("图层名称不能为空，请输入图层名称（不区分大小写）！"));
        EXPECT_EQ(refusal.caption, wxS("图层名称错误"));
        EXPECT_TRUE(refusal.style & wxICON_INFORMATION);
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 2);
        // " TEXT " comes back trimmed, as "TEXT".
        Type(On(2, 1008), wxS(" TEXT "));
        SelectPage(sheet, 3);
        Click(On(3, 1018));
        // A height of 0 is refused because the height must be above 0, and the sheet stays on
        // index 3 until 2.5 is typed.
        Type(On(3, 1019), wxS("0"));
        refusal = PressOKRefused(sheet);
        EXPECT_EQ(refusal.message, wxS("文本高度必须大于0，请重新输入！"));
        EXPECT_EQ(refusal.caption, wxS("文本高度错误"));
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 3);
        EXPECT_TRUE(sheet.GetPageSheet().IsOpen());
        Type(On(3, 1019), wxS("2.5"));
        Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_job.m_values.Int(Field(L"TextHeighOperate")), 18);
    EXPECT_EQ(m_job.m_values.Int(Field(L"TextLayerOperate")), 27);
    EXPECT_EQ(m_job.m_values.Int(Field(L"TextStyleOperate")), 1);
    EXPECT_EQ(m_job.m_values.Int(Field(L"TextColorOperate")), 1);
    EXPECT_EQ(m_job.m_values.Int(Field(L"EditTextLayer")), 1);
    EXPECT_EQ(m_job.m_values.Text(Field(L"NewTextLayer")), L"TEXT");
    EXPECT_EQ(m_job.m_values.Int(Field(L"NewLayerColor")), 5);
    EXPECT_EQ(m_job.m_values.Text(Field(L"NewTextHeigh")), L"2.5");
}

// OK on the first page alone: the pages never shown hand back the job's
// values, their rule codes normalised; Cancel hands nothing back.
TEST_F(CBatEditTextPageTest, PagesNeverShownAndCancel)
{
    // Thickness rule 99 comes back as 1. Colour rule 13 and colour 300 come back as stored, even
    // though their page was never shown.
    m_job.m_values.Set(Field(L"TextThicknessOperate"), 99);
    m_job.m_values.Set(Field(L"TextColorOperate"), 13);
    m_job.m_values.Set(Field(L"NewTextColor"), 300);
    BOOL ok = Run([&](CUIPropertySheet& sheet) { Click(sheet.FindWindow(wxID_OK)); });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_job.m_values.Int(Field(L"TextThicknessOperate")), 1);
    EXPECT_EQ(m_job.m_values.Int(Field(L"TextColorOperate")), 13);
    EXPECT_EQ(m_job.m_values.Int(Field(L"NewTextColor")), 300);
    // This second run opens on the values the first run's OK wrote back.
    ok = Run([&](CUIPropertySheet& sheet) {
        Click(On(0, 1005));
        SelectPage(sheet, 1);
        Click(On(1, 1304));
        Choose(On<wxChoice>(1, 1000), 2);
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
    // Ticking 1005 and choosing index 2 in 1000 before Cancel leaves HasPaper at 0 and the colour
    // rule at 13.
    EXPECT_EQ(m_job.m_values.Int(Field(L"HasPaper")), 0);
    EXPECT_EQ(m_job.m_values.Int(Field(L"TextColorOperate")), 13);
}
