#pragma once
#include <base/BaseTypes.h>
#include <ui/CToolBarStrip.h>

#include <wx/menu.h>
#include <wx/window.h>

#include <vector>

// A context menu built on a copy of a loaded sub-menu, with the icons of a
// tool-bar strip when it is given one.
class CTSCPopupMenu : public wxMenu
{
public:
    explicit CTSCPopupMenu(const wxMenu& source);

    // The images to match to the commands by id; FALSE for an empty strip.
    BOOL LoadToolBarResource(const CToolBarStrip& strip);
    // Redraws the items with the loaded images.
    BOOL RemapMenu();

    // Shows the menu at point (in owner's client coordinates). With
    // returnCommand set it gives the chosen wx id (wxID_NONE when nothing
    // was chosen) and sends nothing; otherwise the choice goes to owner as
    // a menu command and the result is 0.
    int TrackPopupMenu(wxWindow* owner, const wxPoint& point, BOOL returnCommand);

private:
    std::vector<CToolBarStrip> m_strips;
};
