#include <kit/CFolderBrowser.h>

#include <base/CFilePath.h>
#include <kit/CToolkitFileName.h>

#include <gtk/gtk.h>
#include <wx/dirdlg.h>

#include <string>
#include <vector>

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

// The path a typed location names: an empty text stands for the folder
// shown (empty here), a relative one is taken in it.
std::string LocationPath(GtkWidget* chooser, const std::string& typed)
{
    if (typed.empty() || g_path_is_absolute(typed.c_str()))
        return typed;
    gchar* current = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
    std::string path = std::string(current ? current : "") + "/" + typed;
    g_free(current);
    return path;
}

// Whether a typed location names something on disk.
bool LocationExists(GtkWidget* chooser, const std::string& typed)
{
    return typed.empty() || g_file_test(LocationPath(chooser, typed).c_str(), G_FILE_TEST_EXISTS);
}

// Holds every handler of the signal being emitted on instance for this
// emission only (an emission hook may not stop it). Each is blocked by its
// id: GLib before 2.78 blocks nothing matched by the signal alone.
void Swallow(GObject* instance, GSignalInvocationHint* hint)
{
    struct Held
    {
        GObject* instance;
        std::vector<gulong> handlers;
    };
    auto* held = new Held{static_cast<GObject*>(g_object_ref(instance)), {}};
    const auto unblocked = static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_UNBLOCKED);
    while (const gulong handler = g_signal_handler_find(instance, unblocked, hint->signal_id, 0, nullptr, nullptr, nullptr))
    {
        g_signal_handler_block(instance, handler);
        held->handlers.push_back(handler);
    }
    g_idle_add(
        [](gpointer data) -> gboolean {
            auto* held = static_cast<Held*>(data);
            for (const gulong handler : held->handlers)
                if (g_signal_handler_is_connected(held->instance, handler))
                    g_signal_handler_unblock(held->instance, handler);
            g_object_unref(held->instance);
            delete held;
            return G_SOURCE_REMOVE;
        },
        held);
}

// What a person typed into the location entry: GTK completes "dir/" with
// the first folder inside, selected, which is no part of what was typed.
std::string TypedPart(GtkEntry* entry)
{
    const gchar* text = gtk_entry_get_text(entry);
    gint start = 0;
    gint end = 0;
    if (gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), &start, &end) && end == g_utf8_strlen(text, -1))
        return std::string(text, static_cast<std::size_t>(g_utf8_offset_to_pointer(text, start) - text));
    return text;
}

// Enter in a chooser's location entry: one that names nothing on disk is
// taken here, before the chooser acts on it. One that names a folder is
// that folder, kept in typed: GTK's chooser would answer with the first
// folder inside, which it offers as the completion, or with the part
// folders inside share, which it completes and makes a folder of. Given
// the chooser, or the entry itself: while GTK lists the completions, the
// list holds the keyboard and hands Enter to the entry alone.
gboolean OnChooserKey(GtkWidget* widget, GdkEventKey* key, gpointer typed)
{
    if (key->keyval != GDK_KEY_Return && key->keyval != GDK_KEY_KP_Enter && key->keyval != GDK_KEY_ISO_Enter)
        return FALSE;
    GtkWidget* chooser = gtk_widget_get_toplevel(widget);
    GtkWidget* focus = GTK_IS_ENTRY(widget) ? widget : gtk_window_get_focus(GTK_WINDOW(chooser));
    if (!GTK_IS_ENTRY(focus) || !GTK_IS_FILE_CHOOSER_DIALOG(chooser))
        return FALSE;
    const std::string text = TypedPart(GTK_ENTRY(focus));
    if (LocationExists(chooser, text))
    {
        std::string path = LocationPath(chooser, text);
        if (path.empty() || !g_file_test(path.c_str(), G_FILE_TEST_IS_DIR))
            return FALSE;
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        *static_cast<std::string*>(typed) = path;
        // The completion goes from the entry first: the Open that follows
        // would be held for the name it completes, which names nothing, and
        // GTK would make that folder and answer with it.
        if (text != gtk_entry_get_text(GTK_ENTRY(focus)))
            gtk_entry_set_text(GTK_ENTRY(focus), text.c_str());
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
        return TRUE;
    }
    gtk_widget_error_bell(focus);
    return TRUE;
}

// GTK's folder chooser makes the folder a person types a new name for and
// confirms (Enter in the location, or Open), whatever "must exist" says;
// and wx shows it through GTK's native layer, which builds a chooser of its
// own. Choosing is never making: every chooser shown while browsing, and
// every entry in one, takes such an Enter itself, and its Open is held
// while the typed location names nothing on disk. The chooser stays open
// either way.
gboolean OnChooserShown(GSignalInvocationHint*, guint count, const GValue* values, gpointer typed)
{
    auto* shown = static_cast<GObject*>(count ? g_value_get_object(&values[0]) : nullptr);
    const bool takesEnter = shown && (GTK_IS_FILE_CHOOSER_DIALOG(shown) || GTK_IS_ENTRY(shown)) &&
                            GTK_IS_FILE_CHOOSER_DIALOG(gtk_widget_get_toplevel(GTK_WIDGET(shown)));
    if (takesEnter && !g_object_get_data(shown, "runvale-refuses-missing"))
    {
        g_object_set_data(shown, "runvale-refuses-missing", shown);
        g_signal_connect(shown, "key-press-event", G_CALLBACK(OnChooserKey), typed);
    }
    return TRUE;
}

// The folder a chooser's Open answers with, as the bytes GTK names it:
// wx hands a name whose bytes are no UTF-8 over as an empty text.
gboolean OnChooserResponse(GSignalInvocationHint* hint, guint count, const GValue* values, gpointer chosen)
{
    auto* dialog = static_cast<GObject*>(count >= 2 ? g_value_get_object(&values[0]) : nullptr);
    if (!dialog || !GTK_IS_FILE_CHOOSER_DIALOG(dialog) || g_value_get_int(&values[1]) != GTK_RESPONSE_ACCEPT)
        return TRUE;
    if (!LocationExists(GTK_WIDGET(dialog), TypedLocation(GTK_WIDGET(dialog))))
    {
        Swallow(dialog, hint);
        return TRUE;
    }
    gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    *static_cast<std::string*>(chosen) = name ? name : "";
    g_free(name);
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
        std::string answered;
        const gulong onResponse = g_signal_add_emission_hook(response, 0, &OnChooserResponse, &answered, nullptr);
        std::string typed;
        const gulong onMap = g_signal_add_emission_hook(map, 0, &OnChooserShown, &typed, nullptr);
        ok = dialog.ShowModal() == wxID_OK;
        g_signal_remove_emission_hook(response, onResponse);
        g_signal_remove_emission_hook(map, onMap);
        if (ok && !typed.empty())
            chosen = CFilePath::FromNative(typed);
        else if (ok)
            chosen = answered.empty() ? CToolkitFileName::FileNameOf(dialog.GetPath()) : CFilePath::FromNative(answered);
    }
    // Only a folder on disk is a choice.
    if (!ok || chosen.empty() || !CFilePath::IsFolder(chosen.ToStdWstring()))
        return FALSE;
    m_strChosen = chosen;
    folder = chosen;
    return TRUE;
}
