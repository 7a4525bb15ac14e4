// Automation through a real cadhost, started as the program starts it:
//   round trips     one call with a short answer (the application's Version)
//   bare ping-pong  the same two frames between two processes over a Unix
//                   socket pair with blocking reads and writes and nothing
//                   else: the floor a round trip is measured against
//   command trip    SendCommand of a command with next to no work (a zoom
//                   to the extents of a blank drawing): what entering and
//                   leaving a command costs beside a plain round trip
//   idle host       the host's CPU time while nobody calls it: a host must
//                   not spin while it waits for nobody
//   batch cycle     Open, SendCommand of a command that changes one text,
//                   Close with save, on a drawing of about 100 KB
//   purge choice    the purge's choice of every kind on that drawing, in
//                   this process: the purge's own work beyond the cycle
//   read and write  the same drawing read and saved by the drawing database
//                   alone, in this process: what the cycle costs beyond it
//                   is the host's and the wire's share
//   catalog         Open and Close without saving a drawing of 2,000 title
//                   blocks among about 120,000 lines and texts, and the same
//                   with "qut_tqtzml " of the built plug-in between (every
//                   frame zoomed, two window selections a frame, one
//                   append): the goal is the second at most 4 x the first
// The registry database and the temporary folder are private to the run.
#include <acdb/AcDbDatabase.h>
#include <autocad/AcadApplication.h>
#include "CBenchHostProcess.h"
#include <automation/CAutoClient.h>
#include <automation/CAutoFrame.h>
#include <automation/CAutoProcess.h>
#include <automation/CAutoReply.h>
#include <automation/CAutoRequest.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <cadhost/CHostBlankDrawing.h>
#include <cadhost/CHostPurge.h>
#include <cadhost/CHostReleaseRegistry.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>
#include <base/CSafeFile.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace
{
// The blank drawing with texts enough to weigh about 100 KB; the first text
// has the handle 100. The blank's CR LF line ends become LF; its model
// space's record is 12.
std::string BenchDrawing()
{
    std::string dxf = CHostBlankDrawing::Bytes();
    std::erase(dxf, '\r');
    std::string texts;
    const int count = 900;
    for (int i = 0; i < count; ++i)
    {
        char text[320];
        std::snprintf(text, sizeof text,
                      "  0\nTEXT\n  5\n%X\n330\n12\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n%d.0\n 20\n%d.0\n"
                      " 30\n0.0\n 40\n2.5\n  1\n图纸文字 %d\n100\nAcDbText\n",
                      0x100 + i, (i % 30) * 40, (i / 30) * 10, i);
        texts += text;
    }
    const std::string entities = "ENTITIES\n  0\nENDSEC\n";
    dxf.replace(dxf.find(entities), entities.size(), "ENTITIES\n" + texts + "  0\nENDSEC\n");
    char seed[32];
    std::snprintf(seed, sizeof seed, "$HANDSEED\n  5\n%X\n", 0x100 + count);
    const std::string blankSeed = "$HANDSEED\n  5\n1E\n";
    dxf.replace(dxf.find(blankSeed), blankSeed.size(), seed);
    return dxf;
}

const int kColumns = 50;
const int kRows = 40;         // 2,000 frames
const int kFillers = 58;       // lines and texts per frame: about 120,000 in all

std::string CatalogEntity(const char* format, int handle, double a, double b, double c, double d)
{
    char text[400];
    std::snprintf(text, sizeof text, format, handle, a, b, c, d);
    return text;
}

// Closed polylines of the catalog job's default size 385 x 277 on a grid,
// each with its number and name where the default rectangles look (left of
// the lower left corner widened by Left 10) and lines and texts inside.
// The blank's CR LF line ends become LF; its model space's record is 12; its
// code page is ANSI_1252, so the texts are ASCII, which GBK holds as well.
std::string CatalogDrawing()
{
    std::string dxf = CHostBlankDrawing::Bytes();
    std::erase(dxf, '\r');
    const char* line = "  0\nLINE\n  5\n%X\n330\n12\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n%g\n 20\n%g\n 30\n0\n"
                       " 11\n%g\n 21\n%g\n 31\n0\n";
    const char* text = "  0\nTEXT\n  5\n%X\n330\n12\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n%g\n 20\n%g\n"
                       " 30\n0\n 40\n%g\n  1\nS%g\n100\nAcDbText\n";
    const char* frame = "  0\nLWPOLYLINE\n  5\n%X\n330\n12\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n4\n"
                        " 70\n1\n 10\n%g\n 20\n%g\n 10\n%g\n 20\n%g\n";
    int handle = 0x100;
    std::string entities;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
        {
            const double x = c * 500.0, y = r * 400.0, number = r * kColumns + c;
            entities += CatalogEntity(frame, handle++, x, y, x + 385, y);
            char corners[128];
            std::snprintf(corners, sizeof corners, " 10\n%g\n 20\n%g\n 10\n%g\n 20\n%g\n", x + 385, y + 277, x, y + 277);
            entities += corners;
            entities += CatalogEntity(text, handle++, x - 40, y + 3, 2.5, number);
            entities += CatalogEntity(text, handle++, x - 105, y + 3, 2.5, number);
            for (int k = 0; k < kFillers; ++k)
                entities += k % 2 ? CatalogEntity(line, handle++, x + 10 + k * 6, y + 10, x + 10 + k * 6, y + 200)
                                  : CatalogEntity(text, handle++, x + 10 + k * 6, y + 220, 2.5, k);
        }
    const std::string marker = "ENTITIES\n  0\nENDSEC\n";
    dxf.replace(dxf.find(marker), marker.size(), "ENTITIES\n" + entities + "  0\nENDSEC\n");
    char seed[32];
    std::snprintf(seed, sizeof seed, "$HANDSEED\n  5\n%X\n", handle);
    const std::string blankSeed = "$HANDSEED\n  5\n1E\n";
    dxf.replace(dxf.find(blankSeed), blankSeed.size(), seed);
    return dxf;
}

// One host for the whole run, quit at its end.
class CBenchHost : public CBenchHostProcess
{
public:
    CBenchHost() : CBenchHostProcess(TEST_PLUGIN)
    {
        m_strDrawing = CFilePath::FromNative(m_strFolder + "/bench.dxf");
        std::wstring error;
        if (!CSafeFile::WriteAll(m_strDrawing, BenchDrawing(), error))
            std::abort();
    }

    static CBenchHost& Get()
    {
        static CBenchHost host;
        return host;
    }

    std::wstring m_strDrawing;
};

void BM_AutomationRoundTrip(benchmark::State& state)
{
    AcadApplication& app = CBenchHost::Get().m_app;
    for (auto _ : state)
        benchmark::DoNotOptimize(app.GetVersion());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AutomationRoundTrip)->UseRealTime();

void BM_CommandRoundTrip(benchmark::State& state)
{
    AcadDocument doc = CBenchHost::Get().m_app.GetDocuments().Add(CAutoValue(L""));
    if (doc.IsNull())
    {
        state.SkipWithError("no blank drawing");
        return;
    }
    for (auto _ : state)
        doc.SendCommand(L"ZOOM\nE\n");
    doc.Close(CAutoValue(0), CAutoValue());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommandRoundTrip)->UseRealTime();

// The frames of one Version call and its answer as the wire carries them.
void VersionFrames(std::string& request, std::string& reply)
{
    AcadApplication& app = CBenchHost::Get().m_app;
    CAutoRequest call;
    call.m_nId = 1000000;
    call.m_nObject = app.GetHandle();
    call.m_strMethod = "Version";
    request = CAutoFrame::Encode(call.Encode());
    reply = CAutoFrame::Encode(CAutoReply::Result(call.m_nId, CAutoValue(app.GetVersion())).Encode());
}

bool Transfer(int fd, std::string& bytes, bool send)
{
    for (std::size_t done = 0; done < bytes.size();)
    {
        ssize_t n = send ? ::write(fd, bytes.data() + done, bytes.size() - done)
                         : ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void BM_BareSocketPingPong(benchmark::State& state)
{
    std::string request;
    std::string reply;
    VersionFrames(request, reply);
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
    {
        state.SkipWithError("no socket pair");
        return;
    }
    pid_t child = ::fork();
    if (child == 0)
    {
        ::close(fds[0]);
        std::string in(request.size(), '\0');
        std::string out = reply;
        while (Transfer(fds[1], in, false) && Transfer(fds[1], out, true))
        {
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out = request;
    std::string in(reply.size(), '\0');
    for (auto _ : state)
        if (!Transfer(fds[0], out, true) || !Transfer(fds[0], in, false))
        {
            state.SkipWithError("the echoing process went away");
            break;
        }
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    state.counters["request"] = static_cast<double>(request.size());
    state.counters["reply"] = static_cast<double>(reply.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSocketPingPong)->UseRealTime();

// The process's user and system time in clock ticks (/proc/<pid>/stat).
long long CpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::stoll(field);
    return ticks;
}

void BM_IdleHostCpu(benchmark::State& state)
{
    AcadApplication& app = CBenchHost::Get().m_app;
    pid_t pid = app.GetClient()->GetServerPid();
    long long ticks = 0;
    for (auto _ : state)
    {
        app.GetVersion();
        long long before = CpuTicks(pid);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ticks += CpuTicks(pid) - before;
    }
    // Per cent of one CPU over the idle second.
    state.counters["cpu_percent"] =
        100.0 * static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK)) / state.iterations();
}
BENCHMARK(BM_IdleHostCpu)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCommandCloseSave(benchmark::State& state)
{
    CBenchHost& host = CBenchHost::Get();
    AcadDocuments docs = host.m_app.GetDocuments();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(CFilePath::Native(host.m_strDrawing)));
    int round = 0;
    for (auto _ : state)
    {
        AcadDocument doc = docs.Open(host.m_strDrawing, CAutoValue(0));
        if (doc.IsNull())
        {
            state.SkipWithError("the drawing did not open");
            break;
        }
        doc.SendCommand(L"TESTTEXT 100\nCHANGED " + std::to_wstring(++round) + L"\n");
        doc.Close(CAutoValue(1), CAutoValue(host.m_strDrawing));
    }
    // A cycle that changed nothing would measure nothing.
    AcDbDatabase saved;
    std::string last = "CHANGED " + std::to_string(round) + "\n";
    if (round > 0 && (saved.readDwgFile(host.m_strDrawing) != Acad::eOk || saved.toBytes().find(last) == std::string::npos))
        state.SkipWithError("the command's change is not in the saved drawing");
}
BENCHMARK(BM_OpenCommandCloseSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PurgeChoice(benchmark::State& state)
{
    AcDbDatabase database;
    if (database.readDxfBytes(BenchDrawing(), L"bench.dxf") != Acad::eOk)
    {
        state.SkipWithError("the drawing did not read");
        return;
    }
    for (auto _ : state)
    {
        CHostPurge purge(database);
        size_t chosen = 0;
        for (int kind = 0; kind < CHostPurge::kKindCount; ++kind)
            chosen += purge.Choose(static_cast<CHostPurge::Kind>(kind), {}).size();
        benchmark::DoNotOptimize(chosen);
    }
}
BENCHMARK(BM_PurgeChoice)->Unit(benchmark::kMicrosecond);

void BM_ReadAndWriteAlone(benchmark::State& state)
{
    const std::wstring& path = CBenchHost::Get().m_strDrawing;
    for (auto _ : state)
    {
        AcDbDatabase database;
        if (database.readDwgFile(path) != Acad::eOk || database.saveAs(path, true) != Acad::eOk)
        {
            state.SkipWithError("the drawing database could not read or write the drawing");
            break;
        }
    }
}
BENCHMARK(BM_ReadAndWriteAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The catalog's profile, plug-in and drawing, made once in the bench host.
class CCatalogBench
{
public:
    CCatalogBench() : m_host(CBenchHost::Get())
    {
        std::wstring error;
        // Polyline frames of any size.
        for (const auto& [name, value] : {std::pair<const wchar_t*, std::int32_t>{L"FrameType", 2}, {L"FrameSize", 0}})
            if (!CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L"QUT_TQTZML"), name,
                                              CQEXRegeditBase::TypeInt, &value, TRUE))
                std::abort();
        // The job's default rectangles; the plug-in's own defaults are 0.
        for (const auto& [name, value] : {std::pair<const wchar_t*, std::wstring>{L"SX1", L"-35"}, {L"SY1", L"10"},
                                          {L"EX1", L"0"}, {L"EY1", L"0"}, {L"SX2", L"-100"}, {L"SY2", L"10"},
                                          {L"EX2", L"-35"}, {L"EY2", L"0"}})
            if (!CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L"QUT_TQTZML"), name,
                                              CQEXRegeditBase::TypeString, &value, TRUE))
                std::abort();
        m_host.m_app.LoadArx(CFilePath::FromNative(RUNVALE2007));
        m_strDrawing = CFilePath::FromNative(m_host.m_strFolder + "/catalog.dxf");
        m_strCatalog = CFilePath::FromNative(m_host.m_strFolder + "/tmp/QUTCatalog.txt");
        if (!CSafeFile::WriteAll(m_strDrawing, CatalogDrawing(), error))
            std::abort();
    }

    static CCatalogBench& Get()
    {
        static CCatalogBench bench;
        return bench;
    }

    // Open, the command when asked, close without saving; false when the
    // drawing did not open or the command did not append every frame.
    bool Cycle(bool command)
    {
        std::wstring error;
        AcadDocument doc = m_host.m_app.GetDocuments().Open(m_strDrawing, CAutoValue(0));
        if (doc.IsNull() || (command && !CSafeFile::WriteAll(m_strCatalog, "", error)))
            return false;
        if (command)
            doc.SendCommand(L"qut_tqtzml ");
        doc.Close(CAutoValue(0), CAutoValue(m_strDrawing));
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(CFilePath::Native(m_strCatalog), ec);
        return !command || bytes >= kColumns * kRows * 4u;
    }

private:
    CBenchHost& m_host;
    std::wstring m_strDrawing;
    std::wstring m_strCatalog;
};

void BM_CatalogOpenAndClose(benchmark::State& state)
{
    for (auto _ : state)
        if (!CCatalogBench::Get().Cycle(false))
        {
            state.SkipWithError("the drawing did not open");
            break;
        }
}
BENCHMARK(BM_CatalogOpenAndClose)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatalogOpenCommandClose(benchmark::State& state)
{
    for (auto _ : state)
        if (!CCatalogBench::Get().Cycle(true))
        {
            state.SkipWithError("the catalog did not get every frame");
            break;
        }
}
BENCHMARK(BM_CatalogOpenCommandClose)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_MAIN();
