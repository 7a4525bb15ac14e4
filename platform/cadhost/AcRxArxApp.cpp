/*
 * Wraps the base handlers: the base's init runs before the table is registered, and the base's
 * unload before the commands are removed; the base's answer is returned either way.
 */
#include <cadhost/AcRxArxApp.h>

#include <cadhost/AcEdCommandStack.h>

AcRxArxApp::AcRxArxApp(std::vector<AcRxCommandEntry> commands) : m_commands(std::move(commands))
{
}

AcRx::AppRetCode AcRxArxApp::On_kInitAppMsg(void* appId)
{
    AcRx::AppRetCode result = AcRxDbxApp::On_kInitAppMsg(appId);
    for (const AcRxCommandEntry& c : m_commands)
        acedRegCmds->addCommand(c.m_pszGroup, c.m_pszGlobalName, c.m_pszLocalName, c.m_nFlags,
                                c.m_pFunction, c.m_pUIContext, -1, nullptr);
    return result;
}

AcRx::AppRetCode AcRxArxApp::On_kUnloadAppMsg(void* appId)
{
    AcRx::AppRetCode result = AcRxDbxApp::On_kUnloadAppMsg(appId);
    for (const AcRxCommandEntry& c : m_commands)
        acedRegCmds->removeCmd(c.m_pszGroup, c.m_pszGlobalName);
    return result;
}
