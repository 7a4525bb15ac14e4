#include <pages/CContinuePlotDlg.h>
#include <kit/CSystemParam.h>
#include "CKeysAtOpening.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <utility>

namespace
{
class CContinuePlotDlgTest : public testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }

    // The system option the dialog's countdown starts from.
    static void PlotWait(int seconds) { CSystemParam().SetPlotWait(seconds); }

    template <class T>
    static T* Control(wxWindow& dialog, int id)
    {
        return static_cast<T*>(dialog.FindWindow(id));
    }

    wxTimer m_timer;
    wxTimerEvent m_tick{m_timer};
};

// PlotWait 2: the first tick shows one second left in the caption and the
// seconds text, which starts empty; the second ends the dialog with OK.
TEST_F(CContinuePlotDlgTest, TheCountdownEndsWithOk)
{
    PlotWait(2);
    CContinuePlotDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetTitle(), wxS("继续批量打印"));
    EXPECT_EQ(Control<wxStaticText>(dialog, CContinuePlotDlg::IDC_SECONDS)->GetLabel(), wxS(""));
    EXPECT_TRUE(Control<wxCheckBox>(dialog, CContinuePlotDlg::IDC_COUNTDOWN)->GetValue());
    EXPECT_EQ(Control<wxCheckBox>(dialog, CContinuePlotDlg::IDC_COUNTDOWN)->GetLabel(), wxS("自动倒计时"));
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), wxS("继续打印"));
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), wxS("取消打印"));
    dialog.OnTimer(m_tick);
    EXPECT_EQ(dialog.GetTitle(), wxS("继续批量打印（1）"));
    EXPECT_EQ(Control<wxStaticText>(dialog, CContinuePlotDlg::IDC_SECONDS)->GetLabel(), wxS("1"));
    EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
    dialog.OnTimer(m_tick);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
}

// Unticked, the count holds where it is; ticked again, it goes on from there.
TEST_F(CContinuePlotDlgTest, UntickingHoldsTheCount)
{
    PlotWait(3);
    CContinuePlotDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.InitDialog();
    dialog.OnTimer(m_tick);
    Control<wxCheckBox>(dialog, CContinuePlotDlg::IDC_COUNTDOWN)->SetValue(false);
    for (int k = 0; k < 5; ++k)
        dialog.OnTimer(m_tick);
    EXPECT_EQ(dialog.GetTitle(), wxS("继续批量打印（2）"));
    EXPECT_EQ(dialog.m_nSecondsLeft, 2);
    EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
    Control<wxCheckBox>(dialog, CContinuePlotDlg::IDC_COUNTDOWN)->SetValue(true);
    dialog.OnTimer(m_tick);
    EXPECT_EQ(dialog.GetTitle(), wxS("继续批量打印（1）"));
}

// A wait of 0 or below, from a hand-edited option, ends at the first tick
// instead of counting down for ever. (A negative option reads as its
// default; a count below zero is set on the dialog itself.)
TEST_F(CContinuePlotDlgTest, AWaitOfZeroOrBelowEndsAtTheFirstTick)
{
    PlotWait(0);
    for (int wait : {0, -5})
    {
        CContinuePlotDlg dialog(nullptr);
        EXPECT_EQ(dialog.m_nSecondsLeft, 0);
        dialog.m_nSecondsLeft = wait;
        ASSERT_TRUE(dialog.Create());
        dialog.InitDialog();
        dialog.OnTimer(m_tick);
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK) << wait;
        EXPECT_EQ(Control<wxStaticText>(dialog, CContinuePlotDlg::IDC_SECONDS)->GetLabel(), wxS("")) << wait;
    }
}

// "取消打印" ends the dialog with Cancel, which stops the run.
TEST_F(CContinuePlotDlgTest, CancelStopsTheRun)
{
    CContinuePlotDlg dialog(nullptr);
    EXPECT_EQ(dialog.m_nSecondsLeft, 180);   // the option's default
    ASSERT_TRUE(dialog.Create());
    dialog.CallAfter([&dialog] {
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(dialog.FindWindow(wxID_CANCEL));
        dialog.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

// Enter as it opens is "继续打印" and Esc "取消打印"; "取消打印" stands
// left of "继续打印", as Cancel stands left of OK in the program's other
// dialogs and on the rest of the GTK desktop.
TEST_F(CContinuePlotDlgTest, EnterContinuesEscCancelsAndCancelStandsLeft)
{
    for (const auto& [key, expected] : {std::pair{WXK_RETURN, wxID_OK}, std::pair{WXK_ESCAPE, wxID_CANCEL}})
    {
        CContinuePlotDlg dialog(nullptr);
        ASSERT_TRUE(dialog.Create());
        const CKeysAtOpening::Seen seen =
            CKeysAtOpening::Press([&dialog] { return dialog.ShowModal(); }, key, "continue-plot");
        EXPECT_TRUE(seen.closed) << key;
        EXPECT_EQ(seen.result, expected) << key;
        EXPECT_TRUE(seen.cancelFirst) << key;
    }
}

// Shown modally, the dialog's own timer ends it: a wait of one second
// returns OK without anybody pressing a button.
TEST_F(CContinuePlotDlgTest, ShownModallyItsTimerEndsIt)
{
    PlotWait(1);
    CContinuePlotDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
}
}
