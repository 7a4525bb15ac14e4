// The purge over 100 drawings as a person runs it, from the operations menu
// of the program's window (its list, progress dialog and rows painted),
// against the same job run headless over the same host: drawings per second
// of each and their ratio (goal: the window at 0.8 of headless or better).
// Needs a display (xvfb-run). Usage: bench_batch_gui [rounds]
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLine.h>
#include <autocad/CAcadConnection.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <cadhost/CHostBlankDrawing.h>
#include <jobs/CJobProgress.h>
#include <jobs/CJobSheet.h>
#include <jobs/CPurgeJob.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>
#include <shell/CMainFrame.h>
#include <shell/CRunvaleApp.h>
#include <kit/CSystemParam.h>

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kDrawings = 100;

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
    CBatchGuiBench()
    {
        char folder[] = "/tmp/rvbatchgui-XXXXXX";
        if (!::mkdtemp(folder))
            std::abort();
        m_strFolder = folder;
        ::setenv("RUNVALE_REGISTRY", (m_strFolder + "/registry.db").c_str(), 1);
        ::setenv("RUNVALE_TMPDIR", (m_strFolder + "/tmp").c_str(), 1);
        const std::string install = m_strFolder + "/install";
        fs::create_directories(install);
        fs::create_symlink(CADHOST, install + "/cadhost");
        fs::copy_file(RUNVALE2007, install + "/Runvale2007.arx");
        if (std::system(("'" + install + "/cadhost' --register R17.0 >/dev/null").c_str()) != 0)
            std::abort();
        const std::wstring location = CFilePath::FromNative(install);
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"Location",
                                     CQEXRegeditBase::TypeString, &location, TRUE);
        CSystemParam param;
        param.SetAutoCADSelUI(1);
        param.SetCADVersion(4);
        param.SetStartupTip(0);
        param.SetBackUp(0);
        param.SetQuitSave(1);
        fs::create_directories(m_strFolder + "/source");
        WriteDrawing(m_strFolder + "/source/d0.dxf");
        for (int i = 1; i < kDrawings; ++i)
            fs::copy_file(m_strFolder + "/source/d0.dxf", m_strFolder + "/source/d" + std::to_string(i) + ".dxf");
    }

    ~CBatchGuiBench()
    {
        std::error_code ec;
        fs::remove_all(m_strFolder, ec);
    }

    int Run(CRunvaleApp& app, int rounds)
    {
        app.SetArguments({L"/Embedding"});
        if (!app.InitInstance())
        {
            std::fprintf(stderr, "the program did not start\n");
            return 1;
        }
        double window = 1e9, headless = 1e9;
        for (int round = 0; round < rounds; ++round)
        {
            window = std::min(window, Time([&](const std::string& list) { Window(app, list); }));
            headless = std::min(headless, Time([&](const std::string& list) { Headless(app, list); }));
        }
        std::printf("%d drawings, best of %d rounds\n", kDrawings, rounds);
        std::printf("window    %7.1f drawings/s  %6.2f ms each\n", kDrawings / window, window * 1000 / kDrawings);
        std::printf("headless  %7.1f drawings/s  %6.2f ms each\n", kDrawings / headless, headless * 1000 / kDrawings);
        std::printf("window / headless %.2f (goal 0.80 or more): %s\n", headless / window,
                    headless / window >= 0.8 ? "met" : "MISSED");
        app.ExitInstance();
        return 0;
    }

private:
    // Fresh copies and their list file; the time of run over them.
    double Time(const std::function<void(const std::string&)>& run)
    {
        const std::string folder = m_strFolder + "/round" + std::to_string(++m_nRound);
        fs::create_directories(folder);
        std::string list;
        for (int i = 0; i < kDrawings; ++i)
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
        return std::chrono::duration<double>(Clock::now() - start).count();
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
        for (int i = 0; i < kDrawings; ++i)
            files.emplace_back(folder, L"d" + std::to_wstring(i) + L".dxf");
        CPurgeJob job;
        job.m_pFiles = &files;
        job.AttachAutoCAD(&app.GetConnection()->GetApplication());
        job.m_pProgress = &m_progress;
        job.m_pSheet = &m_sheet;
        job.Run();
    }

    std::string m_strFolder;
    int m_nRound = 0;
    COkSheet m_sheet;
    CQuietProgress m_progress;
};
}

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    CBatchGuiBench bench;
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    auto* app = new CRunvaleApp;
    wxApp::SetInstance(app);
    if (!wxEntryStart(wxArgc, wxArgv))
    {
        std::fputs("no display\n", stderr);
        return 1;
    }
    const int rc = bench.Run(*app, rounds);
    wxEntryCleanup();
    return rc;
}
