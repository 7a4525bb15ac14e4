/*
 * Shows the user command dialog over the commands read from the store in the data folder. On OK it
 * saves the edited commands and writes the chosen command's body into the job's "Body" value. Load
 * and save failures are shown in a warning box titled like the dialog.
 */
#include <jobsui/CDefCmdSheet.h>

#include <base/CDataFolder.h>
#include <pages/CDefCmdDlg.h>
#include <pages/CUserCommandArray.h>

#include <wx/msgdlg.h>

BOOL CDefCmdSheet::DoUI(const std::wstring&, const std::vector<Value>& values)
{
    std::wstring* body = nullptr;
    for (const Value& value : values)
        if (value.name == L"Body")
            body = value.pText;
    // Without a "Body" value the result has nowhere to go, so no dialog is shown.
    if (!body)
        return FALSE;
    std::wstring path, error;
    if (!CDataFolder::File(CUserCommandArray::FileName(), path, error))
    {
        ShowError(error);
        return FALSE;
    }
    CDefCmdDlg dialog(m_pParent);
    std::wstring reason;
    // A failed load counts as unreadable only when it comes with a reason. A failure with an empty
    // reason opens the dialog quietly, and the store is later saved over without being set aside.
    const bool unreadable = !LoadUserCommands(path, dialog.m_commands, reason) && !reason.empty();
    if (unreadable)
        ShowError(UnreadableUserCommandsText(path, reason));
    const int result = Show(dialog);
    if (result == wxID_OK)
    {
        // A failed save is only shown. The body is still taken and the call still returns TRUE.
        Keep(path, unreadable, dialog);
        *body = dialog.GetChosen().m_strBody;
    }
    // Destroy runs on every path, including when Create failed inside Show.
    dialog.Destroy();
    return result == wxID_OK ? TRUE : FALSE;
}

int CDefCmdSheet::Show(CDefCmdDlg& dialog) const
{
    if (!dialog.Create())
        return wxID_CANCEL;
    // With a driver, the dialog is shown modeless so the driver can act on it. InitDialog does the
    // transfer that ShowModal would do, and the driver must end the dialog so that GetReturnCode
    // holds the answer.
    if (!m_driver)
        return dialog.ShowModal();
    dialog.InitDialog();
    dialog.Show();
    m_driver(dialog);
    return dialog.GetReturnCode();
}

void CDefCmdSheet::Keep(const std::wstring& path, bool unreadable, const CDefCmdDlg& dialog) const
{
    std::wstring kept, error;
    // If the unreadable store cannot be moved aside, nothing is saved, so the commands it holds
    // are not overwritten.
    if (unreadable && !SetAsideUserCommands(path, kept, error))
    {
        ShowError(error);
        return;
    }
    if (!SaveUserCommands(path, dialog.m_commands, error))
        ShowError(error);
}

void CDefCmdSheet::ShowError(const std::wstring& text) const
{
    wxMessageBox(text, wxS("用户定制命令"), wxOK | wxICON_WARNING, m_pParent);
}
