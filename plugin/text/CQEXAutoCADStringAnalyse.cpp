/*
 * Extends the base analyser with functions that read the host's current drawing: its file name,
 * and its system variables as integer, real or text. GetExtendFunValue first lets the base class's
 * hook try the cell. It falls back to the local table only when that hook reports ErrorNoFunction.
 */
#include <text/CQEXAutoCADStringAnalyse.h>

#include <cadhost/AcApDocManager.h>
#include <framework/CAutoCADVar.h>

namespace
{
using Function = CQEXAutoCADStringAnalyse;

// The file name of the current document; empty when no drawing is open.
std::wstring GetCurrentFileName()
{
    const AcApDocument* document = acDocManager->curDocument();
    return document ? document->fileName() : std::wstring();
}
}

int CQEXAutoCADStringAnalyse::GetExtendFunValue(CQEXOperateVar& cell)
{
    // Built once, on the first call. Each row pairs a lower-case name and an argument count with a
    // lambda that stores its result through the call object.
    static const ExtendFunction<CQEXAutoCADStringAnalyse> kFunctions[] = {
        {L"dwgfile", 0,
         [](const Function&, CQEXFunctionCall& call) { return call.SetSValue(GetCurrentFileName()); }},
        {L"dwgival", 1,
         [](const Function&, CQEXFunctionCall& call) {
             // The single argument is the variable's name, read as text.
             return call.SetIValue(CAutoCADVar::GetShortVar(call.GetSValue(0)));
         }},
        {L"dwgdval", 1,
         [](const Function&, CQEXFunctionCall& call) {
             return call.SetDValue(CAutoCADVar::GetRealVar(call.GetSValue(0)));
         }},
        {L"dwgsval", 1,
         [](const Function&, CQEXFunctionCall& call) {
             return call.SetSValue(CAutoCADVar::GetStringVar(call.GetSValue(0)));
         }},
    };
    const int result = CQEXBaseStringAnalyse::GetExtendFunValue(cell);
    if (result != ErrorNoFunction)
        return result;
    return CallExtendFunction(*this, kFunctions, cell);
}
