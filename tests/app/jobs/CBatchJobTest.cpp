// The run loop over a list of drawings against a host of fake automation
// objects: what each row reports, what reaches the host, what the profile
// keeps, and how the run ends on a stop, a refused save and a lost host.
#include <automation/CAutoClient.h>
#include <automation/CAutoException.h>
#include <jobs/CBatchJob.h>
#include <base/CCodePage.h>
#include "CFakeObject.h"
#include <base/CFilePath.h>
#include "CJobFakes.h"
#include <shared/CMultThreadRegedit.h>
#include <jobs/CPreviewSaveJob.h>
#include <jobs/CPurgeJob.h>
#include "CServerThread.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

namespace
{
using Args = std::vector<CAutoValue>;

// Drawings open when their file exists and its name does not start with
// "坏"; a name holding "只读" opens read-only. Commands and saves run the
// test's hooks on the server's thread.
class CFakeHost
{
public:
    // Documents answers with the one shared collection. Open logs the file name and gives back
    // nothing for a missing or 坏 file, or else a new document that joins m_open.
    CFakeHost() : m_app(std::make_shared<CFakeObject>()), m_docs(std::make_shared<CFakeObject>())
    {
        m_app->On("Documents", [this](const Args&, CAutoObjectTable& t) { return t.Reference(m_docs); });
        m_docs->On("Open", [this](const Args& a, CAutoObjectTable& t) {
            std::wstring path = CFakeObject::Arg(a, 0).AsText();
            m_log.push_back(L"Open " + CFilePath::GetFileName(path));
            Bound("Open", true);
            if (!CFilePath::Exists(path) || CFilePath::GetFileName(path).starts_with(L"坏"))
                return CAutoValue();
            return t.Reference(NewDocument(path));
        });
        // Count and Item see only documents still open; Item's at() throws on an index past the
        // end.
        m_docs->On("Count", [this](const Args&, auto&) {
                  Bound("Count", false);
                  return CAutoValue(static_cast<int>(m_open.size()));
              })
            .On("Item", [this](const Args& a, CAutoObjectTable& t) {
                Bound("Item", false);
                return t.Reference(m_open.at(static_cast<size_t>(CFakeObject::Arg(a, 0).AsInt())));
            });
    }

    std::shared_ptr<CFakeObject> GetApplication() const { return m_app; }

    std::function<void(const std::wstring& path)> m_onCommand;
    std::function<void(const std::wstring& path)> m_onSave;
    CAutoValue m_shown;   // what SendCommand answers: the command line's text, or nothing
    // Names of host calls in order, for tests to compare whole.
    std::vector<std::wstring> m_log;
    // The client whose bounds each call is made under, noted in m_bounds
    // as "Open 60000": a call that does a drawing's work waits the work
    // bound, any other the call bound. Read while the client waits.
    const CAutoClient* m_pBounded = nullptr;
    std::vector<std::string> m_bounds;

private:
    // Notes nothing unless m_pBounded is set. For example, with a work bound of 60000 an Open is
    // noted as "Open 60000", while a Count is noted with the call bound.
    void Bound(const char* member, bool work)
    {
        if (m_pBounded)
            m_bounds.push_back(std::string(member) + " " +
                               std::to_string(work ? m_pBounded->GetWorkTimeout() : m_pBounded->GetCallTimeout()));
    }

