// The add-in command job against a real cadhost with the real plug-in: the
// test add-in (its stages told through its profile values) and its
// companion, placed beside it, over drawings that take every way a row can
// end. Drawings are never saved.
#include <jobsui/CAddinCmdJob.h>
#include <shell/CAddinManager.h>
#include <shell/CQUTGlobeFunction.h>
#include <automation/CAutoException.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>

#include "CJobHostTest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>

namespace
{
// The add-in's own dialog, without its frame page.
class CFakeAddinSheet : public CAddinJobSheet
{
public:
    // Stands in for the add-in's sheet: keeps the caption the job passes, then calls the add-in's
    // own DoUI entry for m_nIndex with no window and no frame page. Its answer becomes the
    // sheet's, and the first test then expects the add-in to log "GetCommandDoUI 0 nopage".
    BOOL DoUI(const std::wstring& caption, const std::vector<Value>&) override
    {
        m_strCaption = caption;
        return m_pAddin->m_pGetCommandDoUI(m_nIndex, nullptr, nullptr);
    }
    BOOL PageShown() const override { return FALSE; }

    // Must point at a loaded add-in before DoUI, which calls through it; Run sets it to m_addin
    // each time.
    CAddinInfo* m_pAddin = nullptr;
    int m_nIndex = 0;
    std::wstring m_strCaption;
};

// Adds to the host fixture the add-in's install in a fresh folder, its stage orders in the
// profile, one CAddinCmdJob run over named drawings and a reader for the add-in's call log.
class AddinJobHostTest : public CJobHostTest
{
protected:
    // TestAddin.so and, unless told none, the module placed as its companion
    // in a folder of mixed case, loaded as the program loads it.
    void Install(const char* companion = TESTADDIN_DIR "/TestAddin2007.arx")
    {
        const std::string folder = CTestEnv::NewFolder("Addin-Tools");
        chmod(folder.c_str(), 0755);
        const std::string addin = folder + "/TestAddin.so";
        std::filesystem::copy_file(RUNVALE_ADDIN_DIR "/TestAddin.so", addin);
        chmod(addin.c_str(), 0755);
        // Whatever module is given lands under the name TestAddin2007.arx, so passing another
        // module, as the no-entry test does, puts it where the companion is expected.
        if (companion)
            std::filesystem::copy_file(companion, folder + "/TestAddin2007.arx");
        m_strLog = folder + "/calls.log";
        // The add-in logs each call to the file named by its Log value; Calls reads the same file
        // back.
        Order(L"Log", CFilePath::FromNative(m_strLog));
        std::wstring why;
        // A failure here returns from Install only, not from the test, and prints the loader's
        // reason as UTF-8.
        ASSERT_TRUE(CAddinManager::LoadAddin(CFilePath::FromNative(addin), m_addin, TRUE, &why)) << CCodePage::Utf8(why);
    }

    // Value names follow the test's comments: Result1_2 is stage 1's answer for row 2, and Mark
    // and Message work the same way; each is written under the TestAddin profile key.
    void Order(const std::wstring& name, int value)
    {
        // Copied into a fixed-width 32-bit value, since WriteKeyVal is handed a pointer rather
        // than the int.
        const std::int32_t stored = value;
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L"TestAddin"), name,
                                     CQEXRegeditBase::TypeInt, &stored, TRUE);
    }
    void Order(const std::wstring& name, const std::wstring& text)
    {
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L"TestAddin"), name,
                                     CQEXRegeditBase::TypeString, &text, TRUE);
    }

    // Builds the row list afresh from names, all in m_strFolder, so a row's index is its place in
    // names. Runs command 0 through the fake sheet and returns the summary even when Run's answer
    // differs from expected.
    std::wstring Run(const std::vector<std::wstring>& names, BOOL expected = TRUE)
    {
        m_files.clear();
        for (const auto& name : names)
            m_files.emplace_back(m_strFolder, name);
        CAddinCmdJob job;
        Lend(job);
        job.m_pAddin = &m_addin;
        job.m_nCmdIndex = 0;
        // The accelerator suffix does not reach the caption: the first test expects the sheet to
        // receive "命令0".
        job.m_strMenuText = L"命令0(&0)";
        m_sheet.m_pAddin = &m_addin;
        job.m_pAddinSheet = &m_sheet;
        EXPECT_EQ(job.Run(), expected);
        return job.m_strSummary;
    }

    std::vector<std::string> Calls() const
    {
        std::vector<std::string> lines;
        std::istringstream in(CTestEnv::ReadFile(m_strLog));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    CAddinInfo m_addin;
    CFakeAddinSheet m_sheet;
    std::string m_strLog;
};

