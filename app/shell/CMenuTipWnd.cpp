/*
 * Turns menu highlights on the hooked window into hint tips. WindowProc maps each highlight or
 * close event to flags and calls OnMenuSelect, which loads the command's prompt string. Only
 * prompts that begin with STUDIO_MARK get a tip: the mark is removed, the text is broken into
 * byte-limited lines by BreakLines, split again by SplitAtBreaks, and shown at TipPosition of the
 * item's row. The popup is created once, on the first event while enabled. It is held through a
 * weak reference, so it may vanish along with its parent.
 */
#include <shell/CMenuTipWnd.h>

#include <res/CResString.h>
#include <kit/CColorRef.h>
#include <ui/CCommandIds.h>

#include <wx/menu.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
const wxString STUDIO_MARK = wxS("[紫檀木]");
constexpr int LINE_BYTES = 30;

// Code points below 0x80 count 1 byte and all others count 2, so a line never splits a character.
// No character costs more than LINE_BYTES, which keeps BreakLines from looping forever.
int CharBytes(wxUniChar c)
{
    return c.GetValue() < 0x80 ? 1 : 2;
}

// "ab<br>cd" gives "ab" and "cd"; text with no "<br>" gives one line; a trailing "<br>" gives an
// empty last line. The 4 skips the length of "<br>".
wxArrayString SplitAtBreaks(wxString text)
{
    wxArrayString lines;
    for (int at; (at = text.Find(wxS("<br>"))) != wxNOT_FOUND; text = text.Mid(at + 4))
        lines.Add(text.Left(at));
    lines.Add(text);
    return lines;
}

int GbkBytes(const wxString& text)
{
    int bytes = 0;
    for (wxUniChar c : text)
        bytes += CharBytes(c);
    return bytes;
}
}

CMenuTipWnd::CMenuTipWnd() : m_tip(nullptr), m_crText(0), m_crBack(CSystemParam::TooltipColor()), m_bEnable(TRUE)
{
}

// The weak reference is null once the popup went with its parent, so Destroy runs only on a live
// window.
CMenuTipWnd::~CMenuTipWnd()
{
    if (m_tip)
        m_tip->Destroy();
}

// The colours are stored even when no popup exists yet, so OnMenuSelect can hand them to the popup
// it creates later.
void CMenuTipWnd::SetColors(COLORREF back, COLORREF text)
{
    m_crBack = back;
    m_crText = text;
    if (m_tip)
        m_tip->SetColors(CColorRef::ToColour(m_crBack), CColorRef::ToColour(m_crText));
}

// Each pass takes the longest prefix that fits LINE_BYTES. Twenty non-ASCII characters (40 bytes)
// become 15 characters, "<br>", then 5. With 29 bytes used, a 2-byte character starts the next
// line. Text of exactly 30 bytes, or empty text, comes back unchanged.
wxString CMenuTipWnd::BreakLines(const wxString& hint)
{
    wxString lines;
    wxString rest = hint;
    while (GbkBytes(rest) > LINE_BYTES)
    {
        size_t end = 0;
        for (int bytes = 0; end < rest.length() && bytes + CharBytes(rest[end]) <= LINE_BYTES; ++end)
            bytes += CharBytes(rest[end]);
        lines += rest.Left(end) + wxS("<br>");
        rest = rest.Mid(end);
    }
    return lines + rest;
}

UINT CMenuTipWnd::CommandId(int id)
{
    const int command = CCommandIds::FromWx(id);
    // An id with no command mapping becomes 0.
    return command < 0 ? 0 : static_cast<UINT>(command);
}

wxString CMenuTipWnd::GetPromptText(UINT id) const
{
    // Text with no '\n' is returned whole.
    return wxString(CResString::Load(id)).BeforeFirst('\n');
}

