// The two sheet-information jobs end to end: lists of frame drawings made
// by the test, the jobs driving a real cadhost with the real plug-in, and
// the rows, the summary, the profile and what ezdxf reads of every drawing.
#include <jobs/CFrameFormulaJob.h>
#include <jobs/CFrameSymbolJob.h>
#include "CFrameTextFixture.h"
#include "CJobHostTest.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace
{
// Region defaults merged into every profile this file writes; Profile inserts them only where a
// test has not set its own region key.
const std::map<std::string, std::string> kRegion = {{"XS", "-100"}, {"YS", "5"}, {"XE", "-5"}, {"YE", "40"}};

// Runs the frame-text jobs on drawings it writes into the test folder, then reads each drawing
// back through the fixture's Python script to check audit results and placed texts.
class JobFrameTextTest : public CJobHostTest
{
protected:
    // Each drawing of the list: its old texts, as CFrameTextFixture takes
    // them; a name without a drawing is missing from the folder.
    void MakeList(const std::vector<std::pair<std::wstring, std::vector<std::string>>>& drawings)
    {
        for (const auto& [name, olds] : drawings)
        {
            // An empty list of old texts writes no file, yet the name still joins the list below,
            // so the job meets a missing drawing and reports "找不到文件" on that row.
            if (!olds.empty())
                Write(name, CFrameTextFixture::FrameDrawing(olds));
            // The list order given here is the order the job walks the drawings and numbers their
            // sheets.
            m_files.emplace_back(m_strFolder, name);
        }
    }

    static void Profile(const std::string& key, std::map<std::string, std::string> values)
    {
        // std::map::insert keeps keys already present, so a test's own values win: the corpus
        // test's XE of -30 stays, and the default -5 is dropped.
        values.insert(kRegion.begin(), kRegion.end());
        CFrameTextFixture::WriteProfile(key, values);
    }

    std::string Texts(const std::wstring& name) const
    {
        const std::vector<std::string> lines = Lines(name);
        // Guarded by the empty check so that a script that printed nothing fails the test instead
        // of indexing past the end.
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(lines.empty() ? "" : lines[0], "AUDIT 0");
        return CFrameTextFixture::Texts(lines);
    }

    std::vector<std::string> Lines(const std::wstring& name) const
    {
        // stderr is merged into the captured output, so a Python error comes back as lines and
        // shows in the failed expectation.
        const std::string output = CTestEnv::CommandOutput("/usr/bin/python3 '" + CFrameTextFixture::Script() + "' '" +
                                                           CFilePath::Native(Path(name)) + "' 2>&1");
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};
}

TEST_F(JobFrameTextTest, FormulaNumbersTheSheetsAcrossTheDrawings)
{
    MakeList({{L"一.dxf", {"a", "b", "c"}}, {L"二.dxf", {"d", "e", "f"}}});
    // PageIndex() numbers sheets across the whole run, not per drawing: the second drawing starts
    // at 4 after the first drawing's 1 to 3.
    Profile("QUT_CJTFXX", {{"FrameInfo", "PageIndex()"}});
    CFrameFormulaJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"共3页，处理3个"}, {3, L"共3页，处理3个"}}));
    EXPECT_EQ(job.m_strSummary, L"执行图框处理文件有2个，共6页幅图，处理6页");
    EXPECT_EQ(m_fakes.m_sheet.m_strCaption, L"批量处理信息（表达式）");
    EXPECT_EQ(Texts(L"一.dxf"), "Model:1 Model:2 Model:3");
    EXPECT_EQ(Texts(L"二.dxf"), "Model:4 Model:5 Model:6");
    // FrameIndex is left holding the next number to hand out, here 6 pages + 1 = 7.
    EXPECT_EQ(CFrameTextFixture::ReadInt("QUT_CJTFXX", L"FrameIndex"), 7);
    EXPECT_EQ(CFrameTextFixture::ReadInt("QUT_CJTFXX", L"FileCount"), 2);
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}

TEST_F(JobFrameTextTest, SymbolsCarryTheNumberPastMissingAndReadOnlyDrawings)
{
    MakeList({{L"四.dxf", {"a", "b", "c", "d"}}, {L"无.dxf", {}}, {L"锁.dxf", {"x", "y"}}, {L"二.dxf", {"e", ""}}});
    std::wstring error;
    ASSERT_TRUE(m_lock.Lock(Path(L"锁.dxf"), CFileLock::kExclusive, error)) << CCodePage::Utf8(error);
    const std::string locked = CTestEnv::ReadFile(CFilePath::Native(Path(L"锁.dxf")));
    Profile("QUT_CLTFXX", {{"FrameInfo", "{ri}"}});
    CFrameSymbolJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    // Each pair is a row's status (3 done, 2 failed) and its text. The missing drawing counts no
    // pages, while the locked one still reports its two frames as failed.
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"共4页，处理4个"},
                                                       {2, L"找不到文件"},
                                                       {2, L"文件无法保存"},
                                                       {3, L"共2页，处理2个"}}));
    EXPECT_EQ(job.m_strSummary, L"执行图框处理文件有2个，共6页幅图，处理6页");
    EXPECT_EQ(m_fakes.m_sheet.m_strCaption, L"批量处理信息（符号）");
    EXPECT_EQ(Texts(L"四.dxf"), "Model:1 Model:2 Model:3 Model:4");
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"锁.dxf"))), locked);
    // The locked drawing's two frames used up numbers 5 and 6 even though it was never saved, so
    // this drawing continues at 7 and FrameIndex ends at 9.
    EXPECT_EQ(Texts(L"二.dxf"), "Model:7 Model:8");
    EXPECT_EQ(CFrameTextFixture::ReadInt("QUT_CLTFXX", L"FrameIndex"), 9);
}

