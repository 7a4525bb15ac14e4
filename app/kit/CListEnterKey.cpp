#include <kit/CListEnterKey.h>

#include <wx/listbox.h>

#include <gtk/gtk.h>

void CListEnterKey::Keep(wxListBox& list)
{
    // GTK activates the focused widget in place of the default button when
    // that widget receives the default; a list has no activation of its own.
    gtk_widget_set_receives_default(GTK_WIDGET(list.m_treeview), TRUE);
}
