// The release dialog, the busy dialog and the busy filter on a display; the
// countdowns are driven by calling the timer handlers.
#include <automation/CAutoRegKey.h>
#include <autocad/CBusyMessageFilter.h>
#include <base/CFilePath.h>
#include <autocad/CSelectPlatformDlg.h>
#include <autocad/CServerBusyDlg.h>
#include "CKeysAtOpening.h"
#include "CTestEnv.h"
#include "CTestOptions.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>

namespace
{
using BusyDialog = wxExpectDismissableModal<CServerBusyDlg>;

class AcadDialogTest : public testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }

    // A release entry whose folder holds a program.
    static void Install(const std::wstring& release)
    {
        // Every Install call makes its own folder. The cadhost file written into it is empty, and
        // no test in this file starts it.
        std::string folder = CTestEnv::NewFolder("acad");
        CTestEnv::WriteFile(folder + "/cadhost", "");
        CAutoRegKey key;
        // The key path is release, then product, under the registry that SetUp created fresh. So a
        // test sees only the releases it installs itself.
        ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, L"Software\\Autodesk\\AutoCAD\\" + release + L"\\ACAD-1:804"));
        ASSERT_TRUE(key.WriteText(L"AcadLocation", CFilePath::FromNative(folder)));
    }

    // FindWindow searches the dialog's children by id. The static_cast assumes the id names a
    // control of type T; each caller passes the type it knows the id to have.
    template <class T>
    static T* Control(wxWindow& dialog, int id)
    {
        return static_cast<T*>(dialog.FindWindow(id));
    }

    // m_tick is built from m_timer, so m_timer must stay declared before it and be constructed
    // first. The handlers are called directly with these events; no timer actually runs.
    wxTimer m_timer;
    wxTimerEvent m_tick{m_timer};
    wxCommandEvent m_click;
    CTestOptions m_options;
};
}

TEST_F(AcadDialogTest, TheBusyDialogCountsDownAndRetries)
{
    // The label shows 5 before any tick and 2 after the first, then 1. So this option only takes
    // effect at the first tick, and the third tick ends the count.
    m_options.m_nTryAgain = 2;
    CServerBusyDlg dialog(m_options);
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetTitle(), wxS("服务器忙"));
    auto* check = Control<wxCheckBox>(dialog, CServerBusyDlg::IDC_AUTORETRY);
    EXPECT_EQ(check->GetLabel(), wxS("自动倒计时，结束后自动重试（5）"));
    dialog.OnTimer(m_tick);
    EXPECT_EQ(check->GetLabel(), wxS("自动倒计时，结束后自动重试（2）"));
    dialog.OnTimer(m_tick);
    EXPECT_EQ(check->GetLabel(), wxS("自动倒计时，结束后自动重试（1）"));
    // The return code is reset to 0 first, so the wxID_OK seen afterwards can only come from the
    // tick that ran out the countdown.
    dialog.SetReturnCode(0);
    dialog.OnTimer(m_tick);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
}

TEST_F(AcadDialogTest, ClearingTheCountdownWaitsForAButton)
{
    CServerBusyDlg dialog(m_options);
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.InitDialog();
    auto* check = Control<wxCheckBox>(dialog, CServerBusyDlg::IDC_AUTORETRY);
    // SetValue on a checkbox sends no event, so OnAutoRetry is called by hand to let the dialog
    // see the cleared box.
    check->SetValue(false);
    dialog.OnAutoRetry(m_click);
    for (int i = 0; i < 10; ++i)
        dialog.OnTimer(m_tick);
    // Ten ticks after the box was cleared, the count still holds its starting 5 and nothing closed
    // the dialog. Only the Cancel button sets a result.
    EXPECT_EQ(dialog.m_nSecondsLeft, 5);
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    dialog.OnCancel(m_click);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
}

TEST_F(AcadDialogTest, TheFilterRetriesSilentlyForAMinuteThenAsks)
{
    // At 0, calls rejected for less than kSilentRetryMs are retried with no dialog. The rejection
    // at exactly kSilentRetryMs opens the busy dialog, and its Cancel becomes kCancel.
    m_options.m_nShowTryAgainUI = 0;
    CBusyMessageFilter filter(m_options);
    EXPECT_EQ(filter.OnCallRejected(0), CAutoMessageFilter::kRetry);
    EXPECT_EQ(filter.OnCallRejected(CBusyMessageFilter::kSilentRetryMs - 1), CAutoMessageFilter::kRetry);
    // The answer starts as kWait, a value the filter is not expected to give here. That way the
    // check proves the assignment inside wxTEST_DIALOG took place.
    CAutoMessageFilter::Answer answer = CAutoMessageFilter::kWait;
    wxTEST_DIALOG(answer = filter.OnCallRejected(CBusyMessageFilter::kSilentRetryMs), BusyDialog(wxID_CANCEL));
    EXPECT_EQ(answer, CAutoMessageFilter::kCancel);

    // The option is changed after the filter was built and still governs the next call. With 1,
    // the dialog opens at once even at 0 ms: OK maps to kRetry, Cancel to kCancel.
    m_options.m_nShowTryAgainUI = 1;
    wxTEST_DIALOG(answer = filter.OnCallRejected(0), BusyDialog(wxID_OK));
    EXPECT_EQ(answer, CAutoMessageFilter::kRetry);
    wxTEST_DIALOG(answer = filter.OnCallRejected(0), BusyDialog(wxID_CANCEL));
    EXPECT_EQ(answer, CAutoMessageFilter::kCancel);
    // Waiting repaints and asks nothing.
    filter.OnMessagePending(100);
}

