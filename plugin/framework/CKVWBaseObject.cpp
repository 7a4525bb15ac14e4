/*
 * Keeps the last error text and shows each reported error in a host message box only while
 * messages are switched on. SetSuccess overwrites the error text with the success text, so
 * GetLastErrorText reports success after a clean operation.
 */
#include <framework/CKVWBaseObject.h>

#include <cadhost/AcEdApi.h>

const wchar_t* const CKVWBaseObject::kSuccessText = L"操作成功返回";

CKVWBaseObject::CKVWBaseObject()
    : m_pOwner(acedGetAcadFrame()), m_strTitle(L"AutoCAD扩展"), m_bShowMessage(FALSE)
{
}

CHostMainFrame* CKVWBaseObject::SetOwnerWnd(CHostMainFrame* owner)
{
    m_pOwner = owner;
    return m_pOwner;
}

BOOL CKVWBaseObject::SetShowMessage(BOOL show)
{
    // Any nonzero value is stored as TRUE, so GetShowMessage can be compared with TRUE.
    m_bShowMessage = show ? TRUE : FALSE;
    return m_bShowMessage;
}

int CKVWBaseObject::GetLastErrorText(std::wstring& text) const
{
    text = m_strLastError;
    return static_cast<int>(text.size());
}

void CKVWBaseObject::ReportError(const std::wstring& text, BOOL store)
{
    if (store)
        m_strLastError = text;
    if (m_bShowMessage)
        acedMessageBox(text.c_str(), m_strTitle.c_str(), MB_OK | MB_ICONINFORMATION);
}

void CKVWBaseObject::SetSuccess()
{
    m_strLastError = kSuccessText;
}
