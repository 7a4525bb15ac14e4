/*
 * Builds a profile's registry path under the release key the main frame reports;
 * acProfileManagerPtr returns the current host's instance.
 */
#include <cadhost/AcApProfileManager.h>

#include <cadhost/CHostContext.h>

void AcApProfileManager::ProfileRegistryKey(std::wstring& key, const std::wstring& profileName) const
{
    key = L"HKEY_CURRENT_USER\\Software\\Autodesk\\AutoCAD\\" + m_frame.GetRelease().GetKey() +
          L"\\cadhost\\Profiles\\" + profileName;
}

AcApProfileManager* acProfileManagerPtr()
{
    return CHostContext::CurrentPart(&CHostContext::GetProfiles);
}
