/*
 * Implements the run's prompts as CMessageBox boxes over the owner window. It maps the wx answer
 * codes to the IDYES, IDNO and IDCANCEL values the callers compare against. It asks whether to go
 * on plotting through the countdown dialog.
 */
#include <jobsui/CDialogPrompter.h>

#include <kit/CMessageBox.h>
#include <pages/CContinuePlotDlg.h>
#include <kit/CSystemParam.h>

#include <wx/msgdlg.h>

void CDialogPrompter::ShowError(const std::wstring& text, const std::wstring& caption)
{
    CMessageBox::Show(text, caption, wxOK | wxICON_INFORMATION, m_pOwner);
}

BOOL CDialogPrompter::AskYesNo(const std::wstring& text, const std::wstring& caption)
{
    // No is the default button, so pressing Enter answers FALSE.
    return CMessageBox::Show(text, caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, m_pOwner) == wxYES;
}

int CDialogPrompter::AskYesNoCancel(const std::wstring& text, const std::wstring& caption)
{
    switch (CMessageBox::Show(text, caption, wxYES_NO | wxCANCEL | wxICON_QUESTION, m_pOwner))
    {
    case wxYES:
        return IDYES;
    case wxNO:
        return IDNO;
    // Cancel, closing the box and any other answer all count as IDCANCEL.
    default:
        return IDCANCEL;
    }
}

// A dialog that cannot be made goes on, as its countdown would.
BOOL CDialogPrompter::ContinuePlotting()
{
    // When the wait dialog is switched off in the system options, plotting goes on without asking.
    if (CSystemParam().GetShowPlotWaitUI() == 0)
        return TRUE;
    CContinuePlotDlg dialog(nullptr);
    if (!dialog.Create())
        return TRUE;
    // Only OK continues the run; any other way the dialog ends gives FALSE.
    return dialog.ShowModal() == wxID_OK;
}
