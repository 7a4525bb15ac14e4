/*
 * Finds each control a rule names by searching the dialog and the windows inside it, then enables,
 * shows or locks that control. An id that finds nothing, or finds the dialog itself, is ignored.
 */
#include <ui/CDialogControls.h>

#include <wx/textctrl.h>
#include <wx/window.h>

void CDialogControls::EnableControl(int id, bool enable)
{
    if (wxWindow* control = Find(id))
        control->Enable(enable);
}

void CDialogControls::ShowControl(int id, bool show)
{
    if (wxWindow* control = Find(id))
        control->Show(show);
}

void CDialogControls::SetControlWritable(int id, bool writable)
{
    // Only a text edit can be made read-only; for any other control the call does nothing.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(Find(id)))
        edit->SetEditable(writable);
}

wxWindow* CDialogControls::Find(int id) const
{
    wxWindow* control = m_dialog.FindWindow(id);
    return control != &m_dialog ? control : nullptr;
}
