#include <shell/CMenuMnemonics.h>

#include <wx/menu.h>

#include <gtk/gtk.h>

namespace
{
// GTK keeps the targets of a letter in a list, takes the first it can use
// and moves it to the end. A title whose letter is taken away and given
// again is put at the end of that list: given again in the order of the bar
// or of the menu, the titles stand in the list as they stand there.
void GiveLetterAgain(GtkWidget* widget, gpointer)
{
    if (GTK_IS_LABEL(widget))
    {
        GtkLabel* title = GTK_LABEL(widget);
        if (gtk_label_get_mnemonic_keyval(title) == GDK_KEY_VoidSymbol)
            return;
        gtk_label_set_use_underline(title, FALSE);
        gtk_label_set_use_underline(title, TRUE);
    }
    else if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), GiveLetterAgain, nullptr);
}

void PutBackItems(wxMenu& menu)
{
    for (wxMenuItem* item : menu.GetMenuItems())
    {
        if (GtkWidget* row = item->GetMenuItem())
            GiveLetterAgain(row, nullptr);
        if (wxMenu* sub = item->GetSubMenu())
            PutBackItems(*sub);
    }
}
}

void CMenuMnemonics::PutBackOrder(wxMenuBar& bar)
{
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        if (GtkWidget* title = bar.GetMenu(i)->m_owner)
            GiveLetterAgain(title, nullptr);
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        PutBackItems(*bar.GetMenu(i));
}
