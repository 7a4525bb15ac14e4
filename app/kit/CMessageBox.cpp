#include <kit/CMessageBox.h>

#include <base/CFilePath.h>
#include <base/CStrUtil.h>
#include <kit/CInfoBar.h>

#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

namespace
{
// Measured in the bold face, the wider one a box may use for its text.
struct CBoxFont
{
    CBoxFont() { dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold()); }
    wxBitmap bitmap{1, 1};
    wxMemoryDC dc{bitmap};
};

struct CWideBox
{
    std::string caption;
    int width;
};

// The width a box needs for its caption whole. The window manager draws
// the caption between its icon and its buttons; room for eight characters'
// height holds those of the common themes.
int CaptionWidth(const wxString& caption, wxDC& dc)
{
    return dc.GetTextExtent(caption).x + 8 * dc.GetCharHeight();
}

// The toolkit's box is built and shown inside wxMessageBox: it is widened
// as it shows, before it is mapped, so it never shows narrow first.
gboolean WidenBox(GSignalInvocationHint*, guint, const GValue* params, gpointer data)
{
    GObject* shown = static_cast<GObject*>(g_value_get_object(&params[0]));
    const auto* wide = static_cast<const CWideBox*>(data);
    if (GTK_IS_MESSAGE_DIALOG(shown))
    {
        const char* title = gtk_window_get_title(GTK_WINDOW(shown));
        if (title && wide->caption == title)
            gtk_widget_set_size_request(GTK_WIDGET(shown), wide->width, -1);
    }
    return TRUE;
}
}

namespace
{
// A box has one size only, which its size hints say; a window manager that
// takes its buttons from the Motif hints instead still offers to maximise
// it, so the box says it can only be moved and closed, as the program's
// dialogs of a fixed size do. Set as the box is realized, before it maps.
gboolean OnBoxRealized(GSignalInvocationHint*, guint count, const GValue* params, gpointer)
{
    GObject* object = count > 0 ? static_cast<GObject*>(g_value_get_object(&params[0])) : nullptr;
    if (!object || !GTK_IS_MESSAGE_DIALOG(object) || gtk_window_get_resizable(GTK_WINDOW(object)))
        return TRUE;
    if (GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(object)))
        gdk_window_set_functions(window, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
    return TRUE;
}
}

namespace
{
// The toolkit's box breaks its text again, narrower than the lines the
// program broke it into, and leaves the ends of those lines alone on lines
// of their own: the box shows the lines as they were fitted.
gboolean KeepLines(GSignalInvocationHint*, guint count, const GValue* params, gpointer)
{
    GObject* shown = count > 0 ? static_cast<GObject*>(g_value_get_object(&params[0])) : nullptr;
    if (!shown || !GTK_IS_MESSAGE_DIALOG(shown))
        return TRUE;
    GList* children = gtk_container_get_children(
        GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(shown))));
    for (GList* child = children; child; child = child->next)
        if (GTK_IS_LABEL(child->data))
            gtk_label_set_line_wrap(GTK_LABEL(child->data), FALSE);
    g_list_free(children);
    return TRUE;
}
}

int CMessageBox::Show(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    const int shown = parent ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    const wxDisplay display(shown == wxNOT_FOUND ? 0u : static_cast<unsigned>(shown));
    CBoxFont measure;
    const wxSize area = display.GetClientArea().GetSize();
    const wxString fitted = Fitted(text, measure.dc, wxSize(area.x / 2, area.y / 2));
    const guint show = g_signal_lookup("show", GTK_TYPE_WIDGET);
    const gulong hook = g_signal_add_emission_hook(show, 0, KeepLines, nullptr, nullptr);
    const int answer = wxMessageBox(fitted, caption, style, parent);
    g_signal_remove_emission_hook(show, hook);
    return answer;
}

int CMessageBox::ShowCaptionWhole(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    CBoxFont measure;
    CWideBox wide{caption.utf8_string(), CaptionWidth(caption, measure.dc)};
    const guint shown = g_signal_lookup("show", GTK_TYPE_WIDGET);
    const gulong hook = g_signal_add_emission_hook(shown, 0, WidenBox, &wide, nullptr);
    const int answer = Show(text, caption, style, parent);
    g_signal_remove_emission_hook(shown, hook);
    return answer;
}

wxString CMessageBox::Fitted(const wxString& text, wxDC& dc, const wxSize& room)
{
    wxString rest = text;
    rest.Replace(wxS("\r\n"), wxS("\n"));
    wxArrayString lines;
    for (size_t start = 0; start <= rest.length();)
    {
        size_t end = rest.find('\n', start);
        if (end == wxString::npos)
            end = rest.length();
        const std::wstring line = rest.Mid(start, end - start).ToStdWstring();
        const wxString shown = CStrUtil::Shown(CFilePath::Readable(line), MaxLineShown);
        WX_APPEND_ARRAY(lines, CInfoBar::WrapText(dc, shown, std::max(1, room.x)));
        start = end + 1;
    }
    // The buttons below the text stay on the screen too.
    const size_t most = static_cast<size_t>(std::max(2, room.y / std::max(1, dc.GetCharHeight())));
    if (lines.size() > most)
    {
        lines.resize(most - 1);
        lines.Add(wxString::FromUTF8("\xE2\x80\xA6\xE2\x80\xA6"));
    }
    return wxJoin(lines, '\n', 0);
}

void CMessageBox::MarkFixedBoxes()
{
    static bool marked = false;
    if (marked)
        return;
    marked = true;
    g_signal_add_emission_hook(g_signal_lookup("realize", GTK_TYPE_WIDGET), 0, OnBoxRealized, nullptr, nullptr);
}
