// The drawing list at 100,000 rows in the program's window, each figure set
// against its reference measured in the same round:
//   open      a 100,000-line list opened in the shown window until it
//             answers, against CListFile::ReadListFile reading it (goal:
//             within 3 times)
//   start     the program started with the list named, until its window
//             answers with the rows, against the same read (goal: within 3
//             times); started with /Embedding as well, which leaves out the
//             splash window and the two seconds the start waits for it
//             when it shows
//   folder    a folder of 100,000 drawings in 100 sub-folders added with
//             its sub-folders until the window answers, against `find -L`
//             over it (goal: within 3 times)
//   memory    in a fresh process of its own, once: the program's resident
//             memory with the list opened at start, then after every row
//             was removed and the list read in again through the file
//             chooser a person uses (the toolkit's own, answered as a person
//             answers it), once the window answers again (goal: within 1.1
//             times the first figure)
// Three rounds by default; each figure with the machine's load, then the
// minimum and the median. Needs a display (xvfb-run).
// Usage: bench_list_window [rounds]; bench_list_window --memory runs the
// memory figure alone and prints its two figures.
#include <base/CFilePath.h>
#include <base/CStrUtil.h>
#include <jobs/CJobPrompter.h>
#include <kit/CFolderBrowser.h>
#include <list/CListFile.h>
#include <shell/CMainFrame.h>
#include <shell/CRunvaleApp.h>
#include <list/CRunvaleView.h>
#include "CBenchFigure.h"
#include "CBenchProgram.h"


#include <wx/timer.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kRows = 100000;
constexpr int kFolders = 100;

double ResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

double Seconds(Clock::time_point begun)
{
    return std::chrono::duration<double>(Clock::now() - begun).count();
}

// Saves nothing, takes sub-folders, removes what it is asked to.
class CBenchPrompter : public CJobPrompter
{
public:
    void ShowError(const std::wstring& text, const std::wstring&) override
    {
        std::fprintf(stderr, "told: %ls\n", text.c_str());
    }
    BOOL AskYesNo(const std::wstring&, const std::wstring&) override { return TRUE; }
    int AskYesNoCancel(const std::wstring&, const std::wstring& caption) override
    {
        return caption == L"是否需要包含子目录" ? IDYES : IDNO;
    }
};

// Drawing paths as projects hold them: half in Chinese folders.
std::wstring NameOf(int i)
{
    return CStrUtil::Format(L"%s%d.dxf", i % 3 ? L"plan" : L"平面图", i);
}

std::wstring FolderOf(int i)
{
    return CStrUtil::Format(i % 2 ? L"项目%d" : L"Project%d", i % kFolders);
}

class CListWindowBench
{
public:
    CListWindowBench() : m_program("rvlistwindow", CADHOST, RUNVALE2007), m_strFolder(m_program.GetFolder())
    {
        MakeDrawings();
        MakeList();
    }

    int Run(CRunvaleApp& app, int rounds)
    {
        CBenchFigure read, open, start, find, folder;
        for (int round = 0; round < rounds; ++round)
        {
            read.Add(Read());
            const auto begun = Clock::now();
            app.SetArguments({L"/Embedding", m_strList});
            if (!app.InitInstance() || !app.GetMainFrame())
            {
                std::fprintf(stderr, "the program did not start\n");
                return 1;
            }
            CMainFrame& frame = *app.GetMainFrame();
            if (std::getenv("BENCH_TRACE"))
                std::fprintf(stderr, "started in %.1f ms\n", Seconds(begun) * 1000);
            CBenchProgram::Answering(frame);
            start.Add(Seconds(begun));
            CRunvaleView& view = *frame.GetListView();
            view.SetPrompter(&m_prompter);
            Check(view, kRows, "start");
            open.Add(Open(frame, view));
            find.Add(Find());
            folder.Add(AddFolder(frame, view));
            view.SetPrompter(nullptr);
            app.ExitInstance();
            std::printf("round %d: read %6.1f ms (load %.2f), open %6.1f ms (load %.2f), start %6.1f ms (load %.2f), "
                        "find %6.1f ms (load %.2f), folder %6.1f ms (load %.2f)\n",
                        round + 1, read.Value(round) * 1000, read.Load(round), open.Value(round) * 1000,
                        open.Load(round), start.Value(round) * 1000, start.Load(round),
                        find.Value(round) * 1000, find.Load(round), folder.Value(round) * 1000,
                        folder.Load(round));
        }
        std::printf("%d rows, %d rounds                minimum     median\n", kRows, rounds);
        const std::pair<const char*, CBenchFigure*> shown[] = {{"read the list ms", &read},  {"open in the window ms", &open},
                                                          {"start with the list ms", &start}, {"find -L ms", &find},
                                                          {"add the folder ms", &folder}};
        for (const auto& [what, figure] : shown)
            std::printf("%-30s %9.1f  %9.1f\n", what, figure->Min() * 1000, figure->Median() * 1000);
        Goal("open / read", open, read, 3);
        Goal("start / read", start, read, 3);
        Goal("folder / find -L", folder, find, 3);
        return 0;
    }

