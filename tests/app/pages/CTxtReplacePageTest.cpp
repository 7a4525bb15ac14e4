// The text replacement sheet with real widgets, shown modally and driven as
// a person would: caption, tabs, texts, ids and tips, the filters' ticks
// after each click, refusals that keep the sheet on their page, the colour
// taken by its combo and given back, a page never shown, Cancel.
#include "CSheetUser.h"

#include <jobs/CTextReplaceJob.h>
#include <jobsui/CTextReplaceSheet.h>
#include <kit/CColorComboEx.h>
#include "CTestEnv.h"

#include <wx/combobox.h>

using namespace SheetUser;

namespace
{
using Pairs = CTextReplacePageRules;
using Filters = CTextFilterPageRules;

// The lookup result is dereferenced directly, so each name passed must exist in kReplaceProfile.
const CProfileField& Field(const wchar_t* name)
{
    return *kReplaceProfile.Find(name);
}

class CTxtReplacePageTest : public testing::Test
{
protected:
    // Each test starts from a fresh registry, so nothing a sheet stores in one test can reach
    // another.
    void SetUp() override { CTestEnv::NewRegistry(); }

    // DoUI is shown with the sheet's caption and m_job's values, and Run returns its BOOL. The
    // tests read FALSE after Cancel and TRUE after OK, and on OK they read the edits from m_job.
    BOOL Run(std::function<void(CUIPropertySheet&)> body)
    {
        return SheetUser::Run(body, [this] { return m_sheet.DoUI(L"批量替换文本", m_job.m_values.Values()); });
    }

    // The control with the given id on that page is returned as T, and the default wxWindow is
    // enough for clicks and enablement.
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

    CTextReplaceJob m_job;
    CTextReplaceSheet m_sheet;
};
}

TEST_F(CTxtReplacePageTest, TheSheetShowsTheSystemsTextsIdsAndTips)
{
    EXPECT_EQ(CBatTxtReplacePage1::IDD, 15009);
    EXPECT_EQ(CBatTxtReplacePage2::IDD, 15010);
    // These are set before Run so the pages open showing them: colour 1 in combo 1263 and, from
    // space 7, the last space radio 1267.
    m_job.m_values.Set(Field(L"ColorIndex"), 1);
    m_job.m_values.Set(Field(L"ModeSpace"), 7);
    m_job.m_values.Set(Field(L"HasColor"), 1);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), wxS("批量替换文本"));
        ASSERT_EQ(sheet.GetNotebook()->GetPageCount(), 2u);
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(0), wxS("文本替换"));
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(1), wxS("文本过滤"));
        // The sheet has no Apply button, so OK and Cancel are its only ways out.
        EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
        const std::vector<wxString> texts1 = StaticTexts(m_sheet.GetPage1().GetPageWindow());
        for (const Pairs::Pair& pair : Pairs::kPairs)
        {
            ASSERT_NE(Page1<wxTextCtrl>(pair.findId), nullptr);
            ASSERT_NE(Page1<wxTextCtrl>(pair.replaceId), nullptr);
            ExpectTip(m_sheet.GetPage1(), pair.findId, pair.findTip);
            ExpectTip(m_sheet.GetPage1(), pair.replaceId, pair.replaceTip);
            for (const wchar_t* label : {pair.findLabel, pair.replaceLabel})
                EXPECT_NE(std::find(texts1.begin(), texts1.end(), wxString(label) + wxS("：")), texts1.end());
        }
        EXPECT_NE(std::find(texts1.begin(), texts1.end(), wxS("替换：")), texts1.end());
        EXPECT_FALSE(CScreenShot::Save(sheet, "text-replace-page1").empty());

        SelectPage(sheet, 1);
        for (const Filters::Check& check : Filters::kKinds)
            EXPECT_EQ(Page2<wxCheckBox>(check.id)->GetLabel(), wxString(check.label));
        for (const Filters::Check& check : Filters::kMatches)
            EXPECT_EQ(Page2<wxCheckBox>(check.id)->GetLabel(), wxString(check.label));
        // The four space radios have the consecutive ids 1264 to 1267, in kSpaces order.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Page2<wxRadioButton>(1264 + i)->GetLabel(), wxString(Filters::kSpaces[i]));
        // A stored space of 7 shows the last radio.
        EXPECT_TRUE(Page2<wxRadioButton>(1267)->GetValue());
        EXPECT_EQ(Page2<wxCheckBox>(1261)->GetLabel(), wxS("实体颜色"));
        EXPECT_EQ(Page2<wxCheckBox>(1260)->GetLabel(), wxS("实体图层："));
        EXPECT_EQ(Page2<wxComboBox>(1271)->GetStrings(), Items({L"0", L"3.5", L"5.0"}));
        EXPECT_EQ(Page2<wxComboBox>(1269)->GetStrings(), Items({L"standard"}));
        // No height is set in this test, yet the height combo opens on "3.5", which comes from the
        // job's own values.
        EXPECT_EQ(Page2<wxComboBox>(1271)->GetValue(), wxS("3.5"));
        ASSERT_NE(Page2<CColorComboEx>(1263), nullptr);
        EXPECT_EQ(Page2<CColorComboEx>(1263)->GetColor(), 1);
        for (const Filters::Tip& tip : Filters::kTips)
            ExpectTip(m_sheet.GetPage2(), tip.id, tip.text);
        EXPECT_FALSE(CScreenShot::Save(sheet, "text-replace-page2").empty());
        // Cancel ends the modal run, which is why ok is expected to be FALSE.
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
}

