// Starting a batch operation: the checks before its job, what the job is
// lent, and the summary shown after it, whatever the job made of its run.
#include <jobs/CFileNumberJob.h>
#include <jobsui/CJobCatalog.h>
#include <jobsui/CJobLaunchView.h>
#include <jobsui/CJobLauncher.h>
#include <base/CCodePage.h>
#include "CJobFakes.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
std::vector<std::wstring> g_calls;   // what the view was asked, and the job's run
struct Lent
{
    const CFileEntryArray* files;
    CJobRowSink* view;
    CJobProgress* progress;
    CJobPrompter* prompter;
    CJobSheet* sheet;
    AcadApplication* app;
    bool operator==(const Lent&) const = default;
};
Lent g_lent{};                       // what the job that ran was lent

class CFakeLaunchView : public CJobLaunchView
{
public:
    BOOL IsAcadReady() const override { return m_bReady; }
    BOOL ConfirmBackup(const std::wstring& operation) override
    {
        g_calls.push_back(L"backup " + operation);
        return m_bBackup;
    }
    BOOL CheckEmptyList() override
    {
        g_calls.push_back(L"empty");
        return m_bEmptyGoesOn;
    }
    void ShowStepHint(const std::wstring& summary) override { g_calls.push_back(L"hint " + summary); }

    BOOL m_bReady = TRUE;
    BOOL m_bBackup = TRUE;
    BOOL m_bEmptyGoesOn = FALSE;
};

class CRecordingJob : public CBatchJob
{
public:
    BOOL DoUI() override { return TRUE; }
    BOOL Run() override
    {
        g_calls.push_back(L"run");
        g_lent = {m_pFiles, m_pView, m_pProgress, m_pPrompter, m_pSheet, m_pAcadApp};
        m_strSummary = L"完成";
        return FALSE;
    }
    static std::unique_ptr<CBatchJob> Make() { return std::make_unique<CRecordingJob>(); }
};

// The numbering job as far as the launcher reaches it: what it is lent.
class CRecordingNumberJob : public CFileNumberJob
{
public:
    BOOL Run() override
    {
        g_calls.push_back(L"run");
        g_lent = {m_pFiles, m_pView, m_pProgress, m_pPrompter, m_pSheet, m_pAcadApp};
        s_pEntries = m_pEntries;
        m_strSummary = L"完成";
        return TRUE;
    }
    static std::unique_ptr<CBatchJob> Make() { return std::make_unique<CRecordingNumberJob>(); }

    static CFileEntryArray* s_pEntries;
};
CFileEntryArray* CRecordingNumberJob::s_pEntries = nullptr;

class JobLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        g_calls.clear();
        g_lent = {};
        m_launcher.m_pLaunchView = &m_view;
        m_launcher.m_pFiles = &m_files;
        m_launcher.m_pEntries = &m_files;
        CRecordingNumberJob::s_pEntries = nullptr;
        m_launcher.m_pView = &m_fakes.m_sink;
        m_launcher.m_pProgress = &m_fakes.m_progress;
        m_launcher.m_pPrompter = &m_fakes.m_prompter;
        m_launcher.m_pSheet = &m_fakes.m_sheet;
    }

    CFakeLaunchView m_view;
    CJobFakes m_fakes;
    CFileEntryArray m_files;
    CJobLauncher m_launcher;
};

const CJobCatalog::Entry kChanging = {1, L"改图", L"改图操作", nullptr, &CRecordingJob::Make};
const CJobCatalog::Entry kReading = {2, L"读图", nullptr, nullptr, &CRecordingJob::Make};
const CJobCatalog::Entry kRenaming = {3, L"改名", nullptr, nullptr, &CRecordingNumberJob::Make, true};
}

