#pragma once
#include <base/BaseTypes.h>
#include <shared/CQEXRegeditBase.h>

#include <string>

// The program's side of a command profile: the key where a job leaves its
// command's parameters and finds the command's results. Every read goes to
// the registry and every write happens at once.
class CCommandParam
{
public:
    CCommandParam() = default;
    virtual ~CCommandParam() = default;

    // The installation folder (value Location of the product key), or empty.
    static std::wstring GetInstallFolder();
    // The profile the parameters live in.
    const std::wstring& GetProfileName() const { return m_strProfile; }

protected:
    // Jobs reach their profile through these; CAppParam makes them public.
    void SetCommandName(const std::wstring& profile) { m_strProfile = profile; }
    // The profile key of the override name, or of m_strProfile when the
    // override is empty.
    std::wstring GetProfileKey(const std::wstring& overrideName) const;

    BOOL WriteString(const std::wstring& name, const std::wstring& value,
                     const std::wstring& overrideName = L"");
    BOOL WriteInt(const std::wstring& name, const int& value,
                  const std::wstring& overrideName = L"");
    // A failed read leaves the default in the out value; a value stored with
    // another type counts as read and leaves the out value as it was.
    BOOL ReadString(const std::wstring& name, std::wstring& value, const std::wstring& defaultValue,
                    const std::wstring& overrideName = L"");
    BOOL ReadInt(const std::wstring& name, int& value, const int& defaultValue,
                 const std::wstring& overrideName = L"");
    // Whether the profile holds the value, of any type.
    BOOL HasValue(const std::wstring& name) const;
    // Removes the value; TRUE also when there was none to remove.
    BOOL DeleteValue(const std::wstring& name);

    std::wstring m_strProfile;
    CQEXRegeditBase m_reg;
};
