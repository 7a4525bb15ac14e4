/*
 * Holds one registry key handle. Open and Create first close whatever was held, and Close resets
 * the handle to null, so it is harmless twice and from the destructor. Every read and write fails
 * at once while no key is open. Reads check the stored type, so a value of another type is a
 * failure, not a conversion.
 */
#include <automation/CAutoRegKey.h>

#include <vector>

CAutoRegKey::~CAutoRegKey()
{
    Close();
}

bool CAutoRegKey::Open(HKEY root, const std::wstring& path, REGSAM access)
{
    Close();
    return RegOpenKeyEx(root, path.c_str(), 0, access, &m_hKey) == ERROR_SUCCESS;
}

bool CAutoRegKey::Create(HKEY root, const std::wstring& path)
{
    Close();
    return RegCreateKeyEx(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                          &m_hKey, nullptr) == ERROR_SUCCESS;
}

void CAutoRegKey::Close()
{
    if (m_hKey)
        RegCloseKey(m_hKey);
    m_hKey = nullptr;
}

bool CAutoRegKey::ReadText(const std::wstring& name, std::wstring& value) const
{
    DWORD type = 0;
    DWORD size = 0;
    // The first query passes no buffer; it only learns the type and the size in bytes.
    if (!m_hKey || RegQueryValueEx(m_hKey, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // Size is in bytes; one more zeroed wide character ends the text even when it was stored
    // without a terminator: 10 bytes of 2-byte characters give 5 + 1 = 6 elements.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueEx(m_hKey, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
        ERROR_SUCCESS)
        return false;
    // Only the text up to the first null is taken.
    value = buffer.data();
    return true;
}

bool CAutoRegKey::ReadDword(const std::wstring& name, DWORD& value) const
{
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    if (!m_hKey || RegQueryValueEx(m_hKey, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
                       ERROR_SUCCESS ||
        type != REG_DWORD)
        return false;
    value = data;
    return true;
}

bool CAutoRegKey::WriteText(const std::wstring& name, const std::wstring& value) const
{
    // The size counts the terminating null: "ab" takes 3 * sizeof(wchar_t) bytes.
    auto size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return m_hKey && RegSetValueEx(m_hKey, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   size) == ERROR_SUCCESS;
}

bool CAutoRegKey::WriteDword(const std::wstring& name, DWORD value) const
{
    return m_hKey && RegSetValueEx(m_hKey, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                   sizeof(value)) == ERROR_SUCCESS;
}

std::vector<std::wstring> CAutoRegKey::SubKeys() const
{
    std::vector<std::wstring> names;
    wchar_t name[256];
    // Enumeration stops at the first index whose call fails, which includes the end of the list.
    for (DWORD i = 0; m_hKey; ++i)
    {
        // Reset on each pass because the call overwrites it with the name's length, without the
        // null.
        DWORD length = 256;
        if (RegEnumKeyEx(m_hKey, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}
