#pragma once
#include <base/BaseTypes.h>
#include <ui/CToolBarStrip.h>

#include <wx/accel.h>
#include <wx/frame.h>

#include <map>
#include <vector>

// The main window's base: a frame whose menus show the commands' icons,
// taken from tool-bar strips, and accelerator texts, each by its switch.
// Accelerator keys work whether their texts show or not.
class CTSCFrameWnd : public wxFrame
{
public:
    CTSCFrameWnd() = default;
    CTSCFrameWnd(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);

    // Takes the icons of the menus' commands from strips and redraws the
    // menu bar with them. FALSE when the frame has no menu bar yet.
    BOOL InstallCoolMenus(const std::vector<CToolBarStrip>& strips);

    // The two switches; a change redraws the menus at once.
    void SetMenuIconSwitch(BOOL on);
    BOOL GetMenuIconSwitch() const { return m_bMenuIcon; }
    void SetMenuAccelSwitch(BOOL on);
    BOOL GetMenuAccelSwitch() const { return m_bMenuAccel; }

    // Keys of commands no menu item carries; they work whatever the
    // switches say.
    void SetExtraAccelerators(const std::vector<wxAcceleratorEntry>& keys);
    // Redraws the menu bar by the switches (after the menus changed).
    void RemapMenus();
    const std::vector<CToolBarStrip>& GetStrips() const { return m_strips; }

private:
    // While the texts are hidden the frame's own table carries the keys.
    void UpdateAccelerators();

    std::vector<CToolBarStrip> m_strips;
    std::map<int, wxString> m_accels;
    std::vector<wxAcceleratorEntry> m_extraAccels;
    BOOL m_bMenuIcon = TRUE;
    BOOL m_bMenuAccel = TRUE;
};