TEST_F(AddinJobHostTest, EveryRowEndsAsItsStagesAndTheCompanionSayAndNoDrawingIsWritten)
{
    Install();
    // Every readable row gets these same bytes, so comparing each file with them afterwards shows
    // that no drawing was saved.
    const std::string drawing = CAcDbFixture::R2000({});
    // Row numbers are places in this list: 0 甲, 1 缺 (never written, so missing), 2 to 5 the staged
    // rows, and 6 坏 (cut short below).
    const std::vector<std::wstring> names = {L"甲.dxf", L"缺.dxf", L"丙.dxf", L"丁.dxf", L"戊.dxf", L"己.dxf", L"坏.dxf"};
    for (const auto& name : names)
        if (name != L"缺.dxf" && name != L"坏.dxf")
            Write(name, drawing);
    // Group codes that stop after a layer code with no value and never close the section; this
    // drawing is expected to fail to open as row 6.
    Write(L"坏.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n");
    // Row 2: stage 1 says no with a message while the mark is 0.
    Order(L"Result1_2", 0);
    Order(L"Mark1_2", 0);
    Order(L"Message1_2", L"不用打开");
    // Row 3: stage 2 says no, the mark still 0.
    Order(L"Result2_3", 0);
    Order(L"Message2_3", L"第二阶段停止");
    // Row 4: stage 3 decides, its mark 0.
    Order(L"Mark3_4", 0);
    Order(L"Message3_4", L"第三阶段决定");
    // Row 5: stage 4 says no with a message, the companion's mark 3.
    Order(L"Result4_5", 0);
    Order(L"Message4_5", L"关闭之后");

    const std::wstring summary = Run(names);
    // The count takes all seven rows, failed ones included; after a stop it counts only the rows
    // reached.
    EXPECT_EQ(summary, L"执行自定义命令文件有7个");
    const auto& lines = m_fakes.m_sink.m_lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), L"status 0 0");
    // Returns the text after "<kind> <row> " on the last line that starts with it, or empty when
    // no line does. The trailing space keeps "status 1 " from matching "status 10 3".
    auto last = [&](int row, const std::wstring& kind) {
        std::wstring found;
        const std::wstring prefix = kind + L" " + std::to_wstring(row) + L" ";
        for (const auto& line : lines)
            if (line.compare(0, prefix.size(), prefix) == 0)
                found = line.substr(prefix.size());
        return found;
    };
    // Status 3 marks a done row and 2 a failed one, as in the checks below.
    EXPECT_EQ(last(0, L"status"), L"3");
    EXPECT_EQ(last(0, L"result").substr(0, 1), L"/") << "the companion's text names the drawing";
    EXPECT_NE(last(0, L"result").find(L"甲.dxf|1|7|0|"), std::wstring::npos) << CCodePage::Utf8(last(0, L"result"));
    EXPECT_EQ(last(1, L"status"), L"2");
    EXPECT_EQ(last(1, L"result"), L"找不到文件");
    EXPECT_EQ(last(2, L"status"), L"2");
    EXPECT_EQ(last(2, L"result"), L"不用打开");
    EXPECT_EQ(last(3, L"status"), L"2");
    EXPECT_EQ(last(3, L"result"), L"第二阶段停止");
    EXPECT_EQ(last(4, L"status"), L"2");
    EXPECT_EQ(last(4, L"result"), L"第三阶段决定");
    // Stage 4's no after close still leaves the row done, with its message as the text.
    EXPECT_EQ(last(5, L"status"), L"3");
    EXPECT_EQ(last(5, L"result"), L"关闭之后");
    EXPECT_EQ(last(6, L"status"), L"2");
    EXPECT_EQ(last(6, L"result"), L"打不开文件");

    // Nothing stays open: the drawing stage 2 stopped was closed unsaved.
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
    // Each file that existed must still equal the written bytes, row 0 included, though the
    // companion worked on it.
    for (const auto& name : names)
    {
        if (name != L"缺.dxf" && name != L"坏.dxf")
        {
            EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(name))), drawing) << CCodePage::Utf8(name);
        }
    }

    const auto calls = Calls();
    // Counts lines that hold text anywhere. In "OnCommandMessage <stage> <row> " the trailing
    // space keeps row 1 from matching row 10.
    auto count = [&](const std::string& text) {
        int n = 0;
        for (const auto& line : calls)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    };
    // Prep and DoUI run once for the whole run, not once per row.
    EXPECT_EQ(count("GetCommandPrep 0"), 1);
    EXPECT_EQ(count("GetCommandDoUI 0 nopage"), 1);
    EXPECT_EQ(count("OnCommandMessage 1 1 "), 0) << "a missing drawing asks no stage";
    EXPECT_EQ(count("OnCommandMessage 2 2 "), 0) << "stage 1 said no: the drawing never opened";
    EXPECT_EQ(count("OnCommandMessage 3 3 "), 0);
    EXPECT_EQ(count("OnCommandMessage 4 3 "), 0) << "no after-close stage for a drawing stage 2 stopped";
    EXPECT_EQ(count("OnCommandMessage 4 0 "), 1);
    EXPECT_EQ(count("OnCommandMessage 1 0 "), 1);
    EXPECT_NE(calls.front().find("GetAddSoftName"), std::string::npos);
    EXPECT_EQ(m_sheet.m_strCaption, L"命令0");
}

