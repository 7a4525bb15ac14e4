// A job's values through a sheet of three pages on real widgets: ticks and
// radios clicked, a "none" radio group, equal control ids on two pages,
// a page never shown, a refused number and Cancel.
#include <jobsui/CPageJobSheet.h>
#include <kit/CQEXPropertyPage.h>
#include <kit/CUIPropertySheet.h>
#include <shared/CProfileSchema.h>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>
#include <vector>

namespace
{
// Six fields the pages bind: three ints for the ticks and the radio group, a text, an int the
// third page limits to a range, and a real the third page edits as text.
constexpr CProfileField kRows[] = {
    CProfileField::Int(L"HasFirst", 0), CProfileField::Int(L"Side", 0),   CProfileField::Int(L"HasSecond", 0),
    CProfileField::Text(L"Name", L""), CProfileField::Int(L"Passes", 1), CProfileField::Real(L"Scale", L"1"),
};
// Pages look these fields up by name through Field on this schema.
constexpr CProfileSchema kSheetProfile{L"QUT_SHEETTEST", kRows};

// Ids repeat across the pages, as the system's templates reuse them.
constexpr int kTick = 1019;
// kLeft and kRight are the group's choices. Clicking kRight stores 1, its index in the list given
// to AddRadio.
constexpr int kLeft = 1020;
constexpr int kRight = 1021;
// The "none" radio. A stored -1 checks it, and it stays hidden.
constexpr int kNone = 1022;
// kName is bound on both the second page and the name page, for the same field.
constexpr int kName = 1023;
constexpr int kPasses = 1024;
constexpr int kScale = 1025;

// Pumps events for 20 rounds of yield plus a 10 ms sleep, about 200 ms. This lets simulated input,
// page changes and page building take effect before the next check.
void Settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

// Clicks 8 px in from the control's left edge at half its height. The failing ASSERTs return only
// from this helper, not from the test. The short settle before the click lets the pointer's
// arrival be handled first.
void Click(wxWindow* control)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsShownOnScreen());
    wxUIActionSimulator sim;
    const wxRect rect = control->GetScreenRect();
    sim.MouseMove(rect.GetLeft() + 8, rect.GetTop() + rect.GetHeight() / 2);
    Settle(5);
    sim.MouseClick();
    Settle();
}

class CTestPage : public CQEXPropertyPage
{
public:
    using CQEXPropertyPage::CQEXPropertyPage;

    std::vector<std::wstring> messages;

protected:
    // Records the message instead of showing a box. This keeps a refused value from blocking the
    // test and lets the test check the exact text.
    void ShowMessage(const wxString& message, const wxString&) override
    {
        messages.push_back(message.ToStdWstring());
    }
};

// A tick and a radio group with a "none" radio.
class CFirstPage : public CTestPage
{
public:
    CFirstPage() : CTestPage(wxS("第一页"))
    {
        // Binds kTick to HasFirst. The second page binds the same id to HasSecond, and the test
        // expects the two ticks to stay separate.
        Exchange().AddCheck(kTick, kSheetProfile.Field(L"HasFirst"));
        // The hidden "none" radio is passed apart from the choices.
        Exchange().AddRadio({kLeft, kRight}, kNone, kSheetProfile.Field(L"Side"));
    }

protected:
    // wxRB_GROUP on kLeft starts a group, so the three radios below it form one group.
    void BuildPage(wxWindow* page) override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxCheckBox(page, kTick, wxS("块")));
        sizer->Add(new wxRadioButton(page, kLeft, wxS("左"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
        sizer->Add(new wxRadioButton(page, kRight, wxS("右")));
        sizer->Add(new wxRadioButton(page, kNone, wxS("无")));
        page->SetSizer(sizer);
    }
};

// The same tick id for another field, and a text.
class CSecondPage : public CTestPage
{
public:
    CSecondPage() : CTestPage(wxS("第二页"))
    {
        Exchange().AddCheck(kTick, kSheetProfile.Field(L"HasSecond"));
        Exchange().AddText(kName, kSheetProfile.Field(L"Name"));
    }

protected:
    void BuildPage(wxWindow* page) override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxCheckBox(page, kTick, wxS("图层")));
        sizer->Add(new wxTextCtrl(page, kName, wxEmptyString, wxDefaultPosition, wxSize(200, -1)));
        page->SetSizer(sizer);
    }
};

