/*
 * Stands in for an operation's parameter sheet when there is none: it shows a message naming the
 * operation and answers Cancel.
 */
#include <jobs/CPendingSheet.h>

#include <wx/msgdlg.h>

CPendingSheet::CPendingSheet(wxWindow* parent, const std::wstring& menuText) : m_pParent(parent), m_strName(menuText)
{
    // Drops everything from the mnemonic on, so a menu text "Plot(&P)..." becomes "Plot".
    const std::size_t mnemonic = m_strName.find(L"(&");
    if (mnemonic != std::wstring::npos)
        m_strName.erase(mnemonic);
}

std::wstring CPendingSheet::Message(const std::wstring& name)
{
    return L"“" + name + L"”的参数页面尚未提供，本版本不能执行该操作。";
}

BOOL CPendingSheet::DoUI(const std::wstring&, const std::vector<Value>&)
{
    wxMessageBox(Message(m_strName), m_strName, wxOK | wxICON_INFORMATION, m_pParent);
    return FALSE;
}
