/*
 * Finds the release whose registry entry names a host folder, and writes such entries at install
 * time. Detect walks every release key and product key under the root and keeps the greatest known
 * release whose AcadLocation names the folder; Register writes one AcadLocation value per release.
 */
#include <cadhost/CHostReleaseRegistry.h>

#include <automation/CAutoRegKey.h>
#include <automation/CAutoRegistration.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <filesystem>

const std::wstring& CHostReleaseRegistry::RootKey()
{
    static const std::wstring key = L"Software\\Autodesk\\AutoCAD";
    return key;
}

const std::wstring& CHostReleaseRegistry::ProductKey()
{
    static const std::wstring key = L"cadhost";
    return key;
}

std::vector<std::wstring> CHostReleaseRegistry::SubKeys(const std::wstring& path)
{
    CAutoRegKey key;
    key.Open(HKEY_LOCAL_MACHINE, path, KEY_READ);
    return key.SubKeys();
}

bool CHostReleaseRegistry::NamesFolder(const std::wstring& location, const std::wstring& folder, bool sameFile)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // Paths are normalised lexically, so a/./b and a/b compare equal without touching the disk.
    fs::path where = fs::path(CFilePath::Native(location)).lexically_normal();
    // A location may name the program itself rather than its folder.
    if (where.filename() == "cadhost" && fs::is_regular_file(where, ec))
        where = where.parent_path();
    fs::path here = fs::path(CFilePath::Native(folder)).lexically_normal();
    where = where.has_filename() ? where : where.parent_path();
    here = here.has_filename() ? here : here.parent_path();
    if (!sameFile)
        return where == here;
    // The second pass follows links and aliases; a path that does not exist sets ec and counts as
    // no match.
    return fs::equivalent(where, here, ec);
}

bool CHostReleaseRegistry::Detect(const std::wstring& folder, const CHostRelease*& release)
{
    // A folder named exactly wins over one that is the same folder by
    // another path, so per-release folders of links to one cadhost work.
    for (bool sameFile : {false, true})
    {
        release = nullptr;
        for (const std::wstring& key : SubKeys(RootKey()))
            for (const std::wstring& product : SubKeys(RootKey() + L"\\" + key))
            {
                CAutoRegKey entry;
                std::wstring location;
                // Release keys missing from the known table are skipped, as are entries without an
                // AcadLocation value.
                const CHostRelease* known = CHostRelease::Find(key);
                // Keys compare as text, which orders the known ones oldest to newest, e.g. "R17.0"
                // < "R17.2", so the newest matching release wins.
                if (known && entry.Open(HKEY_LOCAL_MACHINE, RootKey() + L"\\" + key + L"\\" + product, KEY_READ) &&
                    entry.ReadText(L"AcadLocation", location) && NamesFolder(location, folder, sameFile) &&
                    (!release || release->GetKey() < known->GetKey()))
                    release = known;
            }
        if (release)
            return true;
    }
    return false;
}

bool CHostReleaseRegistry::Register(const std::vector<std::wstring>& releaseKeys, const std::wstring& folder,
                                    const std::wstring& serverCommand, std::wstring& error)
{
    // Stops at the first unknown or unwritable key; entries already written for earlier keys stay
    // in the registry.
    for (const std::wstring& key : releaseKeys)
    {
        const CHostRelease* release = CHostRelease::Find(key);
        if (!release)
        {
            error = L"未知的版本“" + key + L"”（可用：R15.0、R16.0、R16.1、R16.2、R17.0、R17.1、R17.2）";
            return false;
        }
        CAutoRegKey entry;
        if (!entry.Create(HKEY_LOCAL_MACHINE, RootKey() + L"\\" + release->GetKey() + L"\\" + ProductKey()) ||
            !entry.WriteText(L"AcadLocation", folder))
        {
            error = L"无法写入版本“" + key + L"”的注册表项：" + RegLastErrorText();
            return false;
        }
    }
    // Reached only when every release entry was written.
    return CAutoRegistration::RegisterAcadServer(serverCommand, error);
}