TEST_F(CTxtReplacePageTest, TheFiltersFollowTheTableAtEveryChange)
{
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        SelectPage(sheet, 1);
        ExpectTheTable(m_sheet.GetPage2(), "opening");
        // On a fresh job the colour tick is clear, so its combo 1263 opens disabled.
        EXPECT_FALSE(Page2(1263)->IsEnabled());
        // Clicking the four filter ticks in turn; after each click the page's enablement is
        // checked against the table again.
        for (int check : {1261, 1260, 1268, 1270})
        {
            Click(Page2(check));
            ExpectTheTable(m_sheet.GetPage2(), "ticked");
        }
        EXPECT_TRUE(Page2(1271)->IsEnabled());
        // Clicking the layer tick a second time clears it, which disables the layer combo 1262
        // while the height combo stays enabled.
        Click(Page2(1260));
        ExpectTheTable(m_sheet.GetPage2(), "layer cleared");
        EXPECT_FALSE(Page2(1262)->IsEnabled());
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
}

// Pair 2 refused on page 1; every kind cleared refused on page 2, each
// keeping the sheet on its page; then the edits come back, the colour as
// its combo holds it.
TEST_F(CTxtReplacePageTest, RefusalsKeepTheSheetOnTheirPage)
{
    m_job.m_values.Set(Field(L"ColorIndex"), 5);
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        // Only replacement 2 (1255) is typed while find 2 (1254) is empty, so OK refuses with pair
        // 2's message and the notebook stays on page 0.
        Type(Page1(1255), wxS("new"));
        CRefusal refusal = PressOKRefused(sheet);
        EXPECT_EQ(refusal.message, wxS("替换文本2非空情况下查找文本2不能为空！"));
        EXPECT_EQ(refusal.caption, wxS("查找替换2组合错误"));
        EXPECT_TRUE(refusal.style & wxICON_INFORMATION);
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 0);
        Type(Page1(1254), wxS("old"));
        SelectPage(sheet, 1);
        // The four kind boxes start ticked, so clicking each one clears them all and OK refuses on
        // page 2.
        for (const Filters::Check& check : Filters::kKinds)
            Click(Page2(check.id));
        refusal = PressOKRefused(sheet);
        EXPECT_EQ(refusal.message, wxS("至少需要选择一个实体"));
        EXPECT_EQ(refusal.caption, wxS("没有实体类型"));
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 1);
        // A refusal leaves the sheet open rather than closing it.
        EXPECT_TRUE(sheet.GetPageSheet().IsOpen());
        // These clicks tick 1256, pick the first space radio and clear 1259, which leaves no space
        // and no blocks. The results show what they set: HASDIMS 1, HASTEXT 0 and Block 0, and
        // radio 1265 is then stored as ModeSpace 1.
        Click(Page2(1256));
        Click(Page2(1264));
        Click(Page2(1259));
        refusal = PressOKRefused(sheet);
        EXPECT_EQ(refusal.message, wxS("没有选择块中替换时必须选择一个空间"));
        EXPECT_EQ(refusal.caption, wxS("没有实体空间"));
        Click(Page2(1265));
        // The combo still shows the 5 the job gave it before any change.
        EXPECT_EQ(Page2<CColorComboEx>(1263)->GetColor(), 5);
        // The combo's own choice is what goes back.
        ASSERT_TRUE(Page2<CColorComboEx>(1263)->SetColor(3));
        Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_job.m_values.Text(Field(L"OSTR2")), L"old");
    EXPECT_EQ(m_job.m_values.Text(Field(L"NSTR2")), L"new");
    EXPECT_EQ(m_job.m_values.Int(Field(L"HASTEXT")), 0);
    EXPECT_EQ(m_job.m_values.Int(Field(L"HASDIMS")), 1);
    EXPECT_EQ(m_job.m_values.Int(Field(L"Block")), 0);
    EXPECT_EQ(m_job.m_values.Int(Field(L"ModeSpace")), 1);
    EXPECT_EQ(m_job.m_values.Int(Field(L"ColorIndex")), 3);
}

// OK on page 1 alone hands back page 2's values as the job gave them, the
// colour too; Cancel after edits hands nothing back.
TEST_F(CTxtReplacePageTest, APageNeverShownAndCancel)
{
    // Page 2 is never shown in the first run, yet colour 300 and space 7 come back exactly as set,
    // unmapped by the combo or the radios.
    m_job.m_values.Set(Field(L"ColorIndex"), 300);
    m_job.m_values.Set(Field(L"ModeSpace"), 7);
    BOOL ok = Run([&](CUIPropertySheet& sheet) {
        // A find text alone is enough for OK to accept.
        Type(Page1(1252), wxS("a"));
        Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_job.m_values.Text(Field(L"OSTR1")), L"a");
    EXPECT_EQ(m_job.m_values.Int(Field(L"ColorIndex")), 300);
    EXPECT_EQ(m_job.m_values.Int(Field(L"ModeSpace")), 7);
    ok = Run([&](CUIPropertySheet& sheet) {
        Type(Page1(1252), wxS("b"));
        SelectPage(sheet, 1);
        // Control 1253 is a kind box; its click is undone by Cancel, so HASTEXT keeps 1 and OSTR1
        // keeps the "a" from the first run.
        Click(Page2(1253));
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_job.m_values.Text(Field(L"OSTR1")), L"a");
    EXPECT_EQ(m_job.m_values.Int(Field(L"HASTEXT")), 1);
}
