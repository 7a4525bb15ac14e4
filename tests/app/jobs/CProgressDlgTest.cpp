// The progress dialogs on a display: their texts, the questions of Cancel and
// Stop, a held Esc, the main window given back, the plot states mirrored in
// DoStatic and the pause.
#include <shared/CMultThreadRegedit.h>
#include <jobsui/CPlotPauseDlg.h>
#include <jobsui/CPlotProgressDlg.h>
#include <jobsui/CProgressDlg.h>
#include "CKeysAtOpening.h"
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{
class ProgressDlgTest : public testing::Test
{
protected:
    ProgressDlgTest() : m_pFrame(new wxFrame(nullptr, wxID_ANY, wxS("主窗口")))
    {
        CTestEnv::NewRegistry();
        m_pFrame->Show();
    }
    ~ProgressDlgTest() override { m_pFrame->Destroy(); }

    static wxString Label(wxWindow& dialog, int id)
    {
        return static_cast<wxStaticText*>(dialog.FindWindow(id))->GetLabel();
    }
    // The text as it shows, mnemonics read as the toolkit reads them.
    static wxString Shown(wxWindow& dialog, int id)
    {
        return static_cast<wxStaticText*>(dialog.FindWindow(id))->GetLabelText();
    }
    static bool Enabled(wxWindow& dialog, int id) { return dialog.FindWindow(id)->IsEnabled(); }
    // The bar's count and the file lines change when the dialog is painted.
    static testing::AssertionResult Shows(wxWindow& dialog, int id, const wxString& text)
    {
        if (CScreenShot::WaitFor([&] { return Shown(dialog, id) == text; }, 5000))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "shows \"" << Shown(dialog, id).utf8_string() << "\"";
    }

    wxFrame* m_pFrame;
    wxCommandEvent m_click;
};

using Modal = wxExpectModal<wxMessageDialog>;
}

TEST_F(ProgressDlgTest, PercentageAndFileLines)
{
    CProgressDlg dialog(0, m_pFrame);
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(m_pFrame->IsEnabled());
    dialog.SetCaption(L"批量清理文件");
    EXPECT_EQ(dialog.GetTitle(), wxS("批量清理文件"));
    dialog.SetRange(0, 3);
    dialog.SetPos(1);
    EXPECT_TRUE(Shows(dialog, CProgressDlg::IDC_PERCENT, wxS("33%(1/3)")));
    dialog.SetPos(3);
    EXPECT_TRUE(Shows(dialog, CProgressDlg::IDC_PERCENT, wxS("100%(3/3)")));
    // The percentage keeps its width and shows its widest text whole, also
    // for a longer range set while the dialog shows.
    wxWindow* percent = dialog.FindWindow(CProgressDlg::IDC_PERCENT);
    for (int upper : {3, 12000})
    {
        dialog.SetRange(0, upper);
        dialog.SetPos(upper);
        EXPECT_TRUE(Shows(dialog, CProgressDlg::IDC_PERCENT, CProgressDlg::PercentText(upper, 0, upper, true)));
        EXPECT_GE(percent->GetSize().GetWidth(), percent->GetTextExtent(percent->GetLabel()).GetWidth()) << upper;
        EXPECT_LE(percent->GetRect().GetRight(), dialog.GetClientSize().GetWidth()) << upper;
    }
    EXPECT_EQ(CProgressDlg::PercentText(0, 0, 3, true), wxS("0%(0/3)"));
    EXPECT_EQ(CProgressDlg::PercentText(5, 0, 4, false), wxS("25%"));

    dialog.SetFileText(L"/图纸/一层/平面 01.dxf");
    EXPECT_TRUE(Shows(dialog, CProgressDlg::IDC_FILENAME, wxS("文件名称：平面 01.dxf")));
    EXPECT_TRUE(Shows(dialog, CProgressDlg::IDC_FILEPATH, wxS("文件路径：/图纸/一层")));
    dialog.SetFileText(L"平面.dxf");
    EXPECT_TRUE(Shows(dialog, CProgressDlg::IDC_FILENAME, wxS("平面.dxf")));
    EXPECT_TRUE(Shows(dialog, CProgressDlg::IDC_FILEPATH, wxS("平面.dxf")));

    dialog.DestroyWindow();
    EXPECT_TRUE(m_pFrame->IsEnabled());
}

