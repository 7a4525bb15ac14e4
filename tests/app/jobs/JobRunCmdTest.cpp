/*
 * Runs the run-command and user-command jobs end to end against a real host. Each test writes
 * small drawings into the fixture's folder, fills the fake sheet with the job's settings, calls
 * Lend and then Run, and checks what came out: the rows the fake sink received, the summary, the
 * bytes or active view of each drawing, and what the profile stored. JobDefCmdTest keeps the same
 * drawings and list but gives the sheet a Body text, which CDefCmdJob writes to Runvale.lsp in the
 * temp folder before running. Fakes are reset between runs inside one test, so each check sees
 * only the latest run.
 */
#include <jobs/CAppParam.h>
#include "CJobHostTest.h"
#include <jobs/CDefCmdJob.h>
#include <jobs/CJobRowSink.h>
#include <jobs/CRunCmdJob.h>
#include <base/CTempFolder.h>
#include "CTestEnv.h"

#include <sys/stat.h>

namespace
{
class JobRunCmdTest : public CJobHostTest
{
protected:
    // A line from (10,20) to (310,220) under a saved view that shows none
    // of it.
    static std::string Drawing()
    {
        // The line's extents centre is (160,120), from (10+310)/2 and (20+220)/2. That is the view
        // centre ViewCentre reports once a ZOOM E has run and the drawing was saved.
        CAcDbFixture::Drawing d;
        d.model = CAcDbFixture::Line(10, 20, 310, 220);
        return CAcDbFixture::R2000(d);
    }

    // 甲, a missing one, one the test holds locked (read-only in the host), 乙.
    void MakeList()
    {
        // Only three files are written. The list built next also names 无.dxf, which never exists,
        // so the job meets a missing file second in order.
        for (const wchar_t* name : {L"甲.dxf", L"锁定.dxf", L"乙.dxf"})
            Write(name, Drawing());
        for (const wchar_t* name : {L"甲.dxf", L"无.dxf", L"锁定.dxf", L"乙.dxf"})
            m_files.emplace_back(m_strFolder, name);
        std::wstring error;
        // The exclusive lock lets the host open 锁定.dxf but not write it. With saving asked its row
        // fails; without saving it is done and stays unchanged.
        ASSERT_TRUE(m_lock.Lock(Path(L"锁定.dxf"), CFileLock::kExclusive, error)) << CCodePage::Utf8(error);
    }

    void Parameters(int loadFile, const std::wstring& file, const std::wstring& command, int saveFile)
    {
        // Assigning whole maps drops anything an earlier call left, so each run starts from
        // exactly these four settings.
        m_fakes.m_sheet.m_set = {{kRunCmdProfile.Field(L"LoadFile").Name(), loadFile},
                                 {kRunCmdProfile.Field(L"SaveFile").Name(), saveFile}};
        m_fakes.m_sheet.m_texts = {{kRunCmdProfile.Field(L"FileName").Name(), file},
                                   {kRunCmdProfile.Field(L"Command").Name(), command}};
    }

    // Reads the raw bytes, so equality with Drawing() proves a file was not rewritten at all.
    std::string Read(const std::wstring& name) const { return CTestEnv::ReadFile(CFilePath::Native(Path(name))); }

    // The centre of the view the drawing opens with.
    std::string ViewCentre(const std::wstring& name) const
    {
        // Reads the centre of the first *Active viewport with ezdxf and rounds it to six places,
        // so 160 and 120 print as "160.0 120.0".
        return Query(name, "c=d.viewports.get(\"*Active\")[0].dxf.center; print(round(c[0],6), round(c[1],6))");
    }
};
}

TEST_F(JobRunCmdTest, SavesWritableDrawingsWhenAskedAndReportsTheEffectUnknown)
{
    MakeList();
    // The spaces around the command are kept. The profile check at the end expects the command
    // stored exactly as typed.
    Parameters(0, L"", L" ZOOM E ", 1);
    CRunCmdJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sheet.m_strCaption, L"批量运行命令");
    // The sheet is asked for these four fields, in this order.
    EXPECT_EQ(m_fakes.m_sheet.m_names, (std::vector<std::wstring>{L"LoadFile", L"FileName", L"Command", L"SaveFile"}));
    // Rows come in list order. The locked drawing fails only because saving was asked.
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{JOB_ROW_DONE, L"运行效果未知"},
                                                       {JOB_ROW_FAILED, L"找不到文件"},
                                                       {JOB_ROW_FAILED, L"文件无法保存"},
                                                       {JOB_ROW_DONE, L"运行效果未知"}}));
    EXPECT_EQ(job.m_strSummary, L"批量运行结果未知");
    // Both writable drawings were zoomed to extents and then saved.
    EXPECT_EQ(ViewCentre(L"甲.dxf"), "160.0 120.0\n");
    EXPECT_EQ(ViewCentre(L"乙.dxf"), "160.0 120.0\n");
    EXPECT_EQ(Read(L"锁定.dxf"), Drawing());
    EXPECT_EQ(Audit({L"甲.dxf", L"乙.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 "}));
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
    // Reading back under the run-command key shows that OK stored the command text.
    CAppParam profile;
    profile.SetCommandName(kRunCmdProfile.Key());
    std::wstring command;
    EXPECT_TRUE(profile.ReadString(kRunCmdProfile.Field(L"Command").Name(), command, L""));
    EXPECT_EQ(command, L" ZOOM E ");
}