bool CMenuTipWnd::WindowProc(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MENU_HIGHLIGHT)
    {
        auto& menuEvent = static_cast<wxMenuEvent&>(event);
        const int id = menuEvent.GetMenuId();
        wxMenu* menu = menuEvent.GetMenu();
        // wxGTK reports an item losing its highlight (the pointer left the
        // menu) as the id -1: its tip goes too.
        if (id == wxID_NONE)
            OnMenuSelect(0, MENU_CLOSED, nullptr);
        else
        {
            // Separators and sub-menu openers get the same flags as their Windows counterparts, so
            // OnMenuSelect hides the tip for them.
            const wxMenuItem* item = menu ? menu->FindChildItem(id) : nullptr;
            UINT flags = 0;
            if (item && item->IsSubMenu())
                flags |= MF_POPUP;
            if (item && item->IsSeparator())
                flags |= MF_SEPARATOR;
            OnMenuSelect(id, flags, menu);
        }
    }
    else if (type == wxEVT_MENU_CLOSE)
        OnMenuSelect(0, MENU_CLOSED, nullptr);
    // Returning false lets the hooked window handle the menu event as usual.
    return false;
}

void CMenuTipWnd::OnMenuSelect(int id, UINT flags, wxMenu* menu)
{
    // This check comes before creating the popup, so a disabled hook never creates one.
    if (!m_bEnable)
        return;
    if (!m_tip)
    {
        m_tip = new CMenuTipPopup(GetHookedWindow());
        m_tip->SetColors(CColorRef::ToColour(m_crBack), CColorRef::ToColour(m_crText));
    }
    // MENU_CLOSED is compared whole because its bits also include MF_POPUP and MF_SEPARATOR.
    if (flags == MENU_CLOSED || (flags & (MF_POPUP | MF_SEPARATOR)))
    {
        HideTip();
        return;
    }
    if (id == 0 || !menu)
        return;
    wxString text = GetPromptText(CommandId(id));
    if (!text.StartsWith(STUDIO_MARK))
    {
        HideTip();
        return;
    }
    // Every occurrence of the mark is removed, not only the leading one.
    text.Replace(STUDIO_MARK, wxString());
    const wxString lines = BreakLines(text);
    // A prompt holding nothing but the mark shows no tip.
    if (lines.empty())
    {
        HideTip();
        return;
    }
    m_tip->ShowTip(TipPosition(GetMenuItemScreenRect(menu, id)),
                   SplitAtBreaks(lines));
}

void CMenuTipWnd::HideTip()
{
    if (m_tip)
        m_tip->Hide();
}

// The edge test runs in the hooked window's client coordinates and the result goes back to screen
// coordinates. With an item at client (600,100) and a client width of 800, the tip goes to
// (625,75); 625+250 reaches 800, so x becomes 228.
wxPoint CMenuTipWnd::TipPosition(const wxRect& item) const
{
    wxWindow* parent = GetHookedWindow();
    wxPoint point = parent->ScreenToClient(item.GetTopLeft());
    point.x += 25;
    point.y -= 25;
    if (point.x + 250 >= parent->GetClientSize().x)
        point.x -= 397;
    return parent->ClientToScreen(point);
}

wxRect CMenuTipWnd::GetMenuItemScreenRect(wxMenu* menu, int id)
{
    const wxMenuItem* item = menu ? menu->FindChildItem(id) : nullptr;
    if (!item || !item->GetMenuItem() || !menu->m_menu)
        return wxRect();
    // The menu's GTK widget sits inside its own top-level popup window, whose screen origin and
    // width give the menu's right edge.
    GtkWidget* top = gtk_widget_get_toplevel(menu->m_menu);
    GdkWindow* window = top ? gtk_widget_get_window(top) : nullptr;
    if (!window || !gtk_widget_get_mapped(top))
        return wxRect();
    int left = 0, topY = 0, x = 0, y = 0;
    gdk_window_get_origin(window, &left, &topY);
    if (!gtk_widget_translate_coordinates(item->GetMenuItem(), top, 0, 0, &x, &y))
        return wxRect();
    GtkAllocation row;
    gtk_widget_get_allocation(item->GetMenuItem(), &row);
    // The x is the menu window's right edge and the y is the item's offset inside it. With the
    // origin at (300,200), a width of 180 and the item at y 48 with a 200x24 row, the result is
    // (480,248,200,24).
    return wxRect(left + gdk_window_get_width(window), topY + y, row.width, row.height);
}
