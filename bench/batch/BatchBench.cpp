// Drawings per second through the batch loop:
//   floor      the drawing database alone reads and saves each drawing
//   host       the host alone through automation: open, a variable set,
//              save, close without saving (what the purge is weighed by)
//   purge      CPurgeJob over the list (open, QUT_QLTXWJ, save, close)
//   preview    CPreviewSaveJob over the list (open, QUT_WJYLBC, save, close)
//   parts      the same calls made one by one, each timed, for the overhead
//              of each part beyond the floor
//   memory     10,000 drawings purged through one host: its resident memory
//              after the first 100 and after all (goal: within 2 MB), and
//              on the way every 1,000
// Every measurement works on fresh copies of the same drawings: 100 made
// here (about 100 KB of lines each) and the corpus's DXF files of up to
// 300 KB when the corpus is there; the memory run purges one set of copies
// over and over. Usage: bench_batch [rounds [drawings of the memory run,
// 0 for none]]
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLine.h>
#include <autocad/AcadApplication.h>
#include <automation/CAutoClient.h>
#include <automation/CAutoProcess.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <cadhost/CHostBlankDrawing.h>
#include <jobs/CJobProgress.h>
#include <jobs/CPreviewSaveJob.h>
#include <jobs/CPurgeJob.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kMadeDrawings = 100;

// A progress that shows nothing: the loop's own cost only.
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

// The host's blank drawing with about 100 KB of lines, saved at path.
void WriteMadeDrawing(const std::string& path)
{
    std::wstring error;
    std::shared_ptr<AcDbDatabase> db = CHostBlankDrawing::Create(L"made", error);
    AcDbBlockTableRecord* model = nullptr;
    if (!db || acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
        std::abort();
    for (int i = 0; i < 800; ++i)
    {
        double x = (i % 40) * 25, y = (i / 40) * 15;
        auto* line = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 20.5, y + 10.5, 0));
        if (model->appendAcDbEntity(line) != Acad::eOk)
            std::abort();
        line->close();
    }
    model->close();
    if (db->saveAs(CFilePath::FromNative(path), false) != Acad::eOk)
        std::abort();
}

class CBatchBench
{
public:
    explicit CBatchBench(int rounds) : m_nRounds(rounds)
    {
        char folder[] = "/tmp/rvbatch-XXXXXX";
        if (!::mkdtemp(folder))
            std::abort();
        m_strFolder = folder;
        ::setenv("RUNVALE_REGISTRY", (m_strFolder + "/registry.db").c_str(), 1);
        ::setenv("RUNVALE_TMPDIR", (m_strFolder + "/tmp").c_str(), 1);
        std::string source = m_strFolder + "/source";
        fs::create_directories(source);
        WriteMadeDrawing(source + "/made.dxf");
        for (int i = 1; i < kMadeDrawings; ++i)
            fs::copy_file(source + "/made.dxf", source + "/made" + std::to_string(i) + ".dxf");
        std::error_code ec;
        // The tests' corpus variable names another copy of the corpus.
        const char* corpus = std::getenv("RUNVALE_CORPUS");
        std::string corpusDxf = corpus ? std::string(corpus) + "/dxf" : std::string(RUNVALE_CORPUS);
        for (const auto& entry : fs::directory_iterator(corpusDxf, ec))
            if (entry.path().extension() == ".dxf" && entry.file_size() <= 300 * 1024 && Readable(entry.path()))
                fs::copy_file(entry.path(), source + "/corpus-" + entry.path().filename().string());
        for (const auto& entry : fs::directory_iterator(source))
            m_sources.push_back(entry.path().string());
    }

    ~CBatchBench()
    {
        if (!m_app.IsNull())
        {
            pid_t pid = m_app.GetClient()->GetServerPid();
            m_app.Quit();
            for (int i = 0; i < 500 && CAutoProcess::IsAlive(pid); ++i)
                ::usleep(10000);
        }
        std::error_code ec;
        fs::remove_all(m_strFolder, ec);
    }

    bool StartHost()
    {
        std::string command = std::string("'") + CADHOST + "' --register R17.1";
        std::wstring error;
        if (std::system(command.c_str()) != 0 || !m_app.CreateDispatch(L"AutoCAD.Application.17.1", error))
        {
            std::fprintf(stderr, "no host: %s\n", CCodePage::Utf8(error).c_str());
            return false;
        }
        m_app.LoadArx(CFilePath::FromNative(RUNVALE2007));
        return true;
    }

