// A page's data exchange on real widgets: values into the controls and
// back, the nearest item for values outside a control's items, the hidden
// "none" radio, and controls of equal ids on two pages kept apart.
#include <ui/CDataExchange.h>

#include <shared/CProfileSchema.h>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
// Schema rows with their defaults. The tests check these defaults coming back out of the controls:
// Tick 1 shows as a checked box, Mode 0 as the first radio, Name "abc" and Count 5 as text.
constexpr CProfileField kRows[] = {
    CProfileField::Int(L"Tick", 1),   CProfileField::Int(L"Mode", 0),  CProfileField::Text(L"Name", L"abc"),
    CProfileField::Int(L"Count", 5),  CProfileField::Int(L"Rule", 0),  CProfileField::Text(L"Style", L""),
    CProfileField::Int(L"Pick", 0),   CProfileField::Int(L"Side", 0),
};
constexpr CProfileSchema kSchema{L"QUT_TEST", kRows};

// Control ids start at 1001 and run on one by one. Each Page uses the same ids, which lets the
// tests show that two pages holding equal ids stay apart.
enum Ids
{
    kTick = 1001,
    kMode0,
    kMode1,
    kMode2,
    // The hidden radio of the Mode group. It is checked for a value that no visible radio stands
    // for.
    kModeNone,
    kName,
    kCount,
    kRule,
    kStyle,
    kPick,
    kSide0,
    kSide1,
};

// One page of the controls every kind of row edits.
struct Page
{
    // Makes the controls first and then registers the rows. Every row names the id of a control
    // that already exists on the panel.
    explicit Page(wxWindow* parent)
    {
        panel = new wxPanel(parent);
        new wxCheckBox(panel, kTick, "tick");
        // wxRB_GROUP starts a new radio group here and again at kSide0. This keeps the Mode radios
        // and the Side radios from unchecking each other.
        new wxRadioButton(panel, kMode0, "0", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        new wxRadioButton(panel, kMode1, "1");
        new wxRadioButton(panel, kMode2, "2");
        new wxRadioButton(panel, kModeNone, "none");
        new wxTextCtrl(panel, kName);
        new wxTextCtrl(panel, kCount);
        const wxString rules[] = {"a", "b", "c"};
        new wxChoice(panel, kRule, wxDefaultPosition, wxDefaultSize, 3, rules);
        new wxComboBox(panel, kStyle, "", wxDefaultPosition, wxDefaultSize, 3, rules);
        new wxListBox(panel, kPick, wxDefaultPosition, wxDefaultSize, 3, rules);
        new wxRadioButton(panel, kSide0, "L", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        new wxRadioButton(panel, kSide1, "R");

        dx.AddCheck(kTick, kSchema.Field(L"Tick"));
        // kModeNone is the group's "none" radio. The Side group below passes 0 instead, so it has
        // none, and its out-of-range values fall back to the nearest radio rather than to -1.
        dx.AddRadio({kMode0, kMode1, kMode2}, kModeNone, kSchema.Field(L"Mode"));
        dx.AddText(kName, kSchema.Field(L"Name"));
        // Count only accepts whole numbers from 1 to 99. Those bounds reappear in the range
        // message checked further down.
        dx.AddInteger(kCount, kSchema.Field(L"Count"), 1, 99);
        dx.AddComboIndex(kRule, kSchema.Field(L"Rule"));
        dx.AddComboText(kStyle, kSchema.Field(L"Style"));
        dx.AddListIndex(kPick, kSchema.Field(L"Pick"));
        dx.AddRadio({kSide0, kSide1}, 0, kSchema.Field(L"Side"));
    }

    template <class T>
    T* Get(int id)
    {
        // FindWindow searches only this panel's children, so each page reaches its own controls.
        // The result is null when the id is missing or the control is not a T.
        return dynamic_cast<T*>(panel->FindWindow(id));
    }

    // The panel is created as a child of the fixture's frame. Destroying the frame in TearDown
    // takes every page's panel with it.
    wxPanel* panel;
    CDataExchange dx;
};

class CDataExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "exchange"); }
    void TearDown() override { frame->Destroy(); }

    // Round trip: store the value, push it into the controls, then read it back. The result is
    // what survives the controls. For example, Rule 7 with three choice items shows item 2 and
    // reads back as 2.
    int Exchanged(Page& page, const wchar_t* field, int value)
    {
        page.dx.SetValue(*kSchema.Find(field), value);
        page.dx.ToControls(page.panel);
        page.dx.FromControls(page.panel);
        return page.dx.GetInt(field);
    }

    wxFrame* frame = nullptr;
};

