#pragma once
#include <base/BaseTypes.h>
#include <registry/RegApi.h>

#include <string>

// One key opened for reading several of its values, each read exactly as
// CQEXRegeditBase::ReadKeyVal reads one: the key is checked and opened once
// instead of once per value. A key that cannot be opened fails every read
// with the report ReadKeyVal gives for it, under each value's name.
class CQEXRegeditKeyReader
{
public:
    CQEXRegeditKeyReader(HKEY root, const std::wstring& keyPath);
    ~CQEXRegeditKeyReader();
    CQEXRegeditKeyReader(const CQEXRegeditKeyReader&) = delete;
    CQEXRegeditKeyReader& operator=(const CQEXRegeditKeyReader&) = delete;

    const std::wstring& KeyPath() const { return m_strKeyPath; }
    // As ReadKeyVal: the flag, the destination and the reports are its.
    BOOL Read(const std::wstring& valueName, int type, void* dest) const;

private:
    enum class OpenResult
    {
        Opened,
        Missing,       // no key that may be written: counts as no key
        NotReadable,
    };
    BOOL TakeValue(DWORD storedType, LONG status, const void* data, DWORD size, int type,
                   void* dest) const;

    std::wstring m_strKeyPath;
    HKEY m_key = nullptr;
    OpenResult m_open = OpenResult::Missing;
};
