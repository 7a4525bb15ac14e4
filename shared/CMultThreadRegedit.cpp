/*
 * Stores the shared progress values under the product key plus "\MultThread" in
 * HKEY_LOCAL_MACHINE. Each typed call passes its value to CQEXRegeditBase with the matching type
 * code. Writes create the key when it is missing, and reads go through ReadWithDefault.
 */
#include <shared/CMultThreadRegedit.h>

#include <shared/CProductKey.h>

#include <cstdint>

std::wstring CMultThreadRegedit::GetKeyPath()
{
    return CProductKey::ProductKey() + L"\\MultThread";
}

BOOL CMultThreadRegedit::WriteString(const std::wstring& name, const std::wstring& value)
{
    return WriteKeyVal(HKEY_LOCAL_MACHINE, GetKeyPath(), name, TypeString, &value, TRUE);
}

BOOL CMultThreadRegedit::WriteInt(const std::wstring& name, int value)
{
    // The value is copied into a fixed 32-bit integer because WriteValue sends sizeof(DWORD) bytes
    // from the source as REG_DWORD.
    std::int32_t stored = value;
    return WriteKeyVal(HKEY_LOCAL_MACHINE, GetKeyPath(), name, TypeInt, &stored, TRUE);
}

BOOL CMultThreadRegedit::WriteDouble(const std::wstring& name, double value)
{
    return WriteKeyVal(HKEY_LOCAL_MACHINE, GetKeyPath(), name, TypeReal, &value, TRUE);
}

BOOL CMultThreadRegedit::ReadString(const std::wstring& name, std::wstring& value,
                                    const std::wstring& defaultValue)
{
    return ReadWithDefault(HKEY_LOCAL_MACHINE, GetKeyPath(), name, TypeString, value, defaultValue);
}

BOOL CMultThreadRegedit::ReadInt(const std::wstring& name, int& value, int defaultValue)
{
    return ReadWithDefault(HKEY_LOCAL_MACHINE, GetKeyPath(), name, TypeInt, value, defaultValue);
}

BOOL CMultThreadRegedit::ReadDouble(const std::wstring& name, double& value, double defaultValue)
{
    return ReadWithDefault(HKEY_LOCAL_MACHINE, GetKeyPath(), name, TypeReal, value, defaultValue);
}

int CMultThreadRegedit::GetInt(const std::wstring& name)
{
    // Starting from 0 makes a value stored as text read as 0 too.
    int value = 0;
    // ReadWithDefault also sets 0 when the read fails, so the returned flag can be ignored here.
    ReadInt(name, value, 0);
    return value;
}
