#include <shell/CIconDialog.h>

#include <wx/artprov.h>
#include <wx/tooltip.h>

bool CIconDialog::CreateIconDialog(wxWindow* parent, const wxString& title)
{
    if (!wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE))
        return false;
    SetIcon(wxArtProvider::GetIcon(wxART_INFORMATION, wxART_FRAME_ICON));
    return true;
}

void CIconDialog::AddItemTip(int id, const wxString& tip)
{
    if (wxWindow* control = FindWindow(id))
        control->SetToolTip(TipText(tip));
}

wxString CIconDialog::GetItemTip(int id) const
{
    wxWindow* control = FindWindow(id);
    return control ? control->GetToolTipText() : wxString();
}

wxString CIconDialog::TipText(const wxString& tip)
{
    if (!tip.StartsWith(wxS("$1")))
        return tip;
    int mark = tip.Find(wxS("$2"));
    if (mark == wxNOT_FOUND)
        return tip.Mid(2);
    return tip.Mid(2, mark - 2) + wxS("\n") + tip.Mid(mark + 2);
}

void CIconDialog::EndWith(int code)
{
    // A dialog that is not modal (a test, a modeless use) has no modal loop
    // to end; it is hidden with its code instead.
    if (IsModal())
        EndModal(code);
    else
    {
        SetReturnCode(code);
        Hide();
    }
}
