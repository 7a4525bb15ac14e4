// Every job run over a list no user means to make: FIFOs, symbolic links
// (to a drawing, to devices, leading nowhere, in a ring), devices, a
// folder, and thousands of rows that are missing. Each row must be reported
// with a failure that says why, the host must live, no drawing, device or
// link may be written, and a FIFO is never opened at all: a row that is no
// drawing is refused before the host is asked, so the work of a run grows
// with the drawings it holds, not with its rows.
#include <automation/CAutoClient.h>
#include <jobs/CAppParam.h>
#include <jobs/CBlockReplaceJob.h>
#include <jobs/CCatalogJob.h>
#include <jobs/CDefCmdJob.h>
#include <jobs/CEditStyleJob.h>
#include <jobs/CEditTextJob.h>
#include <jobs/CExportJob.h>
#include "CFakeOpener.h"
#include <jobs/CFrameCountJob.h>
#include <jobs/CFrameFormulaJob.h>
#include <jobs/CFrameSymbolJob.h>
#include "CJobHostTest.h"
#include "COpenWatch.h"
#include <jobs/CJobRowSink.h>
#include <jobs/CMarkJob.h>
#include <jobs/CPlotJob.h>
#include <jobs/CPreviewSaveJob.h>
#include <jobs/CPurgeJob.h>
#include <jobs/CRunCmdJob.h>
#include <jobs/CSplitJob.h>
#include <jobs/CTextReplaceJob.h>
#include <jobs/CXrefJob.h>
#include <shared/FrameFormulaProfile.h>
#include <shared/FrameSymbolProfile.h>
#include <shared/ReplaceProfile.h>
#include <shared/StyleProfile.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using F = CAcDbFixture;

// A job's run given what the test lends it; its summary.
using Lender = std::function<void(CBatchJob&)>;
using Runner = std::function<std::wstring(const Lender&)>;

// What a job of the kind needs besides the list: its values, and a run.
struct JobKind
{
    const char* name;
    Runner run;
};

template <class Job>
Runner Make(std::function<void(Job&)> set = nullptr)
{
    return [set](const Lender& lend) {
        Job job;
        if (set)
            set(job);
        lend(job);
        EXPECT_TRUE(job.Run());
        return job.m_strSummary;
    };
}

const std::vector<JobKind>& Kinds()
{
    static const std::vector<JobKind> kinds = {
        {"purge", Make<CPurgeJob>()},
        {"preview save", Make<CPreviewSaveJob>()},
        {"sheet count", Make<CFrameCountJob>()},
        {"split", Make<CSplitJob>()},
        {"export", Make<CExportJob>()},
        {"catalog", Make<CCatalogJob>()},
        {"text replace", Make<CTextReplaceJob>([](CTextReplaceJob& job) {
             job.m_values.Set(kReplaceProfile.Field(L"OSTR1"), L"OLD");
             job.m_values.Set(kReplaceProfile.Field(L"NSTR1"), L"NEW");
         })},
        {"text style", Make<CEditStyleJob>([](CEditStyleJob& job) {
             job.m_values.Set(kStyleProfile.Field(L"EditTextHeigh"), 1);
             job.m_values.Set(kStyleProfile.Field(L"NewTextHeigh"), L"7");
         })},
        {"single-line text", Make<CEditTextJob>()},
        {"signature", Make<CMarkJob>()},
        {"block replace", Make<CBlockReplaceJob>()},
        {"external reference", Make<CXrefJob>()},
        {"sheet information by symbols", Make<CFrameSymbolJob>([](CFrameSymbolJob& job) { job.m_values.Set(kFrameSymbolProfile.Field(L"FrameInfo"), L"{ri}"); })},
        // A drawing whose formula fails ends the run; this one does not.
        {"sheet information by formula",
         Make<CFrameFormulaJob>([](CFrameFormulaJob& job) {
             job.m_values.Set(kFrameFormulaProfile.Field(L"FrameInfo"), L"PageIndex()");
         })},
        {"plot", Make<CPlotJob>()},
        {"run command", Make<CRunCmdJob>()},
        {"user script", Make<CDefCmdJob>()},
    };
    return kinds;
}

