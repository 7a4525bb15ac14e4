#include <shell/CPendingClose.h>

#include <wx/dialog.h>

#include <gtk/gtk.h>

#include <algorithm>

CPendingClose::CPendingClose(std::function<bool()> close) : m_close(std::move(close)), m_timer(this)
{
    Bind(wxEVT_TIMER, &CPendingClose::OnTimer, this);
    Register();
}

CPendingClose::~CPendingClose()
{
    m_timer.Stop();
    Unregister();
}

void CPendingClose::Request()
{
    if (m_bClosed)
        return;
    m_bPending = true;
    if (m_dialogs.empty())
        TryClose();
    else
        EndInnermost();
}

int CPendingClose::Enter(wxDialog* dialog)
{
    if (m_bPending)
        return wxID_CANCEL;
    m_dialogs.push_back(dialog);
    return wxID_NONE;
}

// The outer dialog ends only after the inner one has returned to its caller,
// so each loop unwinds in its own order.
void CPendingClose::Exit(wxDialog* dialog)
{
    auto it = std::find(m_dialogs.rbegin(), m_dialogs.rend(), dialog);
    if (it != m_dialogs.rend())
        m_dialogs.erase(std::next(it).base());
    if (!m_bPending || m_bClosed)
        return;
    if (!m_dialogs.empty())
        EndInnermost();
    else
        m_timer.StartOnce(kRetryMs);
}

void CPendingClose::EndInnermost()
{
    EndDialog(m_dialogs.back());
}

// GTK's own boxes and choosers run GTK's loop, which only their response
// ends; the program's dialogs run wxWidgets' loop.
void CPendingClose::EndDialog(wxDialog* dialog)
{
    if (dialog->IsModal())
    {
        dialog->EndModal(wxID_CANCEL);
        return;
    }
    GtkWidget* widget = dialog->GetHandle();
    if (widget && GTK_IS_DIALOG(widget))
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
}

void CPendingClose::OnTimer(wxTimerEvent&)
{
    if (m_bPending && !m_bClosed && m_dialogs.empty())
        TryClose();
}

void CPendingClose::Withdraw()
{
    m_timer.Stop();
    m_bPending = false;
    m_bClosed = false;
}

void CPendingClose::TryClose()
{
    if (m_close && !m_close())
    {
        m_timer.StartOnce(kRetryMs);
        return;
    }
    // The callback may have withdrawn the close.
    m_bClosed = m_bPending;
}