TEST_F(AddinJobHostTest, AMissingCompanionEndsTheRunWithTheHostsReasonBeforeAnyRowChanges)
{
    Install(nullptr);
    Write(L"甲.dxf", CAcDbFixture::R2000({}));
    // The run fails before any row: the summary is empty, no sink line is sent, and one message
    // box names the missing companion.
    EXPECT_EQ(Run({L"甲.dxf"}, FALSE), L"");
    EXPECT_TRUE(m_fakes.m_sink.m_lines.empty());
    ASSERT_EQ(m_fakes.m_prompter.m_boxes.size(), 1u);
    EXPECT_NE(m_fakes.m_prompter.m_boxes[0].find(L"TestAddin2007.arx"), std::wstring::npos)
        << CCodePage::Utf8(m_fakes.m_prompter.m_boxes[0]);
}

// A plug-in the host loads but that has no ZRB_OnCommandMessage ran nothing:
// each row fails and says so, rather than passing as done with no text.
TEST_F(AddinJobHostTest, ACompanionWithoutItsEntryFailsEveryRowWithTheReason)
{
    Install(TEST_PLUGIN);
    for (const auto& name : {L"甲.dxf", L"乙.dxf"})
        Write(name, CAcDbFixture::R2000({}));
    EXPECT_EQ(Run({L"甲.dxf", L"乙.dxf"}), L"执行自定义命令文件有2个");
    std::map<std::wstring, std::wstring> last;
    for (const auto& line : m_fakes.m_sink.m_lines)
    {
        // The key is the text before the second space and the value is the rest; for example
        // "result 1 abc" gives "result 1" and "abc". Later lines overwrite earlier ones, so each
        // row keeps its last report.
        const size_t split = line.find(L' ', line.find(L' ') + 1);
        last[line.substr(0, split)] = line.substr(split + 1);
    }
    for (const wchar_t* row : {L"0", L"1"})
    {
        EXPECT_EQ(last[L"status " + std::wstring(row)], L"2") << CCodePage::Utf8(row);
        EXPECT_NE(last[L"result " + std::wstring(row)].find(L"TestAddin2007.arx没有导出ZRB_OnCommandMessage"),
                  std::wstring::npos)
            << CCodePage::Utf8(last[L"result " + std::wstring(row)]);
    }
}