TEST_F(CDataExchangeTest, DefaultsGoIntoTheControlsAndComeBack)
{
    Page page(frame);
    page.dx.ToControls(page.panel);
    EXPECT_TRUE(page.Get<wxCheckBox>(kTick)->GetValue());
    EXPECT_TRUE(page.Get<wxRadioButton>(kMode0)->GetValue());
    EXPECT_EQ(page.Get<wxTextCtrl>(kName)->GetValue(), "abc");
    EXPECT_EQ(page.Get<wxTextCtrl>(kCount)->GetValue(), "5");
    // The "none" radio is never shown, even when the value it stands for is current.
    EXPECT_FALSE(page.Get<wxRadioButton>(kModeNone)->IsShown());

    page.Get<wxCheckBox>(kTick)->SetValue(false);
    page.Get<wxRadioButton>(kMode2)->SetValue(true);
    page.Get<wxTextCtrl>(kName)->SetValue(L"图层");
    page.Get<wxTextCtrl>(kCount)->SetValue("42");
    page.Get<wxChoice>(kRule)->SetSelection(2);
    page.Get<wxComboBox>(kStyle)->SetValue("typed");
    page.Get<wxListBox>(kPick)->SetSelection(1);
    page.Get<wxRadioButton>(kSide1)->SetValue(true);
    // Reads every control back in one pass after the edits above. Each row below must reflect its
    // own control.
    page.dx.FromControls(page.panel);

    // The box was unchecked above, so the Tick field reads 0.
    EXPECT_EQ(page.dx.IntValue(kSchema.Field(L"Tick")), 0);
    EXPECT_EQ(page.dx.IntValue(kSchema.Field(L"Mode")), 2);
    EXPECT_EQ(page.dx.TextValue(kSchema.Field(L"Name")), L"图层");
    EXPECT_EQ(page.dx.IntValue(kSchema.Field(L"Count")), 42);
    EXPECT_EQ(page.dx.IntValue(kSchema.Field(L"Rule")), 2);
    EXPECT_EQ(page.dx.TextValue(kSchema.Field(L"Style")), L"typed");
    EXPECT_EQ(page.dx.IntValue(kSchema.Field(L"Pick")), 1);
    EXPECT_EQ(page.dx.IntValue(kSchema.Field(L"Side")), 1);
    // -1 means no row holds a number outside its range.
    EXPECT_EQ(page.dx.CheckRanges(), -1);
}

// A value outside a control's items shows and comes back as the nearest
// item; only a group with a "none" radio keeps a value below 0, as -1.
TEST_F(CDataExchangeTest, ValuesOutsideTheItemsBecomeTheNearestItem)
{
    struct Case
    {
        const wchar_t* field;
        int stored;
        int read;
    };
    const Case cases[] = {
        {L"Rule", 7, 2}, {L"Rule", -1, 0},  {L"Pick", 3, 2},  {L"Pick", -5, 0},  {L"Mode", 9, 2},
        {L"Mode", 3, 2}, {L"Mode", -1, -1}, {L"Mode", -7, -1}, {L"Side", -1, 0}, {L"Side", 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.stored);
        // A fresh page for each case, so one case's control state cannot leak into the next.
        Page page(frame);
        EXPECT_EQ(Exchanged(page, c.field, c.stored), c.read);
    }
}

TEST_F(CDataExchangeTest, NoneRadioReadsMinusOneUntilAnotherIsChecked)
{
    Page page(frame);
    // Storing -1 checks the hidden radio and clears the three visible ones.
    EXPECT_EQ(Exchanged(page, L"Mode", -1), -1);
    EXPECT_TRUE(page.Get<wxRadioButton>(kModeNone)->GetValue());
    for (int id : {kMode0, kMode1, kMode2})
        EXPECT_FALSE(page.Get<wxRadioButton>(id)->GetValue());
    // Checking a visible radio unchecks "none" in the same group, so reading the controls gives 1.
    page.Get<wxRadioButton>(kMode1)->SetValue(true);
    page.dx.FromControls(page.panel);
    EXPECT_EQ(page.dx.GetInt(L"Mode"), 1);
}

