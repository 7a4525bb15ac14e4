/*
 * Moves the numbering job's values into and out of the numbering dialog through a table of member
 * pointers keyed by profile name. Values are copied in before the dialog is shown, and copied back
 * only after OK. Names not in the table are ignored, and "Sample" only goes in.
 */
#include <jobsui/CFileNumberSheet.h>

#include <pages/CFileNumberDlg.h>

namespace
{
// Which member of the dialog edits which of the job's values.
struct Member
{
    // The profile name of the value that the row serves.
    const wchar_t* name;
    // Each row sets exactly one of pInt and pText; the other stays null.
    int CFileNumberDlg::*pInt;
    std::wstring CFileNumberDlg::*pText;
    // false only for "Sample", which feeds the preview and is never written back.
    bool bReturned;
};

// For example, a value named "Len" whose pInt is set is copied into m_nWidth before the dialog is
// shown, and copied back from it after OK.
const Member kMembers[] = {
    {L"Type", &CFileNumberDlg::m_nOperation, nullptr, true},
    {L"Temp", nullptr, &CFileNumberDlg::m_strTemplate, true},
    {L"Len", &CFileNumberDlg::m_nWidth, nullptr, true},
    {L"Start", nullptr, &CFileNumberDlg::m_strStart, true},
    {L"PDType", &CFileNumberDlg::m_nMode, nullptr, true},
    {L"NVal", nullptr, &CFileNumberDlg::m_strParameter, true},
    {L"Sample", nullptr, &CFileNumberDlg::m_strSample, false},
};

const Member* FindMember(const std::wstring& name)
{
    // A linear search over the seven rows; it gives null for a name the table lacks.
    for (const Member& member : kMembers)
        if (name == member.name)
            return &member;
    return nullptr;
}
}

BOOL CFileNumberSheet::DoUI(const std::wstring&, const std::vector<Value>& values)
{
    CFileNumberDlg dialog(m_pParent);
    // If the dialog cannot be made, FALSE is returned before any value is touched.
    if (!dialog.Create())
        return FALSE;
    for (const Value& value : values)
        ToDialog(value, dialog);
    const int result = Show(dialog);
    // On Cancel nothing is copied back, so the job's values keep what they had.
    if (result != wxID_OK)
        return FALSE;
    for (const Value& value : values)
        FromDialog(value, dialog);
    return TRUE;
}

int CFileNumberSheet::Show(CFileNumberDlg& dialog) const
{
    // With a driver, the dialog is shown modeless and the driver must end it with OK or Cancel.
    if (!m_driver)
        return dialog.ShowModal();
    dialog.Show();
    m_driver(dialog);
    return dialog.GetReturnCode();
}

void CFileNumberSheet::ToDialog(const Value& value, CFileNumberDlg& dialog)
{
    const Member* member = FindMember(value.name);
    if (!member)
        return;
    // A value whose kind does not match its member is skipped. For example, "Len" given only as
    // text leaves m_nWidth as the dialog set it.
    if (member->pInt && value.pInt)
        dialog.*member->pInt = *value.pInt;
    else if (member->pText && value.pText)
        dialog.*member->pText = *value.pText;
}

void CFileNumberSheet::FromDialog(const Value& value, const CFileNumberDlg& dialog)
{
    const Member* member = FindMember(value.name);
    // Unknown names and "Sample" return here, so the dialog never overwrites them.
    if (!member || !member->bReturned)
        return;
    if (member->pInt && value.pInt)
        *value.pInt = dialog.*member->pInt;
    else if (member->pText && value.pText)
        *value.pText = dialog.*member->pText;
}
