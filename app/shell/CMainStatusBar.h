#pragma once
#include <base/BaseTypes.h>

#include <wx/statusbr.h>

#include <map>
#include <vector>

class CToolBarStrip;

// The main window's status bar: panes chosen by id, and a click with
// either button on the file count, selection, clock or notice pane opens
// that pane's menu. The chosen command goes to the main window as its menu
// command would; the clock's two time items change what the clock counts.
class CMainStatusBar : public wxStatusBar
{
public:
    enum
    {
        ID_INDICATOR_FILES = 59142,
        ID_INDICATOR_SELECT = 59143,
        ID_INDICATOR_NOTICE = 59146,
        ID_INDICATOR_TIME = 59147,
        ID_INDICATOR_VERSION = 59148,
        ID_SEPARATOR = 0,
    };

    // The panes by the two options: the prompt, the counts, then the clock
    // and the version by the options, then the notice.
    static std::vector<UINT> ChoosePanes(BOOL statusTime, BOOL statusWork);

    CMainStatusBar(wxWindow* parent, wxWindowID id);

    // Lays the panes out anew, each as wide as its string's text or the
    // text it shows, whichever is wider; the first pane takes the rest.
    void SetIndicators(const std::vector<UINT>& panes);
    const std::vector<UINT>& GetIndicators() const { return m_panes; }
    // The place of pane id; -1 when it is not shown.
    int CommandToIndex(UINT id) const;
    // A text wider than its pane widens the pane.
    void SetPaneText(UINT id, const wxString& text);
    wxString GetPaneText(UINT id) const;
    // A command's prompt over the whole bar while a menu item or a button
    // is pointed at, as the first pane of a narrow window cannot hold it;
    // an empty text brings the panes back.
    void ShowHelp(const wxString& text);
    BOOL IsShowingHelp() const { return m_bHelp; }
    // The pane whose menu a click at point (client coordinates) opens; 0
    // for none.
    UINT HitPane(const wxPoint& point) const;

    // What a click on pane chooses; the pane menu shown by the caller.
    void OnPaneMenu(const wxPoint& point);
    // The menu of pane with the clock's mark set, icons by MenuIcon; null
    // for a pane without one.
    static wxMenu* PaneMenu(UINT pane, BOOL elapsedTime);
    // Acts on a choice from pane's menu (a system command id).
    void OnPaneCommand(UINT pane, int command);

private:
    void OnMouseUp(wxMouseEvent& event);
    void LayPanes();
    int PaneWidth(UINT id) const;
    wxString TextOf(UINT id) const;

    std::vector<UINT> m_panes;
    // What each pane shows, kept while the help covers the bar.
    std::map<UINT, wxString> m_texts;
    BOOL m_bHelp = FALSE;
};
