#include <shell/CSystemOptionsStandIn.h>

#include <wx/msgdlg.h>

BOOL CSystemOptionsStandIn::Show(wxWindow* parent)
{
    NotYet(parent, L"系统参数设置");
    return FALSE;
}

void CSystemOptionsStandIn::NotYet(wxWindow* parent, const wchar_t* what)
{
    wxMessageBox(std::wstring(L"“") + what + L"”尚未在本版本中提供。", what, wxOK | wxICON_INFORMATION, parent);
}
