/*
 * Stores and reads named string, integer and real values under one key of HKEY_LOCAL_MACHINE, the
 * key held in m_strKey. Each public SaveXValue and ReadXValue adds its type tag and goes through
 * the private Save or Read, which both pass the same root and m_strKey to CQEXRegeditBase, so a
 * change to m_strKey moves every later call.
 */
#include <jobs/CParamReadAndSave.h>

#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>

#include <cstdint>

// m_strKey starts as the product's profile key; being public, a caller may point it elsewhere
// before saving or reading.
CParamReadAndSave::CParamReadAndSave() : m_strKey(CProductKey::ProfileKey(L"")) {}

CParamReadAndSave::CParamReadAndSave(const CParamReadAndSave& other) = default;

CParamReadAndSave& CParamReadAndSave::operator=(const CParamReadAndSave& other) = default;

CParamReadAndSave::~CParamReadAndSave() = default;

int CParamReadAndSave::Save(const std::wstring& name, int type, const void* value)
{
    return CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, m_strKey, name, type, value, TRUE);
}

// Defined here and instantiated only by the three ReadXValue calls below, for std::wstring, int
// and double.
template <class T>
int CParamReadAndSave::Read(const std::wstring& name, int type, T& value, const T& defaultValue)
{
    return CQEXRegeditBase::ReadWithDefault(HKEY_LOCAL_MACHINE, m_strKey, name, type, value,
                                            defaultValue);
}

int CParamReadAndSave::SaveSValue(const std::wstring& name, const std::wstring& value)
{
    // The pointer handed on is to the std::wstring object itself, not to its characters; the type
    // tag says which it is.
    return Save(name, CQEXRegeditBase::TypeString, &value);
}

int CParamReadAndSave::SaveIValue(const std::wstring& name, const int& value)
{
    // Copied into a fixed 32-bit integer so the bytes behind the void pointer have the width that
    // TypeInt names.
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
    return Read(name, CQEXRegeditBase::TypeString, value, defaultValue);
}

int CParamReadAndSave::ReadIValue(const std::wstring& name, int& value, const int& defaultValue)
{
    return Read(name, CQEXRegeditBase::TypeInt, value, defaultValue);
}

int CParamReadAndSave::ReadDValue(const std::wstring& name, double& value,
                                  const double& defaultValue)
{
    return Read(name, CQEXRegeditBase::TypeReal, value, defaultValue);
}
