#pragma once
#include <cadhost/AcRx.h>

#include <functional>
#include <string>

// A host command that changes no drawing (OPEN, QUIT): running it leaves the
// current drawing's changed mark as it was. Beyond the flags plug-ins use.
constexpr int kHostCmdKeepsDrawing = 0x10000;

// One registered command. A plug-in registers a plain function; the host's
// own commands register whatever callable they need.
struct CHostCommand
{
    std::wstring m_strGroup;
    std::wstring m_strGlobal;
    std::wstring m_strLocal;
    int m_nFlags = 0;
    std::function<void()> m_function;
    // The plug-in's function, so that commands of an unloaded module can be
    // found and dropped; null for the host's own commands.
    AcRxFunctionPtr m_pModuleFunction = nullptr;
};
