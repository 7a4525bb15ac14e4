#pragma once
#include <base/BaseTypes.h>
#include <ui/CColorRef.h>

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <vector>

class CPPToolTipWnd;

// The tooltip kit: rich tips (the CTipMarkup mark-up) for the controls of a
// window, and help tips shown at a point on request.
//
// The kit watches the pointer itself, with a timer against the screen
// rectangles of its tools, rather than through the controls' mouse events:
// GTK sends a disabled control none, and a disabled control is exactly where
// the user asks why. So there is nothing to relay.
class CPPToolTip : public wxEvtHandler
{
public:
    // How often the pointer is looked at, and how long it rests on a tool
    // before its tip shows.
    static constexpr int PollMs = 100;
    static constexpr int ShowDelayMs = 500;
    // Where a tool's tip shows, below and right of the pointer (above it at
    // the bottom of the screen).
    static constexpr int PointerOffset = 20;
    static constexpr COLORREF DefaultBkColor = 0xE1FFFF;

    CPPToolTip();
    ~CPPToolTip() override;
    CPPToolTip(const CPPToolTip&) = delete;
    CPPToolTip& operator=(const CPPToolTip&) = delete;

    // Makes the tip window over parent (the application's top window when
    // null), dropping an earlier one with its tools; FALSE when there is no
    // window to put it over. balloon is the kit's look switch, kept and not
    // otherwise used here.
    BOOL Create(wxWindow* parent, BOOL balloon = TRUE);
    bool IsCreated() const;
    // Hides and drops the tip window and every tool.
    void DestroyToolTip();

    // Gives control a tip with markup (none shows for an empty one); a
    // second call replaces its text.
    void AddTool(wxWindow* control, const wxString& markup);
    void RemoveTool(wxWindow* control);
    // The dialogs' way in: the control with id among the windows inside the
    // tip's parent (ids repeat across the pages of a sheet) gets text, its
    // "$1" title "$2" explanation shorthand expanded. FALSE when there is no
    // such control.
    BOOL AddItemTip(int id, const wxString& text);
    // The mark-up of control's tip, empty when it has none.
    wxString GetToolText(wxWindow* control) const;

    // The kit's behaviour value and colours. The background is the tip's;
    // the text colour is where the mark-up's colour starts.
    void SetBehaviour(int behaviour) { m_nBehaviour = behaviour; }
    int GetBehaviour() const { return m_nBehaviour; }
    void SetColorBk(COLORREF color) { m_crBk = color; }
    void SetTextColor(COLORREF color) { m_crText = color; }

    // Shows markup with icon at a screen point until HideTooltip (the tools
    // do not hide it); the tip is painted before this returns.
    void ShowHelpTooltip(const wxPoint& point, const wxString& markup, const wxBitmap& icon = wxNullBitmap);
    void HideTooltip();

    bool IsTipShown() const;
    // The mark-up of the tip on screen, empty when none shows.
    wxString GetShownText() const;
    wxRect GetTipScreenRect() const;
    // The tip window, null before Create and after its parent is gone.
    const CPPToolTipWnd* GetTipWindow() const { return m_tip.get(); }

private:
    struct Tool
    {
        wxWeakRef<wxWindow> control;
        wxString markup;
    };

    void OnTimer(wxTimerEvent& event);
    // The tool under the pointer, or null.
    const Tool* ToolAtPointer() const;
    void ShowTip(const wxString& markup, const wxBitmap& icon, const wxPoint& point);
    void ShowToolTip(const Tool& tool);

    wxWeakRef<wxWindow> m_parent;
    wxWeakRef<CPPToolTipWnd> m_tip;
    wxTimer m_timer;
    std::vector<Tool> m_tools;
    BOOL m_bBalloon = TRUE;
    int m_nBehaviour = 0;
    COLORREF m_crBk = DefaultBkColor;
    COLORREF m_crText = 0;
    // The tool the pointer rests on, and for how many polls.
    wxWindow* m_pHovered = nullptr;
    int m_nHoverTicks = 0;
    // A help tip is up; the tools leave it alone.
    bool m_bHelpShown = false;
};
