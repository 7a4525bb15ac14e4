// The purge over 1,000 drawings as a person runs it, from the operations
// menu of the program's window (its list, progress dialog and rows painted),
// against the same job run headless over the same host, and against the
// host alone opening, purging, saving and closing them: drawings per second
// of each.
// Goals: the window at 0.9 of headless or better, headless at 0.8 of the
// host alone, the window at 0.9 of the host alone. Also the start: `runvale /Embedding` until its window answers
// with the plug-in loaded in its host, against a host alone started until
// its first automation answer (goal: within 4 times). Each round measures
// every figure, with the machine's load beside it; the minimum and the
// median of the rounds follow. Needs a display (xvfb-run).
// Usage: bench_batch_gui [rounds [drawings]]
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLine.h>
#include <autocad/AcadApplication.h>
#include <autocad/CAcadConnection.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <cadhost/CHostBlankDrawing.h>
#include <jobs/CJobProgress.h>
#include <jobs/CJobSheet.h>
#include <jobs/CPurgeJob.h>
#include <shell/CMainFrame.h>
#include <shared/PurgeProfile.h>
#include <shell/CRunvaleApp.h>
#include <kit/CSystemParam.h>
#include "CBenchFigure.h"
#include "CBenchProgram.h"


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
int g_nDrawings = 1000;

class CQuietProgress : public CJobProgress
{
public:
    BOOL Create() override { return TRUE; }
    void SetCaption(const std::wstring&) override {}
    void SetRange(int, int) override {}
    void SetPos(int) override {}
    void SetFileText(const std::wstring&) override {}
    BOOL IsCancelled() override { return FALSE; }
    void DestroyWindow() override {}
};

// The parameters as stored, confirmed.
class COkSheet : public CJobSheet
{
public:
    BOOL DoUI(const std::wstring&, const std::vector<Value>&) override { return TRUE; }
};

