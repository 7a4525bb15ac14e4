// The colour dialog on the screen: a user clicks the palette pictures, the
// fixed swatches and the logical buttons, types numbers and presses OK;
// what the screen shows is read back from the X server.
#include <kit/CColorIndexDlg.h>

#include <kit/CColorComboEx.h>
#include <ui/CAciPalette.h>
#include <ui/CColorSwatch.h>
#include "CKeysAtOpening.h"
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <sstream>

namespace
{
using Picture = CColorSwatch::Picture;
constexpr Picture Even = CColorSwatch::IDB_COLOR_BITMAP1;
constexpr Picture Odd = CColorSwatch::IDB_COLOR_BITMAP2;

// Colours as RGB, as the X server holds them.
unsigned Rgb(COLORREF color)
{
    return (unsigned(CColorRef::Red(color)) << 16) | (unsigned(CColorRef::Green(color)) << 8) |
           unsigned(CColorRef::Blue(color));
}

// Answers a message box with OK, keeping its text, caption and icon.
class CExpectBox : public wxExpectModal<wxMessageDialog>
{
public:
    struct Seen
    {
        wxString message, caption;
        long style = 0;
    };
    explicit CExpectBox(Seen& seen) : wxExpectModal<wxMessageDialog>(wxID_OK), m_seen(seen) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen = {dialog->GetMessage(), dialog->GetTitle(), dialog->GetMessageDialogStyle()};
        return wxID_OK;
    }

private:
    Seen& m_seen;
};

class CColorIndexDlgTest : public testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }
    void TearDown() override
    {
        if (m_pDialog)
            m_pDialog->Destroy();
        CScreenShot::Settle(2);
    }

    // The dialog shown modeless, opened with color.
    CColorIndexDlg& Open(int color)
    {
        m_pDialog = new CColorIndexDlg(nullptr);
        m_pDialog->m_nColor = color;
        EXPECT_TRUE(m_pDialog->Create());
        m_pDialog->Move(40, 40);
        m_pDialog->Show();
        CScreenShot::Settle();
        return *m_pDialog;
    }

    static wxTextCtrl* Edit(CColorIndexDlg& dialog)
    {
        return static_cast<wxTextCtrl*>(dialog.FindWindow(CColorIndexDlg::IDC_COLOR_EDIT));
    }

    static void ClickAt(wxWindow* window, const wxPoint& client)
    {
        wxUIActionSimulator mouse;
        mouse.MouseMove(window->ClientToScreen(client));
        CScreenShot::Settle(2);
        mouse.MouseClick();
        CScreenShot::Settle(3);
    }
    static wxPoint Centre(wxWindow* window)
    {
        return window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
    }
    static void Click(wxWindow* window) { ClickAt(window, window->ScreenToClient(Centre(window))); }
    static wxPoint CellCentre(int column, int row) { return wxPoint(14 * column - 7, 11 * row - 6); }

    // The user replaces the edit's text by typing text.
    static void Type(CColorIndexDlg& dialog, const wxString& text)
    {
        Edit(dialog)->SetFocus();
        Edit(dialog)->SelectAll();
        CScreenShot::Settle(2);
        wxUIActionSimulator keys;
        keys.Text(text.utf8_str());
        CScreenShot::Settle(3);
    }

    // The RGB of each client point of window as the screen shows it; the
    // picture of its dialog stays with the test output as name.
    static std::vector<unsigned> ScreenRgb(wxWindow& window, const std::vector<wxPoint>& points,
                                           const std::string& name)
    {
        std::vector<wxPoint> screen;
        for (const wxPoint& point : points)
            screen.push_back(window.ClientToScreen(point));
        return ScreenRgb(screen, *wxGetTopLevelParent(&window), name);
    }
    static std::vector<unsigned> ScreenRgb(const std::vector<wxPoint>& screen, wxWindow& top, const std::string& name)
    {
        std::vector<unsigned> rgb = CScreenShot::Pixels(screen);
        CScreenShot::Save(top, name);
        return rgb;
    }
    // The preview's colour after each step; no picture, so a test may look
    // as often as it clicks.
    unsigned PreviewRgb()
    {
        return CScreenShot::Pixels({Centre(m_pDialog->GetSwatch(CColorIndexDlg::IDC_PREVIEW))})[0];
    }

    CColorIndexDlg* m_pDialog = nullptr;
};

