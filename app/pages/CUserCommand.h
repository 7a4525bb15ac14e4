#pragma once
#include <string>

// One of the user's named AutoLISP snippets. The body's lines end in LF
// here; the store keeps them CR LF.
class CUserCommand
{
public:
    CUserCommand() = default;
    CUserCommand(std::wstring name, std::wstring description, std::wstring body)
        : m_strName(std::move(name)), m_strDescription(std::move(description)), m_strBody(std::move(body))
    {
    }
    virtual ~CUserCommand() = default;

    bool operator==(const CUserCommand& other) const
    {
        return m_strName == other.m_strName && m_strDescription == other.m_strDescription &&
               m_strBody == other.m_strBody;
    }

    // Whether the store can keep the three texts: false, with the reason
    // naming the first character GBK has not, otherwise.
    bool CanStore(std::wstring& reason) const;
    // One text, named what in the reason.
    static bool CanStoreText(const wchar_t* what, const std::wstring& text, std::wstring& reason);

    std::wstring m_strName;
    std::wstring m_strDescription;
    std::wstring m_strBody;
};