TEST_F(JobFrameTextTest, ModifyingSkipsAnEmptyRegionAndTheRowFails)
{
    MakeList({{L"一.dxf", {"a", "", "c"}}});
    // TextType 2 together with HasInfo 1 makes the job skip a frame whose region holds no old
    // text. That frame counts as a page, but it is not counted as processed.
    Profile("QUT_CJTFXX", {{"FrameInfo", "PageIndex()"}, {"TextType", "2"}, {"HasInfo", "1"}});
    CFrameFormulaJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"共3页，处理2个"}}));
    EXPECT_EQ(job.m_strSummary, L"执行图框处理文件有1个，共3页幅图，处理2页");
    // The skipped second frame still used up number 2, so the third frame reads 3 and FrameIndex
    // ends at 4.
    EXPECT_EQ(Texts(L"一.dxf"), "Model:1 Model:3");
    EXPECT_EQ(CFrameTextFixture::ReadInt("QUT_CJTFXX", L"DoCount"), 2);
    EXPECT_EQ(CFrameTextFixture::ReadInt("QUT_CJTFXX", L"FrameIndex"), 4);
}

TEST_F(JobFrameTextTest, AFormulaErrorEndsTheRunOnAnUnsavedDrawing)
{
    MakeList({{L"1.dxf", {"a"}}, {L"2.dxf", {"b"}}, {L"3.dxf", {"c"}}, {L"4.dxf", {"d"}}, {L"5.dxf", {"e"}}});
    const std::string third = CTestEnv::ReadFile(CFilePath::Native(Path(L"3.dxf")));
    const std::string fourth = CTestEnv::ReadFile(CFilePath::Native(Path(L"4.dxf")));
    // The added term is 0 for every file except FileIndex() 3, where 1/0 raises an expression
    // error. Drawings 1 and 2 pass, and the run stops at the third.
    Profile("QUT_CJTFXX", {{"FrameInfo", "PageIndex()+0*(1/(FileIndex()-3))"}});
    CFrameFormulaJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    // One leading line plus three lines per row gives three rows. The third row is the failing
    // one; drawings 4 and 5 never get a row.
    ASSERT_EQ(m_fakes.m_sink.m_lines.size(), 1u + 3 * 3);
    const std::vector<std::wstring> done = CFakeSink::Run({{3, L"共1页，处理1个"}, {3, L"共1页，处理1个"}});
    EXPECT_EQ(std::vector<std::wstring>(m_fakes.m_sink.m_lines.begin(), m_fakes.m_sink.m_lines.begin() + 7), done);
    EXPECT_EQ(m_fakes.m_sink.m_lines[8], L"status 2 2");
    EXPECT_TRUE(m_fakes.m_sink.m_lines[9].starts_with(L"result 2 表达式错误（")) << CCodePage::Utf8(m_fakes.m_sink.m_lines[9]);
    EXPECT_TRUE(m_fakes.m_sink.m_lines[9].ends_with(L"）"));
    EXPECT_GT(m_fakes.m_sink.m_lines[9].size(), std::wstring(L"result 2 表达式错误（）").size());
    EXPECT_EQ(job.m_strSummary, L"执行图框处理文件有2个，共2页幅图，处理2页");
    EXPECT_EQ(Texts(L"2.dxf"), "Model:2");
    // The third drawing was closed without saving, and the fourth was never opened, so both still
    // hold their original bytes.
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"3.dxf"))), third);
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"4.dxf"))), fourth);
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}

// Results a command that never ran would leave behind are cleared before
// every send, so each row reads as nothing done.
TEST_F(JobFrameTextTest, ACommandThatDidNotRunLeavesNoEarlierResult)
{
    MakeList({{L"一.dxf", {"a"}}, {L"二.dxf", {"b"}}});
    m_app.UnloadArx(CFilePath::FromNative(RUNVALE2007));
    // DoCount 9 and ErrorCode -101 stand in the profile before the run. If the job read them as
    // this run's result, the rows would report work that was never done.
    Profile("QUT_CJTFXX", {{"FrameInfo", "PageIndex()"}, {"DoCount", "9"}, {"ErrorCode", "-101"}});
    CFrameFormulaJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"命令没有执行"}, {2, L"命令没有执行"}}));
    EXPECT_EQ(job.m_strSummary, L"执行图框处理文件有0个，共0页幅图，处理0页");
    EXPECT_EQ(Texts(L"二.dxf"), "Model:b");
}

