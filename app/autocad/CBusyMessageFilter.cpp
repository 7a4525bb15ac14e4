#include <autocad/CBusyMessageFilter.h>

#include <autocad/CAcadOptions.h>
#include <autocad/CServerBusyDlg.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/gdicmn.h>
#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

namespace
{
const wchar_t* const kNoticeTitle = L"服务器忙";
const wchar_t* const kNoticeText =
    L"紫檀木批量处理系统启动的AutoCAD中有一个命令正在运行，暂时无法响应系统呼叫。\n\n"
    L"如果正在运行的命令不是由系统自动启动或多次重试后无效，请进入AutoCAD中取消该命令。";
}

CBusyMessageFilter::CBusyMessageFilter(CAcadOptions& options) : m_options(options)
{
}

CBusyMessageFilter::~CBusyMessageFilter()
{
    OnCallEnded();
}

CAutoMessageFilter::Answer CBusyMessageFilter::OnCallRejected(int elapsedMs)
{
    if (m_options.GetShowTryAgainUI() == 0 && elapsedMs < kSilentRetryMs)
        return kRetry;
    CServerBusyDlg dialog(m_options);
    dialog.Create(nullptr);
    return dialog.ShowModal() == wxID_OK ? kRetry : kCancel;
}

// A host that does not answer shows at once, not after the call's bound:
// the cursor first, then the busy dialog's words. A run's progress dialog is
// sign enough.
void CBusyMessageFilter::OnMessagePending(int elapsedMs)
{
    if (!wxTheApp)
        return;
    if (elapsedMs >= kBusyCursorMs && !m_pBusyCursor)
        m_pBusyCursor = std::make_unique<wxBusyCursor>();
    if (elapsedMs >= kNoticeMs && !m_pNotice && !IsRunShown())
        ShowNotice();
    Repaint();
    if (m_cancelled && !m_bCancelled && IsRunShown())
        m_bCancelled = m_cancelled();
}

// The windows are painted as the display asks (a menu that closed, the
// notice that opened) and the clock goes on; a click or a key waits for the
// call's end, so none can start another call meanwhile. With no loop
// running yet (the start), or inside a pass of one, where no other pass may
// run, what is shown is only brought up to date.
void CBusyMessageFilter::Repaint()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && !loop->IsYielding())
    {
        loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_TIMER);
        return;
    }
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown())
            window->Update();
}

void CBusyMessageFilter::OnCallEnded()
{
    m_pBusyCursor.reset();
    if (m_pNotice)
        m_pNotice->Destroy();
    m_pNotice = nullptr;
}

// A pop-up maps at once; a frame would wait for the window manager's
// answer, which only the event loop reads. The title names it to the
// desktop's tools.
void CBusyMessageFilter::ShowNotice()
{
    auto* notice = new wxPopupWindow(nullptr, wxBORDER_SIMPLE);
    auto* text = new wxStaticText(notice, wxID_ANY, kNoticeText);
    text->Wrap(notice->FromDIP(360));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text, 0, wxALL, notice->FromDIP(16));
    notice->SetSizerAndFit(sizer);
    const wxRect screen = wxGetClientDisplayRect();
    notice->Move(screen.GetLeft() + (screen.GetWidth() - notice->GetSize().x) / 2,
                 screen.GetTop() + (screen.GetHeight() - notice->GetSize().y) / 2);
    gtk_window_set_title(GTK_WINDOW(notice->GetHandle()), wxString(kNoticeTitle).utf8_str());
    notice->Show();
    notice->Update();
    gdk_display_flush(gdk_display_get_default());
    m_pNotice = notice;
}