// A number with a range and a real edited as text.
class CThirdPage : public CTestPage
{
public:
    CThirdPage() : CTestPage(wxS("第三页"))
    {
        // Passes only accepts 1 to 9. A value outside the range is refused when the page is left,
        // and the test expects the message through ShowMessage.
        Exchange().AddInteger(kPasses, kSheetProfile.Field(L"Passes"), 1, 9);
        Exchange().AddText(kScale, kSheetProfile.Field(L"Scale"));
    }

protected:
    void BuildPage(wxWindow* page) override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxTextCtrl(page, kPasses));
        sizer->Add(new wxTextCtrl(page, kScale));
        page->SetSizer(sizer);
    }
};

// The name again, as a block of fields shows on several pages.
class CNamePage : public CTestPage
{
public:
    CNamePage() : CTestPage(wxS("名称"))
    {
        Exchange().AddText(kName, kSheetProfile.Field(L"Name"));
    }

protected:
    void BuildPage(wxWindow* page) override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxTextCtrl(page, kName, wxEmptyString, wxDefaultPosition, wxSize(200, -1)));
        page->SetSizer(sizer);
    }
};

// Each test starts from the same bound values and the same three page objects.
class CPageJobSheetTest : public ::testing::Test
{
protected:
    // Pairs each name with either an int or a text pointer, the other left null, and with its
    // field. DoUI writes results back through these pointers, and CancelWritesNothing expects no
    // writes on Cancel.
    std::vector<CJobSheet::Value> Values()
    {
        return {
            {L"HasFirst", &hasFirst, nullptr, &kSheetProfile.Field(L"HasFirst")},
            {L"Side", &side, nullptr, &kSheetProfile.Field(L"Side")},
            {L"HasSecond", &hasSecond, nullptr, &kSheetProfile.Field(L"HasSecond")},
            {L"Name", nullptr, &name, &kSheetProfile.Field(L"Name")},
            {L"Passes", &passes, nullptr, &kSheetProfile.Field(L"Passes")},
            {L"Scale", nullptr, &scale, &kSheetProfile.Field(L"Scale")},
        };
    }

    // The sheet run by driver in place of the user.
    BOOL Run(CPageJobSheet::Driver driver)
    {
        // Pages keep this order, so notebook selection 0, 1 and 2 means first, second and third.
        CPageJobSheet sheet({&first, &second, &third});
        // The driver gets the shown sheet only after a settle, so the first page's widgets exist
        // before the driver looks them up.
        sheet.SetDriver([&](CUIPropertySheet& shown) {
            Settle();
            driver(shown);
        });
        return sheet.DoUI(L"批量测试", Values());
    }

    // Searches within one page's window only, so an id that repeats on two pages resolves to that
    // page's control. Returns null until the page has been built, which happens when the page is
    // first shown.
    static wxWindow* On(CUIPropertySheet&, CQEXPropertyPage& page, int id)
    {
        return page.GetPageWindow() ? page.GetPageWindow()->FindWindow(id) : nullptr;
    }

    int hasFirst = 0;
    // -1 selects none of the group's choices.
    int side = -1;
    // Starts as 1 so the second page's tick shows checked.
    int hasSecond = 1;
    std::wstring name = L"旧名";
    int passes = 50;   // outside its range: the third page is never shown
    std::wstring scale = L"2.5";
    CFirstPage first;
    CSecondPage second;
    CThirdPage third;
};

