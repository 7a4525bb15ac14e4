/*
 * Reads and writes a command profile's values as registry values under HKEY_LOCAL_MACHINE. Each
 * call finds its key through GetProfileKey, so an empty override name falls back to m_strProfile.
 * HasValue and DeleteValue always use m_strProfile.
 */
#include <jobs/CCommandParam.h>

#include <shared/CProductKey.h>

#include <cstdint>

std::wstring CCommandParam::GetProfileKey(const std::wstring& overrideName) const
{
    // An override names another profile for this one call only; m_strProfile is left unchanged.
    return CProductKey::ProfileKey(overrideName.empty() ? m_strProfile : overrideName);
}

BOOL CCommandParam::WriteString(const std::wstring& name, const std::wstring& value,
                                const std::wstring& overrideName)
{
    return m_reg.WriteKeyVal(HKEY_LOCAL_MACHINE, GetProfileKey(overrideName), name,
                             CQEXRegeditBase::TypeString, &value, TRUE);
}

BOOL CCommandParam::WriteInt(const std::wstring& name, const int& value,
                             const std::wstring& overrideName)
{
    // The registry writer is handed a fixed 32-bit value, whatever the width of int.
    std::int32_t stored = value;
    return m_reg.WriteKeyVal(HKEY_LOCAL_MACHINE, GetProfileKey(overrideName), name,
                             CQEXRegeditBase::TypeInt, &stored, TRUE);
}

BOOL CCommandParam::ReadString(const std::wstring& name, std::wstring& value,
                               const std::wstring& defaultValue, const std::wstring& overrideName)
{
    return m_reg.ReadWithDefault(HKEY_LOCAL_MACHINE, GetProfileKey(overrideName), name,
                                 CQEXRegeditBase::TypeString, value, defaultValue);
}

BOOL CCommandParam::ReadInt(const std::wstring& name, int& value, const int& defaultValue,
                            const std::wstring& overrideName)
{
    return m_reg.ReadWithDefault(HKEY_LOCAL_MACHINE, GetProfileKey(overrideName), name,
                                 CQEXRegeditBase::TypeInt, value, defaultValue);
}

BOOL CCommandParam::HasValue(const std::wstring& name) const
{
    // An empty override, so this always checks the profile in m_strProfile.
    return CQEXRegeditBase::ValueExists(HKEY_LOCAL_MACHINE, GetProfileKey(L""), name);
}

BOOL CCommandParam::DeleteValue(const std::wstring& name)
{
    HKEY key = nullptr;
    LONG status = RegOpenKeyEx(HKEY_LOCAL_MACHINE, GetProfileKey(L"").c_str(), 0, KEY_SET_VALUE, &key);
    // With no profile key there is no value either, so there is nothing to delete and the call
    // succeeds.
    if (status == ERROR_FILE_NOT_FOUND)
        return TRUE;
    if (status != ERROR_SUCCESS)
        return FALSE;
    status = RegDeleteValue(key, name.c_str());
    // The key is closed before the status is judged, so the handle is released on success and
    // failure alike.
    RegCloseKey(key);
    // A value already gone counts as deleted, as a missing key does above.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

std::wstring CCommandParam::GetInstallFolder()
{
    return CProductKey::InstallFolder();
}
