/*
 * Tells the user, in an information box titled with the same text, that the named command is not
 * provided in this version.
 */
#include <shell/CSystemOptionsStandIn.h>

#include <wx/msgdlg.h>

void CSystemOptionsStandIn::NotYet(wxWindow* parent, const wchar_t* what)
{
    wxMessageBox(std::wstring(L"“") + what + L"”尚未在本版本中提供。", what, wxOK | wxICON_INFORMATION, parent);
}
