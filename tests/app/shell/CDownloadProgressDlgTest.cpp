// The update check's windows on a display: the download progress with its own
// Cancel question and a pulsing bar, and the notice over the main window.
#include <shell/CDownloadProgressDlg.h>
#include <shell/CInternetHelper.h>

#include <ui/CPPToolTipWnd.h>

#include "CScreenShot.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

namespace
{
using Modal = wxExpectModal<wxMessageDialog>;

// Answers the box after checking what it asks.
class CAsked : public Modal
{
public:
    // answer is what the box returns; text is the message the box must carry.
    CAsked(int answer, const wxString& text) : Modal(answer), m_strText(text) {}

protected:
    // Checks the message and the fixed confirmation title, then answers through the base class, so
    // a mismatch is recorded as a failure while the box is still answered.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_strText);
        EXPECT_EQ(dialog->GetTitle(), wxS("确认取消"));
        return Modal::OnInvoked(dialog);
    }

private:
    wxString m_strText;
};

class CDownloadProgressDlgTest : public testing::Test
{
protected:
    // The frame has a fixed position and size and is settled before each test, so screenshots
    // capture it in place and the notice position can be worked out from its client size.
    CDownloadProgressDlgTest() : m_pFrame(new wxFrame(nullptr, wxID_ANY, wxS("主窗口"), wxPoint(40, 40), wxSize(640, 400)))
    {
        m_pFrame->Show();
        CScreenShot::SettlePlaced(*m_pFrame);
    }
    // Top-level wx windows are freed through Destroy rather than delete.
    ~CDownloadProgressDlgTest() override { m_pFrame->Destroy(); }

    wxFrame* m_pFrame;
};

// Shows the notice as the check does.
class CNoticeHelper : public CInternetHelper
{
public:
    using CInternetHelper::CInternetHelper;
    using CInternetHelper::ShowNotice;
};
}

TEST_F(CDownloadProgressDlgTest, CancelAsksTheDownloadsQuestion)
{
    CDownloadProgressDlg dialog(m_pFrame);
    ASSERT_TRUE(dialog.Create());
    dialog.SetFileText(L"正在下载升级程序......");
    // A zero-width range is the pulsing mode; with it the percentage text is expected to be
    // hidden.
    dialog.SetRange(0, 0);
    dialog.SetPos(3);
    EXPECT_EQ(dialog.GetTitle(), wxS("在线升级"));
    EXPECT_FALSE(dialog.FindWindow(CProgressDlg::IDC_PERCENT)->IsShown());
    EXPECT_EQ(static_cast<wxStaticText*>(dialog.FindWindow(CProgressDlg::IDC_FILENAME))->GetLabel(),
              wxS("正在下载升级程序......"));
    // No batch run here: its Esc hint is not shown.
    for (wxWindow* child : dialog.GetChildren())
    {
        if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->IsShown())
        {
            EXPECT_EQ(text->GetLabel().Find(wxS("ESC")), wxNOT_FOUND) << text->GetLabel();
        }
    }
    CScreenShot::Settle();
    CScreenShot::Save(dialog, "download-progress");

    dialog.SetRange(0, 4);
    dialog.SetPos(1);
    // The count changes when the dialog is painted.
    auto* percent = static_cast<wxStaticText*>(dialog.FindWindow(CProgressDlg::IDC_PERCENT));
    // Waits up to 5000 ms for a paint; position 1 in the range 0..4 is 25%, shown together with
    // the count 1/4.
    CScreenShot::WaitFor([&] { return percent->GetLabel() == wxS("25%(1/4)"); }, 5000);
    EXPECT_EQ(percent->GetLabel(), wxS("25%(1/4)"));
    dialog.SetRange(0, 0);

    // The click goes straight to the Cancel button's event handler as a button event, so no
    // pointer or focus is needed.
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(dialog.FindWindow(wxID_CANCEL));
    // Answering No must leave the dialog not cancelled; the second click, answered Yes, must
    // cancel it.
    wxTEST_DIALOG(dialog.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(click),
                  CAsked(wxNO, wxS("网络升级程序已经启动，确实需要取消吗？")));
    EXPECT_FALSE(dialog.IsCancelled());
    wxTEST_DIALOG(dialog.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(click), Modal(wxYES));
    EXPECT_TRUE(dialog.IsCancelled());
    dialog.DestroyWindow();
    // Once the dialog is destroyed, the main frame must be enabled again.
    EXPECT_TRUE(m_pFrame->IsEnabled());
}

TEST_F(CDownloadProgressDlgTest, TheNoticeShowsOverTheMainWindowWhileTheFileComes)
{
    CNoticeHelper helper(m_pFrame);
    helper.ShowNotice(TRUE);
    CScreenShot::Settle();
    CPPToolTipWnd* notice = nullptr;
    // The shown tooltip child of the frame is taken as the notice; if several are shown, the last
    // one wins.
    for (wxWindow* child : m_pFrame->GetChildren())
        if (auto* tip = dynamic_cast<CPPToolTipWnd*>(child); tip && tip->IsShown())
            notice = tip;
    ASSERT_NE(notice, nullptr);
    CScreenShot::Save(*notice, "update-notice");
    EXPECT_TRUE(notice->GetMarkup().StartsWith(wxS("正在获取紫檀木批量处理系统版本信息，请稍后……<br>")));
    // The expected corner is the client centre moved left by 150 and up by 20; a 640 by 400 client
    // area would give (170, 180) before conversion to screen coordinates.
    const wxPoint centre = m_pFrame->ClientToScreen(wxPoint(m_pFrame->GetClientSize().x / 2 - 150,
                                                             m_pFrame->GetClientSize().y / 2 - 20));
    EXPECT_EQ(notice->GetScreenPosition(), centre);
    // Hides the notice again before the fixture destroys the frame.
    helper.ShowNotice(FALSE);
}
