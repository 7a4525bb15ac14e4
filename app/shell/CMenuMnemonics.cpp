#include <shell/CMenuMnemonics.h>

#include <wx/menu.h>

#include <gtk/gtk.h>

void CMenuMnemonics::PutBackOrder(wxMenuBar& bar)
{
    // GTK keeps the window's targets of a letter in a list, takes the first
    // it can use and moves it to the end: each menu's title, taken out and
    // put back in the bar's order, is again where the bar has it.
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
    {
        GtkWidget* item = bar.GetMenu(i)->m_owner;
        GtkWidget* title = item ? gtk_bin_get_child(GTK_BIN(item)) : nullptr;
        GtkWidget* window = item ? gtk_widget_get_toplevel(item) : nullptr;
        if (!title || !GTK_IS_LABEL(title) || !GTK_IS_WINDOW(window))
            continue;
        const guint letter = gtk_label_get_mnemonic_keyval(GTK_LABEL(title));
        if (letter == GDK_KEY_VoidSymbol)
            continue;
        gtk_window_remove_mnemonic(GTK_WINDOW(window), letter, title);
        gtk_window_add_mnemonic(GTK_WINDOW(window), letter, title);
    }
}
