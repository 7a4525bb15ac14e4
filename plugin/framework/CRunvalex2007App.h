#pragma once
#include <cadhost/AcEdApi.h>
#include <cadhost/AcRxArxApp.h>
#include <base/CCodePage.h>

#include <exception>
#include <vector>

// The plug-in's application object: unlocked and aware of several
// documents, it registers the command table of group QUTOOL when loaded and
// removes it when unloaded. The R17 build marks the host's title in these
// handlers; the older builds do it when the module is mapped.
class CRunvalex2007App : public AcRxArxApp
{
public:
    CRunvalex2007App();
    ~CRunvalex2007App() override = default;

    AcRx::AppRetCode On_kInitAppMsg(void* appId) override;
    AcRx::AppRetCode On_kUnloadAppMsg(void* appId) override;
    void RegisterServerComponents() override {}

    // The command table in R17 order, every row with the given flags.
    static std::vector<AcRxCommandEntry> GetCommandTable(int flags);
    // The same rows in the order the R16 build registers them.
    static std::vector<AcRxCommandEntry> GetR16CommandTable(int flags);

    // The command functions of the table.
    static void QUT_QLTXWJ();
    static void QUT_DYTXWJ();
    static void QUT_SCTXWJ();
    static void QUT_CFTXWJ();
    static void QUT_WBCZGL();
    static void QUT_TQTZML();
    static void QUT_DZYHML();
    static void QUT_YXZDML();
    static void QUT_THWBNR();
    static void QUT_CXTK();
    static void QUT_TJTFGS();
    static void QUT_YHDYML();
    static void QUT_WJYLBC();
    static void QUT_PLCLQM();
    static void QUT_XGWBYS();
    static void QUT_XGDHWB();
    static void QUT_PLTHTK();
    static void QUT_CLTFXX();
    static void QUT_CJTFXX();

    // One command: the object lives for the call; an exception is reported
    // here, after the object's destructor has written its results, and never
    // leaves the plug-in.
    template <class T>
    static void RunCommand()
    {
        try
        {
            T command;
            command.TellDefaultsUsed();
            command.DoCommand();
        }
        catch (const std::exception& e)
        {
            acutPrintf(L"\n命令出错：%s\n", CCodePage::Wide(e.what()));
        }
        catch (...)
        {
            acutPrintf(L"\n命令出错：未知异常\n");
        }
    }
};