// A file name is shown as it is, "&" and "_" included, and a count that
// grows past the first width stays whole inside the dialog, which is as wide
// as it needs from the moment the range is set.
TEST_F(ProgressDlgTest, NamesShowAsTheyAreAndTheCountStaysWhole)
{
    CProgressDlg dialog(0, m_pFrame);
    ASSERT_TRUE(dialog.Create());
    dialog.SetFileText(L"/图纸/R&D_A/R&D_copy_03.dxf");
    EXPECT_TRUE(Shows(dialog, CProgressDlg::IDC_FILENAME, wxS("文件名称：R&D_copy_03.dxf")));
    EXPECT_TRUE(Shows(dialog, CProgressDlg::IDC_FILEPATH, wxS("文件路径：/图纸/R&D_A")));
    dialog.SetFileText(L"a&b_c.dxf");
    EXPECT_TRUE(Shows(dialog, CProgressDlg::IDC_FILENAME, wxS("a&b_c.dxf")));
    dialog.SetRange(0, 30000);
    // The width comes with the range: grown in the frame that paints the
    // first count, the window waited on the window manager and showed
    // nothing for the run's first passes.
    const wxSize sized = dialog.GetSize();
    dialog.SetPos(7500);
    wxWindow* percent = dialog.FindWindow(CProgressDlg::IDC_PERCENT);
    EXPECT_TRUE(Shows(dialog, CProgressDlg::IDC_PERCENT, wxS("25%(7500/30000)")));
    EXPECT_EQ(dialog.GetSize(), sized);
    EXPECT_GE(percent->GetSize().x, percent->GetBestSize().x);
    EXPECT_LE(percent->GetRect().GetRight(), dialog.GetClientSize().x);
    dialog.DestroyWindow();
}

// The file lines draw a name whole, in the plain and the plot dialog alike:
// the underscores, below the baseline, show inside the line.
TEST_F(ProgressDlgTest, FileLinesDrawTheirUnderscores)
{
    CProgressDlg plain(0, m_pFrame);
    CPlotProgressDlg plot(0, m_pFrame);
    const std::pair<CProgressDlg*, std::pair<int, int>> dialogs[] = {
        {&plain, {CProgressDlg::IDC_FILENAME, CProgressDlg::IDC_FILEPATH}},
        {&plot, {CPlotProgressDlg::IDC_FILE_NAME, CPlotProgressDlg::IDC_FILE_PATH}}};
    for (const auto& [dialog, ids] : dialogs)
    {
        ASSERT_TRUE(dialog->Create());
        dialog->SetFileText(L"/tmp/LibreDWG__libredwg/LibreDWG__libredwg__example_2000.dxf");
        for (int id : {ids.first, ids.second})
        {
            auto* label = static_cast<wxStaticText*>(dialog->FindWindow(id));
            ASSERT_TRUE(CScreenShot::WaitFor([&] { return label->GetLabelText().Contains(wxS("__")); }, 5000));
            dialog->Raise();
            // The columns of the first "__" alone: nothing else is drawn there.
            const wxString text = label->GetLabelText();
            const size_t at = text.find(wxS("__"));
            const int left = label->GetTextExtent(text.Left(at)).x + 1;
            const int right = label->GetTextExtent(text.Left(at + 2)).x - 1;
            std::vector<wxPoint> points;
            for (int x = left; x < right; ++x)
                for (int y = 0; y < label->GetSize().y; ++y)
                    points.push_back(label->ClientToScreen(wxPoint(x, y)));
            const std::vector<unsigned> pixels = CScreenShot::Pixels(points);
            const bool drawn = std::any_of(pixels.begin(), pixels.end(), [](unsigned rgb) {
                return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 3 * 128;
            });
            EXPECT_TRUE(drawn) << CScreenShot::Save(*dialog, "progress-underscores-" + std::to_string(id));
        }
        dialog->DestroyWindow();
    }
}

TEST_F(ProgressDlgTest, CancelAsksAndOnlyYesStopsOnce)
{
    CProgressDlg dialog(0, m_pFrame);
    ASSERT_TRUE(dialog.Create());
    wxTEST_DIALOG(dialog.OnCancel(m_click), Modal(wxNO));
    EXPECT_FALSE(dialog.IsCancelled());
    wxTEST_DIALOG(dialog.OnCancel(m_click), Modal(wxYES));
    EXPECT_TRUE(dialog.IsCancelled());
    EXPECT_FALSE(dialog.IsCancelled());
    dialog.DestroyWindow();
}

