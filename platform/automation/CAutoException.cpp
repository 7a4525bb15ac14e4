/*
 * Keeps the wide message for GetMessage and gives what() its UTF-8 form.
 */
#include <automation/CAutoException.h>

#include <base/CCodePage.h>

CAutoException::CAutoException(int code, const std::wstring& message)
    : std::runtime_error(CCodePage::Utf8(message)), m_nCode(code), m_strMessage(message)
{
}
