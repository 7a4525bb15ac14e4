// The sheet-information command on a large drawing through a real cadhost,
// started as the program starts it, against the floor of the same cycle:
//   floor     Open, "ZOOM E", Save and Close of the drawing
//   command   Open, "QUT_CJTFXX " in mode 0 (each frame's old text replaced
//             by the sheet number), Close with save
// The drawing: 100 polyline frames of 385 x 277 in ten rows, 20,000 texts and
// 20,000 lines spread over them, one old text in each frame's information
// region. Every iteration starts from the same file and profile. Goal: the command
// within three times the floor.
#include <autocad/AcadApplication.h>
#include "CBenchHostProcess.h"
#include <automation/CAutoClient.h>
#include <automation/CAutoProcess.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <cadhost/CHostBlankDrawing.h>
#include <cadhost/CHostReleaseRegistry.h>
#include <shared/CProductKey.h>
#include <shared/FrameFormulaProfile.h>
#include <shared/CQEXRegeditBase.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{
// 100 frames on a ten-by-ten grid, 500 apart in x and 400 apart in y.
const int kFrames = 100;
const int kPerFrame = 200;   // texts and lines of each frame

// Hands out hexadecimal handles from 0x100 upward, one per entity; the call after the last entity
// gives the $HANDSEED, one past the highest handle used. With 100 frames of 402 entities each
// (frame, OLD text, 200 texts, 200 lines), handles run to 0x100 + 40,199 and the seed is 0x100 +
// 40,200.
class CHandles
{
public:
    std::string Next()
    {
        char text[16];
        std::snprintf(text, sizeof text, "%X", m_nNext++);
        return text;
    }
    unsigned m_nNext = 0x100;
};

// Common head of every entity: type, next handle, owner record 12 and layer 0; the body must start
// with its own subclass marker.
std::string Entity(CHandles& handles, const char* type, const std::string& body)
{
    return std::string("  0\n") + type + "\n  5\n" + handles.Next() + "\n330\n12\n100\nAcDbEntity\n  8\n0\n" + body;
}

std::string Text(CHandles& handles, double x, double y, double height, const std::string& string)
{
    char body[256];
    std::snprintf(body, sizeof body, "100\nAcDbText\n 10\n%g\n 20\n%g\n 30\n0.0\n 40\n%g\n  1\n%s\n100\nAcDbText\n", x, y,
                  height, string.c_str());
    return Entity(handles, "TEXT", body);
}

// Closed (70 = 1) polyline of four vertices, 385 wide and 277 high, listed from the lower left
// corner counter-clockwise.
std::string Frame(CHandles& handles, double x, double y)
{
    char body[512];
    std::snprintf(body, sizeof body,
                  "100\nAcDbPolyline\n 90\n4\n 70\n1\n 10\n%g\n 20\n%g\n 10\n%g\n 20\n%g\n 10\n%g\n 20\n%g\n 10\n%g\n 20\n%g\n",
                  x, y, x + 385, y, x + 385, y + 277, x, y + 277);
    return Entity(handles, "LWPOLYLINE", body);
}

std::string Line(CHandles& handles, double x1, double y1, double x2, double y2)
{
    char body[256];
    std::snprintf(body, sizeof body, "100\nAcDbLine\n 10\n%g\n 20\n%g\n 30\n0.0\n 11\n%g\n 21\n%g\n 31\n0.0\n", x1, y1,
                  x2, y2);
    return Entity(handles, "LINE", body);
}

// Strips the blank's CR characters so its markers match LF-only text, splices the generated
// entities into its empty ENTITIES section and replaces its handle seed. Both markers must be
// present in the blank; if find returns npos, replace throws std::out_of_range.
std::string BenchDrawing()
{
    std::string dxf = CHostBlankDrawing::Bytes();
    std::erase(dxf, '\r');
    CHandles handles;
    std::string entities;
    for (int k = 0; k < kFrames; ++k)
    {
        const double x = (k % 10) * 500.0;
        const double y = (k / 10) * 400.0;
        entities += Frame(handles, x, y);
        // The one OLD text of each frame, 305 right of and 10 above its corner: frame 23 sits at
        // (1500, 800), so its OLD text is at (1805, 810).
        entities += Text(handles, x + 305, y + 10, 5, "OLD");
        for (int i = 0; i < kPerFrame; ++i)
        {
            const double tx = x + 10 + (i % 20) * 18.0;
            const double ty = y + 60 + (i / 20) * 20.0;
            entities += Text(handles, tx, ty, 2.5, "T" + std::to_string(i));
            entities += Line(handles, tx, ty - 2, tx + 15, ty - 2);
        }
    }
    const std::string empty = "ENTITIES\n  0\nENDSEC\n";
    dxf.replace(dxf.find(empty), empty.size(), "ENTITIES\n" + entities + "  0\nENDSEC\n");
    const std::string blankSeed = "$HANDSEED\n  5\n1E\n";
    dxf.replace(dxf.find(blankSeed), blankSeed.size(), "$HANDSEED\n  5\n" + handles.Next() + "\n");
    return dxf;
}

