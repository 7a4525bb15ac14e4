#include <autocad/CBusyMessageFilter.h>

#include <autocad/CAcadOptions.h>
#include <autocad/CServerBusyDlg.h>

#include <wx/toplevel.h>

CAutoMessageFilter::Answer CBusyMessageFilter::OnCallRejected(int elapsedMs)
{
    if (m_options.GetShowTryAgainUI() == 0 && elapsedMs < kSilentRetryMs)
        return kRetry;
    CServerBusyDlg dialog(m_options);
    dialog.Create(nullptr);
    return dialog.ShowModal() == wxID_OK ? kRetry : kCancel;
}

void CBusyMessageFilter::OnMessagePending(int)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown())
            window->Update();
    if (m_cancelled && !m_bCancelled)
        m_bCancelled = m_cancelled();
}