    void Run()
    {
        std::uintmax_t bytes = 0;
        for (const auto& source : m_sources)
            bytes += fs::file_size(source);
        std::printf("%zu drawings (%d made, %zu from the corpus), %ju KB on average, %d rounds\n", m_sources.size(),
                    kMadeDrawings, m_sources.size() - kMadeDrawings, bytes / 1024 / m_sources.size(), m_nRounds);
        std::vector<CMeasure> measures = {
            {[this](const CFileEntryArray& files) { return Floor(files); }},
            {[this](const CFileEntryArray& files) { return HostAlone(files); }},
            {[this](const CFileEntryArray& files) { return Job<CPurgeJob>(files); }},
            {[this](const CFileEntryArray& files) { return Job<CPreviewSaveJob>(files); }},
        };
        Rounds(measures);
        double floor = measures[0].best;
        double host = measures[1].best;
        double hostCpu = measures[1].leastCpu;
        double purge = measures[2].best;
        double purgeCpu = measures[2].leastCpu;
        double preview = measures[3].best;
        double n = static_cast<double>(m_sources.size());
        std::printf("floor    %7.1f drawings/s  %6.2f ms each\n", n / floor, floor * 1000 / n);
        std::printf("host     %7.1f drawings/s  %6.2f ms each  %.2fx the floor  host CPU %.2f ms each\n", n / host,
                    host * 1000 / n, floor / host, hostCpu * 1000 / n);
        std::printf("purge    %7.1f drawings/s  %6.2f ms each  %.2fx the floor  %.2fx the host alone  host CPU %.2f ms "
                    "each\n",
                    n / purge, purge * 1000 / n, floor / purge, host / purge, purgeCpu * 1000 / n);
        std::printf("preview  %7.1f drawings/s  %6.2f ms each  %.2fx the floor\n", n / preview, preview * 1000 / n,
                    floor / preview);
        std::printf("load %.2f\n", LoadAverage());
        Parts(n);
    }

    // The host's resident memory through a long run of the purge job, in
    // lists of 100 drawings, each drawing a fresh copy under a name of its
    // own (what the host keeps by name would grow with the names), removed
    // once its list is done.
    void Memory(int drawings)
    {
        const int kList = 100, kStep = 1000;
        pid_t pid = m_app.GetClient()->GetServerPid();
        double warm = 0;
        std::printf("memory of the host through %d drawings (load %.2f):\n", drawings, LoadAverage());
        for (int done = 0; done < drawings;)
        {
            std::string folder = m_strFolder + "/long" + std::to_string(done);
            fs::create_directories(folder);
            CFileEntryArray list;
            for (int i = 0; i < kList && done + i < drawings; ++i)
            {
                std::string name = "d" + std::to_string(done + i) + ".dxf";
                fs::copy_file(m_sources[static_cast<size_t>(done + i) % m_sources.size()], folder + "/" + name);
                list.emplace_back(CFilePath::FromNative(folder), CFilePath::FromNative(name));
            }
            Job<CPurgeJob>(list);
            fs::remove_all(folder);
            done += static_cast<int>(list.size());
            double mb = ResidentMB(pid);
            if (done == kList)
                warm = mb;
            if (done == kList || done % kStep == 0 || done == drawings)
                std::printf("  after %6d drawings  %7.2f MB resident  load %.2f\n", done, mb, LoadAverage());
        }
        double grown = ResidentMB(pid) - warm;
        std::printf("grown after the first %d: %+.2f MB, %.2f KB per drawing (goal within 2 MB): %s\n", kList,
                    grown, grown * 1024 / std::max(1, drawings - kList), std::abs(grown) <= 2 ? "met" : "MISSED");
    }

private:
    static bool Readable(const fs::path& path)
    {
        AcDbDatabase database;
        return database.readDwgFile(CFilePath::FromNative(path.string())) == Acad::eOk;
    }

    // A fresh copy of every source drawing, as the list of a run.
    CFileEntryArray FreshCopies()
    {
        std::string folder = m_strFolder + "/round" + std::to_string(++m_nCopies);
        fs::create_directories(folder);
        CFileEntryArray files;
        for (const auto& source : m_sources)
        {
            std::string name = fs::path(source).filename().string();
            fs::copy_file(source, folder + "/" + name);
            files.emplace_back(CFilePath::FromNative(folder), CFilePath::FromNative(name));
        }
        return files;
    }