// The dialog handles its events less often than a quick run asks, yet a
// click on Cancel made while drawings go by is still answered and stops it.
TEST_F(ProgressDlgTest, CancelClickedDuringAQuickRunStopsIt)
{
    CProgressDlg dialog(0, m_pFrame);
    ASSERT_TRUE(dialog.Create());
    constexpr int kRows = 400;
    dialog.SetRange(0, kRows);
    int stoppedAt = -1;
    wxTEST_DIALOG(
        {
            for (int row = 0; row < kRows && stoppedAt < 0; ++row)
            {
                dialog.SetPos(row);
                if (dialog.IsCancelled())
                    stoppedAt = row;
                if (row == 1)
                {
                    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                    dialog.GetEventHandler()->AddPendingEvent(click);
                }
                wxMilliSleep(5);
            }
        },
        Modal(wxYES));
    EXPECT_GT(stoppedAt, 1);
    dialog.DestroyWindow();
}

// Esc is pressed while a drawing is worked on, when no events are handled,
// and held: the run's next look (its position, then the stop test, as the
// run loop makes them) stops it without the question, whichever of the two
// finds the key first.
TEST_F(ProgressDlgTest, AHeldEscStopsWithoutTheQuestion)
{
    wxUIActionSimulator keys;
    {
        CProgressDlg dialog(0, m_pFrame);
        ASSERT_TRUE(dialog.Create());
        dialog.SetRange(0, 1000);
        dialog.Raise();
        dialog.SetFocus();
        dialog.SetPos(0);
        ASSERT_FALSE(dialog.IsCancelled());
        ASSERT_TRUE(keys.KeyDown(WXK_ESCAPE));
        // The display has the key down a moment later; the drawing's work
        // outlasts the dialog's pause between looks.
        const auto pressed = std::chrono::steady_clock::now();
        while (!wxGetKeyState(WXK_ESCAPE) && std::chrono::steady_clock::now() - pressed < std::chrono::seconds(10))
            wxMilliSleep(5);
        ASSERT_TRUE(wxGetKeyState(WXK_ESCAPE));
        wxMilliSleep(150);
        BOOL stopped = FALSE;
        // A question would be answered No, as the held key's repeat answers it.
        wxTEST_DIALOG(
            {
                for (int row = 1; row < 1000 && !stopped; ++row)
                {
                    dialog.SetPos(row);
                    stopped = dialog.IsCancelled();
                    wxMilliSleep(10);
                }
            },
            Modal(wxNO).Optional());
        keys.KeyUp(WXK_ESCAPE);
        EXPECT_TRUE(stopped);
        dialog.DestroyWindow();
    }
    // The key's events find no progress dialog any more.
    wxYield();
    EXPECT_TRUE(m_pFrame->IsEnabled());
}

TEST_F(ProgressDlgTest, TheMainWindowIsGivenBackAlsoWhenTheRunThrows)
{
    try
    {
        CProgressDlg dialog(0, m_pFrame);
        ASSERT_TRUE(dialog.Create());
        EXPECT_FALSE(m_pFrame->IsEnabled());
        throw std::runtime_error("run failed");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_TRUE(m_pFrame->IsEnabled());

    // A window that was already disabled stays so.
    m_pFrame->Disable();
    {
        CProgressDlg dialog(0, m_pFrame);
        ASSERT_TRUE(dialog.Create());
    }
    EXPECT_FALSE(m_pFrame->IsEnabled());
    m_pFrame->Enable();
}

TEST_F(ProgressDlgTest, PlotStatesAndTheirDoStatic)
{
    CMultThreadRegedit::SetDoStatic(7);
    CPlotProgressDlg dialog(0, m_pFrame);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetTitle(), wxS("批量打印"));
    EXPECT_EQ(dialog.GetState(), CPlotProgressDlg::STATE_RUNNING);
    EXPECT_EQ(CMultThreadRegedit::GetDoStatic(), 0);
    EXPECT_FALSE(Enabled(dialog, CPlotProgressDlg::IDC_CONTINUE));
    EXPECT_TRUE(Enabled(dialog, CPlotProgressDlg::IDC_PAUSE));
    EXPECT_TRUE(Enabled(dialog, CPlotProgressDlg::IDC_STOP));

    dialog.SetFileRange(0, 4);
    dialog.SetFilePos(1);
    EXPECT_TRUE(Shows(dialog, CPlotProgressDlg::IDC_FILE_PERCENT, wxS("25%(1/4)")));
    dialog.SetPageRange(0, 3);
    dialog.SetPagePos(2);
    EXPECT_EQ(Label(dialog, CPlotProgressDlg::IDC_PAGE_PERCENT), wxS("66%"));
    dialog.SetFileText(L"/图纸/a.dxf");
    EXPECT_TRUE(Shows(dialog, CPlotProgressDlg::IDC_FILE_NAME, wxS("文件名称：a.dxf")));
    dialog.SetOperationText(L"分析图框", -1);
    EXPECT_EQ(Label(dialog, CPlotProgressDlg::IDC_OPERATION), wxS("当前操作：分析图框"));
    EXPECT_EQ(Label(dialog, CPlotProgressDlg::IDC_PAGES), wxS("页面总数：正分析..."));
    dialog.SetOperationText(L"打印", 3);
    EXPECT_EQ(Label(dialog, CPlotProgressDlg::IDC_PAGES), wxS("页面总数：3"));

    wxTEST_DIALOG(dialog.OnStop(m_click), Modal(wxNO));
    EXPECT_EQ(dialog.GetState(), CPlotProgressDlg::STATE_RUNNING);
    EXPECT_FALSE(dialog.IsCancelled());
    wxTEST_DIALOG(dialog.OnStop(m_click), Modal(wxYES));
    EXPECT_EQ(dialog.GetState(), CPlotProgressDlg::STATE_STOPPED);
    EXPECT_EQ(CMultThreadRegedit::GetDoStatic(), 2);
    EXPECT_TRUE(Enabled(dialog, CPlotProgressDlg::IDC_CONTINUE));
    EXPECT_FALSE(Enabled(dialog, CPlotProgressDlg::IDC_PAUSE));
    EXPECT_FALSE(Enabled(dialog, CPlotProgressDlg::IDC_STOP));
    EXPECT_TRUE(dialog.IsCancelled());

    dialog.OnContinue(m_click);
    EXPECT_EQ(dialog.GetState(), CPlotProgressDlg::STATE_RUNNING);
    EXPECT_EQ(CMultThreadRegedit::GetDoStatic(), 0);
    EXPECT_FALSE(Enabled(dialog, CPlotProgressDlg::IDC_CONTINUE));
    dialog.DestroyWindow();
    EXPECT_TRUE(m_pFrame->IsEnabled());
}

