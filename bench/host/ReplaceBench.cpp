// The text replacement command on a drawing of 100,000 texts through a real
// cadhost, started as the program starts it, against reading the drawing in
// the same run:
//   read      Open and Close without saving
//   replace   Open, "qut_thwbnr " with three pairs that change every text
//             once, Close without saving
// The drawing (replace_drawing.py): 25,000 sets of a text, a multiline text,
// an attribute and a dimension override. Goal: the replacement itself (replace
// minus read) within half of the read.
#include <autocad/AcadApplication.h>
#include "CBenchHostProcess.h"
#include <base/CFilePath.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace
{
const int kSets = 25000;

void WriteProfile()
{
    const std::wstring key = CProductKey::ProfileKey(L"QUT_THWBNR");
    auto text = [&](const wchar_t* name, const std::wstring& value) {
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, key, name, CQEXRegeditBase::TypeString, &value, TRUE);
    };
    auto number = [&](const wchar_t* name, int value) {
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, key, name, CQEXRegeditBase::TypeInt, &value, TRUE);
    };
    text(L"OSTR1", L"图名");
    text(L"NSTR1", L"标题");
    text(L"OSTR2", L"长度");
    text(L"NSTR2", L"宽度");
    text(L"OSTR3", L"高");
    text(L"NSTR3", L"H");
    number(L"Case", 0);
    number(L"ModeSpace", 3);
}

class CBenchHost : public CBenchHostProcess
{
public:
    CBenchHost() : CBenchHostProcess(RUNVALE2007)
    {
        const std::string path = m_strFolder + "/texts.dxf";
        const std::string command = "/usr/bin/python3 '" REPLACE_DRAWING "' '" + path + "' " + std::to_string(kSets);
        if (std::system(command.c_str()) != 0)
            std::abort();
        m_strDrawing = CFilePath::FromNative(path);
        WriteProfile();
    }

    static CBenchHost& Get()
    {
        static CBenchHost host;
        return host;
    }

    std::wstring m_strDrawing;
};

void Cycle(benchmark::State& state, const std::wstring& command)
{
    CBenchHost& host = CBenchHost::Get();
    AcadDocuments docs = host.m_app.GetDocuments();
    for (auto _ : state)
    {
        AcadDocument doc = docs.Open(host.m_strDrawing, CAutoValue(0));
        if (doc.IsNull())
        {
            state.SkipWithError("the drawing did not open");
            break;
        }
        if (!command.empty())
            doc.SendCommand(command);
        doc.Close(CAutoValue(0), CAutoValue(host.m_strDrawing));
    }
}

void BM_ReadFloor(benchmark::State& state)
{
    Cycle(state, L"");
}
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ReplaceThreePairs(benchmark::State& state)
{
    Cycle(state, L"qut_thwbnr ");
    // A run that replaced nothing would measure nothing.
    int count = 0;
    CQEXRegeditBase::ReadWithDefault(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L"QUT_THWBNR"), L"Count",
                                     CQEXRegeditBase::TypeInt, count, 0);
    state.counters["texts"] = count;
    // Every set, and the attribute definition of the block.
    if (count != 4 * kSets + 1)
        state.SkipWithError(("the texts were not replaced: " + std::to_string(count)).c_str());
}
BENCHMARK(BM_ReplaceThreePairs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK_MAIN();