TEST_F(JobLauncherTest, TheChecksComeInOrderAndTheSummaryIsShownWhateverTheRunSaid)
{
    struct Case
    {
        const char* name;
        const CJobCatalog::Entry* entry;
        int files;
        BOOL backup;
        BOOL emptyGoesOn;
        std::vector<std::wstring> calls;
    } cases[] = {
        {"changing", &kChanging, 1, TRUE, FALSE, {L"backup 改图操作", L"run", L"hint 完成"}},
        {"backup refused", &kChanging, 1, FALSE, FALSE, {L"backup 改图操作"}},
        {"reading asks no backup", &kReading, 1, FALSE, FALSE, {L"run", L"hint 完成"}},
        {"empty list, no backup question", &kChanging, 0, TRUE, FALSE, {L"empty"}},
        {"empty list the view lets go on", &kChanging, 0, TRUE, TRUE, {L"empty", L"run", L"hint 完成"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        m_files.assign(c.files, CFileEntry(L"/图纸", L"甲.dxf"));
        m_view.m_bBackup = c.backup;
        m_view.m_bEmptyGoesOn = c.emptyGoesOn;
        EXPECT_EQ(m_launcher.Launch(*c.entry), c.calls.size() > 1);
        EXPECT_EQ(g_calls, c.calls);
    }
    EXPECT_TRUE(m_fakes.m_prompter.m_boxes.empty());
}

TEST_F(JobLauncherTest, WithoutAHostNothingIsMadeAndTheUserIsTold)
{
    m_files.assign(1, CFileEntry(L"/图纸", L"甲.dxf"));
    m_view.m_bReady = FALSE;
    EXPECT_FALSE(m_launcher.Launch(kChanging));
    EXPECT_TRUE(g_calls.empty());
    ASSERT_EQ(m_fakes.m_prompter.m_boxes.size(), 1u);
    EXPECT_NE(m_fakes.m_prompter.m_boxes[0].find(L"没有任何可以工作的AutoCAD平台，请重新启动本程序！"), std::wstring::npos);
    EXPECT_NE(m_fakes.m_prompter.m_boxes[0].find(L"无法继续"), std::wstring::npos);
}

TEST_F(JobLauncherTest, TheJobIsLentWhatTheViewWorksWith)
{
    m_files.assign(1, CFileEntry(L"/图纸", L"甲.dxf"));
    AcadApplication app;
    m_launcher.m_pAcadApp = &app;
    EXPECT_TRUE(m_launcher.Launch(kReading));
    EXPECT_TRUE((g_lent == Lent{&m_files, &m_fakes.m_sink, &m_fakes.m_progress, &m_fakes.m_prompter, &m_fakes.m_sheet,
                                &app}));
    EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"run", L"hint 完成"}));
    EXPECT_FALSE(m_launcher.Launch(99999));
}

// Every operation of the menu makes its job, with its own profile where the
// catalogue names one; no id is used twice.
TEST(JobCatalog, EveryRowMakesItsJob)
{
    CTestEnv::NewRegistry();
    std::set<int> ids;
    for (const CJobCatalog::Entry& entry : CJobCatalog::Entries())
    {
        SCOPED_TRACE(entry.nMenuId);
        EXPECT_TRUE(ids.insert(entry.nMenuId).second);
        EXPECT_EQ(CJobCatalog::Find(entry.nMenuId), &entry);
        std::unique_ptr<CBatchJob> job = entry.make();
        ASSERT_NE(job, nullptr);
        if (entry.profile)
        {
            EXPECT_EQ(job->GetProfileName(), entry.profile->Key());
        }
    }
    const CJobCatalog::Entry* numbering = CJobCatalog::Find(32813);
    ASSERT_NE(numbering, nullptr);
    EXPECT_STREQ(numbering->caption, L"增加文件序号(&N)");
    EXPECT_EQ(numbering->backup, nullptr);
    EXPECT_TRUE(numbering->bFilesOnly);
    EXPECT_NE(dynamic_cast<CFileNumberJob*>(numbering->make().get()), nullptr);
    for (const CJobCatalog::Entry& entry : CJobCatalog::Entries())
    {
        EXPECT_EQ(entry.bFilesOnly, entry.nMenuId == 32813) << entry.nMenuId;
        EXPECT_EQ(entry.NeedsHost(), entry.nMenuId != 32813) << entry.nMenuId;
        // Only preview saving asks nothing; only plotting counts pages.
        EXPECT_EQ(entry.makeSheet == nullptr, entry.nMenuId == 32845) << entry.nMenuId;
        EXPECT_EQ(entry.progress == CJobCatalog::kPlotProgress, entry.nMenuId == 32786) << entry.nMenuId;
    }
    EXPECT_EQ(CJobCatalog::Entries().size(), 18u);
}

