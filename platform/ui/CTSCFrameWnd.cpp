/*
 * Keeps the frame's menus and accelerator table in step with the strips and the menu icon and
 * accelerator switches. Each change rebuilds every menu of the bar through CTSCMenuIcons::Rebuild,
 * which is given m_accels, then rebuilds the table from the extra keys plus, with the accelerator
 * switch off, the key texts held in m_accels.
 */
#include <ui/CTSCFrameWnd.h>
#include <ui/CTSCMenuIcons.h>

#include <wx/accel.h>
#include <wx/menu.h>

CTSCFrameWnd::CTSCFrameWnd(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
    const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
}

BOOL CTSCFrameWnd::InstallCoolMenus(const std::vector<CToolBarStrip>& strips)
{
    // Without a menu bar the strips are not kept.
    if (GetMenuBar() == nullptr)
        return FALSE;
    m_strips = strips;
    RemapMenus();
    return TRUE;
}

void CTSCFrameWnd::SetMenuIconSwitch(BOOL on)
{
    // The values are compared as booleans, so any nonzero value counts as TRUE, and an unchanged
    // switch skips the rebuild.
    if ((on != FALSE) == (m_bMenuIcon != FALSE))
        return;
    m_bMenuIcon = on ? TRUE : FALSE;
    RemapMenus();
}

void CTSCFrameWnd::SetMenuAccelSwitch(BOOL on)
{
    if ((on != FALSE) == (m_bMenuAccel != FALSE))
        return;
    m_bMenuAccel = on ? TRUE : FALSE;
    RemapMenus();
}

void CTSCFrameWnd::RemapMenus()
{
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        CTSCMenuIcons::Rebuild(*bar->GetMenu(i), m_strips, m_bMenuIcon != FALSE, m_bMenuAccel != FALSE, m_accels);
    UpdateAccelerators();
}

void CTSCFrameWnd::SetExtraAccelerators(const std::vector<wxAcceleratorEntry>& keys)
{
    m_extraAccels = keys;
    UpdateAccelerators();
}

void CTSCFrameWnd::UpdateAccelerators()
{
    std::vector<wxAcceleratorEntry> entries = m_extraAccels;
    // Only with the switch off are the keys in m_accels added, each bound to its command id.
    if (!m_bMenuAccel)
    {
        for (const auto& [id, text] : m_accels)
        {
            wxAcceleratorEntry entry;
            // A text that does not parse as a key is dropped.
            if (entry.FromString(text))
            {
                entry.Set(entry.GetFlags(), entry.GetKeyCode(), id);
                entries.push_back(entry);
            }
        }
    }
    // An empty list clears the table.
    SetAcceleratorTable(entries.empty() ? wxNullAcceleratorTable
                                        : wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}