// The seconds left show on the row of the countdown they belong to.
TEST_F(AcadDialogTest, TheReleaseDialogsSecondsStandBesideTheCountdown)
{
    CSelectPlatformDlg dialog(nullptr, m_options);
    ASSERT_TRUE(dialog.Create());
    dialog.InitDialog();
    // The seconds label must start right of the countdown checkbox. Its vertical centre must also
    // fall between the checkbox's top and bottom, so both sit on one row.
    const wxRect check = dialog.FindWindow(CSelectPlatformDlg::IDC_COUNTDOWN)->GetRect();
    const wxRect seconds = dialog.FindWindow(CSelectPlatformDlg::IDC_SECONDS)->GetRect();
    EXPECT_LT(check.GetRight(), seconds.GetLeft());
    EXPECT_LE(check.GetTop(), seconds.GetTop() + seconds.height / 2);
    EXPECT_GE(check.GetBottom(), seconds.GetTop() + seconds.height / 2);
}

TEST_F(AcadDialogTest, TheReleaseDialogOffersWhatIsInstalledAndCountsDown)
{
    Install(L"R16.0");
    Install(L"R17.1");
    m_options.m_nCADSelTime = 2;
    CSelectPlatformDlg dialog(nullptr, m_options);
    // Release index 3 is not installed, so InitDialog has to move the choice. It lands on 1, the
    // installed R16.0, whose radio 1001 is then checked.
    dialog.m_nRelease = 3;   // R16.2, not installed
    ASSERT_TRUE(dialog.Create());
    dialog.InitDialog();
    EXPECT_EQ(dialog.m_nRelease, 1);
    EXPECT_TRUE(Control<wxRadioButton>(dialog, 1001)->GetValue());
    // Only indices 1 and 5 are enabled, matching the two Install calls: R16.0 and R17.1.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(dialog.FindWindow(CSelectPlatformDlg::kRadioIds[i])->IsEnabled(), i == 1 || i == 5) << i;
    // The tips as the kit's mark-up: a centred magenta title, a blue rule
    // and the green explanation.
    const wxString title = wxS("<ct=0xFF00FF><al_c>");
    const wxString rule = wxS("<br><ct=0xFF0000><hr=100%><br><ct=0x008000>注：");
    EXPECT_EQ(dialog.GetItemTip(1000), title + wxS("AutoCAD2000/2002") + rule + wxS("启动该AutoCAD版本，即R15.0"));
    EXPECT_EQ(dialog.GetItemTip(1007), title + wxS("AutoCAD2007") + rule + wxS("启动该AutoCAD版本，即R17.0"));
    EXPECT_EQ(dialog.GetItemTip(1204),
              title + wxS("使用已经启动的CAD") + rule + wxS("已经启动AutoCAD的版本如括号内所示，请确认该AutoCAD空闲"));
    // Not asked to look for a running host.
    EXPECT_FALSE(dialog.FindWindow(CSelectPlatformDlg::IDC_USE_RUNNING)->IsEnabled());
    EXPECT_EQ(dialog.GetTitle(), wxS("选择图形平台（2）"));

    // The user's choice stays while the count goes on.
    Control<wxRadioButton>(dialog, 1008)->SetValue(true);
    // After radio 1008 is set, the first tick still shows 2 in both the title and the seconds
    // label. Only the second tick lowers it to 1.
    dialog.OnTimer(m_tick);
    EXPECT_EQ(dialog.GetTitle(), wxS("选择图形平台（2）"));
    EXPECT_EQ(Control<wxStaticText>(dialog, CSelectPlatformDlg::IDC_SECONDS)->GetLabel(), wxS("2"));
    dialog.OnTimer(m_tick);
    EXPECT_EQ(dialog.GetTitle(), wxS("选择图形平台（1）"));
    // Cleared, the count stops where it is; set again, it goes on.
    Control<wxCheckBox>(dialog, CSelectPlatformDlg::IDC_COUNTDOWN)->SetValue(false);
    // OnCountdown is called after SetValue because SetValue raises no event. With the box cleared,
    // the tick leaves the title at 1.
    dialog.OnCountdown(m_click);
    dialog.OnTimer(m_tick);
    EXPECT_EQ(dialog.GetTitle(), wxS("选择图形平台（1）"));
    Control<wxCheckBox>(dialog, CSelectPlatformDlg::IDC_COUNTDOWN)->SetValue(true);
    dialog.OnCountdown(m_click);
    dialog.OnTimer(m_tick);
    // Once the box is set again, the next tick takes the count from 1 to 0. The dialog then ends
    // with wxID_OK and reads back release 5 from the radio chosen earlier.
    EXPECT_EQ(dialog.GetTitle(), wxS("选择图形平台（0）"));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.m_nRelease, 5);
}