    // The list opened at start, then every row removed and the list read
    // in again through the toolkit's file chooser; the resident memory
    // after each, once the window answers.
    int Memory(CRunvaleApp& app)
    {
        app.SetArguments({L"/Embedding", m_strList});
        if (!app.InitInstance() || !app.GetMainFrame())
        {
            std::fprintf(stderr, "the program did not start\n");
            return 1;
        }
        CMainFrame& frame = *app.GetMainFrame();
        CBenchProgram::Answering(frame);
        CRunvaleView& view = *frame.GetListView();
        view.SetPrompter(&m_prompter);
        Check(view, kRows, "start");
        const double first = ResidentMB();
        const double again = RemoveAndAddAgain(frame, view);
        view.SetPrompter(nullptr);
        app.ExitInstance();
        std::printf("memory %.1f MB then %.1f MB (load %.2f)\n", first, again, CBenchFigure::LoadAverage());
        return 0;
    }

    // The memory figure from a fresh process of this program, so nothing
    // the rounds did stays in its heap.
    static int MemoryInFreshProcess(const char* self)
    {
        std::FILE* child = ::popen(("'" + std::string(self) + "' --memory").c_str(), "r");
        double first = 0, again = 0, load = 0;
        char line[256];
        bool found = false;
        while (child && std::fgets(line, sizeof line, child))
            found = found || std::sscanf(line, "memory %lf MB then %lf MB (load %lf)", &first, &again, &load) == 3;
        if (!child || ::pclose(child) != 0 || !found)
        {
            std::fprintf(stderr, "the memory run failed\n");
            return 1;
        }
        std::printf("%-30s %9.1f  (load %.2f)\n", "resident MB, list opened", first, load);
        std::printf("%-30s %9.1f\n", "resident MB, removed, read in", again);
        const double ratio = again / first;
        std::printf("%-22s %5.2f  (goal at most 1.1): %s\n", "memory again / first", ratio,
                    ratio <= 1.1 ? "met" : "MISSED");
        return 0;
    }

private:
    static void Goal(const char* what, const CBenchFigure& figure, const CBenchFigure& reference, double goal)
    {
        const double median = figure.Median() / reference.Median();
        std::printf("%-22s median %5.2f  minimum %5.2f  (goal at most %.1f): %s\n", what, median,
                    figure.Min() / reference.Min(), goal, median <= goal ? "met" : "MISSED");
    }

    static void Check(CRunvaleView& view, int rows, const char* what)
    {
        if (view.GetItemCount() != rows)
            std::fprintf(stderr, "%s: %d rows, not %d\n", what, view.GetItemCount(), rows);
    }

    // 100,000 empty drawings in 100 sub-folders of one folder.
    void MakeDrawings()
    {
        m_strDrawings = m_strFolder + "/drawings";
        for (int i = 0; i < kRows; ++i)
        {
            const std::string folder = m_strDrawings + "/" + CFilePath::Native(FolderOf(i));
            if (i < kFolders)
                fs::create_directories(folder);
            std::ofstream(folder + "/" + CFilePath::Native(NameOf(i)));
        }
    }