    // A raw self pointer is captured for Close; the document itself stays owned by m_open and
    // later m_closed, never by its own handlers.
    std::shared_ptr<CFakeObject> NewDocument(const std::wstring& path)
    {
        auto doc = std::make_shared<CFakeObject>();
        std::wstring name = CFilePath::GetFileName(path);
        bool readOnly = name.find(L"只读") != std::wstring::npos;
        CFakeObject* self = doc.get();
        // Logs the command text, runs the test's hook with the drawing's path, then answers
        // m_shown.
        doc->On("SendCommand",
                [this, path, name](const Args& a, auto&) {
                    m_log.push_back(L"SendCommand " + CFakeObject::Arg(a, 0).AsText());
                    if (m_onCommand)
                        m_onCommand(path);
                    return m_shown;
                })
            .On("ReadOnly", [readOnly](const Args&, auto&) { return CAutoValue(readOnly); })
            .On("Save",
                [this, path](const Args&, auto&) {
                    // The hook runs after Save is logged, so a throwing hook still leaves Save in
                    // the log.
                    m_log.push_back(L"Save");
                    if (m_onSave)
                        m_onSave(path);
                    return CAutoValue();
                })
            .On("PlotConfigurations",
                [this](const Args&, CAutoObjectTable& t) {
                    // A page setup collection whose Count is 0, so the drawing has no named
                    // setups.
                    Bound("PlotConfigurations", false);
                    auto setups = std::make_shared<CFakeObject>();
                    setups->On("Count", [this](const Args&, auto&) {
                        Bound("Count", false);
                        return CAutoValue(0);
                    });
                    return t.Reference(setups);
                })
            .On("Close", [this, self, name](const Args& a, CAutoObjectTable& t) {
                // Close waits the work bound; it is logged with its first argument as an integer
                // and the file name of its second.
                Bound("Close", true);
                m_log.push_back(L"Close " + std::to_wstring(CFakeObject::Arg(a, 0).AsInt()) + L" " +
                                CFilePath::GetFileName(CFakeObject::Arg(a, 1).AsText()));
                // Taken out of the object table before it leaves m_open.
                t.Remove(self);
                // Kept alive: this very call runs in it.
                auto it = std::find_if(m_open.begin(), m_open.end(), [self](const auto& o) { return o.get() == self; });
                if (it != m_open.end())
                {
                    m_closed.push_back(*it);
                    m_open.erase(it);
                }
                return CAutoValue();
            });
        m_open.push_back(doc);
        return doc;
    }

    std::shared_ptr<CFakeObject> m_app;
    std::shared_ptr<CFakeObject> m_docs;
    std::vector<std::shared_ptr<CFakeObject>> m_open;
    std::vector<std::shared_ptr<CFakeObject>> m_closed;
};

// A job whose command leaves a count: the shape of most jobs.
class CCountJob : public CBatchJob
{
public:
    // The probe in the first test sets purge's command name to ask HasValue about purge's values.
    CCountJob() { SetCommandName(L"QUT_TESTJB"); }

    BOOL DoUI() override { return TRUE; }
    // Sends "qut_testjb " to each drawing and names Count as the command's result. The judge reads
    // Count with 0 as the fallback: above 0 is done with the count as text, otherwise failed. The
    // stale-result test shows that a command that wrote no Count fails as 命令没有执行 instead.
    BOOL Run() override
    {
        Rules rules;
        rules.title = L"测试";
        rules.command = L"qut_testjb ";
        rules.results = {L"Count"};
        rules.judge = [this](Row& row) {
            int count = 0;
            ReadInt(L"Count", count, 0);
            row.status = count > 0 ? JOB_ROW_DONE : JOB_ROW_FAILED;
            row.text = std::to_wstring(count);
        };
        return RunLoop(rules);
    }

    using CBatchJob::HasValue;
    using CBatchJob::SetCommandName;
    using CBatchJob::ReadInt;
    using CBatchJob::WriteInt;
};

class BatchJobTest : public testing::Test
{
protected:
    // m_host is declared before m_server and so is built first, which the server needs since it
    // takes the host's application; keep that order.
    BatchJobTest() : m_server(m_host.GetApplication())
    {
        CTestEnv::NewRegistry();
        m_client = m_server.Connect();
        // The test's application proxy reaches the served application object through the client.
        m_app.AttachDispatch(m_client, m_client->GetApplicationHandle());
        m_strFolder = CFilePath::FromNative(CTestEnv::NewFolder("drawings"));
    }

    // A list of drawings; a name starting with "无" gets no file.
    void List(const std::vector<std::wstring>& names, size_t bytes = 10)
    {
        for (const auto& name : names)
        {
            if (!name.starts_with(L"无"))
                CTestEnv::WriteFile(CFilePath::Native(Path(name)), std::string(bytes, 'x'));
            m_files.emplace_back(m_strFolder, name);
        }
    }

    std::wstring Path(const std::wstring& name) const { return CFilePath::Join(m_strFolder, name); }

    // The fakes give the job its sheet, sink, progress and prompter along with the rows and the
    // application.
    void Lend(CBatchJob& job) { m_fakes.Lend(job, m_files, m_app); }

    CFakeHost m_host;
    CServerThread m_server;
    std::shared_ptr<CAutoClient> m_client;
    AcadApplication m_app;
    std::wstring m_strFolder;
    CFileEntryArray m_files;
    CJobFakes m_fakes;
};
}

