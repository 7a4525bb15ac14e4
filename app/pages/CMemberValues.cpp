/*
 * Looks a field up among the member pointers the dialog registered with AddInt and AddText. A text
 * lookup falls back to the int members and prints the number, while SetText only reaches text
 * members.
 */
#include <pages/CMemberValues.h>

std::wstring CMemberValues::GetText(const std::wstring& field) const
{
    if (auto text = m_texts.find(field); text != m_texts.end())
        return *text->second;
    if (auto number = m_ints.find(field); number != m_ints.end())
        return std::to_wstring(*number->second);
    return {};
}

void CMemberValues::SetText(const std::wstring& field, const std::wstring& text)
{
    if (auto member = m_texts.find(field); member != m_texts.end())
        *member->second = text;
}

int CMemberValues::GetInt(const std::wstring& field) const
{
    auto number = m_ints.find(field);
    return number != m_ints.end() ? *number->second : 0;
}