    // One kind of run: its best seconds of the rounds, and the least CPU
    // time the host spent in one.
    struct CMeasure
    {
        std::function<double(const CFileEntryArray&)> run;
        double best = 1e9;
        double leastCpu = 1e9;
    };

    // Every round runs each measure once, on fresh copies, starting one
    // further along than the round before: the file system slows what
    // follows a run by the files that run deleted, which is spread so over
    // all of them instead of weighing on the last.
    void Rounds(std::vector<CMeasure>& measures)
    {
        for (int round = 0; round < m_nRounds; ++round)
            for (size_t k = 0; k < measures.size(); ++k)
            {
                CMeasure& measure = measures[(static_cast<size_t>(round) + k) % measures.size()];
                CFileEntryArray files = FreshCopies();
                double cpu = HostCpuSeconds();
                measure.best = std::min(measure.best, measure.run(files));
                measure.leastCpu = std::min(measure.leastCpu, HostCpuSeconds() - cpu);
            }
    }

    // The host's user and system time (/proc/<pid>/stat).
    double HostCpuSeconds()
    {
        std::ifstream in("/proc/" + std::to_string(m_app.GetClient()->GetServerPid()) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14)
                ticks += std::stod(field);
        return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

    static double ResidentMB(pid_t pid)
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.starts_with("VmRSS:"))
                return std::atof(line.c_str() + 6) / 1024;
        return -1;
    }

    static double LoadAverage()
    {
        std::ifstream in("/proc/loadavg");
        double load = -1;
        in >> load;
        return load;
    }

    static double Since(Clock::time_point begun)
    {
        return std::chrono::duration<double>(Clock::now() - begun).count();
    }

    static double Floor(const CFileEntryArray& files)
    {
        Clock::time_point begun = Clock::now();
        for (const auto& file : files)
        {
            AcDbDatabase database;
            if (database.readDwgFile(file.GetFullPath()) != Acad::eOk ||
                database.saveAs(file.GetFullPath(), true) != Acad::eOk)
                std::abort();
        }
        return Since(begun);
    }

    double HostAlone(const CFileEntryArray& files)
    {
        AcadDocuments docs = m_app.GetDocuments();
        Clock::time_point begun = Clock::now();
        for (const auto& file : files)
        {
            AcadDocument doc = docs.Open(file.GetFullPath(), CAutoValue(0));
            doc.SetVariable(L"TILEMODE", CAutoValue(1));
            doc.Save();
            doc.Close(CAutoValue(0), CAutoValue());
        }
        return Since(begun);
    }

    template <class T>
    double Job(const CFileEntryArray& files)
    {
        T job;
        CQuietProgress progress;
        job.m_pFiles = &files;
        job.m_pProgress = &progress;
        job.AttachAutoCAD(&m_app);
        Clock::time_point begun = Clock::now();
        if (!job.Run())
            std::abort();
        return Since(begun);
    }

    // The purge cycle call by call, on one set of fresh copies.
    void Parts(double n)
    {
        std::map<std::string, double> seconds;
        auto timed = [&seconds](const char* part, const std::function<void()>& call) {
            Clock::time_point begun = Clock::now();
            call();
            seconds[part] += Since(begun);
        };
        AcadDocuments docs = m_app.GetDocuments();
        for (const auto& file : FreshCopies())
        {
            std::wstring path = file.GetFullPath();
            AcadDocument doc;
            timed("1 Open", [&] { doc = docs.Open(path, CAutoValue(0)); });
            timed("2 SendCommand qut_qltxwj", [&] { doc.SendCommand(L"qut_qltxwj "); });
            timed("3 ReadOnly", [&] { doc.GetReadOnly(); });
            timed("4 Save", [&] { doc.Save(); });
            timed("5 Close with save", [&] { doc.Close(CAutoValue(1), CAutoValue(path)); });
        }
        std::printf("parts of the purge cycle, ms per drawing:\n");
        for (const auto& [part, total] : seconds)
            std::printf("  %-26s %6.2f\n", part.c_str(), total * 1000 / n);
    }

    int m_nRounds;
    int m_nCopies = 0;
    std::string m_strFolder;
    std::vector<std::string> m_sources;
    AcadApplication m_app;
};
}

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    int drawings = argc > 2 ? std::max(0, std::atoi(argv[2])) : 10000;
    CBatchBench bench(rounds);
    if (!bench.StartHost())
        return 1;
    bench.Run();
    if (drawings > 0)
        bench.Memory(drawings);
    return 0;
}