TEST_F(BatchJobTest, ACancelledSheetResetsNothingAndWritesNothing)
{
    List({L"a.dxf"});
    CPurgeJob job;
    Lend(job);
    // The sheet answers Cancel after setting HasLayer to 0, so any write of that change would
    // show.
    m_fakes.m_sheet.m_bAnswer = FALSE;
    m_fakes.m_sheet.m_set = {{L"HasLayer", 0}};
    EXPECT_FALSE(job.Run());
    EXPECT_TRUE(m_fakes.m_sink.m_lines.empty());
    EXPECT_TRUE(m_fakes.m_progress.m_calls.empty());
    EXPECT_TRUE(m_host.m_log.empty());
    EXPECT_EQ(job.m_strSummary, L"");
    CCountJob probe;
    probe.SetCommandName(L"QUT_QLTXWJ");
    // Naming purge's command lets the probe ask whether HasLayer was ever stored for it; it was
    // not.
    EXPECT_FALSE(probe.HasValue(L"HasLayer"));
}

TEST_F(BatchJobTest, TheSheetShowsTheSavedValuesAndOkWritesThemBack)
{
    CPurgeJob first;
    first.m_pSheet = &m_fakes.m_sheet;
    m_fakes.m_sheet.m_set = {{L"HasLayer", 0}, {L"PurgeCount", 4}};
    // OK writes HasLayer 0 and PurgeCount 4, and the sheet is shown the nine names in this order.
    EXPECT_TRUE(first.DoUI());
    EXPECT_EQ(m_fakes.m_sheet.m_strCaption, L"批量清理文件");
    EXPECT_EQ(m_fakes.m_sheet.m_names, (std::vector<std::wstring>{L"HasBlock", L"HasDimStyle", L"HasLineType", L"HasLayer",
                                                          L"HasMLineType", L"HasPlotType", L"HasShape",
                                                          L"HasTextStyle", L"PurgeCount"}));
    // An empty list still saves the parameters, and runs nothing.
    EXPECT_FALSE(first.Run());
    // With no rows, Run answers FALSE and never creates the progress.
    EXPECT_TRUE(m_fakes.m_progress.m_calls.empty());

    CPurgeJob second;
    CFakeSheet untouched;
    second.m_pSheet = &untouched;
    // An untouched sheet leaves the job with the stored values, and HasBlock, never changed, reads
    // 1.
    EXPECT_TRUE(second.DoUI());
    EXPECT_EQ(second.m_values.Int(kPurgeProfile.Field(L"HasLayer")), 0);
    EXPECT_EQ(second.m_values.Int(kPurgeProfile.Field(L"PurgeCount")), 4);
    EXPECT_EQ(second.m_values.Int(kPurgeProfile.Field(L"HasBlock")), 1);
}

TEST_F(BatchJobTest, EachRowSaysWhatBecameOfItsDrawing)
{
    List({L"a.dxf", L"无此文件.dxf", L"坏.dxf", L"只读.dxf", L"b.dxf"});
    CPreviewSaveJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    // Rows come in list order; only two are done, and the summary counts those.
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"文件成功处理"}, {2, L"找不到文件"}, {2, L"打不开文件"}, {2, L"文件无法保存"}, {3, L"文件成功处理"}}));
    EXPECT_EQ(job.m_strSummary, L"成功执行的文件有2个");
    EXPECT_EQ(m_fakes.m_progress.m_calls,
              (std::vector<std::wstring>{L"Create", L"Caption 文件预览保存", L"Range 0 5", L"Destroy"}));
    // The missing file never reaches the host, 坏.dxf is opened and nothing more, and the read-only
    // drawing runs its command but gets no Save and is closed with 0.
    EXPECT_EQ(m_host.m_log, (std::vector<std::wstring>{
                                L"Open a.dxf", L"SendCommand qut_wjylbc ", L"Save", L"Close 1 a.dxf",
                                L"Open 坏.dxf",
                                L"Open 只读.dxf", L"SendCommand qut_wjylbc ", L"Close 0 只读.dxf",
                                L"Open b.dxf", L"SendCommand qut_wjylbc ", L"Save", L"Close 1 b.dxf",
                            }));
}

TEST_F(BatchJobTest, AStopBeforeTheThirdDrawingKeepsTwoResultsAndLeavesTheRestReset)
{
    List({L"a.dxf", L"b.dxf", L"c.dxf", L"d.dxf"});
    // Stops after two drawings: the third and fourth report nothing, and the progress is taken
    // down.
    m_fakes.m_progress.m_nStopAt = 2;
    CPreviewSaveJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"文件成功处理"}, {3, L"文件成功处理"}}));
    EXPECT_EQ(job.m_strSummary, L"成功执行的文件有2个");
    EXPECT_FALSE(m_fakes.m_progress.m_bShown);
}