TEST_F(AcadDialogTest, NothingInstalledLeavesNoChoice)
{
    CSelectPlatformDlg dialog(nullptr, m_options);
    ASSERT_TRUE(dialog.Create());
    dialog.InitDialog();
    // With no release installed, the choice is -1, every radio is disabled and unchecked, and the
    // title shows 60.
    EXPECT_EQ(dialog.m_nRelease, -1);
    for (int id : CSelectPlatformDlg::kRadioIds)
        EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled());
    EXPECT_EQ(dialog.GetTitle(), wxS("选择图形平台（60）"));
    for (int id : CSelectPlatformDlg::kRadioIds)
        EXPECT_FALSE(Control<wxRadioButton>(dialog, id)->GetValue()) << id;
    // IDC_RELEASE_NONE exists in the dialog but is not shown, so the user can never pick it.
    EXPECT_FALSE(dialog.FindWindow(CSelectPlatformDlg::IDC_RELEASE_NONE)->IsShown());
}

// A radio group keeps one radio checked; with nothing installed neither OK
// nor the end of the countdown may choose a release, so start-up ends.
TEST_F(AcadDialogTest, NothingInstalledConfirmsNoRelease)
{
    // A select time of 0 lets a single tick end the countdown. Both OK and that tick close with
    // wxID_OK and leave the choice at -1.
    m_options.m_nCADSelTime = 0;
    for (bool byCountdown : {false, true})
    {
        CSelectPlatformDlg dialog(nullptr, m_options);
        ASSERT_TRUE(dialog.Create());
        dialog.InitDialog();
        if (byCountdown)
            dialog.OnTimer(m_tick);
        else
            dialog.OnOK(m_click);
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK) << byCountdown;
        EXPECT_EQ(dialog.m_nRelease, -1) << byCountdown;
    }
}

// A release chosen after none was is read back, and none again after it.
TEST_F(AcadDialogTest, TheChoiceFollowsTheMembersBothWays)
{
    Install(L"R16.0");
    CSelectPlatformDlg dialog(nullptr, m_options);
    ASSERT_TRUE(dialog.Create());
    dialog.InitDialog();
    EXPECT_EQ(dialog.m_nRelease, 1);
    // UpdateData(false) pushes m_nRelease into the radios and UpdateData(true) reads it back. A -1
    // must survive the round trip and leave radio 1001 unchecked.
    dialog.m_nRelease = -1;
    dialog.UpdateData(false);
    dialog.UpdateData(true);
    EXPECT_EQ(dialog.m_nRelease, -1);
    EXPECT_FALSE(Control<wxRadioButton>(dialog, 1001)->GetValue());
    // Going back from none to release 1 must also survive a round trip, so the mapping holds in
    // both directions.
    dialog.m_nRelease = 1;
    dialog.UpdateData(false);
    dialog.UpdateData(true);
    EXPECT_EQ(dialog.m_nRelease, 1);
}

// Enter starts the chosen release and Esc gives up, at once: a new user
// need not wait out the countdown. Cancel stands left of OK.
TEST_F(AcadDialogTest, TheReleaseDialogTakesEnterAndEscAtOnce)
{
    Install(L"R17.0");
    // A 60-second countdown cannot run out during the key press, so the close must come from the
    // key itself.
    m_options.m_nCADSelTime = 60;
    const struct
    {
        int key;
        int expected;
        int release;
    } keys[] = {{WXK_RETURN, wxID_OK, 4}, {WXK_ESCAPE, wxID_CANCEL, -2}};
    for (const auto& key : keys)
    {
        SCOPED_TRACE(key.key);
        CSelectPlatformDlg dialog(nullptr, m_options);
        // The choice starts at -2, a value no radio gives. So the 4 read after Enter, the one
        // installed R17.0, can only have come from the dialog.
        dialog.m_nRelease = -2;
        ASSERT_TRUE(dialog.Create());
        const CKeysAtOpening::Seen seen =
            CKeysAtOpening::Press([&] { return dialog.ShowModal(); }, key.key, "keys_select_platform");
        EXPECT_TRUE(seen.closed);
        EXPECT_EQ(seen.result, key.expected);
        EXPECT_TRUE(seen.cancelFirst);
        if (key.expected == wxID_OK)
        {
            EXPECT_EQ(dialog.m_nRelease, key.release);
        }
    }
}
