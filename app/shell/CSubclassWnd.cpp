#include <shell/CSubclassWnd.h>

#include <shell/CHookMap.h>

#include <wx/window.h>

CSubclassWnd::CSubclassWnd() : m_hWnd(nullptr), m_pNext(nullptr)
{
}

CSubclassWnd::~CSubclassWnd()
{
    HookWindow(nullptr);
}

BOOL CSubclassWnd::HookWindow(wxWindow* window)
{
    if (m_hWnd)
    {
        CHookMap::GetHookMap().Remove(this);
        m_hWnd = nullptr;
    }
    if (window)
    {
        CHookMap::GetHookMap().Add(window, this);
        m_hWnd = window;
    }
    return TRUE;
}

bool CSubclassWnd::WindowProc(wxEvent&)
{
    return false;
}

bool CSubclassWnd::TryBefore(wxEvent& event)
{
    // A window that is going away loses every hook before its own handling,
    // which then gets the event alone.
    wxWindow* window = m_hWnd;
    if (window && event.GetEventType() == wxEVT_DESTROY && event.GetEventObject() == window)
    {
        CHookMap::GetHookMap().RemoveAll(window);
        window->GetEventHandler()->ProcessEventLocally(event);
        return true;
    }
    if (WindowProc(event))
        return true;
    return wxEvtHandler::TryBefore(event);
}