TEST_F(BatchJobTest, AResultLeftByAnEarlierDrawingIsNotReportedForADrawingWhoseCommandWroteNothing)
{
    List({L"writes.dxf", L"silent.dxf"});
    CCountJob job;
    Lend(job);
    // Count already holds 5 before the run starts.
    ASSERT_TRUE(job.WriteInt(L"Count", 5));
    // Runs on the server's thread while the job waits; only writes.dxf writes a new Count.
    m_host.m_onCommand = [&](const std::wstring& path) {
        if (CFilePath::GetFileName(path) == L"writes.dxf")
            job.WriteInt(L"Count", 3);
    };
    EXPECT_TRUE(job.Run());
    // silent.dxf fails as not run instead of repeating the 3 from writes.dxf.
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"3"}, {2, L"命令没有执行"}}));
    // Nothing to save for a command that did not run.
    EXPECT_EQ(m_host.m_log.back(), L"Close 0 silent.dxf");
}

// The host's command line says it knew no such command: nothing ran, so
// nothing is saved; a host that says nothing is taken at its word as before.
TEST_F(BatchJobTest, ACommandTheHostDidNotKnowSavesNothing)
{
    List({L"a.dxf"});
    // Only a message naming the command that was sent, in upper case, counts as unknown; another
    // name or no text at all leaves the row done and saved.
    const struct
    {
        CAutoValue shown;
        std::vector<std::wstring> line;
        std::vector<std::wstring> log;
    } cases[] = {
        {CAutoValue(L"命令: qut_wjylbc\n未知命令“QUT_WJYLBC”。按 F1 查看帮助。\n"),
         CFakeSink::Run({{2, L"命令没有执行"}}),
         {L"Open a.dxf", L"SendCommand qut_wjylbc ", L"Close 0 a.dxf"}},
        {CAutoValue(L"命令: qut_wjylbc\n未知命令“QUT_OTHER”。按 F1 查看帮助。\n"),
         CFakeSink::Run({{3, L"文件成功处理"}}),
         {L"Open a.dxf", L"SendCommand qut_wjylbc ", L"Save", L"Close 1 a.dxf"}},
        {CAutoValue(), CFakeSink::Run({{3, L"文件成功处理"}}),
         {L"Open a.dxf", L"SendCommand qut_wjylbc ", L"Save", L"Close 1 a.dxf"}},
    };
    for (const auto& c : cases)
    {
        m_host.m_shown = c.shown;
        m_host.m_log.clear();
        // Fresh fakes and a cleared log for each case, so lines do not pile up across cases; the
        // job is then lent the new fakes.
        m_fakes = CJobFakes();
        CPreviewSaveJob job;
        Lend(job);
        EXPECT_TRUE(job.Run());
        EXPECT_EQ(m_fakes.m_sink.m_lines, c.line);
        EXPECT_EQ(m_host.m_log, c.log);
    }
}

TEST_F(BatchJobTest, ADrawingTheHostCannotSaveFailsAndTheRunGoesOn)
{
    List({L"held.dxf", L"b.dxf"});
    // The save of held.dxf throws as a locked file would: the row fails, the drawing is closed
    // without saving, and b.dxf still runs.
    m_host.m_onSave = [](const std::wstring& path) {
        if (CFilePath::GetFileName(path) == L"held.dxf")
            throw CAutoException(CAutoException::kFailed, L"文件被另一个程序锁定");
    };
    CPreviewSaveJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"文件无法保存"}, {3, L"文件成功处理"}}));
    EXPECT_EQ(job.m_strSummary, L"成功执行的文件有1个");
    EXPECT_EQ(m_host.m_log, (std::vector<std::wstring>{
                                L"Open held.dxf", L"SendCommand qut_wjylbc ", L"Save", L"Close 0 held.dxf",
                                L"Open b.dxf", L"SendCommand qut_wjylbc ", L"Save", L"Close 1 b.dxf",
                            }));
    // A failed save is only a row result, with no message box.
    EXPECT_TRUE(m_fakes.m_prompter.m_boxes.empty());
}

