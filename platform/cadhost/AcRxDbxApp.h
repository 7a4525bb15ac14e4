#pragma once
#include <cadhost/AcRx.h>

// The base of a plug-in's application object: turns the host's messages into
// calls of its handlers. It unlocks the module and registers it as aware of
// several documents when the derived class asks for that.
class AcRxDbxApp
{
public:
    AcRxDbxApp() = default;
    virtual ~AcRxDbxApp() = default;

    // What the module's acrxEntryPoint hands every message to; a message
    // without a handler answers success.
    AcRx::AppRetCode EntryPoint(AcRx::AppMsgCode message, void* appId);

    virtual AcRx::AppRetCode On_kInitAppMsg(void* appId);
    virtual AcRx::AppRetCode On_kUnloadAppMsg(void* appId);
    virtual void RegisterServerComponents() {}

protected:
    bool m_bUnlocked = false;
    bool m_bMDIAware = false;
};
