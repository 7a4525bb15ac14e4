#include <kit/CFolderBrowser.h>

#include <gtk/gtk.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>

#include <string>

CFolderBrowser::Answer& CFolderBrowser::TestAnswer()
{
    static Answer answer;
    return answer;
}

void CFolderBrowser::SetTestAnswer(Answer answer)
{
    TestAnswer() = std::move(answer);
}

wxString CFolderBrowser::ShownTitle() const
{
    return m_strTitle.empty() ? wxString(wxS("Open")) : m_strTitle;
}

namespace
{
// The text a person typed into a chooser's location entry, empty when none.
std::string TypedLocation(GtkWidget* widget)
{
    if (GTK_IS_ENTRY(widget))
        return gtk_widget_is_visible(widget) ? gtk_entry_get_text(GTK_ENTRY(widget)) : "";
    std::string found;
    if (GTK_IS_CONTAINER(widget))
    {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child && found.empty(); child = child->next)
            found = TypedLocation(GTK_WIDGET(child->data));
        g_list_free(children);
    }
    return found;
}

// Whether a typed location names something on disk: an empty text stands
// for the folder shown, a relative one is taken in it.
bool LocationExists(GtkWidget* chooser, const std::string& typed)
{
    if (typed.empty())
        return true;
    std::string path = typed;
    if (!g_path_is_absolute(typed.c_str()))
    {
        gchar* current = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
        path = std::string(current ? current : "") + "/" + typed;
        g_free(current);
    }
    return g_file_test(path.c_str(), G_FILE_TEST_EXISTS);
}

// Holds every handler of the signal being emitted on instance for this
// emission only (an emission hook may not stop it).
void Swallow(GObject* instance, GSignalInvocationHint* hint)
{
    g_signal_handlers_block_matched(instance, G_SIGNAL_MATCH_ID, hint->signal_id, 0, nullptr, nullptr, nullptr);
    struct Held
    {
        GObject* instance;
        guint signal;
    };
    g_idle_add(
        [](gpointer data) -> gboolean {
            auto* held = static_cast<Held*>(data);
            g_signal_handlers_unblock_matched(held->instance, G_SIGNAL_MATCH_ID, held->signal, 0, nullptr, nullptr,
                                              nullptr);
            g_object_unref(held->instance);
            delete held;
            return G_SOURCE_REMOVE;
        },
        new Held{static_cast<GObject*>(g_object_ref(instance)), hint->signal_id});
}

// Enter in a chooser's location entry that names nothing on disk: taken
// here, before the chooser acts on it.
gboolean OnChooserKey(GtkWidget* chooser, GdkEventKey* key, gpointer)
{
    if (key->keyval != GDK_KEY_Return && key->keyval != GDK_KEY_KP_Enter && key->keyval != GDK_KEY_ISO_Enter)
        return FALSE;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(chooser));
    if (!GTK_IS_ENTRY(focus) || LocationExists(chooser, gtk_entry_get_text(GTK_ENTRY(focus))))
        return FALSE;
    gtk_widget_error_bell(focus);
    return TRUE;
}

// GTK's folder chooser makes the folder a person types a new name for and
// confirms (Enter in the location, or Open), whatever "must exist" says;
// and wx shows it through GTK's native layer, which builds a chooser of its
// own. Choosing is never making: every chooser shown while browsing takes
// such an Enter itself, and its Open is held while the typed location names
// nothing on disk. The chooser stays open either way.
gboolean OnChooserShown(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    auto* shown = static_cast<GObject*>(count ? g_value_get_object(&values[0]) : nullptr);
    if (shown && GTK_IS_FILE_CHOOSER_DIALOG(shown) && !g_object_get_data(shown, "runvale-refuses-missing"))
    {
        g_object_set_data(shown, "runvale-refuses-missing", shown);
        g_signal_connect(shown, "key-press-event", G_CALLBACK(OnChooserKey), nullptr);
    }
    return TRUE;
}

gboolean OnChooserResponse(GSignalInvocationHint* hint, guint count, const GValue* values, gpointer)
{
    auto* dialog = static_cast<GObject*>(count >= 2 ? g_value_get_object(&values[0]) : nullptr);
    if (dialog && GTK_IS_FILE_CHOOSER_DIALOG(dialog) && g_value_get_int(&values[1]) == GTK_RESPONSE_ACCEPT &&
        !LocationExists(GTK_WIDGET(dialog), TypedLocation(GTK_WIDGET(dialog))))
        Swallow(dialog, hint);
    return TRUE;
}
}

BOOL CFolderBrowser::Browse(wxString& folder)
{
    wxString chosen = folder;
    bool ok = false;
    if (TestAnswer())
        ok = TestAnswer()(ShownTitle(), chosen);
    else
    {
        // Without a folder to start in, GTK starts in its recent files, where
        // a folder typed into the location is never taken; the file dialogs
        // start in the current folder, and so does this one.
        wxDirDialog dialog(m_pOwner, ShownTitle(), folder.empty() ? wxGetCwd() : folder,
                           wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        const guint response = g_signal_lookup("response", GTK_TYPE_DIALOG);
        const guint map = g_signal_lookup("map", GTK_TYPE_WIDGET);
        const gulong onResponse = g_signal_add_emission_hook(response, 0, &OnChooserResponse, nullptr, nullptr);
        const gulong onMap = g_signal_add_emission_hook(map, 0, &OnChooserShown, nullptr, nullptr);
        ok = dialog.ShowModal() == wxID_OK;
        g_signal_remove_emission_hook(response, onResponse);
        g_signal_remove_emission_hook(map, onMap);
        if (ok)
            chosen = dialog.GetPath();
    }
    // Only a folder on disk is a choice.
    if (!ok || chosen.empty() || !wxFileName::DirExists(chosen))
        return FALSE;
    m_strChosen = chosen;
    folder = chosen;
    return TRUE;
}