TEST_F(BatchJobTest, ALostHostEndsTheRunOnItsRowAndTakesTheProgressDown)
{
    List({L"a.dxf", L"b.dxf", L"c.dxf"});
    // The connection is cut when the progress reaches position 1, and row 1 is where the run ends.
    m_fakes.m_progress.m_onPos = [&](int pos) {
        if (pos == 1)
            m_client->Disconnect();
    };
    CPreviewSaveJob job;
    Lend(job);
    EXPECT_FALSE(job.Run());
    ASSERT_EQ(m_fakes.m_sink.m_lines.size(), 7u);
    EXPECT_EQ(m_fakes.m_sink.m_lines[5], L"status 1 2");
    // Row 1 ends failed with the lost-host text, the summary stays empty, and the one box starts
    // with the job's title.
    EXPECT_TRUE(m_fakes.m_sink.m_lines[6].starts_with(L"result 1 没有任何可以工作的AutoCAD平台"));
    EXPECT_EQ(job.m_strSummary, L"");
    EXPECT_FALSE(m_fakes.m_progress.m_bShown);
    ASSERT_EQ(m_fakes.m_prompter.m_boxes.size(), 1u);
    EXPECT_TRUE(m_fakes.m_prompter.m_boxes[0].starts_with(L"文件预览保存: 没有任何可以工作的AutoCAD平台"));
}

TEST_F(BatchJobTest, PurgeReportsTheSizesBeforeAndAfterAndTheSpaceSaved)
{
    // Each save halves the drawing: 1024 KB become 512 KB and 1 byte.
    List({L"a.dxf", L"只读.dxf", L"b.dxf"}, 1048576);
    // Each save rewrites the file at 524800 bytes, so each drawing goes from 1048576 to 524800.
    // Over two drawings 1047552 bytes are saved, reported as about 1MB.
    m_host.m_onSave = [](const std::wstring& path) {
        CTestEnv::WriteFile(CFilePath::Native(path), std::string(524800, 'y'));
    };
    CPurgeJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    // The read-only drawing is not saved and fails, so only two rows are counted.
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"1024KB->512KB"}, {2, L"文件无法保存"}, {3, L"1024KB->512KB"}}));
    EXPECT_EQ(job.m_strSummary, L"执行清理的文件有2个，约节省空间1MB");
    // The second host call is purge's command.
    EXPECT_EQ(m_host.m_log[1], L"SendCommand qut_qltxwj ");
}

TEST_F(BatchJobTest, APurgeThatGrowsTheDrawingSavesNothing)
{
    List({L"a.dxf"}, 2048);
    // The save turns 2048 bytes into 5120: the row shows 2KB->5KB and the summary 0MB, not a
    // negative figure.
    m_host.m_onSave = [](const std::wstring& path) {
        CTestEnv::WriteFile(CFilePath::Native(path), std::string(5 * 1024, 'y'));
    };
    CPurgeJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines.back(), L"result 0 2KB->5KB");
    EXPECT_EQ(job.m_strSummary, L"执行清理的文件有1个，约节省空间0MB");
}

TEST_F(BatchJobTest, ARunLeftByAnyOtherErrorStillTakesTheProgressDown)
{
    List({L"a.dxf"});
    class CThrowingSink : public CJobRowSink
    {
    public:
        void OnJobStatus(int, int status) override
        {
            // Throws when a row is marked working.
            if (status == JOB_ROW_WORKING)
                throw std::runtime_error("list gone");
        }
        void OnJobResult(int, const std::wstring&) override {}
        void OnJobRenamed(int) override {}
    } sink;
    CPreviewSaveJob job;
    Lend(job);
    // Set after Lend so this sink, not the fake, gets the rows.
    job.m_pView = &sink;
    EXPECT_THROW(job.Run(), std::runtime_error);
    // Even when Run leaves by exception, the progress is destroyed as its last call and is no
    // longer shown.
    EXPECT_FALSE(m_fakes.m_progress.m_bShown);
    EXPECT_EQ(m_fakes.m_progress.m_calls.back(), L"Destroy");
}

