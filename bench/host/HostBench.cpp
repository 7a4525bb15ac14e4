// Automation through a real cadhost, started as the program starts it:
//   round trips     one call with a short answer (the application's Version)
//   bare ping-pong  the same two frames between two processes over a Unix
//                   socket pair with blocking reads and writes and nothing
//                   else: the floor a round trip is measured against
//   idle host       the host's CPU time while nobody calls it: a host must
//                   not spin while it waits for nobody
//   batch cycle     Open, SendCommand of a command that changes one text,
//                   Close with save, on a drawing of about 100 KB
//   read and write  the same drawing read and saved by the drawing database
//                   alone, in this process: what the cycle costs beyond it
//                   is the host's and the wire's share
// The registry database and the temporary folder are private to the run.
#include <acdb/AcDbDatabase.h>
#include <autocad/AcadApplication.h>
#include <automation/CAutoClient.h>
#include <automation/CAutoFrame.h>
#include <automation/CAutoProcess.h>
#include <automation/CAutoReply.h>
#include <automation/CAutoRequest.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <cadhost/CHostBlankDrawing.h>
#include <cadhost/CHostReleaseRegistry.h>
#include <base/CSafeFile.h>

#include <benchmark/benchmark.h>

#include <chrono>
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

// One host for the whole run, quit at its end.
class CBenchHost
{
public:
    CBenchHost()
    {
        char folder[] = "/tmp/rvbench-XXXXXX";
        if (!::mkdtemp(folder))
            std::abort();
        m_strFolder = folder;
        ::setenv("RUNVALE_REGISTRY", (m_strFolder + "/registry.db").c_str(), 1);
        ::setenv("RUNVALE_TMPDIR", (m_strFolder + "/tmp").c_str(), 1);
        std::wstring host = CFilePath::FromNative(CADHOST);
        std::wstring error;
        if (!CHostReleaseRegistry::Register({L"R17.1"}, CFilePath::GetFolder(host), L"\"" + host + L"\" /Automation",
                                            error) ||
            !m_app.CreateDispatch(L"AutoCAD.Application.17.1", error))
        {
            std::fprintf(stderr, "%s\n", CCodePage::Utf8(error).c_str());
            std::abort();
        }
        m_app.LoadArx(CFilePath::FromNative(TEST_PLUGIN));
        m_strDrawing = CFilePath::FromNative(m_strFolder + "/bench.dxf");
        if (!CSafeFile::WriteAll(m_strDrawing, BenchDrawing(), error))
            std::abort();
    }

    ~CBenchHost()
    {
        pid_t pid = m_app.GetClient()->GetServerPid();
        m_app.Quit();
        m_app.ReleaseDispatch();
        for (int i = 0; i < 500 && CAutoProcess::IsAlive(pid); ++i)
            ::usleep(10000);
        std::error_code ec;
        std::filesystem::remove_all(m_strFolder, ec);
    }

    static CBenchHost& Get()
    {
        static CBenchHost host;
        return host;
    }

    AcadApplication m_app;
    std::string m_strFolder;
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
}

BENCHMARK_MAIN();