// A click on a grid line, or just past a picture's right edge, leaves the
// index as it was; the corner cells give their indexes and the preview
// their colours.
TEST_F(CColorIndexDlgTest, CornerCellsPickTheirIndexesAndGridLinesNothing)
{
    CColorIndexDlg& dialog = Open(37);
    struct Case
    {
        int id;
        wxPoint point;
        int index;   // -1: unchanged
    };
    const int even = CColorIndexDlg::IDC_PALETTE_EVEN;
    const int odd = CColorIndexDlg::IDC_PALETTE_ODD;
    const Case cases[] = {
        {even, wxPoint(13, 5), -1},    {even, wxPoint(5, 10), -1},    {odd, wxPoint(13, 5), -1},
        {odd, wxPoint(5, 10), -1},     {even, wxPoint(27, 21), -1},   {odd, wxPoint(335, 5), -1},
        {even, CellCentre(1, 1), 18},  {even, CellCentre(1, 5), 10},  {even, CellCentre(24, 1), 248},
        {odd, CellCentre(1, 1), 11},   {odd, CellCentre(24, 5), 249}, {even, wxPoint(13, 5), -1},
    };
    int expected = 37;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.point.x << "," << c.point.y);
        ClickAt(dialog.FindWindow(c.id), c.point);
        if (c.index >= 0)
            expected = c.index;
        EXPECT_EQ(Edit(dialog)->GetValue(), wxString::Format("%d", expected));
        EXPECT_EQ(PreviewRgb(), Rgb(CAciPalette::ColorOfIndex(expected)));
    }
    CScreenShot::Save(dialog, "colour-corner");
}

// Every cell of both pictures, clicked: the edit shows its index, the
// preview its colour; and on screen every cell shows its colour.
TEST_F(CColorIndexDlgTest, EveryCellPicksItsIndexAndShowsItsColour)
{
    CColorIndexDlg& dialog = Open(0);
    const std::pair<int, Picture> pictures[] = {{CColorIndexDlg::IDC_PALETTE_EVEN, Even},
                                                {CColorIndexDlg::IDC_PALETTE_ODD, Odd}};
    for (auto [id, picture] : pictures)
    {
        CColorSwatch* palette = dialog.GetSwatch(id);
        std::vector<wxPoint> centres;
        std::vector<unsigned> expected;
        for (int column = 1; column <= CColorSwatch::Columns; ++column)
            for (int row = 1; row <= CColorSwatch::Rows; ++row)
            {
                const int index = CColorSwatch::IndexAtCell(picture, column, row);
                SCOPED_TRACE(index);
                ClickAt(palette, CellCentre(column, row));
                EXPECT_EQ(Edit(dialog)->GetValue(), wxString::Format("%d", index));
                CColorSwatch* preview = dialog.GetSwatch(CColorIndexDlg::IDC_PREVIEW);
                EXPECT_EQ(preview->GetMode(), 1);
                EXPECT_EQ(preview->GetColor(), CAciPalette::ColorOfIndex(index));
                centres.push_back(CellCentre(column, row));
                expected.push_back(Rgb(CAciPalette::ColorOfIndex(index)));
            }
        // The grid's line pixels too, right of and under the first cell.
        centres.push_back(wxPoint(13, 5));
        centres.push_back(wxPoint(5, 10));
        expected.push_back(0xC0C0C0);
        expected.push_back(0xC0C0C0);
        EXPECT_EQ(ScreenRgb(*palette, centres, "colour-cells"), expected) << picture;
    }
}