TEST_F(ProgressDlgTest, PauseContinuesOrAsksToStop)
{
    using Pause = wxExpectDismissableModal<CPlotPauseDlg>;
    CPlotProgressDlg dialog(0, m_pFrame);
    ASSERT_TRUE(dialog.Create());

    wxTEST_DIALOG(dialog.OnPause(m_click), Pause(wxID_OK));
    EXPECT_EQ(dialog.GetState(), CPlotProgressDlg::STATE_RUNNING);
    EXPECT_FALSE(dialog.IsCancelled());

    wxTEST_DIALOG(dialog.OnPause(m_click), Pause(wxID_CANCEL), Modal(wxNO));
    EXPECT_EQ(dialog.GetState(), CPlotProgressDlg::STATE_RUNNING);
    EXPECT_FALSE(dialog.IsCancelled());

    wxTEST_DIALOG(dialog.OnPause(m_click), Pause(wxID_CANCEL), Modal(wxYES));
    EXPECT_EQ(dialog.GetState(), CPlotProgressDlg::STATE_STOPPED);
    EXPECT_EQ(CMultThreadRegedit::GetDoStatic(), 2);
    EXPECT_TRUE(dialog.IsCancelled());
    dialog.DestroyWindow();
}

TEST_F(ProgressDlgTest, ThePauseDialogSaysWhatToAvoid)
{
    CPlotPauseDlg pause;
    ASSERT_TRUE(pause.Create(nullptr));
    EXPECT_EQ(pause.GetTitle(), wxS("暂停批量打印"));
    EXPECT_EQ(pause.FindWindow(wxID_OK)->GetLabel(), wxS("继续打印"));
    EXPECT_EQ(pause.FindWindow(wxID_CANCEL)->GetLabel(), wxS("取消打印"));
}

// Enter as the pause opens is "继续打印" and Esc "取消打印", which stands
// left of it, as Cancel stands left of OK in every other dialog.
TEST_F(ProgressDlgTest, ThePauseDialogsKeysAndOrderAreTheDesktops)
{
    for (const auto& [key, expected] : {std::pair{WXK_RETURN, wxID_OK}, std::pair{WXK_ESCAPE, wxID_CANCEL}})
    {
        CPlotPauseDlg pause;
        ASSERT_TRUE(pause.Create(m_pFrame));
        const CKeysAtOpening::Seen seen = CKeysAtOpening::Press([&pause] { return pause.ShowModal(); }, key, "pause");
        EXPECT_TRUE(seen.closed) << key;
        EXPECT_EQ(seen.result, expected) << key;
        EXPECT_TRUE(seen.cancelFirst) << key;
    }
}
