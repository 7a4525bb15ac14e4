#pragma once
#include <string>

class CHostMainFrame;

// The user profiles of the host as plug-ins reach them: where in the
// registry a profile keeps its settings, below the release the host stands
// for, so that two releases on one machine keep their profiles apart.
class AcApProfileManager
{
public:
    explicit AcApProfileManager(const CHostMainFrame& frame) : m_frame(frame) {}
    AcApProfileManager(const AcApProfileManager&) = delete;
    AcApProfileManager& operator=(const AcApProfileManager&) = delete;
    virtual ~AcApProfileManager() = default;

    // The profile's key with its root spelt out in front:
    // "HKEY_CURRENT_USER\Software\Autodesk\AutoCAD\<release>\cadhost\Profiles\<profile>".
    void ProfileRegistryKey(std::wstring& key, const std::wstring& profileName) const;

private:
    const CHostMainFrame& m_frame;
};

// The current host's, null without a host.
AcApProfileManager* acProfileManagerPtr();
