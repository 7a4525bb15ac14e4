/*
 * Offers the frame counters and old text as zero-argument functions, tried after the drawing
 * analyser's own extensions.
 */
#include <text/CQEXFrameStringAnalyse.h>

namespace
{
using Frame = CQEXFrameStringAnalyse;
}

int CQEXFrameStringAnalyse::GetExtendFunValue(CQEXOperateVar& cell)
{
    // Each lambda reads one field of the analyser it is given, so this one static table serves
    // every instance.
    static const ExtendFunction<CQEXFrameStringAnalyse> kFunctions[] = {
        {L"pageindex", 0, [](const Frame& f, CQEXFunctionCall& call) { return call.SetIValue(f.pageindex); }},
        {L"filepageindex", 0,
         [](const Frame& f, CQEXFunctionCall& call) { return call.SetIValue(f.filepageindex); }},
        {L"filepagecount", 0,
         [](const Frame& f, CQEXFunctionCall& call) { return call.SetIValue(f.filepagecount); }},
        {L"fileindex", 0, [](const Frame& f, CQEXFunctionCall& call) { return call.SetIValue(f.fileindex); }},
        {L"filecount", 0, [](const Frame& f, CQEXFunctionCall& call) { return call.SetIValue(f.filecount); }},
        {L"oldstring", 0, [](const Frame& f, CQEXFunctionCall& call) { return call.SetSValue(f.oldstring); }},
    };
    // Only result 2, no such function, lets this table be searched. Success or any error from the
    // base is returned as it is.
    const int result = CQEXAutoCADStringAnalyse::GetExtendFunValue(cell);
    if (result != ErrorNoFunction)
        return result;
    return CallExtendFunction(*this, kFunctions, cell);
}