// Unsaved is what the user asked for, not a failure; read-only drawings too
// are left as they were.
TEST_F(JobRunCmdTest, WithoutSavingEveryOpenedDrawingIsDoneAndUntouched)
{
    MakeList();
    Parameters(0, L"", L"ZOOM E", 0);
    CRunCmdJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    // With saving off, the locked drawing counts as done, because nothing has to be written.
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{JOB_ROW_DONE, L"运行效果未知"},
                                                       {JOB_ROW_FAILED, L"找不到文件"},
                                                       {JOB_ROW_DONE, L"运行效果未知"},
                                                       {JOB_ROW_DONE, L"运行效果未知"}}));
    EXPECT_EQ(job.m_strSummary, L"批量运行结果未知");
    // Byte equality for all three drawings, the locked one included, shows that none was saved.
    for (const wchar_t* name : {L"甲.dxf", L"锁定.dxf", L"乙.dxf"})
        EXPECT_EQ(Read(name), Drawing()) << CCodePage::Utf8(name);
}

// The support file is loaded in each drawing before the command line, so
// a command it defines runs in every one of them.
TEST_F(JobRunCmdTest, ASupportFileLoadedFirstDefinesTheCommandRun)
{
    for (const wchar_t* name : {L"甲.dxf", L"乙.dxf"})
    {
        Write(name, Drawing());
        m_files.emplace_back(m_strFolder, name);
    }
    // The LISP file defines KANQUAN as ZOOM E. The command line names only KANQUAN, so a zoomed
    // view in both drawings shows the file was loaded first.
    Write(L"看全.lsp", "(defun c:KANQUAN() (command \"ZOOM\" \"E\"))\n");
    Parameters(1, Path(L"看全.lsp"), L"KANQUAN", 1);
    CRunCmdJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines,
              CFakeSink::Run({{JOB_ROW_DONE, L"运行效果未知"}, {JOB_ROW_DONE, L"运行效果未知"}}));
    EXPECT_EQ(ViewCentre(L"甲.dxf"), "160.0 120.0\n");
    EXPECT_EQ(ViewCentre(L"乙.dxf"), "160.0 120.0\n");
}

TEST_F(JobRunCmdTest, CancelWritesNothingAndRunsNothing)
{
    MakeList();
    Parameters(1, L"x.lsp", L"ZOOM E", 1);
    // FALSE makes the fake sheet answer as Cancel, so Run returns false, the sink gets no row and
    // 甲 stays byte-identical.
    m_fakes.m_sheet.m_bAnswer = FALSE;
    CRunCmdJob job;
    Lend(job);
    EXPECT_FALSE(job.Run());
    EXPECT_TRUE(m_fakes.m_sink.m_lines.empty());
    CAppParam profile;
    profile.SetCommandName(kRunCmdProfile.Key());
    std::wstring command;
    // The return value is not checked. A "none" default still in place shows no command was
    // written to the profile.
    profile.ReadString(kRunCmdProfile.Field(L"Command").Name(), command, L"none");
    EXPECT_EQ(command, L"none");
    EXPECT_EQ(Read(L"甲.dxf"), Drawing());
}

namespace
{
// Reuses the run-command fixture's drawings, list and helpers for the user-command job, whose
// sheet takes a single Body text instead.
class JobDefCmdTest : public JobRunCmdTest
{
protected:
    // The path the job is expected to write its script to: Runvale.lsp in the folder CTempFolder
    // reports.
    std::wstring Script() const
    {
        std::wstring folder, error;
        EXPECT_TRUE(CTempFolder::Get(folder, error)) << CCodePage::Utf8(error);
        return folder + L"/Runvale.lsp";
    }

