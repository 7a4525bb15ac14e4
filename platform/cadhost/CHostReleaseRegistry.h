#pragma once
#include <cadhost/CHostRelease.h>

#include <string>
#include <vector>

// The release entries a host is found by: HKEY_LOCAL_MACHINE
// "Software\Autodesk\AutoCAD\<release key>\<product key>" with the value
// AcadLocation naming the folder the host runs from.
class CHostReleaseRegistry
{
public:
    virtual ~CHostReleaseRegistry() = default;

    static const std::wstring& RootKey();
    // The product key this host writes its entries under.
    static const std::wstring& ProductKey();

    // The release whose entry names folder (or the cadhost in it); the
    // newest when several do; false when none does.
    static bool Detect(const std::wstring& folder, const CHostRelease*& release);
    // Writes the entry of each release key for folder, and the automation
    // server registration with serverCommand.
    static bool Register(const std::vector<std::wstring>& releaseKeys, const std::wstring& folder,
                         const std::wstring& serverCommand, std::wstring& error);

private:
    static std::vector<std::wstring> SubKeys(const std::wstring& path);
    static bool NamesFolder(const std::wstring& location, const std::wstring& folder, bool sameFile);
};
