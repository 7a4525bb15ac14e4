// The module's entry, built once per release: R17 hands every message to its
// application object; R16 does too but marks the title when the module is
// mapped and restores it when it is unmapped; R15 has no application object
// and handles the two messages itself.
#include <cadhost/AcEdCommandStack.h>
#include <cadhost/AcRxDynamicLinker.h>
#include <framework/CRunvaleTitle.h>
#include <framework/CRunvalex2007App.h>

#define RUNVALE_EXPORT extern "C" __attribute__((visibility("default")))

#if RUNVALE_ARX_RELEASE >= 16
static CRunvalex2007App theApp;

RUNVALE_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    return theApp.EntryPoint(message, appId);
}
#else
RUNVALE_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (message == AcRx::kInitAppMsg)
    {
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
        for (const AcRxCommandEntry& c :
             CRunvalex2007App::GetCommandTable(ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET))
            acedRegCmds->addCommand(c.m_pszGroup, c.m_pszGlobalName, c.m_pszLocalName, c.m_nFlags,
                                    c.m_pFunction, nullptr, -1, nullptr);
    }
    else if (message == AcRx::kUnloadAppMsg)
    {
        CRunvaleTitle::Restore();
        acedRegCmds->removeGroup(L"QUTOOL");
    }
    return AcRx::kRetOK;
}
#endif

#if RUNVALE_ARX_RELEASE <= 16
__attribute__((constructor)) static void ProcessAttach()
{
    CRunvaleTitle::Mark();
}
#endif

#if RUNVALE_ARX_RELEASE == 16
__attribute__((destructor)) static void ProcessDetach()
{
    CRunvaleTitle::Restore();
}
#endif
