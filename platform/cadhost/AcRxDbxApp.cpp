/*
 * Dispatches the host's two messages to virtual handlers; any other code answers kRetOK.
 */
#include <cadhost/AcRxDbxApp.h>

#include <cadhost/AcRxDynamicLinker.h>

AcRx::AppRetCode AcRxDbxApp::EntryPoint(AcRx::AppMsgCode message, void* appId)
{
    switch (message)
    {
    case AcRx::kInitAppMsg: return On_kInitAppMsg(appId);
    case AcRx::kUnloadAppMsg: return On_kUnloadAppMsg(appId);
    }
    return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxDbxApp::On_kInitAppMsg(void* appId)
{
    // appId is the module object the linker sends with each message, so FindApp can match it.
    if (m_bUnlocked)
        acrxDynamicLinker->unlockApplication(appId);
    if (m_bMDIAware)
        acrxDynamicLinker->registerAppMDIAware(appId);
    RegisterServerComponents();
    return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxDbxApp::On_kUnloadAppMsg(void*)
{
    return AcRx::kRetOK;
}
