#include <shell/CSplashWnd.h>

#include <kit/CResImage.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

namespace
{
// How long the splash waits for the window system to show it.
constexpr long kPaintWaitMs = 1000;
}

CSplashWnd* CSplashWnd::s_pSplashWnd = nullptr;
BOOL CSplashWnd::s_bEnabled = FALSE;

CSplashWnd::CSplashWnd() : m_timer(this, 1)
{
}

CSplashWnd::~CSplashWnd()
{
    if (s_pSplashWnd == this)
        s_pSplashWnd = nullptr;
}

void CSplashWnd::EnableSplash(BOOL enable)
{
    s_bEnabled = enable;
}

void CSplashWnd::ShowSplash(wxWindow* parent)
{
    if (!s_bEnabled || s_pSplashWnd)
        return;
    auto* splash = new CSplashWnd();
    if (!splash->Create(parent))
    {
        delete splash;
        return;
    }
    s_pSplashWnd = splash;
    splash->PaintNow();
}

void CSplashWnd::HoldSplash(int ms)
{
    if (!s_pSplashWnd)
        return;
    // The main window was raised when it showed; the picture stays on it.
    s_pSplashWnd->Raise();
    s_pSplashWnd->m_timer.StartOnce(std::max(ms, SPLASH_MS));
}

// GTK paints a window only once the window manager has mapped it, which
// takes events; only those of the user interface are handled here, so
// nothing of the half-built main window runs.
void CSplashWnd::PaintNow()
{
    std::unique_ptr<wxEventLoopBase> own;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop && wxTheApp)
    {
        own.reset(wxTheApp->GetTraits()->CreateEventLoop());
        loop = own.get();
    }
    wxWeakRef<CSplashWnd> self(this);
    wxStopWatch watch;
    while (loop && self && !m_bPainted && watch.Time() < kPaintWaitMs)
    {
        Refresh();
        loop->YieldFor(wxEVT_CATEGORY_UI);
        if (self && !m_bPainted)
            wxMilliSleep(5);
    }
}

bool CSplashWnd::Create(wxWindow* parent)
{
    m_bitmap = CResImage::LoadBitmap(114);
    if (!m_bitmap.IsOk())
        return false;
    long style = wxBORDER_NONE | wxFRAME_NO_TASKBAR | (parent ? wxFRAME_FLOAT_ON_PARENT : wxSTAY_ON_TOP);
    if (!wxFrame::Create(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetClientSize(m_bitmap.GetSize());
    // Over the window it announces, which has its place before it shows.
    if (parent)
        CentreOnParent();
    else
        CentreOnScreen();
    Bind(wxEVT_PAINT, &CSplashWnd::OnPaint, this);
    Bind(wxEVT_TIMER, &CSplashWnd::OnTimer, this);
    m_timer.Start(SPLASH_MS);
    Show();
    return true;
}

BOOL CSplashWnd::PreTranslateAppMessage(wxEvent& event)
{
    if (!s_pSplashWnd)
        return FALSE;
    const wxEventType type = event.GetEventType();
    // A key reaches a window first as wxEVT_CHAR_HOOK, which the splash
    // takes so that no key down follows.
    if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN ||
        type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN)
    {
        HideSplash();
        return TRUE;
    }
    return FALSE;
}

void CSplashWnd::HideSplash()
{
    CSplashWnd* splash = s_pSplashWnd;
    if (!splash)
        return;
    s_pSplashWnd = nullptr;
    splash->m_timer.Stop();
    splash->Destroy();
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (main && main != splash)
    {
        main->Refresh();
        main->Update();
    }
}

void CSplashWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.DrawBitmap(m_bitmap, 0, 0);
    m_bPainted = true;
}

void CSplashWnd::OnTimer(wxTimerEvent&)
{
    HideSplash();
}
