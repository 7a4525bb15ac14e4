#include <ui/CCommandIds.h>
#include <ui/CTSCToolBar.h>

CTSCToolBar::CTSCToolBar(wxWindow* parent, wxWindowID id, long style)
    : wxToolBar(parent, id, wxDefaultPosition, wxDefaultSize, style)
{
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
    DeleteTool(id);
    InsertTool(pos, id, label, bitmap, wxBitmapBundle(), wxITEM_DROPDOWN, shortHelp, longHelp);
    Realize();
    return TRUE;
}
