/*
 * Carries the rule tables' enable, show and writable requests to the dialog's child windows by id.
 * An id with no window is passed over, and so is a non-text window for writable.
 */
#include <pages/CDialogControls.h>

#include <wx/textctrl.h>
#include <wx/window.h>

void CDialogControls::EnableControl(int id, bool enable)
{
    if (wxWindow* control = m_dialog.FindWindow(id))
        control->Enable(enable);
}

void CDialogControls::ShowControl(int id, bool show)
{
    if (wxWindow* control = m_dialog.FindWindow(id))
        control->Show(show);
}

void CDialogControls::SetControlWritable(int id, bool writable)
{
    if (auto* edit = dynamic_cast<wxTextCtrl*>(m_dialog.FindWindow(id)))
        edit->SetEditable(writable);
}
