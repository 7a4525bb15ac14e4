// The colour combo on a real widget: the standard items, the one custom
// item, out-of-range colours and "自定义" answered in the colour dialog it
// opens, chosen with the keys.
#include <kit/CColorComboEx.h>
#include <kit/CColorIndexDlg.h>
#include <ui/CAciPalette.h>
#include "CScreenShot.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace
{
// Yields to the event loop 20 times with a 10 ms sleep between, about 200 ms by default, so queued
// GTK and wx events such as showing, focus changes and simulated keys are handled before the test
// looks at the result.
void Settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

// A person at the colour dialog as "自定义" opens it: once it has the keys,
// types an index over the one its edit shows, then presses key (Enter for
// OK, Esc for Cancel).
class CColorDialogUser : public wxEventFilter
{
public:
    // The filter is registered for as long as the object lives, so each test scopes it in a block.
    // Copying is deleted because a copy would skip AddFilter yet still remove itself in its
    // destructor.
    CColorDialogUser(const wxString& typed, int key) : m_typed(typed), m_key(key) { wxEvtHandler::AddFilter(this); }
    ~CColorDialogUser() override { wxEvtHandler::RemoveFilter(this); }
    CColorDialogUser(const CColorDialogUser&) = delete;
    CColorDialogUser& operator=(const CColorDialogUser&) = delete;

    // Acts only on the first wxEVT_INIT_DIALOG from a CColorIndexDlg; m_bOpened keeps a later
    // opening within the filter's lifetime from being answered again. Every event is returned as
    // Event_Skip, so the dialog handles it as usual.
    int FilterEvent(wxEvent& event) override
    {
        auto* dialog = dynamic_cast<CColorIndexDlg*>(event.GetEventObject());
        if (event.GetEventType() == wxEVT_INIT_DIALOG && dialog && !m_bOpened)
        {
            m_bOpened = true;
            // Runs in the dialog's own loop.
            wxTheApp->CallAfter([this, dialog] { Answer(*dialog); });
        }
        return Event_Skip;
    }

    bool m_bOpened = false;
    bool m_bAnswered = false;
    wxString m_shown;   // what the edit held at opening

private:
    // Stores the edit's opening text in m_shown, then waits up to 5000 ms for the dialog to be
    // active with the edit focused. If that wait fails it returns without setting m_bAnswered, so
    // the test's own wait fails instead of the keys going to another window. SelectAll makes the
    // typed text replace the index rather than add to it.
    void Answer(CColorIndexDlg& dialog)
    {
        auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CColorIndexDlg::IDC_COLOR_EDIT));
        if (!edit)
            return;
        m_shown = edit->GetValue();
        edit->SetFocus();
        if (!CScreenShot::WaitFor([&] { return dialog.IsActive() && wxWindow::FindFocus() == edit; }, 5000))
            return;
        edit->SelectAll();
        wxUIActionSimulator keys;
        keys.Text(m_typed.utf8_str());
        keys.Char(m_key);
        m_bAnswered = true;
    }

    wxString m_typed;
    int m_key;
};

// Each test gets a new frame holding a combo with id 1007. TearDown destroys the frame, then
// settles briefly so the deferred deletion runs before the next test builds its own.
class CColorComboExTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "colour");
        m_combo = new CColorComboEx(m_frame, 1007);
        m_frame->Show();
        Settle();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        Settle(2);
    }

    // The user moves the selection to the last item with the keys.
    void ChooseCustom()
    {
        // The combo needs the keyboard focus before the End key can move its selection. End
        // selects the last item, which the first test checks is always "自定义", so opening the
        // colour dialog.
        m_combo->SetFocus();
        Settle();
        wxUIActionSimulator keys;
        keys.Char(WXK_END);
        Settle();
    }

    wxFrame* m_frame = nullptr;
    CColorComboEx* m_combo = nullptr;
};