// Only the page setup drawing's opening may take long: every other call of
// the query, the drawing's closing included, waits the queries' own bound,
// and the job's bounds are back after.
TEST_F(BatchJobTest, OnlyThePageSetupDrawingsOpeningWaitsLong)
{
    List({L"页面.dxf"});
    CCountJob job;
    Lend(job);
    const int callTimeout = m_client->GetCallTimeout();
    const int workTimeout = m_client->GetWorkTimeout();
    // Only calls made while this is set are noted, so m_bounds holds the query's calls alone.
    m_host.m_pBounded = m_client.get();
    std::vector<std::wstring> names;
    EXPECT_TRUE(job.GetPageSetupNames(names, Path(L"页面.dxf")));
    m_host.m_pBounded = nullptr;
    EXPECT_TRUE(names.empty());
    const std::string open = std::to_string(CBatchJob::kPageSetupOpenTimeoutMs);
    const std::string query = std::to_string(CBatchJob::kNameQueryTimeoutMs);
    // Only Open is noted with the page setup open bound. Close is a work call too yet expects the
    // query bound, so by then the work bound equals the query bound.
    EXPECT_EQ(m_host.m_bounds, (std::vector<std::string>{"Count " + query, "Open " + open,
                                                         "PlotConfigurations " + query, "Count " + query,
                                                         "Close " + query}));
    EXPECT_EQ(m_client->GetCallTimeout(), callTimeout);
    EXPECT_EQ(m_client->GetWorkTimeout(), workTimeout);
}

TEST_F(BatchJobTest, SharedServices)
{
    std::wstring folder = L"untouched";
    ::setenv("RUNVALE_TMPDIR", (CTestEnv::NewFolder("tmp") + "/runvale").c_str(), 1);
    // TRUE gives the folder with a trailing slash, FALSE without.
    ASSERT_TRUE(CBatchJob::GetTempFolder(folder, TRUE));
    EXPECT_TRUE(folder.ends_with(L"/runvale/"));
    ASSERT_TRUE(CBatchJob::GetTempFolder(folder, FALSE));
    EXPECT_TRUE(folder.ends_with(L"/runvale"));
    // A folder that is a link is refused, and nothing is made up instead.
    std::string link = CTestEnv::NewFolder("links") + "/runvale";
    ASSERT_EQ(::symlink("/tmp", link.c_str()), 0);
    ::setenv("RUNVALE_TMPDIR", link.c_str(), 1);
    EXPECT_FALSE(CBatchJob::GetTempFolder(folder, TRUE));
    EXPECT_TRUE(folder.ends_with(L"/runvale"));

    EXPECT_TRUE(CBatchJob::EnsureFolder(m_strFolder));
    EXPECT_TRUE(CBatchJob::EnsureFolder(Path(L"新")));
    EXPECT_TRUE(CFilePath::IsFolder(Path(L"新")));
    // Parents are made too; a file in the way is named with the reason.
    EXPECT_TRUE(CBatchJob::EnsureFolder(Path(L"无/两层")));
    EXPECT_TRUE(CFilePath::IsFolder(Path(L"无/两层")));
    CTestEnv::WriteFile(CFilePath::Native(Path(L"文件")), "x");
    std::wstring why;
    EXPECT_FALSE(CBatchJob::EnsureFolder(Path(L"文件/下"), &why));
    // The reason names the path and the system's text for ENOTDIR.
    EXPECT_EQ(why, L"无法创建文件夹“" + Path(L"文件/下") + L"”：" + CFilePath::ErrnoText(ENOTDIR));
    // An empty path fails as well.
    EXPECT_FALSE(CBatchJob::EnsureFolder(L"", &why));
    // With TRUE, FileExists answers true for a file that is not there; without it, false.
    EXPECT_TRUE(CBatchJob::FileExists(Path(L"无.dxf"), TRUE));
    EXPECT_FALSE(CBatchJob::FileExists(Path(L"无.dxf")));

    // Reads 0 in a fresh registry.
    EXPECT_EQ(CBatchJob::GetCommandWorking(), 0);
    EXPECT_TRUE(CBatchJob::SetCommandWorking(1));
    EXPECT_EQ(CBatchJob::GetCommandWorking(), 1);
    EXPECT_TRUE(CBatchJob::WriteMultThreadFileIndex(4));
    EXPECT_TRUE(CBatchJob::WriteMultThreadDoStatic(2));
    // Values written through CBatchJob read back through CMultThreadRegedit under the same key.
    EXPECT_EQ(CMultThreadRegedit::GetFileIndex(), 4);
    EXPECT_EQ(CMultThreadRegedit::GetDoStatic(), 2);
    EXPECT_EQ(CBatchJob::GetMultThreadKey(), CMultThreadRegedit::GetKeyPath());

    std::vector<std::wstring> names = {L"已有"};
    // Appends to what names holds and returns the new size, 1 + 2 = 3; an empty value adds nothing
    // and still returns 3.
    EXPECT_EQ(CBatchJob::SafeArrayToStrings(names, CAutoValue(std::vector<std::wstring>{L"a", L"b"})), 3);
    EXPECT_EQ(CBatchJob::SafeArrayToStrings(names, CAutoValue()), 3);
}
