#pragma once

// The application messages that the host sends to a plug-in's entry, and the
// answers the entry gives. A plug-in is an ELF shared object that exports
// acrxGetApiVersion and acrxEntryPoint with C linkage.
namespace AcRx
{
enum AppMsgCode
{
    kInitAppMsg = 0,
    kUnloadAppMsg = 1
};

enum AppRetCode
{
    kRetOK = 0,
    kRetError = 3
};

// What acrxGetApiVersion answers in a module built against this host's
// interface; the host loads no module that answers anything else, since a
// module built against another layout of these classes would crash it.
constexpr int kApiVersion = 1;
}

using AcRxFunctionPtr = void (*)();
using AcRxEntryPointFunc = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
using AcRxApiVersionFunc = int (*)();

// Command flags.
constexpr int ACRX_CMD_TRANSPARENT = 1;
constexpr int ACRX_CMD_USEPICKSET = 2;