    BOOL RunBody(const std::wstring& body)
    {
        // Resetting all the fakes first means the rows, message boxes and caption checked
        // afterwards belong to this run only.
        m_fakes = CJobFakes();
        m_fakes.m_sheet.m_texts = {{L"Body", body}};
        CDefCmdJob job;
        Lend(job);
        BOOL ran = job.Run();
        // The job is local, so its summary is copied out for the test to check.
        m_strSummary = job.m_strSummary;
        return ran;
    }

    std::wstring m_strSummary;
};
}

// The script saves what it changes itself; the job never saves.
TEST_F(JobDefCmdTest, TheChosenBodyRunsInEveryDrawingAsItsOwnCommand)
{
    MakeList();
    ASSERT_TRUE(RunBody(L"(princ \"看全\")\r\n(command \"ZOOM\" \"E\")\r\n(command \"QSAVE\")"));
    EXPECT_EQ(m_fakes.m_sheet.m_strCaption, L"用户定制命令");
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{JOB_ROW_DONE, L"运行效果未知"},
                                                       {JOB_ROW_FAILED, L"找不到文件"},
                                                       {JOB_ROW_DONE, L"运行效果未知"},
                                                       {JOB_ROW_DONE, L"运行效果未知"}}));
    EXPECT_EQ(m_strSummary, L"批量运行结果未知");
    // The expected script wraps the body in a defun of c:JHRunvale, keeps its CRLF line ends and
    // puts the closing parenthesis on its own line with no line break after it. The princ text is
    // compared as the bytes the job writes, not as the UTF-8 of the literal.
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Script())),
              "(defun c:JHRunvale()\r\n(princ \"\xbf\xb4\xc8\xab\")\r\n(command \"ZOOM\" \"E\")\r\n"
              "(command \"QSAVE\")\r\n)");
    CAppParam profile;
    profile.SetCommandName(kDefCmdProfile.Key());
    std::wstring stored;
    // The profile keeps the script's path under FileName.
    EXPECT_TRUE(profile.ReadString(kDefCmdProfile.Field(L"FileName").Name(), stored, L""));
    EXPECT_EQ(stored, Script());
    EXPECT_EQ(ViewCentre(L"甲.dxf"), "160.0 120.0\n");
    EXPECT_EQ(ViewCentre(L"乙.dxf"), "160.0 120.0\n");
    // The script's own QSAVE cannot write the locked drawing, yet its row is still done, because
    // the job reports no outcome of its own for a script.
    EXPECT_EQ(Read(L"锁定.dxf"), Drawing());
    EXPECT_EQ(Audit({L"甲.dxf", L"乙.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 "}));
}

// A script that cannot be read defines no command; no command another
// drawing's script defined may stand in for it.
TEST_F(JobDefCmdTest, ChangesStayUnsavedAndAScriptThatDoesNotReadRunsNothing)
{
    Write(L"甲.dxf", Drawing());
    Write(L"乙.dxf", Drawing());
    m_files.emplace_back(m_strFolder, L"甲.dxf");
    // ZOOM E without QSAVE leaves 甲 byte-identical, since the job itself never saves.
    ASSERT_TRUE(RunBody(L"(command \"ZOOM\" \"E\")"));
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{JOB_ROW_DONE, L"运行效果未知"}}));
    EXPECT_EQ(Read(L"甲.dxf"), Drawing());

    // Adding QSAVE saves 甲 zoomed. This saving body is the one the unreadable script below must
    // not fall back to.
    ASSERT_TRUE(RunBody(L"(command \"ZOOM\" \"E\")\n(command \"QSAVE\")"));
    EXPECT_EQ(ViewCentre(L"甲.dxf"), "160.0 120.0\n");
    m_files.emplace_back(m_strFolder, L"乙.dxf");
    // The unbalanced parenthesis makes the script unreadable. Both rows are still done, and an
    // unchanged 乙 shows the earlier saving body did not run in its place.
    ASSERT_TRUE(RunBody(L"(command \"QSAVE\"\n"));
    EXPECT_EQ(m_fakes.m_sink.m_lines,
              CFakeSink::Run({{JOB_ROW_DONE, L"运行效果未知"}, {JOB_ROW_DONE, L"运行效果未知"}}));
    EXPECT_EQ(Read(L"乙.dxf"), Drawing());
}