TEST_F(CDataExchangeTest, TextIsCutAtWhatTheRegistryReadsBack)
{
    Page page(frame);
    // A 300-character text is already cut to MaxText when it is stored, before any control sees
    // it.
    page.dx.SetValue(kSchema.Field(L"Name"), std::wstring(300, L'字'));
    EXPECT_EQ(page.dx.TextValue(kSchema.Field(L"Name")).size(), CDataExchange::MaxText);
    page.dx.ToControls(page.panel);
    EXPECT_EQ(page.Get<wxTextCtrl>(kName)->GetValue().size(), CDataExchange::MaxText);
    // ChangeValue sets the text without sending a change event. The read below sees exactly
    // MaxText characters, with nothing cut.
    page.Get<wxTextCtrl>(kName)->ChangeValue(std::wstring(CDataExchange::MaxText, L'x'));
    page.dx.FromControls(page.panel);
    EXPECT_EQ(page.dx.TextValue(kSchema.Field(L"Name")), std::wstring(CDataExchange::MaxText, L'x'));
}

// Reading while the user types is quiet: a bad number keeps the value and
// is only reported when asked.
TEST_F(CDataExchangeTest, NumbersOutsideTheirRangeAreReportedNotTaken)
{
    // Each entry is refused for its own reason. The empty box, letters, a lone "-" and the
    // trailing "x" are not numbers. 0 and 100 fall just outside 1..99. The long number overflows
    // an int.
    for (const wchar_t* typed : {L"", L"abc", L"0", L"100", L"4x", L"99999999999", L"-"})
    {
        SCOPED_TRACE(typed);
        Page page(frame);
        page.dx.ToControls(page.panel);
        page.Get<wxTextCtrl>(kCount)->ChangeValue(typed);
        page.dx.FromControls(page.panel);
        EXPECT_EQ(page.dx.IntValue(kSchema.Field(L"Count")), 5);
        // 3 matches Count's place as the fourth row added: Tick, Mode, Name, Count.
        ASSERT_EQ(page.dx.CheckRanges(), 3);
        EXPECT_EQ(page.dx.RangeMessage(3), L"请输入一个介于 1 和 99 之间的整数。");
    }
    Page page(frame);
    page.dx.ToControls(page.panel);
    // The spaces around the number do not stop it being taken as 99.
    page.Get<wxTextCtrl>(kCount)->ChangeValue(" 99 ");
    page.dx.FromControls(page.panel);
    EXPECT_EQ(page.dx.IntValue(kSchema.Field(L"Count")), 99);
    EXPECT_EQ(page.dx.CheckRanges(), -1);
}

// Ids repeat across the pages of a sheet: each page's table reaches its own.
TEST_F(CDataExchangeTest, EqualIdsOnTwoPagesStayApart)
{
    // Both pages sit on the same frame, so a search from the frame would meet two controls with
    // the id kName. Each table searches only from its own panel.
    Page first(frame);
    Page second(frame);
    first.dx.SetValue(kSchema.Field(L"Name"), L"first");
    second.dx.SetValue(kSchema.Field(L"Name"), L"second");
    first.dx.ToControls(first.panel);
    second.dx.ToControls(second.panel);
    EXPECT_EQ(first.Get<wxTextCtrl>(kName)->GetValue(), "first");
    EXPECT_EQ(second.Get<wxTextCtrl>(kName)->GetValue(), "second");
    second.Get<wxTextCtrl>(kName)->ChangeValue("changed");
    first.dx.FromControls(first.panel);
    second.dx.FromControls(second.panel);
    EXPECT_EQ(first.dx.GetText(L"Name"), L"first");
    EXPECT_EQ(second.dx.GetText(L"Name"), L"changed");
}

