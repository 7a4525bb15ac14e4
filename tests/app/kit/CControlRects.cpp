#include "CControlRects.h"
#include "CScreenShot.h"

#include <wx/bookctrl.h>
#include <wx/control.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <iterator>

std::vector<wxString> CControlRects::Faults(wxWindow& top)
{
    std::vector<wxString> faults;
    Walk(top, faults);
    return faults;
}

std::vector<wxString> CControlRects::FaultsOnEveryPage(wxWindow& top, const std::function<void(int page)>& seen)
{
    std::vector<wxString> faults = Faults(top);
    int shown = 0;
    if (seen)
        seen(shown++);
    std::function<void(wxWindow&)> books = [&](wxWindow& parent) {
        for (wxWindow* child : parent.GetChildren())
        {
            if (auto* book = dynamic_cast<wxBookCtrlBase*>(child))
            {
                const int was = book->GetSelection();
                for (size_t page = 0; page < book->GetPageCount(); ++page)
                {
                    if (static_cast<int>(page) == was)
                        continue;
                    book->SetSelection(page);
                    CScreenShot::Settle(3);
                    if (seen)
                        seen(shown++);
                    for (const wxString& fault : Faults(top))
                        faults.push_back(book->GetPageText(page) + wxS(": ") + fault);
                }
                if (was != wxNOT_FOUND)
                    book->SetSelection(was);
            }
            books(*child);
        }
    };
    books(top);
    return faults;
}

void CControlRects::Walk(wxWindow& parent, std::vector<wxString>& faults)
{
    std::vector<wxWindow*> shown;
    const bool book = dynamic_cast<wxBookCtrlBase*>(&parent) != nullptr;
    const wxRect inside(parent.ClientToScreen(wxPoint()), parent.GetClientSize());
    for (wxWindow* child : parent.GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        // A book shows one page at a time, and that page is the one seen.
        if (book && child != static_cast<wxBookCtrlBase&>(parent).GetCurrentPage())
            continue;
        shown.push_back(child);
        if (const wxString cut = Cut(*child); !cut.empty())
            faults.push_back(Name(*child) + cut);
        if (!book && !inside.Contains(Drawn(*child)))
            faults.push_back(Name(*child) + wxS(" runs out of ") + Name(parent));
        else if (const wxString touch = TouchedFrame(parent, *child); !touch.empty())
            faults.push_back(Name(*child) + touch);
        else if (const wxString edge = NearEdge(parent, *child); !edge.empty())
            faults.push_back(Name(*child) + edge);
        Walk(*child, faults);
    }
    if (!book)
        PairFaults(shown, faults);
}

void CControlRects::PairFaults(const std::vector<wxWindow*>& shown, std::vector<wxString>& faults)
{
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
        {
            wxWindow& a = *shown[i];
            wxWindow& b = *shown[j];
            if (!Drawn(a).Intersects(Drawn(b)) || Covers(a, b) || Covers(b, a))
                continue;
            faults.push_back(Name(a) + wxS(" overlaps ") + Name(b));
        }
}

// A control given less width than the toolkit needs to draw it whole is
// drawn shifted over its own left border, into the gap before it.
wxString CControlRects::Cut(wxWindow& window)
{
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    if (!widget || !dynamic_cast<wxControl*>(&window))
        return {};
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    int width = 0;
    gtk_widget_get_preferred_width(widget, &width, nullptr);
    if (allocation.width >= width)
        return {};
    return wxString::Format(wxS(" is cut: %d wide, %d needed"), allocation.width, width);
}

// A control in a group box stands clear of the frame's sides and foot: one
// drawn against the line reads as cut by it.
wxString CControlRects::TouchedFrame(wxWindow& parent, wxWindow& child)
{
    if (!dynamic_cast<wxStaticBox*>(&parent))
        return {};
    constexpr int kClear = 2;
    const wxRect frame = Drawn(parent);
    const wxRect drawn = Drawn(child);
    if (drawn.GetLeft() - frame.GetLeft() >= kClear && frame.GetRight() - drawn.GetRight() >= kClear &&
        frame.GetBottom() - drawn.GetBottom() >= kClear)
        return {};
    return wxString::Format(wxS(" touches the frame of %s"), Name(parent));
}

// What a dialog holds keeps a margin from its edges, as group boxes keep
// theirs: a group or a button drawn against the window's border reads as
// squeezed into it.
wxString CControlRects::NearEdge(wxWindow& parent, wxWindow& child)
{
    if (!dynamic_cast<wxTopLevelWindow*>(&parent))
        return {};
    const int margin = parent.FromDIP(6);
    const wxRect inside(parent.ClientToScreen(wxPoint()), parent.GetClientSize());
    const wxRect drawn = Drawn(child);
    const int gaps[] = {drawn.GetLeft() - inside.GetLeft(), drawn.GetTop() - inside.GetTop(),
                        inside.GetRight() - drawn.GetRight(), inside.GetBottom() - drawn.GetBottom()};
    const int nearest = *std::min_element(std::begin(gaps), std::end(gaps));
    if (nearest >= margin)
        return {};
    return wxString::Format(wxS(" stands %d px from an edge of %s"), nearest, Name(parent));
}

// A group box holds what lies wholly inside its frame.
bool CControlRects::Covers(wxWindow& outer, wxWindow& inner)
{
    return dynamic_cast<wxStaticBox*>(&outer) && Drawn(outer).Contains(Drawn(inner));
}

// Where the toolkit draws window on the screen: a control whose text needs
// more than the size it was given is drawn wider, over its neighbour.
wxRect CControlRects::Drawn(wxWindow& window)
{
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    GdkWindow* parent = widget ? gtk_widget_get_parent_window(widget) : nullptr;
    if (!parent)
        return window.GetScreenRect();
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(parent, &x, &y);
    return wxRect(x + allocation.x, y + allocation.y, allocation.width, allocation.height);
}

wxString CControlRects::Name(wxWindow& window)
{
    const wxRect rect = Drawn(window);
    wxString label;
    if (auto* control = dynamic_cast<wxControl*>(&window))
        label = control->GetLabel();
    return wxString::Format(wxS("%s %d \"%s\" (%d,%d %dx%d)"), window.GetClassInfo()->GetClassName(), window.GetId(),
                            label, rect.x, rect.y, rect.width, rect.height);
}