TEST_F(JobFrameTextTest, EveryTextIsPlacedInItsFramesLayout)
{
    MakeList({{L"一.dxf", {"a", "@p", "@q"}}});
    // Roat 90 and EColor 1 show up as the rotation and colour fields in the shared tail checked
    // below.
    Profile("QUT_CJTFXX", {{"FrameInfo", "PageIndex()&\"/\"&OldString()"}, {"HasPaper", "1"}, {"TextType", "0"},
                           {"AX", "-50"}, {"AY", "20"}, {"Align", "0"}, {"Roat", "90"}, {"EColor", "1"}});
    CFrameFormulaJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"共3页，处理3个"}}));
    std::vector<std::string> texts;
    // rfind(..., 0) only matches at position 0, so this keeps exactly the lines that start with
    // "TEXT|".
    for (const std::string& line : Lines(L"一.dxf"))
        if (line.rfind("TEXT|", 0) == 0)
            texts.push_back(line);
    const std::string rest = "|5.000000|90.000000|0.000000|0.850000|0|1|Standard";
    // The first frame lies in Model and the two "@" frames lie in Layout1. The third text sits 500
    // units further along x than the second, matching its frame's own position.
    EXPECT_EQ(texts, (std::vector<std::string>{"TEXT|Model|1/a|LEFT|335.000000,20.000000,0.000000" + rest,
                                               "TEXT|Layout1|2/p|LEFT|335.000000,20.000000,0.000000" + rest,
                                               "TEXT|Layout1|3/q|LEFT|835.000000,20.000000,0.000000" + rest}));
}

// Drawings of other programs, every block reference a frame, in model space
// and on the paper layouts: each comes back whole, no audit finding that
// its input lacked, and the host stays.
TEST_F(JobFrameTextTest, CorpusDrawingsComeBackWhole)
{
    const std::string corpus = CTestEnv::CorpusDir();
    // Without a corpus folder the test is skipped rather than failed, and so is a corpus that
    // holds none of the listed drawings.
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    const char* const names[] = {"gdsestimating__dxf-parser__api-cw750-details.dxf",
                                 "mozman__ezdxf__insert_bricscad_level_1.dxf", "mozman__ezdxf__text_alignments.dxf",
                                 "mozman__ezdxf__cc_dxflib.dxf", "mozman__ezdxf__small_r13.dxf",
                                 "mozman__ezdxf__bin_dxf_r2000.dxf"};
    std::vector<std::wstring> copied;
    for (const char* name : names)
    {
        const std::string source = corpus + "/dxf/" + name;
        if (!std::filesystem::exists(source))
            continue;
        copied.push_back(CCodePage::Wide(name));
        Write(copied.back(), CTestEnv::ReadFile(source));
        m_files.emplace_back(m_strFolder, copied.back());
    }
    if (copied.empty())
        GTEST_SKIP() << "none of the drawings is in the corpus";
    // The audit is taken before the run so that each drawing is compared only with its own earlier
    // findings.
    const std::vector<std::string> before = Audit(copied);
    Profile("QUT_CJTFXX", {{"FrameInfo", "PageIndex()&\"-\"&OldString()"}, {"FrameType", "0"}, {"FrameSize", "0"},
                           {"HasPaper", "1"}, {"XS", "0"}, {"YS", "0"}, {"XE", "-30"}, {"YE", "30"}});
    CFrameFormulaJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    // One leading line plus three per drawing means every copied drawing got a row. On failure the
    // last line is printed, since it holds the newest message.
    EXPECT_EQ(m_fakes.m_sink.m_lines.size(), 1 + 3 * copied.size()) << CCodePage::Utf8(m_fakes.m_sink.m_lines.back());
    const std::vector<std::string> after = Audit(copied);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
    {
        // "<file> OK <count> <findings>"
        std::istringstream was(before[i]), is(after[i]);
        std::string file, ok, wasOk;
        int count = -1, wasCount = -1;
        // Only the file name, the OK word and the findings count are parsed; any trailing findings
        // text is ignored.
        was >> file >> wasOk >> wasCount;
        is >> file >> ok >> count;
        EXPECT_EQ(ok, wasOk) << after[i] << " was " << before[i];
        // A drawing may end with fewer audit findings than it had before the run, but never with
        // more.
        EXPECT_LE(count, wasCount) << before[i] << "\n" << after[i];
    }
    // The job must close every drawing it opened, leaving the host with no open documents.
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}
