#include <ui/CPPToolTip.h>
#include <ui/CPPToolTipWnd.h>
#include <ui/CTipMarkup.h>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

namespace
{
// Whether the pointer is over control's top-level window itself, not over
// another window covering it (a message box in front of a dialog). Asked
// of the display: wx knows the windows' places but not their stacking.
bool PointerOverTopLevelOf(wxWindow* control)
{
    wxWindow* topLevel = wxGetTopLevelParent(control);
    GdkDisplay* display = gdk_display_get_default();
    if (topLevel == nullptr || display == nullptr)
        return false;
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    GdkWindow* under = pointer != nullptr ? gdk_device_get_window_at_position(pointer, nullptr, nullptr) : nullptr;
    return under != nullptr && gdk_window_get_toplevel(under) == gtk_widget_get_window(topLevel->GetHandle());
}

// Whether a menu or a dialog opened from control's window holds the
// pointer and keys (GTK's grab): a tip about control is then about what
// lies behind them, also where they do not cover the pointer.
bool OtherWindowHoldsGrab(wxWindow* control)
{
    wxWindow* topLevel = wxGetTopLevelParent(control);
    GtkWidget* window = topLevel != nullptr ? topLevel->GetHandle() : nullptr;
    if (window == nullptr || !GTK_IS_WINDOW(window))
        return false;
    GtkWidget* grab = gtk_window_group_get_current_grab(gtk_window_get_group(GTK_WINDOW(window)));
    return grab != nullptr && gtk_widget_get_toplevel(grab) != window;
}
}

CPPToolTip::CPPToolTip() : m_timer(this)
{
    Bind(wxEVT_TIMER, &CPPToolTip::OnTimer, this);
}

CPPToolTip::~CPPToolTip()
{
    DestroyToolTip();
}

BOOL CPPToolTip::Create(wxWindow* parent, BOOL balloon)
{
    DestroyToolTip();
    if (parent == nullptr && wxTheApp != nullptr)
        parent = wxTheApp->GetTopWindow();
    if (parent == nullptr)
        return FALSE;
    m_parent = parent;
    m_bBalloon = balloon;
    m_tip = new CPPToolTipWnd(parent);
    return TRUE;
}

bool CPPToolTip::IsCreated() const
{
    return m_tip.get() != nullptr;
}

void CPPToolTip::DestroyToolTip()
{
    m_timer.Stop();
    m_tools.clear();
    m_pHovered = nullptr;
    m_bHelpShown = false;
    // The window goes with its parent when that is destroyed first.
    if (CPPToolTipWnd* tip = m_tip.get())
        tip->Destroy();
    m_tip = nullptr;
    m_parent = nullptr;
}

void CPPToolTip::AddTool(wxWindow* control, const wxString& markup)
{
    if (control == nullptr || !IsCreated())
        return;
    for (Tool& tool : m_tools)
    {
        if (tool.control.get() == control)
        {
            tool.markup = markup;
            return;
        }
    }
    m_tools.push_back({control, markup});
    if (!m_timer.IsRunning())
        m_timer.Start(PollMs);
}

BOOL CPPToolTip::AddItemTip(int id, const wxString& text)
{
    wxWindow* parent = m_parent.get();
    wxWindow* control = parent != nullptr ? parent->FindWindow(id) : nullptr;
    if (control == nullptr || control == parent)
        return FALSE;
    AddTool(control, CTipMarkup::ExpandShorthand(text.ToStdWstring()));
    return TRUE;
}

void CPPToolTip::RemoveTool(wxWindow* control)
{
    std::erase_if(m_tools, [control](const Tool& tool) { return tool.control.get() == control; });
    if (m_pHovered == control)
    {
        m_pHovered = nullptr;
        if (!m_bHelpShown)
            HideTooltip();
    }
}

wxString CPPToolTip::GetToolText(wxWindow* control) const
{
    for (const Tool& tool : m_tools)
    {
        if (tool.control.get() == control)
            return tool.markup;
    }
    return wxString();
}

void CPPToolTip::ShowHelpTooltip(const wxPoint& point, const wxString& markup, const wxBitmap& icon)
{
    if (!IsCreated())
        return;
    m_bHelpShown = true;
    ShowTip(markup, icon, point);
}

void CPPToolTip::HideTooltip()
{
    m_bHelpShown = false;
    if (CPPToolTipWnd* tip = m_tip.get(); tip != nullptr && tip->IsShown())
        tip->Hide();
}

bool CPPToolTip::IsTipShown() const
{
    const CPPToolTipWnd* tip = m_tip.get();
    return tip != nullptr && tip->IsShown();
}

wxString CPPToolTip::GetShownText() const
{
    return IsTipShown() ? m_tip.get()->GetMarkup() : wxString();
}

wxRect CPPToolTip::GetTipScreenRect() const
{
    return IsTipShown() ? m_tip.get()->GetScreenRect() : wxRect();
}

void CPPToolTip::ShowTip(const wxString& markup, const wxBitmap& icon, const wxPoint& point)
{
    CPPToolTipWnd* tip = m_tip.get();
    tip->SetContent(markup, icon, m_crText, m_crBk);
    tip->ShowAt(point);
}

const CPPToolTip::Tool* CPPToolTip::ToolAtPointer() const
{
    const wxPoint pointer = wxGetMousePosition();
    for (const Tool& tool : m_tools)
    {
        wxWindow* control = tool.control.get();
        // Enabled or not: only whether it is on screen under the pointer.
        if (control != nullptr && control->IsShownOnScreen() && control->GetScreenRect().Contains(pointer))
            return PointerOverTopLevelOf(control) && !OtherWindowHoldsGrab(control) ? &tool : nullptr;
    }
    return nullptr;
}

void CPPToolTip::OnTimer(wxTimerEvent&)
{
    std::erase_if(m_tools, [](const Tool& tool) { return tool.control.get() == nullptr; });
    if (!IsCreated() || (m_tools.empty() && !IsTipShown()))
    {
        m_timer.Stop();
        return;
    }
    if (m_bHelpShown)
        return;
    const Tool* tool = ToolAtPointer();
    wxWindow* control = tool != nullptr ? tool->control.get() : nullptr;
    if (control != m_pHovered)
    {
        m_pHovered = control;
        m_nHoverTicks = 0;
        HideTooltip();
        return;
    }
    // A tool with no text has no tip.
    if (control == nullptr || IsTipShown() || tool->markup.empty())
        return;
    if (++m_nHoverTicks * PollMs >= ShowDelayMs)
        ShowToolTip(*tool);
}

void CPPToolTip::ShowToolTip(const Tool& tool)
{
    CPPToolTipWnd* tip = m_tip.get();
    tip->SetContent(tool.markup, wxNullBitmap, m_crText, m_crBk);
    // Below the pointer, else above it: a tip under the pointer would take
    // it from the tool, and go.
    const wxPoint pointer = wxGetMousePosition();
    const int display = wxDisplay::GetFromPoint(pointer);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
    wxPoint at = pointer + wxPoint(PointerOffset, PointerOffset);
    if (at.y + tip->GetSize().y > screen.GetBottom() + 1)
        at.y = pointer.y - PointerOffset - tip->GetSize().y;
    tip->ShowAt(at);
}