// A companion's text longer than the program reads back is cut to what it
// reads, its end marked, rather than lost while the row passes.
TEST_F(AddinJobHostTest, ACompanionsLongTextIsCutToWhatTheProgramReads)
{
    Install();
    // 258 'x' and an ellipsis make 259 characters, the same length as the first row's text, which
    // is expected whole.
    const std::wstring cut = std::wstring(258, L'x') + L"…";
    const std::pair<std::wstring, std::wstring> rows[] = {
        {L"整#9.dxf", std::wstring(259, L'x')}, {L"界#8.dxf", cut}, {L"长#5.dxf", cut}};
    std::vector<std::wstring> names;
    for (const auto& [name, text] : rows)
    {
        Write(name, CAcDbFixture::R2000({}));
        names.push_back(name);
    }
    EXPECT_EQ(Run(names), L"执行自定义命令文件有3个");
    std::map<std::wstring, std::wstring> last;
    for (const auto& line : m_fakes.m_sink.m_lines)
    {
        const size_t split = line.find(L' ', line.find(L' ') + 1);
        last[line.substr(0, split)] = line.substr(split + 1);
    }
    for (size_t row = 0; row < std::size(rows); ++row)
    {
        SCOPED_TRACE(CCodePage::Utf8(rows[row].first));
        EXPECT_EQ(last[L"status " + std::to_wstring(row)], L"3");
        EXPECT_EQ(last[L"result " + std::to_wstring(row)], rows[row].second);
    }
}

TEST_F(AddinJobHostTest, AfterAStopTheSummaryCountsTheDrawingsReached)
{
    Install();
    for (const auto& name : {L"甲.dxf", L"乙.dxf", L"丙.dxf"})
        Write(name, CAcDbFixture::R2000({}));
    // The fake progress stops after one drawing, so the count is 1, not 3.
    m_fakes.m_progress.m_nStopAt = 1;
    EXPECT_EQ(Run({L"甲.dxf", L"乙.dxf", L"丙.dxf"}), L"执行自定义命令文件有1个");
}
}

namespace
{
TEST_F(AddinJobHostTest, AHeldApplicationOutlivesTheProgramsHoldAndFailsCleanlyOnceItsHostIsGone)
{
    CQUTGlobeFunction::SetAutoCADApplication(m_app);
    AcadApplication held = CQUTGlobeFunction::GetAutoCADApplication();
    CQUTGlobeFunction::SetAutoCADApplication(AcadApplication());
    m_app = AcadApplication();
    ASSERT_FALSE(held.IsNull());
    EXPECT_EQ(held.GetVersion().substr(0, 4), L"17.1") << "the copy holds the connection on its own";

    ::kill(m_nHost, SIGKILL);
    // Waits at most 100 × 20 ms, two seconds, for the host process to be gone.
    for (int wait = 0; wait < 100 && CAutoProcess::IsAlive(m_nHost); ++wait)
        ::usleep(20 * 1000);
    // Both a direct call and a call through an object it returns throw CAutoException once the
    // host is dead.
    EXPECT_THROW(held.GetVersion(), CAutoException);
    EXPECT_THROW(held.GetDocuments().GetCount(), CAutoException);
}
}