// Renaming files needs no host and asks no backup question; it is lent the
// list writable and no host, and leaves the step hint alone. An empty list
// is refused outright, whatever the view would let go on.
TEST_F(JobLauncherTest, RenamingFilesNeedsNoHostAndRefusesAnEmptyList)
{
    AcadApplication app;
    m_launcher.m_pAcadApp = &app;
    m_view.m_bReady = FALSE;
    m_view.m_bBackup = FALSE;
    m_view.m_bEmptyGoesOn = TRUE;
    m_files.assign(2, CFileEntry(L"/图纸", L"甲.dxf"));
    EXPECT_TRUE(m_launcher.Launch(kRenaming));
    EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"run"}));
    EXPECT_TRUE((g_lent == Lent{&m_files, &m_fakes.m_sink, &m_fakes.m_progress, &m_fakes.m_prompter, &m_fakes.m_sheet,
                                nullptr}));
    EXPECT_EQ(CRecordingNumberJob::s_pEntries, &m_files);
    EXPECT_TRUE(m_fakes.m_prompter.m_boxes.empty());

    g_calls.clear();
    m_files.clear();
    EXPECT_FALSE(m_launcher.Launch(kRenaming));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(m_fakes.m_prompter.m_boxes, (std::vector<std::wstring>{L"无法继续: 当前文件列表为空，不能继续执行操作。"}));
}

// The list a renaming job would change is the writable one: a view that
// lends only the read-only list has nothing to rename.
TEST_F(JobLauncherTest, RenamingNeedsTheWritableList)
{
    m_files.assign(1, CFileEntry(L"/图纸", L"甲.dxf"));
    m_launcher.m_pEntries = nullptr;
    EXPECT_FALSE(m_launcher.Launch(kRenaming));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(m_fakes.m_prompter.m_boxes, (std::vector<std::wstring>{L"无法继续: 当前文件列表为空，不能继续执行操作。"}));
}

// A job its caller made (an add-in's command) passes the checks of an
// operation on the host without a backup question, is lent what a catalogue
// job is, and its summary is shown.
TEST_F(JobLauncherTest, ACallersOwnJobIsCheckedLentAndSummedUpLikeAnOperation)
{
    struct Case
    {
        const char* name;
        int files;
        BOOL ready;
        BOOL emptyGoesOn;
        std::vector<std::wstring> calls;
        size_t boxes;
    } cases[] = {
        {"listed drawings, no backup question", 1, TRUE, FALSE, {L"run", L"hint 完成"}, 0},
        {"empty list refused", 0, TRUE, FALSE, {L"empty"}, 0},
        {"empty list the view lets go on", 0, TRUE, TRUE, {L"empty", L"run", L"hint 完成"}, 0},
        {"no host", 1, FALSE, FALSE, {}, 1},
    };
    AcadApplication app;
    m_launcher.m_pAcadApp = &app;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        g_lent = {};
        m_fakes.m_prompter.m_boxes.clear();
        m_files.assign(c.files, CFileEntry(L"/图纸", L"甲.dxf"));
        m_view.m_bReady = c.ready;
        m_view.m_bBackup = FALSE;
        m_view.m_bEmptyGoesOn = c.emptyGoesOn;
        CRecordingJob job;
        EXPECT_EQ(m_launcher.Launch(job), c.calls.size() > 1);
        EXPECT_EQ(g_calls, c.calls);
        EXPECT_EQ(m_fakes.m_prompter.m_boxes.size(), c.boxes);
        if (c.calls.size() > 1)
        {
            EXPECT_TRUE((g_lent == Lent{&m_files, &m_fakes.m_sink, &m_fakes.m_progress, &m_fakes.m_prompter,
                                        &m_fakes.m_sheet, &app}));
        }
    }
    m_launcher.m_pAcadApp = nullptr;
}
