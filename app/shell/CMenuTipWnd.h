#pragma once
#include <shell/CSubclassWnd.h>
#include <kit/CSystemParam.h>

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <shell/CMenuTipPopup.h>
class wxMenu;

// Hooked onto the main window, shows beside its open menu the hint of the
// highlighted command: the first line of the command's prompt string,
// "[紫檀木]" taken out, in lines of at most 30 bytes of the GBK text.
class CMenuTipWnd : public CSubclassWnd
{
public:
    CMenuTipWnd();
    ~CMenuTipWnd() override;

    // The tip's background and text colours (the options MenuTipBkColor,
    // MenuTipTxColor).
    void SetColors(COLORREF back, COLORREF text);
    // FALSE: no tips, and no tip window is made (the option MenuTip).
    void SetEnable(BOOL enable) { m_bEnable = enable; }

    // The tip window, nullptr while none was made.
    CMenuTipPopup* GetTipWindow() const { return m_tip; }

    // The hint in lines of at most 30 bytes as GBK counts them (an ASCII
    // character 1, any other 2), never splitting a character, joined by
    // "<br>".
    static wxString BreakLines(const wxString& hint);
    // Where the tip of item id of the open menu goes: the item's row at the
    // menu's right edge (screen); empty when the menu is not open or has no
    // such item.
    static wxRect GetMenuItemScreenRect(wxMenu* menu, int id);
    // The tip's top left (screen) for the item rectangle: 25 right of and
    // 25 above its top left, 397 further left when the tip would reach the
    // right edge of the hooked window's client area.
    wxPoint TipPosition(const wxRect& item) const;

    static constexpr UINT MF_POPUP = 0x10;
    static constexpr UINT MF_SEPARATOR = 0x800;
    static constexpr UINT MENU_CLOSED = 0xFFFF;

protected:
    bool WindowProc(wxEvent& event) override;
    // The prompt string of command id up to its first line break; empty
    // when id has no string.
    virtual wxString GetPromptText(UINT id) const;
    // The command id of a menu item's wx id: wx takes no ids above 32766,
    // so the menus carry the system's commands under ids of their own.
    static UINT CommandId(int id);

private:
    void OnMenuSelect(int id, UINT flags, wxMenu* menu);
    void HideTip();

    // Goes with the hooked window, its parent, when that is destroyed.
    wxWeakRef<CMenuTipPopup> m_tip;
    COLORREF m_crText;
    COLORREF m_crBack;
    BOOL m_bEnable;
};