// Runs untimed before every iteration, resetting FrameIndex to 1 along with the frame, text and
// region fields, so the command never starts from values a previous iteration left.
void WriteProfile()
{
    const std::wstring key = CProductKey::ProfileKey(kFrameFormulaProfile.Key());
    auto text = [&](const CProfileField& field, const std::wstring& value) {
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, key, field.Name(), CQEXRegeditBase::TypeString, &value, TRUE);
    };
    auto number = [&](const CProfileField& field, int value) {
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, key, field.Name(), CQEXRegeditBase::TypeInt, &value, TRUE);
    };
    number(kFrameFormulaProfile.Field(L"FrameType"), 2);
    number(kFrameFormulaProfile.Field(L"TextType"), 0);
    number(kSheetCounters.Field(L"FrameIndex"), 1);
    text(kFrameFormulaProfile.Field(L"XS"), L"-100");
    text(kFrameFormulaProfile.Field(L"YS"), L"5");
    text(kFrameFormulaProfile.Field(L"XE"), L"-5");
    text(kFrameFormulaProfile.Field(L"YE"), L"40");
    text(kFrameFormulaProfile.Field(L"FrameInfo"), L"PageIndex()");
}

class CBenchHost : public CBenchHostProcess
{
public:
    CBenchHost() : CBenchHostProcess(RUNVALE2007)
    {
        // Generated once; the base's Cycle writes it over frames.dxf before each iteration.
        m_strOriginal = BenchDrawing();
        m_strDrawing = CFilePath::FromNative(m_strFolder + "/frames.dxf");
    }

    static CBenchHost& Get()
    {
        static CBenchHost host;
        return host;
    }

    std::string m_strOriginal;
    std::wstring m_strDrawing;
};

void Cycle(benchmark::State& state, const std::wstring& command)
{
    CBenchHost& host = CBenchHost::Get();
    host.Cycle(state, host.m_strDrawing, host.m_strOriginal, WriteProfile, command);
}

void BM_OpenZoomSaveFloor(benchmark::State& state)
{
    Cycle(state, L"ZOOM E ");
}
BENCHMARK(BM_OpenZoomSaveFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_SheetNumbersMode0(benchmark::State& state)
{
    // The command is the profile key followed by a space, as with "ZOOM E ".
    Cycle(state, kFrameFormulaProfile.Key() + L" ");
    // A run that wrote nothing would measure nothing.
    const std::wstring key = CProductKey::ProfileKey(kFrameFormulaProfile.Key());
    int done = 0;
    std::wstring info;
    CQEXRegeditBase::ReadWithDefault(HKEY_LOCAL_MACHINE, key, kFrameFormulaProfile.Field(L"DoCount").Name(),
                                     CQEXRegeditBase::TypeInt, done, 0);
    CQEXRegeditBase::ReadWithDefault(HKEY_LOCAL_MACHINE, key, kFrameFormulaProfile.Field(L"ErrorInfo").Name(),
                                     CQEXRegeditBase::TypeString, info, std::wstring());
    // DoCount becomes the texts counter and a non-empty ErrorInfo is printed, but neither decides
    // failure; the saved file of the last iteration does.
    state.counters["texts"] = done;
    if (!info.empty())
        std::fprintf(stderr, "%s\n", CCodePage::Utf8(info).c_str());
    std::ifstream in(CFilePath::Native(CBenchHost::Get().m_strDrawing));
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Matches group code 1 lines as written with LF ends: a text reading 100 must be present, and
    // no text may still read OLD.
    if (saved.find("\n  1\n100\n") == std::string::npos || saved.find("\n  1\nOLD\n") != std::string::npos)
        state.SkipWithError("the sheet numbers are not in the saved drawing");
}
BENCHMARK(BM_SheetNumbersMode0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK_MAIN();
