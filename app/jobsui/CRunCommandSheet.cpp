/*
 * Shows the run-command job's values in a CRunCommandDlg: each value whose field the dialog's
 * exchange edits is put in before showing and taken back only after OK. A set driver works the
 * shown dialog in place of the user.
 */
#include <jobsui/CRunCommandSheet.h>

#include <jobsui/CPageJobSheet.h>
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
        // Values without a field, or with a field this dialog does not edit, are skipped both
        // ways.
        if (!value.field || !dx.Edits(*value.field))
            continue;
        CPageJobSheet::PutValue(dx, value);
    }
    if (Show(dialog) != wxID_OK)
        return FALSE;
    for (const Value& value : values)
    {
        if (!value.field || !dx.Edits(*value.field))
            continue;
        CPageJobSheet::TakeValue(dx, value);
    }
    return TRUE;
}

int CRunCommandSheet::Show(CRunCommandDlg& dialog) const
{
    // Without a driver the dialog runs modally; with one it is shown modeless and its return code
    // is read once the driver returns.
    if (!m_driver)
        return dialog.ShowModal();
    dialog.Show();
    m_driver(dialog);
    const int result = dialog.GetReturnCode();
    dialog.Hide();
    return result;
}