TEST_F(CColorComboExTest, EachColourSelectsItsItemWithOneCustomItemAtMost)
{
    // Init(1) gives the ten standard items, with "随层" first and "自定义" last.
    ASSERT_TRUE(m_combo->Init(1));
    ASSERT_EQ(m_combo->GetCount(), 10u);
    EXPECT_EQ(m_combo->GetString(0), wxS("随层"));
    EXPECT_EQ(m_combo->GetString(9), wxS("自定义"));

    struct Step
    {
        int color;
        BOOL result;
        int count;
        int selected;
        const wchar_t* text;
    };
    // Each step gives the colour passed to SetColor, its return, and the count, selection and text
    // expected after it. Traced: 7 selects standard item 8 with the count still 10; 8 inserts a
    // custom item at 9, making 11; 257 and -1 are refused and leave 颜色200 selected; 256 removes
    // the custom item and selects item 0.
    const Step steps[] = {
        {7, TRUE, 10, 8, L"黑白"},      {8, TRUE, 11, 9, L"颜色8"},      {200, TRUE, 11, 9, L"颜色200"},
        {257, FALSE, 11, 9, L"颜色200"}, {-1, FALSE, 11, 9, L"颜色200"}, {256, TRUE, 10, 0, L"随层"},
        {0, TRUE, 10, 1, L"随块"},      {255, TRUE, 11, 9, L"颜色255"},  {3, TRUE, 10, 4, L"绿色"},
    };
    // Follows the last colour accepted, starting from Init's 1, because a refused SetColor must
    // leave GetColor unchanged.
    int expected = 1;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.color);
        EXPECT_EQ(m_combo->SetColor(step.color), step.result);
        if (step.result)
            expected = step.color;
        EXPECT_EQ(m_combo->GetColor(), expected);
        EXPECT_EQ(m_combo->GetCount(), static_cast<unsigned>(step.count));
        EXPECT_EQ(m_combo->GetSelection(), step.selected);
        EXPECT_EQ(m_combo->GetStringSelection(), step.text);
        EXPECT_EQ(m_combo->GetString(m_combo->GetCount() - 1), wxS("自定义"));
    }
}

TEST_F(CColorComboExTest, TheCustomItemShowsItsPaletteSwatch)
{
    ASSERT_TRUE(m_combo->Init(200));
    // After Init(200), item 9 is the custom item placed before "自定义". Its swatch is sampled at
    // pixel (8,8) and compared with the palette colour, split as a COLORREF with red in the low
    // byte, then green, then blue.
    const wxImage swatch = m_combo->GetItemBitmap(9).ConvertToImage();
    const COLORREF expected = CAciPalette::ColorOfIndex(200);
    EXPECT_EQ(swatch.GetRed(8, 8), expected & 0xFF);
    EXPECT_EQ(swatch.GetGreen(8, 8), (expected >> 8) & 0xFF);
    EXPECT_EQ(swatch.GetBlue(8, 8), (expected >> 16) & 0xFF);
}

TEST_F(CColorComboExTest, AColourOutsideTheIndexesInitsByBlock)
{
    // Init refuses 257 and -1 and falls back to colour 0, shown as "随块", with no custom item, so
    // the count stays 10.
    for (int color : {257, -1})
    {
        SCOPED_TRACE(color);
        EXPECT_FALSE(m_combo->Init(color));
        EXPECT_EQ(m_combo->GetColor(), 0);
        EXPECT_EQ(m_combo->GetStringSelection(), wxS("随块"));
        EXPECT_EQ(m_combo->GetCount(), 10u);
    }
}

TEST_F(CColorComboExTest, CustomTakesTheDialogsColourAndCancelRestoresTheFormer)
{
    ASSERT_TRUE(m_combo->Init(5));
    {
        // Enter confirms 200. The wait also checks GetColor, because the dialog's answer reaches
        // the combo only after its modal loop ends. The edit's opening text "5" shows that the
        // dialog starts from the current colour.
        CColorDialogUser user(wxS("200"), WXK_RETURN);
        ChooseCustom();
        ASSERT_TRUE(CScreenShot::WaitFor([&] { return user.m_bAnswered && m_combo->GetColor() == 200; }, 5000));
        EXPECT_EQ(user.m_shown, wxS("5"));
    }
    EXPECT_EQ(m_combo->GetColor(), 200);
    EXPECT_EQ(m_combo->GetStringSelection(), wxS("颜色200"));

    // Cancelled from a custom colour: the custom item comes back.
    {
        // Esc cancels after typing 33. The custom item 颜色200 comes back selected and the count
        // stays 11, so the cancelled value never replaces the custom colour.
        CColorDialogUser user(wxS("33"), WXK_ESCAPE);
        ChooseCustom();
        ASSERT_TRUE(CScreenShot::WaitFor(
            [&] { return user.m_bAnswered && m_combo->GetStringSelection() == wxS("颜色200"); }, 5000));
        EXPECT_EQ(user.m_shown, wxS("200"));
    }
    EXPECT_EQ(m_combo->GetColor(), 200);
    EXPECT_EQ(m_combo->GetCount(), 11u);
    EXPECT_EQ(m_combo->GetStringSelection(), wxS("颜色200"));
}
}
