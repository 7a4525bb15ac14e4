#pragma once
#include <registry/RegApi.h>

#include <string>
#include <vector>

// An open registry key that closes itself, with the typed reads and writes
// that activation needs (texts and process ids).
class CAutoRegKey
{
public:
    CAutoRegKey() = default;
    CAutoRegKey(const CAutoRegKey&) = delete;
    CAutoRegKey& operator=(const CAutoRegKey&) = delete;
    virtual ~CAutoRegKey();

    bool Open(HKEY root, const std::wstring& path, REGSAM access);
    // Creates the key with its missing parents.
    bool Create(HKEY root, const std::wstring& path);
    void Close();
    // For the registry calls this class does not wrap; null when closed.
    HKEY GetHandle() const { return m_hKey; }

    // name empty: the key's default value. Reads fail for another type.
    bool ReadText(const std::wstring& name, std::wstring& value) const;
    bool ReadDword(const std::wstring& name, DWORD& value) const;
    bool WriteText(const std::wstring& name, const std::wstring& value) const;
    bool WriteDword(const std::wstring& name, DWORD value) const;
    // The names of the key's subkeys (none when the key is not open).
    std::vector<std::wstring> SubKeys() const;

private:
    HKEY m_hKey = nullptr;
};
