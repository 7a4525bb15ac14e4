#pragma once
#include <cadhost/AcRx.h>

#include <string>

struct link_map;

// One plug-in module the host has loaded: its file, its handle from the
// dynamic linker, its entry, and what it said about itself (unlocked, aware
// of several documents). The module's address is the application id handed
// to its entry, through which it calls back.
class CHostModule
{
public:
    CHostModule(std::wstring path, void* handle, link_map* map, AcRxEntryPointFunc entry);
    CHostModule(const CHostModule&) = delete;
    CHostModule& operator=(const CHostModule&) = delete;
    virtual ~CHostModule() = default;

    const std::wstring& GetPath() const { return m_strPath; }
    void* GetHandle() const { return m_pHandle; }
    AcRxEntryPointFunc GetEntry() const { return m_pEntry; }

    bool IsLocked() const { return m_bLocked; }
    void SetLocked(bool locked) { m_bLocked = locked; }
    bool IsMDIAware() const { return m_bMDIAware; }
    void SetMDIAware(bool aware) { m_bMDIAware = aware; }

    // A name given as a path names the module by its path, a bare file name
    // by its file name; both without case.
    bool IsNamed(const std::wstring& name) const;
    // An address inside this module (not in a library it links).
    bool Contains(const void* address) const;
    // The module's own export of that name, or null.
    void* FindExport(const char* symbol) const;

    // The export only when the object at handle defines it itself.
    static void* OwnExport(void* handle, link_map* map, const char* symbol);

private:
    std::wstring m_strPath;
    void* m_pHandle;
    link_map* m_pMap;
    AcRxEntryPointFunc m_pEntry;
    bool m_bLocked = true;   // until the module unlocks itself
    bool m_bMDIAware = false;
};
