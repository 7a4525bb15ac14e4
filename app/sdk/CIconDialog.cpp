#include <kit/CIconDialog.h>

#include <kit/CComboEnterKey.h>
#include <kit/CResImage.h>
#include <ui/CPageRules.h>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/bmpcbox.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace
{
// A multi-line edit keeps Enter for its own lines; GTK's list with no row
// chosen selects its first row when it takes the focus, choosing what nobody
// chose; a focused button takes Enter for itself (a colour of 选择颜色
// instead of 确定). A list with a row chosen keeps it and takes the focus,
// as it does when the window manager focuses the dialog first.
bool PassedOver(wxWindow* control)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(control);
    if (auto* list = dynamic_cast<wxListBox*>(control))
    {
        wxArrayInt chosen;
        return list->GetSelections(chosen) == 0;
    }
    return (edit && edit->IsMultiLine()) || dynamic_cast<wxButton*>(control);
}

// Controls that GTK lets take Enter for themselves where a dialog's user
// means its default button.
bool TakesEnterForDefault(wxWindow* control)
{
    return dynamic_cast<wxCheckBox*>(control) || dynamic_cast<wxRadioButton*>(control) ||
           dynamic_cast<wxChoice*>(control) || dynamic_cast<wxBitmapComboBox*>(control) ||
           dynamic_cast<wxNotebook*>(control);
}

wxWindow* FirstEnabledButton(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled())
            continue;
        if (dynamic_cast<wxButton*>(child))
            return child;
        if (wxWindow* inner = FirstEnabledButton(child))
            return inner;
    }
    return nullptr;
}

// The first control in tab order that takes the focus from the keyboard
// and leaves Enter to the dialog, looking into panels, pages and boxes.
wxWindow* FirstKeyControl(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled())
            continue;
        if (wxWindow* inner = FirstKeyControl(child))
            return inner;
        // A box or page with children would hand the focus on to the first
        // of them, passed over or not.
        if (child->GetChildren().empty() && child->AcceptsFocusFromKeyboard() && !PassedOver(child))
            return child;
    }
    return nullptr;
}
}

bool CIconDialog::CreateIconDialog(wxWindow* parent, const wxString& title, UINT icon)
{
    return CreateIconDialog(parent, title, icon, wxDEFAULT_DIALOG_STYLE);
}

bool CIconDialog::CreateIconDialog(wxWindow* parent, const wxString& title, UINT icon, long style)
{
    if (!wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style))
        return false;
    if (icon != 0)
    {
        const wxIcon loaded = CResImage::LoadIcon(icon);
        if (loaded.IsOk())
            SetIcon(loaded);
    }
    m_tooltip.Create(this, TRUE);
    Bind(wxEVT_SHOW, &CIconDialog::OnShowFocus, this);
    Bind(wxEVT_CHAR_HOOK, &CIconDialog::OnCharHookEnter, this);
    return true;
}

void CIconDialog::OnCharHookEnter(wxKeyEvent& event)
{
    event.Skip();
    const int key = event.GetKeyCode();
    if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER)
        return;
    wxWindow* focus = FindFocus();
    if (!focus || wxGetTopLevelParent(focus) != this || !TakesEnterForDefault(focus))
        return;
    auto* button = dynamic_cast<wxButton*>(GetDefaultItem());
    if (!button || !button->IsEnabled() || !button->IsShownOnScreen())
        return;
    event.Skip(false);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

bool CIconDialog::Show(bool show)
{
    if (!show || IsShown())
        return wxDialog::Show(show);
    // Enter on a combo box's arrow is 确定, as on the rest of the dialog.
    CComboEnterKey::PassOn(*this);
    // A focus the dialog's own code has set on one of its controls before it
    // showed stays. Otherwise the dialog's choice takes the focus before GTK
    // shows the window, so GTK picks nothing of its own (a sheet's tabs, a
    // multi-line edit, a list whose first row it would choose), and again
    // once the dialog has taken its values, which may enable, disable or
    // fill its controls, unless its code has then focused one itself.
    // However soon the window manager focuses the dialog, the focus is then
    // where the dialog chose.
    const bool ownFocus = FocusInside();
    // Only compared, never followed: the dialog's values may remove it.
    const wxWindow* chosen = ownFocus ? nullptr : FocusFirstControl();
    const bool shown = wxDialog::Show(true);
    if (!ownFocus && (FindFocus() == chosen || !FocusInside()))
        FocusFirstControl();
    return shown;
}

void CIconDialog::OnShowFocus(wxShowEvent& event)
{
    event.Skip();
    // GTK puts a list's cursor on its chosen row only as the list takes the
    // focus once shown: the control given the focus before takes it again.
    if (event.IsShown() && FocusInside())
        FindFocus()->SetFocus();
}

bool CIconDialog::FocusInside() const
{
    // A notebook focuses the page it turns to, a panel whose focus GTK
    // hands on to a widget of its own choice: only a control counts.
    wxWindow* focus = FindFocus();
    return IsDescendant(focus) && focus->GetChildren().empty();
}

wxWindow* CIconDialog::FocusFirstControl()
{
    wxWindow* control = FirstKeyControl(this);
    if (!control)
    {
        // Only buttons and lists: the default button, else the first
        // button that can take the focus.
        control = GetDefaultItem();
        if (!control || !control->IsEnabled())
            control = FirstEnabledButton(this);
    }
    if (control)
        control->SetFocus();
    return control;
}

void CIconDialog::AddItemTip(int id, const wxString& tip)
{
    m_tooltip.AddItemTip(id, tip);
}

wxString CIconDialog::GetItemTip(int id) const
{
    wxWindow* control = FindWindow(id);
    return control && control != this ? m_tooltip.GetToolText(control) : wxString();
}

void CIconDialog::ExchangeIn()
{
    m_dx.Load();
    m_dx.ToControls(this);
}

BOOL CIconDialog::ExchangeOut()
{
    m_dx.FromControls(this);
    const int bad = m_dx.CheckRanges();
    if (bad >= 0)
    {
        ShowMessage(m_dx.RangeMessage(bad));
        if (wxWindow* control = FindWindow(m_dx.GetRow(bad).id))
            control->SetFocus();
        return FALSE;
    }
    m_dx.Store();
    return TRUE;
}

void CIconDialog::ShowMessage(const wxString& message)
{
    wxMessageBox(message, GetTitle(), wxOK | wxICON_WARNING, this);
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

BOOL CIconDialog::CheckApply(const CPageRules& rules, CPageValues& values)
{
    const int refused = rules.CheckApply(values);
    if (refused < 0)
        return TRUE;
    const CPageRules::ApplyRow& row = rules.GetApplyRow(refused);
    ShowRefusal(row.message, row.caption);
    if (wxWindow* control = FindWindow(row.control))
        control->SetFocus();
    return FALSE;
}

void CIconDialog::ShowRefusal(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, this);
}

void CIconDialog::FitWithOkCancel(wxSizer* sizer)
{
    sizer->Add(MakeOkCancel(), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
}

wxSizer* CIconDialog::MakeOkCancel(const wxString& okText, const wxString& cancelText)
{
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, okText);
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, cancelText));
    buttons->Realize();
    ok->SetDefault();
    return buttons;
}
