/*
 * Lists the installed CAD host releases from the registry, and maps version indexes to release
 * keys, years and ProgIDs through a fixed table. The constructor loads once: each product subkey
 * under each release subkey adds one entry, provided its AcadLocation resolves to an existing
 * file. Three parallel vectors hold the release, product and path at the same index.
 * GetRunningVersion attaches to a running host and matches its reported version against the table.
 */
#include <autocad/CAcadInstallList.h>

#include <autocad/AcadApplication.h>
#include <automation/CAutoException.h>
#include <automation/CAutoRegKey.h>
#include <automation/CAutoRegistration.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <numeric>

namespace
{
// One row of the release table: the registry key, the year label, the version prefix the running
// host reports, and the ProgID that starts that release.
struct Release
{
    const wchar_t* key;
    const wchar_t* year;
    const wchar_t* version;
    const wchar_t* progId;
};

// The host stands for R17.2 as "17.2" with its own ProgID, so that release
// is found running and started like the others.
constexpr Release kReleases[CAcadInstallList::kReleaseCount] = {
    {L"R15.0", L"2000/2002", L"15.0", L"AutoCAD.Application.15"},
    {L"R16.0", L"2004", L"16.0", L"AutoCAD.Application.16"},
    {L"R16.1", L"2005", L"16.1", L"AutoCAD.Application.16.1"},
    {L"R16.2", L"2006", L"16.2", L"AutoCAD.Application.16.2"},
    {L"R17.0", L"2007", L"17.0", L"AutoCAD.Application.17.0"},
    {L"R17.1", L"2008", L"17.1", L"AutoCAD.Application.17.1"},
    {L"R17.2", L"2009", L"17.2", L"AutoCAD.Application.17.2"},
};

// A bounds-checked row lookup: an index such as -1 or 7 gives null, so the getters return an empty
// string.
const Release* At(int index)
{
    return index >= 0 && index < CAcadInstallList::kReleaseCount ? &kReleases[index] : nullptr;
}

const wchar_t* const kRootKey = L"Software\\Autodesk\\AutoCAD";
const wchar_t* const kProgram = L"cadhost";
// Key names of 100 characters or more end an enumeration, as the system's
// name buffer has it.
constexpr DWORD kNameChars = 100;
}

CAcadInstallList::CAcadInstallList()
{
    Load();
}

BOOL CAcadInstallList::Load()
{
    CAutoRegKey root;
    if (!root.Open(HKEY_LOCAL_MACHINE, kRootKey, KEY_READ))
        return FALSE;
    for (const auto& release : SubKeys(root))
    {
        CAutoRegKey releaseKey;
        if (!releaseKey.Open(HKEY_LOCAL_MACHINE, std::wstring(kRootKey) + L"\\" + release, KEY_READ))
            continue;
        for (const auto& product : SubKeys(releaseKey))
        {
            CAutoRegKey productKey;
            std::wstring location;
            // A product whose key cannot be opened, or which has no AcadLocation value, is skipped
            // rather than ending the load.
            if (!productKey.Open(HKEY_LOCAL_MACHINE, std::wstring(kRootKey) + L"\\" + release + L"\\" + product,
                                 KEY_READ) ||
                !productKey.ReadText(L"AcadLocation", location))
                continue;
            std::wstring program = ProgramPath(location);
            // A missing path or one that is a folder drops the product, so every listed path names
            // an existing file.
            if (!CFilePath::Exists(program) || CFilePath::IsFolder(program))
                continue;
            m_arrRelease.push_back(release);
            m_arrProduct.push_back(product);
            m_arrPath.push_back(program);
        }
    }
    // Sorting after the load makes GetReleasePath find the lowest product key of a release first.
    Sort();
    return TRUE;
}

std::vector<std::wstring> CAcadInstallList::SubKeys(const CAutoRegKey& key)
{
    std::vector<std::wstring> names;
    HKEY handle = key.GetHandle();
    for (DWORD i = 0;; ++i)
    {
        wchar_t name[kNameChars];
        DWORD length = kNameChars;
        // Any failure stops the enumeration and keeps the names found so far; this includes the
        // normal end of the list and a name too long for the buffer.
        if (RegEnumKeyEx(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

void CAcadInstallList::Sort()
{
    std::vector<size_t> order(m_arrRelease.size());
    std::iota(order.begin(), order.end(), 0);
    // Code point order is the byte order of the texts' UTF-8.
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        // The release key is compared first and the product key second; stable_sort keeps registry
        // order for equal pairs.
        return std::tie(m_arrRelease[a], m_arrProduct[a]) < std::tie(m_arrRelease[b], m_arrProduct[b]);
    });
    // The same index order is applied to all three lists, so entries at one index stay together.
    auto permute = [&order](std::vector<std::wstring>& list) {
        std::vector<std::wstring> sorted;
        for (size_t i : order)
            sorted.push_back(std::move(list[i]));
        list = std::move(sorted);
    };
    permute(m_arrRelease);
    permute(m_arrProduct);
    permute(m_arrPath);
}

BOOL CAcadInstallList::HasRelease(const std::wstring& releaseKey) const
{
    return std::find(m_arrRelease.begin(), m_arrRelease.end(), releaseKey) != m_arrRelease.end();
}

std::wstring CAcadInstallList::GetReleasePath(const std::wstring& releaseKey) const
{
    auto it = std::find(m_arrRelease.begin(), m_arrRelease.end(), releaseKey);
    // The match's offset in the release list indexes the path list; for example, a match at
    // position 2 returns m_arrPath[2].
    return it == m_arrRelease.end() ? std::wstring() : m_arrPath[it - m_arrRelease.begin()];
}

int CAcadInstallList::GetRunningVersion(AcadApplication* driver)
{
    std::wstring classId;
    if (!CAutoRegistration::ClassIdFromProgId(L"AutoCAD.Application", classId))
        return 0;
    AcadApplication own;
    // Without a driver, a local wrapper is attached and dropped on return, so only the index is
    // kept.
    AcadApplication& app = driver ? *driver : own;
    std::wstring error;
    if (!app.AttachRunning(classId, error))
        return 0;
    std::wstring version;
    try
    {
        version = app.GetVersion();
    }
    catch (const CAutoException&)
    {
        return 0;
    }
    CStrUtil::Trim(version);
    for (int i = 0; i < kReleaseCount; ++i)
        if (version.substr(0, 4) == kReleases[i].version)
            return i + 1;
    return 0;
}

std::wstring CAcadInstallList::GetProgID(int index)
{
    const Release* release = At(index);
    return release ? release->progId : L"";
}

std::wstring CAcadInstallList::GetReleaseKey(int index)
{
    const Release* release = At(index);
    return release ? release->key : L"";
}

std::wstring CAcadInstallList::GetYear(int index)
{
    const Release* release = At(index);
    return release ? release->year : L"";
}

std::wstring CAcadInstallList::ProgramPath(const std::wstring& location)
{
    // A location may name the program itself; a folder of that name (the
    // build tree's) holds it.
    if (CStrUtil::EqualNoCase(CFilePath::GetFileName(location), kProgram) && !CFilePath::IsFolder(location))
        return location;
    // A trailing slash is not doubled: "a/b/" and "a/b" both give "a/b/cadhost".
    if (!location.empty() && location.back() == L'/')
        return location + kProgram;
    return location + L"/" + kProgram;
}