TEST_F(CDataExchangeTest, DialogMembersAreLoadedAndStored)
{
    wxPanel* panel = new wxPanel(frame);
    new wxCheckBox(panel, kTick, "tick");
    new wxTextCtrl(panel, kName);
    int tick = 1;
    std::wstring name = L"member";
    CDataExchange dx;
    dx.AddCheck(kTick, &tick);
    dx.AddText(kName, &name);
    // Load copies the bound members into the table, so ToControls shows "member".
    dx.Load();
    dx.ToControls(panel);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(panel->FindWindow(kName))->GetValue(), "member");
    dynamic_cast<wxCheckBox*>(panel->FindWindow(kTick))->SetValue(false);
    dx.FromControls(panel);
    // FromControls changes only the table's copy. The bound member keeps 1 until Store writes the
    // table back.
    EXPECT_EQ(tick, 1);
    dx.Store();
    EXPECT_EQ(tick, 0);
    EXPECT_EQ(name, L"member");
}
// A group that keeps what it has no radio for: such a value checks the
// hidden radio and comes back unchanged, never -1 and never the nearest
// radio, until the user picks one.
TEST_F(CDataExchangeTest, AKeepingGroupGivesBackAValueWithoutARadio)
{
    // 5, 3 and -2 have no radio in the group, while 0 and 2 do. A new panel for each value keeps
    // the groups separate. The frame destroys all of them at TearDown.
    for (int stored : {5, 3, -2, 0, 2})
    {
        SCOPED_TRACE(stored);
        wxPanel* panel = new wxPanel(frame);
        new wxRadioButton(panel, kMode0, "0", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        new wxRadioButton(panel, kMode1, "1");
        new wxRadioButton(panel, kMode2, "2");
        new wxRadioButton(panel, kModeNone, "none");
        CDataExchange dx;
        // Unlike AddRadio, this group gives back a value without a radio unchanged. It does not
        // clamp it or turn it into -1.
        dx.AddRadioKeeping({kMode0, kMode1, kMode2}, kModeNone, kSchema.Field(L"Mode"));
        dx.SetValue(kSchema.Field(L"Mode"), stored);
        dx.ToControls(panel);
        const bool outside = stored < 0 || stored > 2;
        EXPECT_EQ(dynamic_cast<wxRadioButton*>(panel->FindWindow(kModeNone))->GetValue(), outside);
        EXPECT_FALSE(panel->FindWindow(kModeNone)->IsShown());
        dx.FromControls(panel);
        EXPECT_EQ(dx.GetInt(L"Mode"), stored);
        dynamic_cast<wxRadioButton*>(panel->FindWindow(kMode1))->SetValue(true);
        dx.FromControls(panel);
        EXPECT_EQ(dx.GetInt(L"Mode"), 1);
    }
}

// A box the user cannot reach refuses nothing: a bad number in it keeps the
// value, a good one is taken; enabled again, the bad number is reported.
TEST_F(CDataExchangeTest, ADisabledNumberBoxIsNotChecked)
{
    Page page(frame);
    page.dx.ToControls(page.panel);
    auto* count = page.Get<wxTextCtrl>(kCount);
    // While enabled, 42 is read in as a good value. After Disable, the next read still takes it.
    count->ChangeValue("42");
    count->Disable();
    page.dx.FromControls(page.panel);
    EXPECT_EQ(page.dx.GetInt(L"Count"), 42);
    // 100 is out of range. Because the box is disabled, the read neither reports it nor takes it,
    // and 42 stays.
    count->ChangeValue("100");
    page.dx.FromControls(page.panel);
    EXPECT_EQ(page.dx.CheckRanges(), -1);
    EXPECT_EQ(page.dx.GetInt(L"Count"), 42);
    // Once enabled again, the same 100 is reported as row 3, and the stored value is still 42.
    count->Enable();
    page.dx.FromControls(page.panel);
    EXPECT_EQ(page.dx.CheckRanges(), 3);
    EXPECT_EQ(page.dx.GetInt(L"Count"), 42);
}
}

// A field the page holds through a control of its own (a colour combo):
// the table keeps its value and never writes or reads that control.
TEST_F(CDataExchangeTest, AHeldFieldLeavesItsControlToThePage)
{
    Page page(frame);
    CDataExchange held;
    // A held row counts as one of the table's rows and as editing Rule. The page itself owns the
    // control for it.
    held.AddHeld(kRule, kSchema.Field(L"Rule"));
    EXPECT_TRUE(held.Edits(kSchema.Field(L"Rule")));
    EXPECT_EQ(held.GetRowCount(), 1);
    // 7 lies beyond the choice's three items, yet it survives both passes below. Neither pass
    // touches the control, so nothing clamps the value.
    held.SetValue(kSchema.Field(L"Rule"), 7);
    page.Get<wxChoice>(kRule)->SetSelection(1);
    held.ToControls(page.panel);
    EXPECT_EQ(page.Get<wxChoice>(kRule)->GetSelection(), 1);
    page.Get<wxChoice>(kRule)->SetSelection(2);
    // The user's selection of 2 is not read: the held value stays 7.
    held.FromControls(page.panel);
    EXPECT_EQ(held.GetInt(L"Rule"), 7);
}
