#pragma once
#include <ui/CToolBarStrip.h>

#include <wx/menu.h>

#include <map>
#include <vector>

// Menus drawn with command icons and, by a switch, accelerator texts.
// wxGTK gives an item its picture only when the item is inserted, so a
// change of either switch rebuilds the items, each in its place, with its
// id, text, help, kind, check and enabled state. Item pointers taken
// before a rebuild do not survive it; ids do.
class CTSCMenuIcons
{
public:
    // Rebuilds menu and its sub-menus: an ordinary item whose command (its
    // wx id as a system id) has an image in strips shows it when icons is
    // set; accelerator texts show when accel is set. accels keeps every
    // item's accelerator text by wx id, so a hidden one can come back.
    static void Rebuild(wxMenu& menu, const std::vector<CToolBarStrip>& strips, bool icons, bool accel,
        std::map<int, wxString>& accels);
    // Appends copies of source's items (and sub-menus) to target.
    static void CopyItems(const wxMenu& source, wxMenu& target);
    // The image of a wx id's command in strips.
    static wxBitmap ImageOf(const std::vector<CToolBarStrip>& strips, int wxId);

private:
    static void ShowMenuImages();
    static void DimDisabledImages();
    static void RebuildItem(wxMenu& menu, size_t pos, const std::vector<CToolBarStrip>& strips, bool icons,
        bool accel, std::map<int, wxString>& accels);
};
