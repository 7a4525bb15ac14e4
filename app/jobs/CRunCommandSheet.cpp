/*
 * Shows the run-command dialog for a job's values: the values the dialog edits are loaded into its
 * data exchange, the dialog runs, and on OK the edited results are written back through the value
 * pointers; any other result leaves them untouched.
 */
#include <jobs/CRunCommandSheet.h>

#include <pages/CRunCommandDlg.h>

CRunCommandSheet::CRunCommandSheet(wxWindow* parent) : m_pParent(parent)
{
}

BOOL CRunCommandSheet::DoUI(const std::wstring& caption, const std::vector<Value>& values)
{
    CRunCommandDlg dialog(m_pParent);
    if (!dialog.Create())
        return FALSE;
    if (!caption.empty())
        dialog.SetTitle(caption);
    CDataExchange& dx = dialog.Exchange();
    for (const Value& value : values)
    {
        // Values without a field, or whose field the dialog does not edit, are skipped both before
        // and after showing.
        if (!value.field || !dx.Edits(*value.field))
            continue;
        if (value.pInt)
            dx.SetValue(*value.field, *value.pInt);
        else if (value.pText)
            dx.SetValue(*value.field, *value.pText);
    }
    if (Show(dialog) != wxID_OK)
        return FALSE;
    for (const Value& value : values)
    {
        if (!value.field || !dx.Edits(*value.field))
            continue;
        if (value.pInt)
            *value.pInt = dx.IntValue(*value.field);
        else if (value.pText)
            *value.pText = dx.TextValue(*value.field);
    }
    return TRUE;
}

int CRunCommandSheet::Show(CRunCommandDlg& dialog) const
{
    // Without a driver the dialog is modal; with one, it is shown modeless, the driver acts on it,
    // and the return code it leaves decides the outcome.
    if (!m_driver)
        return dialog.ShowModal();
    dialog.Show();
    m_driver(dialog);
    const int result = dialog.GetReturnCode();
    dialog.Hide();
    return result;
}
