#include <ui/CCommandIds.h>
#include <ui/CTSCMenuIcons.h>

#include <gtk/gtk.h>

wxBitmap CTSCMenuIcons::ImageOf(const std::vector<CToolBarStrip>& strips, int wxId)
{
    const int command = CCommandIds::FromWx(wxId);
    for (const CToolBarStrip& strip : strips)
    {
        wxBitmap image = strip.ImageOf(command);
        if (image.IsOk())
            return image;
    }
    return wxNullBitmap;
}

// GTK draws a menu item's picture only while the desktop's setting
// gtk-menu-images is on, and it is off by default: a person who asked for
// the icons sees them.
void CTSCMenuIcons::ShowMenuImages()
{
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_set(settings, "gtk-menu-images", TRUE, nullptr);
    DimDisabledImages();
}

// GTK dims the pictures it draws itself beside a command that cannot be
// chosen (half their strength); the menus' pictures are the program's, drawn
// apart from that, and would stay in full colour beside the grey text. The
// rule is given to the screen once, marked on the screen itself.
void CTSCMenuIcons::DimDisabledImages()
{
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen || g_object_get_data(G_OBJECT(screen), "runvale-menu-dim"))
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, "menuitem:disabled image { opacity: 0.5; }", -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_set_data_full(G_OBJECT(screen), "runvale-menu-dim", provider, g_object_unref);
}

void CTSCMenuIcons::Rebuild(wxMenu& menu, const std::vector<CToolBarStrip>& strips, bool icons, bool accel,
    std::map<int, wxString>& accels)
{
    if (icons)
        ShowMenuImages();
    for (size_t pos = 0; pos < menu.GetMenuItemCount(); ++pos)
        RebuildItem(menu, pos, strips, icons, accel, accels);
}

void CTSCMenuIcons::RebuildItem(wxMenu& menu, size_t pos, const std::vector<CToolBarStrip>& strips, bool icons,
    bool accel, std::map<int, wxString>& accels)
{
    wxMenuItem* old = menu.FindItemByPosition(pos);
    if (old->IsSeparator())
        return;
    if (wxMenu* sub = old->GetSubMenu())
    {
        Rebuild(*sub, strips, icons, accel, accels);
        return;
    }
    const int id = old->GetId();
    const wxString label = old->GetItemLabel();
    const int tab = label.Find('\t');
    if (tab != wxNOT_FOUND)
        accels[id] = label.Mid(tab + 1);
    wxString text = tab == wxNOT_FOUND ? label : label.Left(tab);
    if (accel && accels.count(id) != 0)
        text += "\t" + accels[id];
    const wxItemKind kind = old->GetKind();
    const bool checked = old->IsCheckable() && old->IsChecked();
    const bool enabled = old->IsEnabled();
    auto* item = new wxMenuItem(&menu, id, text, old->GetHelp(), kind);
    if (icons && kind == wxITEM_NORMAL)
    {
        const wxBitmap image = ImageOf(strips, id);
        if (image.IsOk())
            item->SetBitmap(image);
    }
    delete menu.Remove(old);
    menu.Insert(pos, item);
    if (item->IsCheckable())
        item->Check(checked);
    item->Enable(enabled);
}

void CTSCMenuIcons::CopyItems(const wxMenu& source, wxMenu& target)
{
    for (const wxMenuItem* item : source.GetMenuItems())
    {
        if (item->IsSeparator())
        {
            target.AppendSeparator();
            continue;
        }
        if (const wxMenu* sub = item->GetSubMenu())
        {
            auto* copy = new wxMenu;
            CopyItems(*sub, *copy);
            target.AppendSubMenu(copy, item->GetItemLabel(), item->GetHelp());
            continue;
        }
        wxMenuItem* copy = target.Append(item->GetId(), item->GetItemLabel(), item->GetHelp(), item->GetKind());
        if (copy->IsCheckable())
            copy->Check(item->IsChecked());
        copy->Enable(item->IsEnabled());
    }
}
