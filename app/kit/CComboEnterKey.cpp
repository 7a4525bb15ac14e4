#include <kit/CComboEnterKey.h>

#include <wx/combobox.h>

#include <gtk/gtk.h>

namespace
{
// GTK activates the focused widget in place of the default button when that
// widget receives the default, as every button does unless told otherwise.
void PassOnFromArrow(GtkWidget* widget, gpointer)
{
    if (GTK_IS_TOGGLE_BUTTON(widget))
        gtk_widget_set_receives_default(widget, FALSE);
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), PassOnFromArrow, nullptr);
}
}

void CComboEnterKey::PassOn(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        if (auto* combo = dynamic_cast<wxComboBox*>(child))
            gtk_container_forall(GTK_CONTAINER(combo->m_widget), PassOnFromArrow, nullptr);
        else
            PassOn(*child);
    }
}