void PrintTo(const JobKind& kind, std::ostream* out) { *out << kind.name; }

class JobHostileListTest : public CJobHostTest, public testing::WithParamInterface<JobKind>
{
protected:
    void SetUp() override
    {
        CJobHostTest::SetUp();
        ::setenv("XDG_DOCUMENTS_DIR", CTestEnv::NewFolder("documents").c_str(), 1);
        m_strOut = Path(L"输出");
        for (const wchar_t* key : {L"QUT_CFTXWJ", L"QUT_SCTXWJ", L"QUT_DYTXWJ"})
        {
            CAppParam profile;
            profile.SetCommandName(key);
            ASSERT_TRUE(profile.WriteString(L"FilePath", m_strOut));
        }
    }

    void TearDown() override
    {
        ::unsetenv("XDG_DOCUMENTS_DIR");
        CJobHostTest::TearDown();
    }

    // A frame with a text in it and a line.
    static std::string Drawing()
    {
        CAcDbFixture::Drawing d;
        d.blocks.push_back(F::Frame());
        d.model = F::Join({F::Insert("TK", 0, 0), F::Line(9, 9, 90, 90), F::Text(300, 20, 2.5, "OLD")});
        return CAcDbFixture::R2000(d);
    }

    std::string Native(const std::wstring& name) const { return CFilePath::Native(Path(name)); }

    void Link(const std::wstring& name, const std::string& target) const
    {
        ASSERT_EQ(::symlink(target.c_str(), Native(name).c_str()), 0) << CCodePage::Utf8(name);
    }

    // The drawing and a link to it, then rows that are no drawing, each with
    // the text its row must end with.
    void MakeList()
    {
        Write(L"图.dxf", Drawing());
        ASSERT_EQ(::mkfifo(Native(L"管道.dxf").c_str(), 0600), 0);
        std::filesystem::create_directory(Native(L"目录.dxf"));
        Link(L"链接.dxf", "图.dxf");
        Link(L"零.dxf", "/dev/zero");
        Link(L"空.dxf", "/dev/null");
        Link(L"断.dxf", "无此.dxf");
        Link(L"环甲.dxf", "环乙.dxf");
        Link(L"环乙.dxf", "环甲.dxf");
        Link(L"自.dxf", "自.dxf");
        Link(L"管链.dxf", "管道.dxf");
        Link(L"目链.dxf", "目录.dxf");
        const std::wstring cannotOpen = L"打不开文件", missing = L"找不到文件";
        m_hostile = {{m_strFolder, L"管道.dxf", cannotOpen}, {m_strFolder, L"目录.dxf", cannotOpen},
                     {m_strFolder, L"零.dxf", cannotOpen},   {m_strFolder, L"空.dxf", cannotOpen},
                     {m_strFolder, L"断.dxf", missing},      {m_strFolder, L"环甲.dxf", missing},
                     {m_strFolder, L"自.dxf", missing},      {m_strFolder, L"管链.dxf", cannotOpen},
                     {m_strFolder, L"目链.dxf", cannotOpen}, {L"/dev", L"zero", cannotOpen},
                     {L"/dev", L"null", cannotOpen},         {L"", L"", cannotOpen}};
        // Thousands of rows, most of them missing, some the same FIFO again.
        for (int k = 0; k < kMissing; ++k)
            m_hostile.push_back(k % 1000 == 0 ? Row{m_strFolder, L"管道.dxf", cannotOpen}
                                              : Row{m_strFolder, L"缺" + std::to_wstring(k) + L".dxf", missing});
        m_files.clear();
        m_files.emplace_back(m_strFolder, L"图.dxf");
        m_files.emplace_back(m_strFolder, L"链接.dxf");
        for (const Row& row : m_hostile)
            m_files.emplace_back(row.folder, row.name);
    }