// A body GBK cannot hold, or a script path that is no regular file: the
// reason is shown, nothing runs, the profile keeps no path.
TEST_F(JobDefCmdTest, AScriptThatCannotBeWrittenIsReportedAndNothingRuns)
{
    MakeList();
    // U+0E01 has no GBK form, so the script cannot be written. Run returns false and exactly one
    // message box names the script file.
    EXPECT_FALSE(RunBody(L"(princ \"\u0e01\")"));
    ASSERT_EQ(m_fakes.m_prompter.m_boxes.size(), 1u);
    EXPECT_NE(m_fakes.m_prompter.m_boxes[0].find(L"Runvale.lsp"), std::wstring::npos);
    EXPECT_FALSE(CFilePath::Exists(Script()));

    // A FIFO at the script path is no regular file. RunBody resets the fakes, so the single box
    // counted next is this run's own.
    ASSERT_EQ(::mkfifo(CFilePath::Native(Script()).c_str(), 0600), 0);
    EXPECT_FALSE(RunBody(L"(command \"QSAVE\")"));
    EXPECT_EQ(m_fakes.m_prompter.m_boxes.size(), 1u);
    EXPECT_TRUE(m_fakes.m_sink.m_lines.empty());
    CAppParam profile;
    profile.SetCommandName(kDefCmdProfile.Key());
    std::wstring stored;
    // A "none" default left in place shows that neither failed run stored a path.
    profile.ReadString(kDefCmdProfile.Field(L"FileName").Name(), stored, L"none");
    EXPECT_EQ(stored, L"none");
    EXPECT_EQ(Read(L"甲.dxf"), Drawing());
}

// A script that saves and closes its own drawing: each row is the script's
// outcome, the run goes on to the next drawing, and nothing is left open.
TEST_F(JobDefCmdTest, AScriptThatClosesItsDrawingLeavesTheRunGoingOn)
{
    for (const wchar_t* name : {L"甲.dxf", L"乙.dxf", L"丙.dxf"})
    {
        Write(name, Drawing());
        m_files.emplace_back(m_strFolder, name);
    }
    // The script saves and closes each drawing itself. All rows done, no message box and an empty
    // document list show the job carried on past each closed drawing.
    ASSERT_TRUE(RunBody(L"(command \"ZOOM\" \"E\")\r\n(command \"QSAVE\")\r\n(command \"CLOSE\")"));
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{JOB_ROW_DONE, L"运行效果未知"},
                                                       {JOB_ROW_DONE, L"运行效果未知"},
                                                       {JOB_ROW_DONE, L"运行效果未知"}}));
    EXPECT_EQ(m_strSummary, L"批量运行结果未知");
    EXPECT_TRUE(m_fakes.m_prompter.m_boxes.empty());
    for (const wchar_t* name : {L"甲.dxf", L"乙.dxf", L"丙.dxf"})
        EXPECT_EQ(ViewCentre(name), "160.0 120.0\n") << CCodePage::Utf8(name);
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}

// The run-command job with a command line that closes the drawing: saved
// or not, the drawing is gone; a job asked to save says when nothing was.
TEST_F(JobRunCmdTest, ACommandThatClosesItsDrawingIsThatRowsOutcome)
{
    const struct
    {
        const wchar_t* command;
        int saveFile;
        int status;
        const wchar_t* text;
        bool saved;
    } cases[] = {
        {L"CLOSE", 0, JOB_ROW_DONE, L"运行效果未知", false},
        {L"CLOSE", 1, JOB_ROW_FAILED, L"图形已被命令关闭，没有保存", false},
        {L"ZOOM E QSAVE CLOSE", 1, JOB_ROW_DONE, L"运行效果未知", true},
    };
    // Each case rewrites the three drawings and rebuilds the list, so a file saved by the previous
    // case does not count as saved in this one.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CCodePage::Utf8(c.command) + " " + std::to_string(c.saveFile));
        m_files.clear();
        for (const wchar_t* name : {L"甲.dxf", L"乙.dxf", L"丙.dxf"})
        {
            Write(name, Drawing());
            m_files.emplace_back(m_strFolder, name);
        }
        // Fresh fakes per case keep the previous case's rows and boxes out of this case's checks.
        m_fakes = CJobFakes();
        Parameters(0, L"", c.command, c.saveFile);
        CRunCmdJob job;
        Lend(job);
        EXPECT_TRUE(job.Run());
        // The three rows always share one status and text. Only CLOSE with saving asked fails,
        // because the drawing is already closed when the job would save it.
        EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{c.status, c.text}, {c.status, c.text}, {c.status, c.text}}));
        EXPECT_TRUE(m_fakes.m_prompter.m_boxes.empty());
        // A file differs from Drawing() only when the command's own QSAVE wrote it before CLOSE.
        for (const wchar_t* name : {L"甲.dxf", L"乙.dxf", L"丙.dxf"})
            EXPECT_EQ(Read(name) != Drawing(), c.saved) << CCodePage::Utf8(name);
        EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
    }
}
