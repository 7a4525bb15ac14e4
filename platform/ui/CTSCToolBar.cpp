/*
 * Fills a GTK tool bar from a tool-bar strip, with one button per command and a separator for each
 * 0. It turns a button into a drop-down by putting it back anew in its place, then gives a tip to
 * the arrow that GTK leaves without one.
 */
#include <ui/CCommandIds.h>
#include <ui/CTSCToolBar.h>

#include <gtk/gtk.h>

CTSCToolBar::CTSCToolBar(wxWindow* parent, wxWindowID id, long style)
    : wxToolBar(parent, id, wxDefaultPosition, wxDefaultSize, style)
{
    // The strip's cells are square and ImageSize wide, so the buttons take the strip's size.
    SetToolBitmapSize(wxSize(CToolBarStrip::ImageSize, CToolBarStrip::ImageSize));
}

BOOL CTSCToolBar::LoadToolBar(const CToolBarStrip& strip, const PromptLookup& prompt)
{
    if (!strip.IsOk())
        return FALSE;
    ClearTools();
    for (int command : strip.GetButtons())
    {
        if (command == 0)
        {
            AddSeparator();
            continue;
        }
        // The prompt "Opens a file\nOpen" gives the tip "Open" and the hint "Opens a file"; a
        // prompt with no line break is all hint and no tip.
        const wxString text = prompt ? prompt(command) : wxString();
        AddTool(CCommandIds::ToWx(command), wxEmptyString, strip.ImageOf(command), wxNullBitmap, wxITEM_NORMAL,
                text.AfterFirst('\n'), text.BeforeFirst('\n'));
    }
    Realize();
    return TRUE;
}

BOOL CTSCToolBar::SetButtonDropDown(int commandId)
{
    const int id = CCommandIds::ToWx(commandId);
    const int pos = GetToolPos(id);
    if (pos == wxNOT_FOUND)
        return FALSE;
    wxToolBarToolBase* old = FindById(id);
    if (old->GetKind() == wxITEM_DROPDOWN)
        return TRUE;
    const wxBitmapBundle bitmap = old->GetNormalBitmapBundle();
    const wxString label = old->GetLabel();
    const wxString shortHelp = old->GetShortHelp();
    const wxString longHelp = old->GetLongHelp();
    // Label, image and helps are taken before the delete, because DeleteTool destroys the tool.
    DeleteTool(id);
    InsertTool(pos, id, label, bitmap, wxBitmapBundle(), wxITEM_DROPDOWN, shortHelp, longHelp);
    Realize();
    TipTheArrow(pos, shortHelp);
    return TRUE;
}

// The drop-down is a button and an arrow (a toggle button) side by side in
// one item, and the toolkit tips the button alone: the arrow tells what it
// opens as the button beside it does.
void CTSCToolBar::TipTheArrow(int pos, const wxString& tip)
{
    GtkToolItem* item = gtk_toolbar_get_nth_item(GTKGetToolbar(), pos);
    GtkWidget* box = item ? gtk_bin_get_child(GTK_BIN(item)) : nullptr;
    if (!box || !GTK_IS_CONTAINER(box))
        return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(box));
    for (GList* child = children; child; child = child->next)
        if (GTK_IS_TOGGLE_BUTTON(child->data))
            gtk_widget_set_tooltip_text(GTK_WIDGET(child->data), tip.utf8_str());
    // Frees the list only; the widgets stay in the box.
    g_list_free(children);
}
