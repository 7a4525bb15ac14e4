/*
 * Builds the plug-in's command table and binds each command name to a static function that runs
 * one command class through RunCommand. The constructor picks the row order once per build, and
 * every row carries ACRX_CMD_TRANSPARENT. In the release 17 build, the load and unload handlers
 * also mark and restore the host's title after the base class has handled the message. The R15
 * entry reuses GetCommandTable with other flags, so these names serve every build.
 */
#include <framework/CRunvalex2007App.h>

#include <commands/BatCatalga.h>
#include <commands/BatPlot.h>
#include <framework/CBatCxtk.h>
#include <commands/CBatBlockReplace.h>
#include <commands/CBatFrame.h>
#include <commands/CBatFrameExtend.h>
#include <commands/CBatMark.h>
#include <commands/CBatExport.h>
#include <commands/CBatPurge.h>
#include <commands/CBatDefcmd.h>
#include <commands/CBatReplace.h>
#include <commands/CBatStyle.h>
#include <commands/CBatText.h>
#include <commands/CBatRuncmd.h>
#include <commands/CBatSplit.h>
#include <commands/CBatTotal.h>
#include <commands/CBatUser.h>
#include <commands/CBatView.h>
#include <commands/CBatXrefManger.h>
#include <framework/CRunvaleTitle.h>

#include <algorithm>
#include <cwchar>

// The base class gets the table as a value built here, so row order is fixed at construction:
// release 16 takes the name-sorted rows, and any other release takes the listed order.
CRunvalex2007App::CRunvalex2007App()
    : AcRxArxApp(
#if RUNVALE_ARX_RELEASE == 16
          GetR16CommandTable(ACRX_CMD_TRANSPARENT)
#else
          GetCommandTable(ACRX_CMD_TRANSPARENT)
#endif
      )
{
    // Both flags are set in the constructor, before the host sends any message to the entry point.
    m_bUnlocked = true;
    m_bMDIAware = true;
}

AcRx::AppRetCode CRunvalex2007App::On_kInitAppMsg(void* appId)
{
    // The base handler runs first, so the title is marked only after the base handler's own load
    // work; its result is returned whatever Mark does.
    AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(appId);
#if RUNVALE_ARX_RELEASE == 17
    CRunvaleTitle::Mark();
#endif
    return result;
}

AcRx::AppRetCode CRunvalex2007App::On_kUnloadAppMsg(void* appId)
{
    // Unload mirrors load: the base handler runs before the title goes back, and its code is what
    // the host sees.
    AcRx::AppRetCode result = AcRxArxApp::On_kUnloadAppMsg(appId);
#if RUNVALE_ARX_RELEASE == 17
    CRunvaleTitle::Restore();
#endif
    return result;
}

std::vector<AcRxCommandEntry> CRunvalex2007App::GetCommandTable(int flags)
{
    // One row per command class that exists, at its place in this order:
    // QUT_QLTXWJ, QUT_DYTXWJ, QUT_SCTXWJ, QUT_DZYHML, QUT_YXZDML, QUT_THWBNR,
    // QUT_CFTXWJ, QUT_WBCZGL, QUT_TQTZML, QUT_CXTK, QUT_TJTFGS, QUT_CLTFXX,
    // QUT_YHDYML, QUT_WJYLBC, QUT_PLCLQM, QUT_XGWBYS, QUT_XGDHWB, QUT_PLTHTK,
    // QUT_CJTFXX. A row: {L"QUTOOL", L"QUT_QLTXWJ", L"QLTXWJ", flags,
    // &CRunvalex2007App::QUT_QLTXWJ, nullptr, -1}.
    std::vector<AcRxCommandEntry> table = {
        {L"QUTOOL", L"QUT_QLTXWJ", L"QLTXWJ", flags, &CRunvalex2007App::QUT_QLTXWJ, nullptr, -1},
        {L"QUTOOL", L"QUT_DYTXWJ", L"DYTXWJ", flags, &CRunvalex2007App::QUT_DYTXWJ, nullptr, -1},
        {L"QUTOOL", L"QUT_SCTXWJ", L"SCTXWJ", flags, &CRunvalex2007App::QUT_SCTXWJ, nullptr, -1},
        {L"QUTOOL", L"QUT_DZYHML", L"DZYHML", flags, &CRunvalex2007App::QUT_DZYHML, nullptr, -1},
        {L"QUTOOL", L"QUT_YXZDML", L"YXZDML", flags, &CRunvalex2007App::QUT_YXZDML, nullptr, -1},
        {L"QUTOOL", L"QUT_THWBNR", L"THWBNR", flags, &CRunvalex2007App::QUT_THWBNR, nullptr, -1},
        {L"QUTOOL", L"QUT_CFTXWJ", L"CFTXWJ", flags, &CRunvalex2007App::QUT_CFTXWJ, nullptr, -1},
        {L"QUTOOL", L"QUT_WBCZGL", L"WBCZGL", flags, &CRunvalex2007App::QUT_WBCZGL, nullptr, -1},
        {L"QUTOOL", L"QUT_TQTZML", L"TQTZML", flags, &CRunvalex2007App::QUT_TQTZML, nullptr, -1},
        {L"QUTOOL", L"QUT_CXTK", L"CXTK", flags, &CRunvalex2007App::QUT_CXTK, nullptr, -1},
        {L"QUTOOL", L"QUT_TJTFGS", L"TJTFGS", flags, &CRunvalex2007App::QUT_TJTFGS, nullptr, -1},
        {L"QUTOOL", L"QUT_CLTFXX", L"CLTFXX", flags, &CRunvalex2007App::QUT_CLTFXX, nullptr, -1},
        {L"QUTOOL", L"QUT_YHDYML", L"YHDYML", flags, &CRunvalex2007App::QUT_YHDYML, nullptr, -1},
        {L"QUTOOL", L"QUT_WJYLBC", L"WJYLBC", flags, &CRunvalex2007App::QUT_WJYLBC, nullptr, -1},
        {L"QUTOOL", L"QUT_PLCLQM", L"PLCLQM", flags, &CRunvalex2007App::QUT_PLCLQM, nullptr, -1},
        {L"QUTOOL", L"QUT_XGWBYS", L"XGWBYS", flags, &CRunvalex2007App::QUT_XGWBYS, nullptr, -1},
        {L"QUTOOL", L"QUT_XGDHWB", L"XGDHWB", flags, &CRunvalex2007App::QUT_XGDHWB, nullptr, -1},
        {L"QUTOOL", L"QUT_PLTHTK", L"PLTHTK", flags, &CRunvalex2007App::QUT_PLTHTK, nullptr, -1},
        {L"QUTOOL", L"QUT_CJTFXX", L"CJTFXX", flags, &CRunvalex2007App::QUT_CJTFXX, nullptr, -1},
    };
    // Writes the argument into every row again after the list is built, so each row ends with the
    // caller's flags.
    for (AcRxCommandEntry& entry : table)
        entry.m_nFlags = flags;
    return table;
}

