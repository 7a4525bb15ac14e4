#pragma once
#include <cadhost/AcApDocManager.h>
#include <cadhost/AcApProfileManager.h>
#include <cadhost/AcEdCommandStack.h>
#include <cadhost/AcRxDynamicLinker.h>
#include <cadhost/CHostCommandProcessor.h>
#include <cadhost/CHostEditor.h>
#include <cadhost/CHostMainFrame.h>
#include <cadhost/CHostPlotCatalog.h>
#include <cadhost/CHostSelector.h>
#include <cadhost/CHostSysVarTable.h>

// Everything one host holds while it runs: its command line, system
// variables, selection sets, main window, registered commands, loaded
// modules, open drawings, user profiles and plot devices. The host's own parts are handed the context (or
// the parts of it they need); plug-ins, which know no context, reach the
// current one through the acedXxx, acutPrintf, acDocManager, acedRegCmds and
// acrxDynamicLinker entry points. A context is current from its construction
// until its end or until a newer one is made; a host program has one, a test
// makes a fresh one of its own.
class CHostContext
{
public:
    CHostContext();
    CHostContext(const CHostContext&) = delete;
    CHostContext& operator=(const CHostContext&) = delete;
    // Every module still loaded is told to unload while this host is still
    // the one it talks to.
    virtual ~CHostContext();

    // Null while no host runs.
    static CHostContext* Current();
    // A part of the current host (CurrentPart(&CHostContext::GetEditor)),
    // null while no host runs.
    template <class Part>
    static Part* CurrentPart(Part& (CHostContext::*part)())
    {
        return Current() ? &(Current()->*part)() : nullptr;
    }

    CHostEditor& GetEditor() { return m_editor; }
    CHostMainFrame& GetMainFrame() { return m_frame; }
    AcApDocManager& GetDocuments() { return m_documents; }
    CHostSysVarTable& GetSysVars() { return m_sysVars; }
    AcEdCommandStack& GetCommandStack() { return m_commands; }
    AcRxDynamicLinker& GetModules() { return m_modules; }
    CHostCommandProcessor& GetProcessor() { return m_processor; }
    CHostSelector& GetSelector() { return m_selector; }
    AcApProfileManager& GetProfiles() { return m_profiles; }
    // Loaded once when the host starts; every part that plots or lists the
    // devices reads this one.
    CHostPlotCatalog& GetPlotCatalog() { return m_plotCatalog; }

private:
    // In the order each needs the ones before it.
    CHostEditor m_editor;
    CHostMainFrame m_frame{m_editor};
    AcApDocManager m_documents{m_frame};
    CHostSysVarTable m_sysVars{m_documents, m_frame};
    AcEdCommandStack m_commands;
    AcRxDynamicLinker m_modules{m_editor, m_commands};
    CHostCommandProcessor m_processor{*this};
    CHostSelector m_selector{*this};
    AcApProfileManager m_profiles{m_frame};
    CHostPlotCatalog m_plotCatalog;
};
