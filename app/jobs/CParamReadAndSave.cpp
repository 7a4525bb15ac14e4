/*
 * Reads and writes named string, integer and real values under the product's profile key in the
 * local-machine registry hive. Each typed helper goes through Save or Read with the matching type
 * tag. Readers fall back to the caller's default when the read fails and return the read's result.
 */
#include "CParamReadAndSave.h"

#include "CProductKey.h"
#include "CQEXRegeditBase.h"

#include <cstdint>

CParamReadAndSave::CParamReadAndSave() : m_strKey(CProductKey::ProfileKey(L"")) {}

CParamReadAndSave::CParamReadAndSave(const CParamReadAndSave& other) = default;

CParamReadAndSave& CParamReadAndSave::operator=(const CParamReadAndSave& other) = default;

CParamReadAndSave::~CParamReadAndSave() = default;

int CParamReadAndSave::Save(const std::wstring& name, int type, const void* value)
{
    return CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, m_strKey, name, type, value, TRUE);
}

int CParamReadAndSave::Read(const std::wstring& name, int type, void* value)
{
    return CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, m_strKey, name, type, value);
}

int CParamReadAndSave::SaveSValue(const std::wstring& name, const std::wstring& value)
{
    return Save(name, CQEXRegeditBase::TypeString, &value);
}

int CParamReadAndSave::SaveIValue(const std::wstring& name, const int& value)
{
    // Integers pass through a 32-bit slot, so the stored value has one size whatever int's size
    // is.
    std::int32_t stored = value;
    return Save(name, CQEXRegeditBase::TypeInt, &stored);
}

int CParamReadAndSave::SaveDValue(const std::wstring& name, const double& value)
{
    return Save(name, CQEXRegeditBase::TypeReal, &value);
}

int CParamReadAndSave::ReadSValue(const std::wstring& name, std::wstring& value,
                                  const std::wstring& defaultValue)
{
    // Returning the read's result lets callers tell a stored value from the default.
    int ok = Read(name, CQEXRegeditBase::TypeString, &value);
    if (!ok)
        value = defaultValue;
    return ok;
}

int CParamReadAndSave::ReadIValue(const std::wstring& name, int& value, const int& defaultValue)
{
    // The slot is seeded with the current value; on failure the default wins, so a missing value
    // with default 5 leaves value at 5.
    std::int32_t stored = value;
    int ok = Read(name, CQEXRegeditBase::TypeInt, &stored);
    value = ok ? stored : defaultValue;
    return ok;
}

int CParamReadAndSave::ReadDValue(const std::wstring& name, double& value,
                                  const double& defaultValue)
{
    int ok = Read(name, CQEXRegeditBase::TypeReal, &value);
    if (!ok)
        value = defaultValue;
    return ok;
}
