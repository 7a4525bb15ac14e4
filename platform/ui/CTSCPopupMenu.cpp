/*
 * Copies a loaded menu's items into a menu of its own, keeps the strips it is given, rebuilds its
 * items with their images on request, and shows itself at a point.
 */
#include <ui/CTSCMenuIcons.h>
#include <ui/CTSCPopupMenu.h>

#include <map>

CTSCPopupMenu::CTSCPopupMenu(const wxMenu& source)
{
    CTSCMenuIcons::CopyItems(source, *this);
}

BOOL CTSCPopupMenu::LoadToolBarResource(const CToolBarStrip& strip)
{
    if (!strip.IsOk())
        return FALSE;
    m_strips.push_back(strip);
    return TRUE;
}

BOOL CTSCPopupMenu::RemapMenu()
{
    std::map<int, wxString> accels;
    // A fresh map each time, since the items' own labels still carry their accelerator texts and
    // both switches are on.
    CTSCMenuIcons::Rebuild(*this, m_strips, true, true, accels);
    return TRUE;
}

int CTSCPopupMenu::TrackPopupMenu(wxWindow* owner, const wxPoint& point, BOOL returnCommand)
{
    // Without an owner nothing can be chosen.
    if (owner == nullptr)
        return returnCommand ? wxID_NONE : 0;
    if (returnCommand)
        return owner->GetPopupMenuSelectionFromUser(*this, point);
    owner->PopupMenu(this, point);
    return 0;
}
