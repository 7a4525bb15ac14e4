/*
 * Holds the fixed list of releases a host can stand for and looks them up by key; the list is
 * built once, on first use, and lives as long as the program.
 */
#include <cadhost/CHostRelease.h>

#include <base/CStrUtil.h>

CHostRelease::CHostRelease(std::wstring key, std::wstring version, std::wstring year)
    : m_strKey(std::move(key)), m_strVersion(std::move(version)), m_strYear(std::move(year))
{
}

const std::vector<CHostRelease>& CHostRelease::Table()
{
    static const std::vector<CHostRelease> table = {
        {L"R15.0", L"15.0", L"2000"}, {L"R16.0", L"16.0", L"2004"}, {L"R16.1", L"16.1", L"2005"},
        {L"R16.2", L"16.2", L"2006"}, {L"R17.0", L"17.0", L"2007"}, {L"R17.1", L"17.1", L"2008"},
        {L"R17.2", L"17.2", L"2009"}};
    return table;
}

const CHostRelease* CHostRelease::Find(const std::wstring& key)
{
    // The pointer returned points into the static table, so it never dangles.
    for (const CHostRelease& release : Table())
        if (CStrUtil::EqualNoCase(release.m_strKey, key))
            return &release;
    return nullptr;
}

const CHostRelease& CHostRelease::Default()
{
    // The release the main plug-in build is made for.
    return *Find(L"R17.0");
}