// Typed indexes preview their colours; a number outside 0 to 256 only
// blanks the preview while typing, with no message, and OK refuses it
// with the dialog's message, as it refuses a text that is no number.
TEST_F(CColorIndexDlgTest, TypedIndexesPreviewAndOkRefusesOthers)
{
    CColorIndexDlg& dialog = Open(1);
    {
        // No box may open while the user types.
        wxTestingModalHook quiet(__FILE__, __LINE__, __WXFUNCTION__);
        const std::pair<const char*, unsigned> typed[] = {{"10", 0xFF0000}, {"11", 0xFF7F7F}, {"249", 0x4C262F},
                                                          {"256", 0xFFFFFF}, {"7", 0xFFFFFF}};
        for (auto [text, rgb] : typed)
        {
            Type(dialog, text);
            EXPECT_EQ(PreviewRgb(), rgb) << text;
        }
        CScreenShot::Save(dialog, "colour-typed");
        for (const char* text : {"300", "-1", "abc", "99999999999"})
        {
            Type(dialog, text);
            EXPECT_EQ(dialog.GetSwatch(CColorIndexDlg::IDC_PREVIEW)->GetMode(), 0) << text;
            EXPECT_EQ(Edit(dialog)->GetValue(), text);
        }
        quiet.CheckUnmetExpectations();
    }
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    struct Refusal
    {
        const char* text;
        const wchar_t* message;
        const wchar_t* caption;
        long icon;
    } refusals[] = {
        {"300", L"不存在的颜色值，取值范围为0～256！", L"颜色值不存在", wxICON_INFORMATION},
        {"-1", L"不存在的颜色值，取值范围为0～256！", L"颜色值不存在", wxICON_INFORMATION},
        {"abc", L"请输入一个整数。", L"选择颜色", wxICON_WARNING},
    };
    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.text);
        Type(dialog, refusal.text);
        CExpectBox::Seen seen;
        wxTEST_DIALOG(dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok), CExpectBox(seen));
        EXPECT_EQ(seen.message, refusal.message);
        EXPECT_EQ(seen.caption, refusal.caption);
        EXPECT_TRUE(seen.style & refusal.icon);
        EXPECT_TRUE(dialog.IsShown());
        EXPECT_EQ(dialog.m_nColor, 1);
    }
    Type(dialog, " 249 ");
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.m_nColor, 249);
}

// The logical buttons and the fixed swatches, clicked.
TEST_F(CColorIndexDlgTest, ButtonsAndFixedSwatchesPickTheirIndexes)
{
    CColorIndexDlg& dialog = Open(37);
    EXPECT_EQ(dialog.FindWindow(CColorIndexDlg::IDC_BYLAYER)->GetLabel(), wxS("随层(&L)"));
    EXPECT_EQ(dialog.FindWindow(CColorIndexDlg::IDC_BYBLOCK)->GetLabel(), wxS("随块(&B)"));
    EXPECT_FALSE(dialog.FindWindow(CColorIndexDlg::IDC_HELP_BUTTON)->IsShown());
    EXPECT_EQ(dialog.GetTitle(), wxS("选择颜色"));
    const std::pair<int, int> clicks[] = {
        {CColorIndexDlg::IDC_BYLAYER, 256}, {CColorIndexDlg::IDC_BYBLOCK, 0}, {1002, 1},   {1003, 2},
        {1006, 5},                          {1009, 8},                        {1010, 9},   {1011, 250},
        {1014, 253},                        {1016, 255},
    };
    for (auto [id, index] : clicks)
    {
        SCOPED_TRACE(id);
        Click(dialog.FindWindow(id));
        EXPECT_EQ(Edit(dialog)->GetValue(), wxString::Format("%d", index));
        EXPECT_EQ(PreviewRgb(), Rgb(CAciPalette::ColorOfIndex(index)));
    }
    // The fixed swatches show their colours on screen.
    std::vector<wxPoint> centres;
    std::vector<unsigned> expected;
    for (int id = CColorIndexDlg::IDC_STANDARD_FIRST; id <= CColorIndexDlg::IDC_GREY_LAST; ++id)
    {
        centres.push_back(Centre(dialog.GetSwatch(id)));
        const int index = id <= CColorIndexDlg::IDC_STANDARD_LAST ? id - 1001 : id - 1011 + 250;
        expected.push_back(Rgb(CAciPalette::ColorOfIndex(index)));
    }
    EXPECT_EQ(ScreenRgb(centres, dialog, "colour-fixed"), expected);
}

