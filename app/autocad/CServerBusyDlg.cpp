/*
 * Tells the user that the host is busy with a command, then waits for Retry, Cancel, or an
 * automatic retry when a countdown runs out. The dialog ends with wxID_OK to retry or wxID_CANCEL
 * to give up. Every way out goes through End, which stops the one-second timer that OnInitDialog
 * started.
 */
#include <autocad/CServerBusyDlg.h>

#include <autocad/CAcadOptions.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

CServerBusyDlg::CServerBusyDlg(CAcadOptions& options) : m_nSecondsLeft(options.GetTryAgain()), m_timer(this, kTimerId)
{
}

bool CServerBusyDlg::Create(wxWindow* parent)
{
    if (!CreateIconDialog(parent, wxS("服务器忙")))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxS("服务器忙："));
    auto* text = new wxStaticText(group->GetStaticBox(), wxID_ANY,
                                  wxS("    紫檀木批量处理系统启动的AutoCAD中有一个命令正在运行，暂时无法响应系统呼叫。\n\n"
                                      "    如果正在运行的命令不是由系统自动启动或多次重试后无效，请进入AutoCAD中取消该命令。"));
    text->Wrap(380);
    group->Add(text, 0, wxALL, 8);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
    m_pAutoRetry = new wxCheckBox(this, IDC_AUTORETRY, wxS("自动倒计时，结束后自动重试（5）"));
    // Shows any value the caller put in m_bAutoRetry before Create.
    m_pAutoRetry->SetValue(m_bAutoRetry);
    sizer->Add(m_pAutoRetry, 0, wxLEFT | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, wxS("重试")), 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxS("取消")), 0, wxALL, 4);
    sizer->Add(buttons, 0, wxALIGN_CENTER | wxALL, 4);
    SetSizerAndFit(sizer);
    Bind(wxEVT_INIT_DIALOG, &CServerBusyDlg::OnInitDialog, this);
    Bind(wxEVT_TIMER, &CServerBusyDlg::OnTimer, this, kTimerId);
    Bind(wxEVT_BUTTON, &CServerBusyDlg::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CServerBusyDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CHECKBOX, &CServerBusyDlg::OnAutoRetry, this, IDC_AUTORETRY);
    return true;
}

void CServerBusyDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Skip lets the base class run its own init as well.
    event.Skip();
    m_timer.Start(1000);
}

void CServerBusyDlg::OnTimer(wxTimerEvent&)
{
    if (!m_bAutoRetry)
        return;
    // From a start of 3, the ticks show 3, 2 and 1, and the fourth tick retries. The first tick
    // replaces the fixed count in the initial label. While the box is unchecked the count stays
    // where it is.
    if (m_nSecondsLeft == 0)
    {
        End(wxID_OK);
        return;
    }
    m_pAutoRetry->SetLabel(wxString::Format(wxS("自动倒计时，结束后自动重试（%d）"), m_nSecondsLeft));
    --m_nSecondsLeft;
}

void CServerBusyDlg::OnOK(wxCommandEvent&)
{
    End(wxID_OK);
}

void CServerBusyDlg::OnCancel(wxCommandEvent&)
{
    End(wxID_CANCEL);
}

void CServerBusyDlg::OnAutoRetry(wxCommandEvent&)
{
    m_bAutoRetry = m_pAutoRetry->GetValue();
}

void CServerBusyDlg::End(int code)
{
    // Stopped before ending so that no tick arrives after the dialog has closed.
    m_timer.Stop();
    EndWith(code);
}
