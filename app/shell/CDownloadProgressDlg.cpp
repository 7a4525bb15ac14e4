#include <shell/CDownloadProgressDlg.h>

#include <wx/gauge.h>
#include <wx/stattext.h>

CDownloadProgressDlg::CDownloadProgressDlg(wxWindow* parent) : CProgressDlg(0, parent)
{
}

void CDownloadProgressDlg::OnCreated()
{
    SetTitle(wxS("在线升级"));
    // One line of text: there is no file path to show, and the download
    // is no batch run to stop with Esc.
    m_pFilePath->Hide();
    m_pHint->Hide();
    Fit();
    // Bound after the run dialog's handler, so it is asked first and the
    // run's question never comes.
    Bind(wxEVT_BUTTON, &CDownloadProgressDlg::OnStop, this, wxID_CANCEL);
}

void CDownloadProgressDlg::OnStop(wxCommandEvent&)
{
    if (Ask(wxS("网络升级程序已经启动，确实需要取消吗？"), wxS("确认取消")))
        m_bCancel = TRUE;
}

void CDownloadProgressDlg::SetRange(int lower, int upper)
{
    m_bPulse = upper <= lower;
    // A pulsing bar has no share to show.
    if (m_pPercent)
        m_pPercent->Show(!m_bPulse);
    if (!m_bPulse)
        CProgressDlg::SetRange(lower, upper);
}

void CDownloadProgressDlg::SetPos(int pos)
{
    if (!m_bPulse)
    {
        CProgressDlg::SetPos(pos);
        return;
    }
    PumpMessages();
    if (m_pBar)
        m_pBar->Pulse();
}

void CDownloadProgressDlg::SetFileText(const std::wstring& text)
{
    if (m_pFileName)
        m_pFileName->SetLabelText(text);
}