std::vector<AcRxCommandEntry> CRunvalex2007App::GetR16CommandTable(int flags)
{
    // The R16 build registers the same rows in another order; which order is
    // not recorded, so it takes them by global name.
    std::vector<AcRxCommandEntry> table = GetCommandTable(flags);
    // Global names are unique, so the unstable sort still gives one order: QUT_CFTXWJ, QUT_CJTFXX,
    // QUT_CLTFXX and QUT_CXTK come first, and QUT_YXZDML comes last.
    std::sort(table.begin(), table.end(), [](const AcRxCommandEntry& a, const AcRxCommandEntry& b) {
        // wcscmp compares wide characters by value, which for these names is plain alphabetical
        // order.
        return std::wcscmp(a.m_pszGlobalName, b.m_pszGlobalName) < 0;
    });
    return table;
}

void CRunvalex2007App::QUT_QLTXWJ()
{
    // Each command function below only names its command class; RunCommand builds it, runs it and
    // prints any exception, so no command function passes an error to the host.
    RunCommand<CBatPurge>();
}

void CRunvalex2007App::QUT_DYTXWJ()
{
    RunCommand<BatPlot>();
}

void CRunvalex2007App::QUT_SCTXWJ()
{
    RunCommand<CBatExport>();
}

void CRunvalex2007App::QUT_CFTXWJ()
{
    RunCommand<CBatSplit>();
}

void CRunvalex2007App::QUT_WBCZGL()
{
    RunCommand<CBatXrefManger>();
}

void CRunvalex2007App::QUT_TJTFGS()
{
    RunCommand<CBatTotal>();
}

void CRunvalex2007App::QUT_TQTZML()
{
    RunCommand<BatCatalga>();
}

void CRunvalex2007App::QUT_DZYHML()
{
    RunCommand<CBatDefcmd>();
}

void CRunvalex2007App::QUT_YXZDML()
{
    RunCommand<CBatRuncmd>();
}

void CRunvalex2007App::QUT_THWBNR()
{
    RunCommand<CBatReplace>();
}

void CRunvalex2007App::QUT_XGWBYS()
{
    RunCommand<CBatStyle>();
}

void CRunvalex2007App::QUT_XGDHWB()
{
    RunCommand<CBatText>();
}

void CRunvalex2007App::QUT_CXTK()
{
    RunCommand<CBatCxtk>();
}

void CRunvalex2007App::QUT_YHDYML()
{
    RunCommand<CBatUser>();
}

void CRunvalex2007App::QUT_WJYLBC()
{
    RunCommand<CBatView>();
}

void CRunvalex2007App::QUT_CLTFXX()
{
    // QUT_CLTFXX runs CBatFrame and QUT_CJTFXX runs CBatFrameExtend; the table binds names to
    // these functions by address, so their order in this file does not matter.
    RunCommand<CBatFrame>();
}

void CRunvalex2007App::QUT_PLCLQM()
{
    RunCommand<CBatMark>();
}

void CRunvalex2007App::QUT_PLTHTK()
{
    RunCommand<CBatBlockReplace>();
}

void CRunvalex2007App::QUT_CJTFXX()
{
    RunCommand<CBatFrameExtend>();
}
