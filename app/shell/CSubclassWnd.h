#pragma once
#include <base/BaseTypes.h>

#include <wx/event.h>

class wxWindow;

// A hook on a window's events: an event handler pushed onto the window, so
// it sees each event before the window's own handling, which stays
// untouched. Several hooks of one window form a chain, the latest first.
class CSubclassWnd : public wxEvtHandler
{
public:
    CSubclassWnd();
    // A hooked object unhooks itself.
    ~CSubclassWnd() override;

    // Hooks this object onto window; nullptr unhooks it. Always TRUE.
    BOOL HookWindow(wxWindow* window);
    bool IsHooked() const { return m_hWnd != nullptr; }
    wxWindow* GetHookedWindow() const { return m_hWnd; }

protected:
    // Sees every event of the hooked window first; true ends the event's
    // processing there, false passes it on along the chain to the window.
    virtual bool WindowProc(wxEvent& event);

private:
    friend class CHookMap;

    bool TryBefore(wxEvent& event) override;

    wxWindow* m_hWnd;
    CSubclassWnd* m_pNext;
};