// Only the first two pages are visited. Their clicks and edits come back, and the third page's
// values stay as they were.
TEST_F(CPageJobSheetTest, ClickedValuesComeBackAndAnUnshownPageKeepsTheJobs)
{
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        // The sheet carries an icon and has no Apply button.
        EXPECT_EQ(sheet.GetIcon().IsOk(), true);
        EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
        // The stored -1 checks the hidden "none" radio.
        EXPECT_FALSE(On(sheet, first, kNone)->IsShown());
        EXPECT_FALSE(dynamic_cast<wxRadioButton*>(On(sheet, first, kLeft))->GetValue());
        EXPECT_FALSE(dynamic_cast<wxRadioButton*>(On(sheet, first, kRight))->GetValue());
        Click(On(sheet, first, kTick));
        EXPECT_TRUE(dynamic_cast<wxCheckBox*>(On(sheet, first, kTick))->GetValue());
        // The second page has no window until it is selected.
        EXPECT_FALSE(second.GetPageWindow());

        // Selecting index 1 builds the second page.
        sheet.GetNotebook()->SetSelection(1);
        Settle();
        ASSERT_NE(second.GetPageWindow(), nullptr);
        // The second page's tick of the same id is its own.
        EXPECT_TRUE(dynamic_cast<wxCheckBox*>(On(sheet, second, kTick))->GetValue());
        Click(On(sheet, second, kTick));
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(On(sheet, second, kTick))->GetValue());
        EXPECT_TRUE(dynamic_cast<wxCheckBox*>(On(sheet, first, kTick))->GetValue());
        dynamic_cast<wxTextCtrl*>(On(sheet, second, kName))->ChangeValue(L"新名");
        // OK closes the sheet with every visited page's values.
        Click(sheet.FindWindow(wxID_OK));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(hasFirst, 1);
    // Side stays -1 because no radio was clicked.
    EXPECT_EQ(side, -1);
    EXPECT_EQ(hasSecond, 0);
    EXPECT_EQ(name, L"新名");
    // The third page was never shown, so Passes keeps 50 even though 50 is outside its range.
    EXPECT_EQ(passes, 50);
    EXPECT_EQ(scale, L"2.5");
    EXPECT_TRUE(first.messages.empty());
}

TEST_F(CPageJobSheetTest, ARadioClickedLeavesNone)
{
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        Click(On(sheet, first, kRight));
        Click(sheet.FindWindow(wxID_OK));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(side, 1);
}

// A number outside its range keeps the sheet on its page with one message,
// given on leaving, not while typing.
TEST_F(CPageJobSheetTest, ANumberOutOfRangeKeepsTheSheetOpen)
{
    // 3 lies within 1 to 9, so the page opens showing "3".
    passes = 3;
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        sheet.GetNotebook()->SetSelection(2);
        Settle();
        auto* edit = dynamic_cast<wxTextCtrl*>(On(sheet, third, kPasses));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetValue(), "3");
        edit->SetFocus();
        edit->SelectAll();
        wxUIActionSimulator keys;
        // The typed "12" replaces the selection, and no message appears while typing.
        keys.Text("12");
        Settle();
        EXPECT_EQ(edit->GetValue(), "12");
        EXPECT_TRUE(third.messages.empty());
        // Leaving through OK checks the number: one message, and the sheet stays open on page 2.
        Click(sheet.FindWindow(wxID_OK));
        EXPECT_EQ(third.messages, std::vector<std::wstring>{L"请输入一个介于 1 和 9 之间的整数。"});
        EXPECT_TRUE(sheet.GetPageSheet().IsOpen());
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 2);
        // 7 is in range, so the second OK closes the sheet and stores 7.
        edit->ChangeValue("7");
        Click(sheet.FindWindow(wxID_OK));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(passes, 7);
}

// A field two pages show comes back as the user left it on either.
TEST_F(CPageJobSheetTest, AFieldOnTwoPagesComesBackAsLastLeft)
{
    // The name page and the second page show the same field under the same id.
    CNamePage names;
    CPageJobSheet sheet({&second, &names});
    sheet.SetDriver([&](CUIPropertySheet& shown) {
        Settle();
        shown.GetNotebook()->SetSelection(1);
        Settle();
        auto* edit = dynamic_cast<wxTextCtrl*>(On(shown, names, kName));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetValue(), wxS("旧名"));
        edit->ChangeValue(wxS("第二页改"));
        shown.GetNotebook()->SetSelection(0);
        Settle();
        // Switching pages carries the edit over, so the second page shows what the name page left.
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(On(shown, second, kName))->GetValue(), wxS("第二页改"));
        shown.GetNotebook()->SetSelection(1);
        Settle();
        edit->ChangeValue(wxS("最后"));
        Click(shown.FindWindow(wxID_OK));
    });
    // The edit made last, on the name page, is what comes back.
    EXPECT_TRUE(sheet.DoUI(L"批量测试", Values()));
    EXPECT_EQ(name, L"最后");
}

// Clicks a tick and a radio and then Cancel. DoUI returns FALSE and every bound value keeps its
// starting value.
TEST_F(CPageJobSheetTest, CancelWritesNothing)
{
    const BOOL ok = Run([&](CUIPropertySheet& sheet) {
        Click(On(sheet, first, kTick));
        Click(On(sheet, first, kLeft));
        Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(hasFirst, 0);
    EXPECT_EQ(side, -1);
    EXPECT_EQ(hasSecond, 1);
    EXPECT_EQ(name, L"旧名");
}
}
