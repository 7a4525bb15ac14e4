/*
 * Checks that each of a command's three texts has a GBK form and, if one does not, names the first
 * character that fails.
 */
#include <pages/CUserCommand.h>

#include <base/CCodePage.h>

#include <cwchar>

bool CUserCommand::CanStore(std::wstring& reason) const
{
    // The && chain stops at the first failing text, so the reason names the name, description or
    // body in that order.
    return CanStoreText(L"命令名称", m_strName, reason) && CanStoreText(L"命令说明", m_strDescription, reason) &&
           CanStoreText(L"命令功能", m_strBody, reason);
}

bool CUserCommand::CanStoreText(const wchar_t* what, const std::wstring& text, std::wstring& reason)
{
    std::string bytes;
    // The whole text is converted first; only when that fails are the characters tried one at a
    // time.
    if (CCodePage::ToGbk(text, bytes))
        return true;
    // Only a refused text is taken apart, to name the character.
    for (wchar_t c : text)
    {
        if (CCodePage::ToGbk(std::wstring(1, c), bytes))
            continue;
        wchar_t code[16];
        // %04lX pads to at least four hex digits: é gives "U+00E9".
        std::swprintf(code, 16, L"U+%04lX", static_cast<unsigned long>(c));
        reason = std::wstring(what) + L"含有GBK无法保存的字符" + code;
        return false;
    }
    // This is reached when every character converts on its own but the whole text does not.
    reason = std::wstring(what) + L"无法用GBK保存";
    return false;
}