// Shown modally with 37, the preview shows its colour as soon as the
// dialog is on screen; the picture stays with the test output.
TEST_F(CColorIndexDlgTest, OpenedWithAnIndexItsPreviewIsThereAtOnce)
{
    CColorIndexDlg dialog(nullptr);
    dialog.m_nColor = 37;
    ASSERT_TRUE(dialog.Create());
    unsigned shown = 0;
    wxString text;
    COLORREF first = CColorRef::Invalid;
    dialog.CallAfter([&] {
        // The first moment the dialog runs, before any timer could tick.
        if (dialog.GetSwatch(CColorIndexDlg::IDC_PREVIEW)->GetMode() == 1)
            first = dialog.GetSwatch(CColorIndexDlg::IDC_PREVIEW)->GetColor();
        m_pDialog = &dialog;
        text = Edit(dialog)->GetValue();
        // The window manager maps and frames the dialog in its own time; the
        // screen is read once the dialog stands and has been drawn.
        CScreenShot::SettlePlaced(dialog);
        for (int round = 0; round < 50 && shown != Rgb(CAciPalette::ColorOfIndex(37)); ++round)
            shown = PreviewRgb();
        CScreenShot::Save(dialog, "colour-index-dialog");
        m_pDialog = nullptr;
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(text, wxS("37"));
    EXPECT_EQ(shown, Rgb(CAciPalette::ColorOfIndex(37)));
    EXPECT_EQ(first, CAciPalette::ColorOfIndex(37));
    EXPECT_EQ(dialog.m_nColor, 37);
}

// A colour combo's "自定义" opens the dialog with the combo's colour; OK
// brings the picked index back to the combo, Cancel keeps the former.
TEST_F(CColorIndexDlgTest, ACombosCustomItemOpensIt)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "colour", wxPoint(500, 500), wxSize(200, 80));
    auto* combo = new CColorComboEx(frame, 1007);
    frame->Show();
    CScreenShot::Settle();
    ASSERT_TRUE(combo->Init(5));

    struct Step
    {
        int button;      // what ends the dialog
        int expected;    // the combo's colour after
    } steps[] = {{wxID_OK, 10}, {wxID_CANCEL, 10}};
    for (const Step& step : steps)
    {
        wxString opened;
        // The dialog is modal once open, so the user's steps run from a
        // timer inside its loop.
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            CColorIndexDlg* dialog = nullptr;
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* found = dynamic_cast<CColorIndexDlg*>(window); found && found->IsModal())
                    dialog = found;
            if (!dialog)
                return;
            poll.Stop();
            CScreenShot::Settle();
            opened = Edit(*dialog)->GetValue();
            Type(*dialog, "77");
            ClickAt(dialog->FindWindow(CColorIndexDlg::IDC_PALETTE_EVEN), CellCentre(1, 5));
            Click(dialog->FindWindow(step.button));
        });
        poll.Start(50);
        combo->SetFocus();
        CScreenShot::Settle();
        wxUIActionSimulator keys;
        keys.Char(WXK_END);
        CScreenShot::Settle(20);
        EXPECT_EQ(opened, step.button == wxID_OK ? wxS("5") : wxS("10"));
        EXPECT_EQ(combo->GetColor(), step.expected);
        EXPECT_EQ(combo->GetStringSelection(), wxS("颜色10"));
    }
    frame->Destroy();
}

// Enter at once is 确定 with the colour it opened with, Esc is 取消; 取消
// stands left of 确定.
TEST_F(CColorIndexDlgTest, EnterAndEscAtOpening)
{
    const struct
    {
        int key;
        int expected;
    } keys[] = {{WXK_RETURN, wxID_OK}, {WXK_ESCAPE, wxID_CANCEL}};
    for (const auto& key : keys)
    {
        SCOPED_TRACE(key.key);
        int color = 37;
        const CKeysAtOpening::Seen seen = CKeysAtOpening::Press(
            [&] { return CColorIndexDlg::ChooseColor(color) ? wxID_OK : wxID_CANCEL; }, key.key, "keys_colour");
        EXPECT_TRUE(seen.closed);
        EXPECT_EQ(seen.result, key.expected);
        EXPECT_TRUE(seen.cancelFirst);
        EXPECT_EQ(color, 37);
    }
}
}
