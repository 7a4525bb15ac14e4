// What the window's progress costs a quick run: 1,000 drawings of 3 ms of
// work each (about a quick purge's pace), each reported as a run reports
// it, to the list's rows and to the progress dialog over the main window
// (its file lines, its bar, its stop test, which handles the events),
// against the same work with nothing reported. The dialog repaints ten
// times a second and the list's rows twice; the goal is at most 1.02 times
// the work alone. Three rounds by default, each figure with the machine's
// load, then the minimum and the median. Needs a display (xvfb-run) and a
// window manager for the dialog's first painting.
// Usage: bench_progress_pass [rounds]
#include <base/CFilePath.h>
#include <jobs/CJobRowSink.h>
#include <jobsui/CProgressDlg.h>
#include <list/CListFile.h>
#include <list/CRunvaleView.h>
#include <shell/CMainFrame.h>
#include <shell/CRunvaleApp.h>
#include "CBenchFigure.h"
#include "CBenchProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kDrawings = 1000;
constexpr std::chrono::microseconds kWork{3000};

// The drawing's work: the host's time, during which the program only waits.
void Work()
{
    const auto until = Clock::now() + kWork;
    while (Clock::now() < until)
    {
    }
}

double Seconds(Clock::time_point begun)
{
    return std::chrono::duration<double>(Clock::now() - begun).count();
}

class CProgressPassBench
{
public:
    CProgressPassBench() : m_program("rvprogress", CADHOST, RUNVALE2007)
    {
        CFileEntryArray entries;
        for (int i = 0; i < kDrawings; ++i)
        {
            const std::wstring folder = L"/srv/图纸/项目" + std::to_wstring(i / 100);
            const std::wstring name = L"建筑施工图_" + std::to_wstring(i) + L".dxf";
            entries.emplace_back(folder, name);
            m_paths.push_back(folder + L"/" + name);
        }
        m_strList = CFilePath::FromNative(m_program.GetFolder() + "/list.mop");
        if (!CListFile(m_strList).WriteListFile(entries, FALSE))
            std::abort();
    }

    int Run(CRunvaleApp& app, int rounds)
    {
        app.SetArguments({L"/Embedding", m_strList});
        if (!app.InitInstance() || !app.GetMainFrame() || app.GetMainFrame()->GetListView()->GetItemCount() != kDrawings)
        {
            std::fprintf(stderr, "the program did not start with the list\n");
            return 1;
        }
        CMainFrame& frame = *app.GetMainFrame();
        CBenchProgram::Answering(frame);
        CBenchFigure reported, alone;
        for (int round = 0; round < rounds; ++round)
        {
            reported.Add(Reported(frame));
            CBenchProgram::Answering(frame);
            alone.Add(Alone());
            std::printf("round %d: reported %7.1f ms (load %.2f), work alone %7.1f ms (load %.2f)\n", round + 1,
                        reported.Value(round) * 1000, reported.Load(round), alone.Value(round) * 1000,
                        alone.Load(round));
        }
        app.ExitInstance();
        std::printf("%d drawings of %lld ms, %d rounds   minimum     median\n", kDrawings,
                    static_cast<long long>(kWork.count() / 1000), rounds);
        std::printf("%-30s %9.1f  %9.1f\n", "reported ms", reported.Min() * 1000, reported.Median() * 1000);
        std::printf("%-30s %9.1f  %9.1f\n", "work alone ms", alone.Min() * 1000, alone.Median() * 1000);
        const double median = reported.Median() / alone.Median();
        std::printf("reported / alone     median %6.3f  minimum %6.3f  (goal at most 1.02): %s\n", median,
                    reported.Min() / alone.Min(), median <= 1.02 ? "met" : "MISSED");
        return 0;
    }

private:
    double Reported(CMainFrame& frame) const
    {
        CRunvaleView& view = *frame.GetListView();
        view.OnJobStatus(0, JOB_ROW_RESET);
        const auto begun = Clock::now();
        CProgressDlg dialog(0, &frame);
        if (!dialog.Create())
            std::abort();
        dialog.SetRange(0, kDrawings);
        for (int row = 0; row < kDrawings; ++row)
        {
            view.OnJobStatus(row, JOB_ROW_WORKING);
            dialog.SetFileText(m_paths[row]);
            if (dialog.IsCancelled())
                std::abort();
            Work();
            view.OnJobResult(row, L"清理完成");
            view.OnJobStatus(row, JOB_ROW_DONE);
            dialog.SetPos(row + 1);
        }
        dialog.DestroyWindow();
        return Seconds(begun);
    }

    static double Alone()
    {
        const auto begun = Clock::now();
        for (int row = 0; row < kDrawings; ++row)
            Work();
        return Seconds(begun);
    }

    CBenchProgram m_program;
    std::wstring m_strList;
    std::vector<std::wstring> m_paths;
};
}

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    CProgressPassBench bench;
    return CBenchProgram::OnDisplay(argv[0], [&bench, rounds](CRunvaleApp& app) { return bench.Run(app, rounds); });
}
