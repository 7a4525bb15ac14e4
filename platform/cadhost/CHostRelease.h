#pragma once
#include <string>
#include <vector>

// A CAD release that a host can stand for: the key its registry entries are
// filed under, the version text its Version starts with, and the year that
// names it in the title.
class CHostRelease
{
public:
    CHostRelease(std::wstring key, std::wstring version, std::wstring year);
    virtual ~CHostRelease() = default;

    const std::wstring& GetKey() const { return m_strKey; }
    const std::wstring& GetVersion() const { return m_strVersion; }
    const std::wstring& GetYear() const { return m_strYear; }

    // Every release, oldest first.
    static const std::vector<CHostRelease>& Table();
    // By key, without case; null when unknown.
    static const CHostRelease* Find(const std::wstring& key);
    // What a host stands for when no registry entry names its folder.
    static const CHostRelease& Default();

private:
    std::wstring m_strKey;
    std::wstring m_strVersion;
    std::wstring m_strYear;
};