void WriteDrawing(const std::string& path)
{
    std::wstring error;
    std::shared_ptr<AcDbDatabase> db = CHostBlankDrawing::Create(L"made", error);
    AcDbBlockTableRecord* model = nullptr;
    if (!db || acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
        std::abort();
    for (int i = 0; i < 800; ++i)
    {
        auto* line = new AcDbLine(AcGePoint3d((i % 40) * 25, (i / 40) * 15, 0),
                                  AcGePoint3d((i % 40) * 25 + 20.5, (i / 40) * 15 + 10.5, 0));
        model->appendAcDbEntity(line);
        line->close();
    }
    model->close();
    if (db->saveAs(CFilePath::FromNative(path), false) != Acad::eOk)
        std::abort();
}

class CBatchGuiBench
{
public:
    CBatchGuiBench() : m_program("rvbatchgui", CADHOST, RUNVALE2007), m_strFolder(m_program.GetFolder())
    {
        fs::create_directories(m_strFolder + "/source");
        WriteDrawing(m_strFolder + "/source/d0.dxf");
        for (int i = 1; i < g_nDrawings; ++i)
            fs::copy_file(m_strFolder + "/source/d0.dxf", m_strFolder + "/source/d" + std::to_string(i) + ".dxf");
    }

    int Run(CRunvaleApp& app, int rounds)
    {
        CBenchFigure start, hostStart, window, headless, hostAlone;
        for (int round = 0; round < rounds; ++round)
        {
            hostStart.Add(HostStart());
            const auto begun = Clock::now();
            app.SetArguments({L"/Embedding"});
            if (!app.InitInstance() || !app.GetMainFrame())
            {
                std::fprintf(stderr, "the program did not start\n");
                return 1;
            }
            CBenchProgram::Answering(*app.GetMainFrame());
            start.Add(Seconds(begun));
            const std::function<void()> runs[] = {
                [&] { window.Add(g_nDrawings / Time([&](const std::string& list) { Window(app, list); })); },
                [&] { headless.Add(g_nDrawings / Time([&](const std::string& list) { Headless(app, list); })); },
                [&] { hostAlone.Add(g_nDrawings / Time([&](const std::string& list) { HostAlone(app, list); })); },
            };
            // Each round starts one further along: the file system slows
            // what follows a run by the files that run deleted, so no kind
            // always comes last.
            for (size_t k = 0; k < std::size(runs); ++k)
                runs[(static_cast<size_t>(round) + k) % std::size(runs)]();
            app.ExitInstance();
            std::printf("round %d: start %6.1f ms (load %.2f), host start %6.1f ms (load %.2f); drawings/s: window "
                        "%6.1f (load %.2f), headless %6.1f (load %.2f), host alone %6.1f (load %.2f)\n",
                        round + 1, start.Value(round) * 1000, start.Load(round), hostStart.Value(round) * 1000,
                        hostStart.Load(round), window.Value(round), window.Load(round),
                        headless.Value(round), headless.Load(round), hostAlone.Value(round),
                        hostAlone.Load(round));
        }
        std::printf("%d drawings, %d rounds        minimum     median\n", g_nDrawings, rounds);
        std::printf("window drawings/s        %9.1f  %9.1f\n", window.Min(), window.Median());
        std::printf("headless drawings/s      %9.1f  %9.1f\n", headless.Min(), headless.Median());
        std::printf("host alone drawings/s    %9.1f  %9.1f\n", hostAlone.Min(), hostAlone.Median());
        std::printf("runvale /Embedding ms    %9.1f  %9.1f\n", start.Min() * 1000, start.Median() * 1000);
        std::printf("host to first answer ms  %9.1f  %9.1f\n", hostStart.Min() * 1000, hostStart.Median() * 1000);
        Goal("window / headless", window.Median() / headless.Median(), window.Min() / headless.Min(), 0.9, true);
        Goal("headless / host alone", headless.Median() / hostAlone.Median(), headless.Min() / hostAlone.Min(), 0.8,
             true);
        Goal("window / host alone", window.Median() / hostAlone.Median(), window.Min() / hostAlone.Min(), 0.9,
             true);
        Goal("start / host start", start.Median() / hostStart.Median(), start.Min() / hostStart.Min(), 4, false);
        return 0;
    }

private:
    static double Seconds(Clock::time_point begun)
    {
        return std::chrono::duration<double>(Clock::now() - begun).count();
    }

    // A ratio of the medians and of the minima against its goal: at least
    // (more is better) or at most.
    static void Goal(const char* what, double median, double minimum, double goal, bool atLeast)
    {
        const bool met = atLeast ? median >= goal : median <= goal;
        std::printf("%-22s median %5.2f  minimum %5.2f  (goal %s %.1f): %s\n", what, median, minimum,
                    atLeast ? "at least" : "at most", goal, met ? "met" : "MISSED");
    }

    // A host of its own started as the program starts one, until it answers
    // its first call; then quit.
    double HostStart()
    {
        const auto begun = Clock::now();
        AcadApplication host;
        std::wstring error;
        if (!host.CreateDispatch(L"AutoCAD.Application.17.0", error))
        {
            std::fprintf(stderr, "no host: %s\n", CCodePage::Utf8(error).c_str());
            std::exit(1);
        }
        host.GetVersion();
        const double took = Seconds(begun);
        host.Quit();
        return took;
    }

    // Fresh copies and their list file; the time of run over them.
    double Time(const std::function<void(const std::string&)>& run)
    {
        const std::string folder = m_strFolder + "/round" + std::to_string(++m_nRound);
        fs::create_directories(folder);
        std::string list;
        for (int i = 0; i < g_nDrawings; ++i)
        {
            const std::string name = "d" + std::to_string(i) + ".dxf";
            fs::copy_file(m_strFolder + "/source/" + name, folder + "/" + name);
            list += name + "\r\n";
        }
        std::FILE* file = std::fopen((folder + "/list.mop").c_str(), "wb");
        std::fwrite(list.data(), 1, list.size(), file);
        std::fclose(file);
        const auto start = Clock::now();
        run(folder + "/list.mop");
        const double took = Seconds(start);
        std::error_code ec;
        fs::remove_all(folder, ec);
        return took;
    }

    void Window(CRunvaleApp& app, const std::string& list)
    {
        app.OpenListFile(CFilePath::FromNative(list));
        CMainFrame* frame = app.GetMainFrame();
        frame->GetLauncher().m_pSheet = &m_sheet;
        frame->RouteCommand(32775);
    }

    void Headless(CRunvaleApp& app, const std::string& list)
    {
        CFileEntryArray files;
        const std::wstring folder = CFilePath::GetFolder(CFilePath::FromNative(list));
        for (int i = 0; i < g_nDrawings; ++i)
            files.emplace_back(folder, L"d" + std::to_wstring(i) + L".dxf");
        CPurgeJob job;
        job.m_pFiles = &files;
        job.AttachAutoCAD(&app.GetConnection()->GetApplication());
        job.m_pProgress = &m_progress;
        job.m_pSheet = &m_sheet;
        job.Run();
    }

    // The host the program connected opens each drawing, runs the purge's
    // command in it, writes and closes it: the host's own part of the run.
    void HostAlone(CRunvaleApp& app, const std::string& list)
    {
        const std::wstring folder = CFilePath::GetFolder(CFilePath::FromNative(list));
        AcadDocuments docs = app.GetConnection()->GetApplication().GetDocuments();
        const std::wstring command = kPurgeProfile.CommandText();
        for (int i = 0; i < g_nDrawings; ++i)
        {
            const std::wstring path = CFilePath::Join(folder, L"d" + std::to_wstring(i) + L".dxf");
            AcadDocument doc = docs.Open(path, CAutoValue(0));
            doc.SendCommand(command);
            // An unchanged drawing is not written again: a variable set (to
            // what it holds) makes the save a real one, as the purge's is.
            doc.SetVariable(L"TILEMODE", CAutoValue(1));
            doc.Save();
            doc.Close(CAutoValue(0), CAutoValue(path));
        }
    }

    CBenchProgram m_program;
    std::string m_strFolder;
    int m_nRound = 0;
    COkSheet m_sheet;
    CQuietProgress m_progress;
};
}

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (argc > 2)
        g_nDrawings = std::max(1, std::atoi(argv[2]));
    CBatchGuiBench bench;
    return CBenchProgram::OnDisplay(argv[0], [&bench, rounds](CRunvaleApp& app) { return bench.Run(app, rounds); });
}