    void MakeList()
    {
        CFileEntryArray entries;
        const std::wstring drawings = CFilePath::FromNative(m_strDrawings);
        for (int i = 0; i < kRows; ++i)
            entries.emplace_back(CFilePath::Join(drawings, FolderOf(i)), NameOf(i));
        m_strList = CFilePath::FromNative(m_strFolder + "/list.mop");
        CListFile file(m_strList);
        if (!file.WriteListFile(entries, FALSE))
            std::abort();
    }

    double Read()
    {
        const auto begun = Clock::now();
        CFileEntryArray entries;
        CListFile(m_strList).ReadListFile(entries);
        const double took = Seconds(begun);
        if (entries.size() != static_cast<size_t>(kRows))
            std::fprintf(stderr, "read %zu entries\n", entries.size());
        return took;
    }

    double Open(CMainFrame& frame, CRunvaleView& view)
    {
        view.OnNewList();
        CBenchProgram::Answering(frame);
        const auto begun = Clock::now();
        view.OpenListFile(m_strList);
        CBenchProgram::Answering(frame);
        const double took = Seconds(begun);
        Check(view, kRows, "open");
        return took;
    }

    double Find()
    {
        const auto begun = Clock::now();
        if (std::system(("find -L '" + m_strDrawings + "' >/dev/null").c_str()) != 0)
            std::fprintf(stderr, "find failed\n");
        return Seconds(begun);
    }

    double AddFolder(CMainFrame& frame, CRunvaleView& view)
    {
        view.OnNewList();
        CBenchProgram::Answering(frame);
        const wxString drawings = CFilePath::FromNative(m_strDrawings);
        CFolderBrowser::SetTestAnswer([&drawings](const wxString&, wxString& chosen) {
            chosen = drawings;
            return true;
        });
        const auto begun = Clock::now();
        view.DoCommand(CRunvaleView::ID_ADD_FOLDER);
        CBenchProgram::Answering(frame);
        const double took = Seconds(begun);
        CFolderBrowser::SetTestAnswer(nullptr);
        Check(view, kRows, "folder");
        return took;
    }

    // Every row removed, then the list read in again through the file
    // chooser; the resident memory after.
    double RemoveAndAddAgain(CMainFrame& frame, CRunvaleView& view)
    {
        view.DoCommand(CRunvaleView::ID_SELECT_ALL);
        view.DoCommand(CRunvaleView::ID_DELETE_FILES);
        CBenchProgram::Answering(frame);
        Check(view, 0, "removed");
        const std::string list = CFilePath::Native(m_strList);
        bool named = false;
        wxTimer person;
        person.Bind(wxEVT_TIMER, [&list, &named](wxTimerEvent&) { AnswerChooser(list, named); });
        person.Start(20);
        view.DoCommand(CRunvaleView::ID_IMPORT_LIST);
        person.Stop();
        CBenchProgram::Answering(frame);
        Check(view, kRows, "added again");
        return ResidentMB();
    }

    // The shown chooser is given the list's name, and once it has taken
    // it, its open button is pressed.
    static void AnswerChooser(const std::string& list, bool& named)
    {
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next)
        {
            GtkWidget* widget = GTK_WIDGET(item->data);
            if (!GTK_IS_FILE_CHOOSER(widget) || !GTK_IS_DIALOG(widget) || !gtk_widget_get_visible(widget))
                continue;
            if (!named)
                named = gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(widget), list.c_str());
            gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(widget));
            const bool taken = chosen && list == chosen;
            g_free(chosen);
            if (taken)
                gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_ACCEPT);
            break;
        }
        g_list_free(windows);
    }

    CBenchProgram m_program;
    std::string m_strFolder;
    std::string m_strDrawings;
    std::wstring m_strList;
    CBenchPrompter m_prompter;
};
}

int main(int argc, char** argv)
{
    CListWindowBench bench;
    if (argc > 1 && std::string(argv[1]) == "--memory")
        return CBenchProgram::OnDisplay(argv[0], [&bench](CRunvaleApp& app) { return bench.Memory(app); });
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int rc =
        CBenchProgram::OnDisplay(argv[0], [&bench, rounds](CRunvaleApp& app) { return bench.Run(app, rounds); });
    return rc != 0 ? rc : CListWindowBench::MemoryInFreshProcess(argv[0]);
}