    // The kind's job over the list: its row lines, and the host calls it made.
    std::vector<std::wstring> Run(std::int64_t& calls)
    {
        m_fakes.m_sink.m_lines.clear();
        const std::int64_t before = m_app.GetClient()->GetCallCount();
        GetParam().run([this](CBatchJob& job) {
            if (auto* catalog = dynamic_cast<CCatalogJob*>(&job))
                catalog->m_pOpener = &m_opener;
            Lend(job);
        });
        calls = m_app.GetClient()->GetCallCount() - before;
        return m_fakes.m_sink.m_lines;
    }

    // What the folder holds, each name with its kind, links with their
    // targets, regular files with their bytes.
    std::map<std::string, std::string> Folder() const
    {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(CFilePath::Native(m_strFolder)))
        {
            const std::string name = entry.path().filename().string();
            if (entry.is_symlink())
                found[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
            else if (entry.is_fifo())
                found[name] = "fifo";
            else if (entry.is_directory())
                found[name] = "folder";
            else
                found[name] = CTestEnv::ReadFile(entry.path().string());
        }
        return found;
    }

    struct Row
    {
        std::wstring folder;
        std::wstring name;
        std::wstring text;
    };
    static constexpr int kMissing = 10000;
    std::vector<Row> m_hostile;
    std::wstring m_strOut;
    CFakeOpener m_opener;
};
}

// The drawing and its link are worked on as in a list of them alone, host
// call for host call; every other row fails with its reason at no call.
TEST_P(JobHostileListTest, EveryRowIsReportedAtNoHostCallAndNothingIsWritten)
{
    MakeList();
    const std::string drawing = Drawing();
    const CFileEntryArray hostile = m_files;
    m_files.resize(2);
    std::int64_t alone = 0;
    const std::vector<std::wstring> lines = Run(alone);
    // As it was before, for the run over the whole list.
    Write(L"图.dxf", drawing);
    std::filesystem::remove(Native(L"图.bak"));
    std::filesystem::remove_all(CFilePath::Native(m_strOut));
    auto before = Folder();
    m_files = hostile;
    COpenWatch fifo(Native(L"管道.dxf"));
    ASSERT_TRUE(fifo.IsWatching());
    std::int64_t calls = 0;
    const std::vector<std::wstring> all = Run(calls);

    EXPECT_EQ(calls, alone);
    ASSERT_EQ(all.size(), 1 + 3 * m_files.size());
    EXPECT_TRUE(std::equal(lines.begin(), lines.end(), all.begin()));
    for (size_t k = 0; k < m_hostile.size(); ++k)
    {
        const size_t at = 1 + 3 * (k + 2);
        EXPECT_EQ(all[at + 1], L"status " + std::to_wstring(k + 2) + L" " + std::to_wstring(JOB_ROW_FAILED));
        EXPECT_EQ(all[at + 2], L"result " + std::to_wstring(k + 2) + L" " + m_hostile[k].text)
            << CCodePage::Utf8(m_hostile[k].name);
    }
    EXPECT_TRUE(CAutoProcess::IsAlive(m_nHost));
    EXPECT_EQ(fifo.Seen(), 0u) << "the FIFO was opened";
    // Through its link the drawing is written as itself, and the link stays;
    // nothing else in the folder changes.
    auto after = Folder();
    for (auto* names : {&after, &before})
        for (const wchar_t* name : {L"图.dxf", L"图.bak", L"输出"})
            names->erase(CCodePage::Utf8(name));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Native(L"图.dxf"))));
    struct stat st{};
    for (const char* device : {"/dev/zero", "/dev/null"})
        EXPECT_TRUE(::stat(device, &st) == 0 && S_ISCHR(st.st_mode)) << device;
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobHostileListTest, testing::ValuesIn(Kinds()),
                         [](const testing::TestParamInfo<JobKind>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });
