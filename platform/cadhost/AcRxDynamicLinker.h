#pragma once
#include <cadhost/AcRx.h>

#include <link.h>

#include <memory>
#include <string>
#include <vector>

class AcEdCommandStack;
class CElfFile;
class CHostEditor;
class CHostModule;

// The module table. A plug-in is a shared object that exports
// acrxGetApiVersion (answering this host's interface version) and
// acrxEntryPoint; it is told kInitAppMsg when loaded and kUnloadAppMsg
// before it goes. A module stays locked, and cannot be unloaded, unless it
// unlocks itself. Failures are reported on the command line.
class AcRxDynamicLinker
{
public:
    // Reports on editor; a module's commands are those it left in commands.
    AcRxDynamicLinker(CHostEditor& editor, AcEdCommandStack& commands);
    AcRxDynamicLinker(const AcRxDynamicLinker&) = delete;
    AcRxDynamicLinker& operator=(const AcRxDynamicLinker&) = delete;
    virtual ~AcRxDynamicLinker();

    // The current host's, as plug-ins reach it; null without a host.
    static AcRxDynamicLinker* instance();

    // Loading a module that is loaded already succeeds without loading it again.
    bool loadModule(const std::wstring& path);
    // name: the module's path or file name, without case.
    bool unloadModule(const std::wstring& name);
    // At the host's end: every module is told to unload, locked or not.
    void UnloadAll();

    // appId: what the module's entry was given with its messages.
    bool unlockApplication(void* appId);
    bool lockApplication(void* appId);
    bool registerAppMDIAware(void* appId);

    // An export of a loaded module, found by the module's path or file name
    // without case; null when the module is not loaded or has no such export.
    void* getSymbolAddress(const std::wstring& moduleName, const char* symbol) const;
    CHostModule* FindModule(const std::wstring& name) const;
    size_t GetModuleCount() const { return m_modules.size(); }

private:
    CHostModule* FindApp(void* appId) const;
    bool Open(const std::wstring& path, std::unique_ptr<CHostModule>& module);
    // Read from the file's symbol table, never by mapping it.
    static bool HasEntryPoints(const CElfFile& file, std::wstring& why);
    // A module of that path is mapped in the host, whether in the table or
    // left behind by one that went.
    static bool IsStillMapped(const std::wstring& path);
    bool Send(CHostModule& module, AcRx::AppMsgCode message);
    void Close(CHostModule* module);
    // dlclose, and a module that stays mapped is made independent of its file.
    static void Release(void* handle);
    static void KeepPages(ElfW(Addr) base, const ElfW(Phdr)& segment, const ElfW(Phdr)* all, int count);
    bool Fail(const std::wstring& message);

    CHostEditor& m_editor;
    AcEdCommandStack& m_commands;
    std::vector<std::unique_ptr<CHostModule>> m_modules;   // in load order
};

#define acrxDynamicLinker (AcRxDynamicLinker::instance())
