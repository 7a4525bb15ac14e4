// The purge, preview save, sheet, catalog and text replacement jobs end to
// end: a real cadhost started through its registration, the real plug-in
// loaded, lists of drawings made by the test, and what the rows, the
// summaries and the files on disk show after the run. Every output is read
// back by ezdxf.
#include <autocad/AcadApplication.h>
#include "CAcDbFixture.h"
#include <jobs/CAppParam.h>
#include <automation/CAutoClient.h>
#include <automation/CAutoMember.h>
#include <automation/CAutoProcess.h>
#include <jobs/CCatalogJob.h>
#include <base/CCodePage.h>
#include <jobs/CExportJob.h>
#include "CFakeOpener.h"
#include <base/CFileLock.h>
#include <base/CFilePath.h>
#include <jobs/CFrameCountJob.h>
#include "CJobFakes.h"
#include "CJobHostTest.h"
#include <jobs/CPreviewSaveJob.h>
#include <jobs/CPurgeJob.h>
#include <jobs/CSplitJob.h>
#include <base/CNumText.h>
#include <base/CTempFolder.h>
#include <jobs/CTextReplaceJob.h>
#include <shared/ExportProfile.h>
#include <shared/SplitProfile.h>
#include <shared/TotalProfile.h>
#include "CTestEnv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
class JobHostTest : public CJobHostTest
{
protected:
    // A drawing with used and unused named objects and lines spread from
    // (0,0) to (300,200), saved with a view that shows none of it.
    static std::string Drawing()
    {
        CAcDbFixture::Drawing d;
        d.layers = {{"USED"}, {"UNUSED"}};
        for (const auto& [name, size] : {std::pair<const char*, double>{"USEDBLK", 10}, {"UNUSEDBLK", 5}})
        {
            CAcDbFixture::Block block;
            block.name = name;
            block.entities = CAcDbFixture::Line(0, 0, size, size);
            d.blocks.push_back(block);
        }
        d.model = CAcDbFixture::Join({CAcDbFixture::Line(0, 0, 100, 50, "USED"), CAcDbFixture::Line(20, 10, 300, 200),
                                      CAcDbFixture::Insert("USEDBLK", 50, 50)});
        return CAcDbFixture::R2000(d);
    }

    // The list: a drawing, a missing one, a corrupt one, one the test holds
    // locked, a FIFO, another drawing.
    void MakeList()
    {
        Write(L"甲.dxf", Drawing());
        Write(L"坏.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n");
        Write(L"锁定.dxf", Drawing());
        ASSERT_EQ(::mkfifo(CFilePath::Native(Path(L"管道.dxf")).c_str(), 0600), 0);
        Write(L"乙.dxf", Drawing());
        for (const wchar_t* name : {L"甲.dxf", L"无.dxf", L"坏.dxf", L"锁定.dxf", L"管道.dxf", L"乙.dxf"})
            m_files.emplace_back(m_strFolder, name);
        std::wstring error;
        ASSERT_TRUE(m_lock.Lock(Path(L"锁定.dxf"), CFileLock::kExclusive, error)) << CCodePage::Utf8(error);
    }

    static long long Size(const std::wstring& path)
    {
        std::error_code ec;
        return static_cast<long long>(std::filesystem::file_size(CFilePath::Native(path), ec));
    }

    std::wstring SizeText(long long before, const std::wstring& name) const
    {
        return std::to_wstring(before / 1024) + L"KB->" + std::to_wstring(Size(Path(name)) / 1024) + L"KB";
    }

    // A drawing of n frame blocks (385 x 277) in a row, each with a line in it.
    static std::string Sheets(int n)
    {
        CAcDbFixture::Drawing d;
        d.blocks.push_back(CAcDbFixture::Frame());
        for (int k = 0; k < n; ++k)
            d.model = CAcDbFixture::Join(
                {d.model, CAcDbFixture::Insert("TK", k * 500.0, 0), CAcDbFixture::Line(k * 500.0 + 9, 9, k * 500.0 + 90, 90)});
        return CAcDbFixture::R2000(d);
    }

    // Drawings of these frame counts, with a missing one after the first.
    void MakeSheetList(const std::vector<int>& counts)
    {
        for (size_t k = 0; k < counts.size(); ++k)
        {
            std::wstring name = L"图" + std::to_wstring(k) + L".dxf";
            Write(name, Sheets(counts[k]));
            m_files.emplace_back(m_strFolder, name);
            if (k == 0)
                m_files.emplace_back(m_strFolder, L"无.dxf");
        }
    }

    static void Profile(const CProfileSchema& key, const CProfileField& field, const std::wstring& text)
    {
        CAppParam profile;
        profile.SetCommandName(key.Key());
        ASSERT_TRUE(profile.WriteString(field.Name(), text));
    }
    static void Profile(const CProfileSchema& key, const CProfileField& field, int value)
    {
        CAppParam profile;
        profile.SetCommandName(key.Key());
        ASSERT_TRUE(profile.WriteInt(field.Name(), value));
    }

    // The names a folder holds, sorted.
    static std::vector<std::string> Files(const std::wstring& folder)
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(CFilePath::Native(folder), ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};
}

TEST_F(JobHostTest, PurgeRowsSizesAndSummary)
{
    MakeList();
    std::string locked = CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf")));
    long long first = Size(Path(L"甲.dxf")), last = Size(Path(L"乙.dxf"));
    CPurgeJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, SizeText(first, L"甲.dxf")},
                                                       {2, L"找不到文件"},
                                                       {2, L"打不开文件"},
                                                       {2, L"文件无法保存"},
                                                       {2, L"打不开文件"},
                                                       {3, SizeText(last, L"乙.dxf")}}));
    EXPECT_EQ(job.m_strSummary, L"执行清理的文件有2个，约节省空间0MB");
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf"))), locked);
    EXPECT_EQ(Audit({L"甲.dxf", L"乙.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 "}));
    EXPECT_TRUE(m_fakes.m_prompter.m_boxes.empty());
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
    // What nothing names is gone, the rest and every entity stay (ezdxf adds
    // the Defpoints layer it reads without).
    std::string names = "print(sorted(l.dxf.name for l in d.layers), "
                        "sorted(b.name for b in d.blocks if not b.name.startswith(\"*\")), len(d.modelspace()))";
    EXPECT_EQ(Query(L"乙.dxf", names), "[\'0\', \'Defpoints\', \'USED\'] [\'USEDBLK\'] 3\n");
    // Saved once: the backup keeps the drawing as it was.
    EXPECT_TRUE(CTestEnv::ReadFile(CFilePath::Native(Path(L"乙.bak"))) == Drawing());
}

// Two texts with "TITLE" and one without (the fixture's drawings hold ASCII
// only), and a list of a drawing with hits, a missing one, one without
// hits, one the test holds locked.
TEST_F(JobHostTest, TextReplaceRowsCountsAndSummary)
{
    auto texts = [](const char* a, const char* b) {
        CAcDbFixture::Drawing d;
        d.model = CAcDbFixture::Join({CAcDbFixture::Text(0, 0, 2.5, a), CAcDbFixture::Text(0, 5, 2.5, b),
                                      CAcDbFixture::Text(0, 10, 2.5, "OTHER")});
        return CAcDbFixture::R2000(d);
    };
    Write(L"甲.dxf", texts("TITLE-1", "2-TITLETITLE"));
    Write(L"乙.dxf", texts("NONE", "NONE"));
    Write(L"锁定.dxf", texts("TITLE", "TITLE"));
    for (const wchar_t* name : {L"甲.dxf", L"无.dxf", L"乙.dxf", L"锁定.dxf"})
        m_files.emplace_back(m_strFolder, name);
    std::wstring error;
    ASSERT_TRUE(m_lock.Lock(Path(L"锁定.dxf"), CFileLock::kExclusive, error)) << CCodePage::Utf8(error);
    const std::string locked = CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf")));
    CTextReplaceJob job;
    job.m_values.Set(kReplaceProfile.Field(L"OSTR1"), L"TITLE");
    job.m_values.Set(kReplaceProfile.Field(L"NSTR1"), L"NAME");
    job.m_values.Set(kReplaceProfile.Field(L"Case"), 0);
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines,
              CFakeSink::Run({{3, L"替换2个"}, {2, L"找不到文件"}, {2, L"替换0个"}, {2, L"文件无法保存"}}));
    EXPECT_EQ(job.m_strSummary, L"执行替换操作的文件有1个，共完成2次替换");
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf"))), locked);
    EXPECT_EQ(Audit({L"甲.dxf", L"乙.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 "}));
    EXPECT_EQ(Query(L"甲.dxf", "print(*[t.dxf.text for t in d.modelspace()])"), "NAME-1 2-NAMENAME OTHER\n");
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}

// A count left by an earlier run is no answer: without the plug-in the row
// fails and the drawing is closed unsaved.
TEST_F(JobHostTest, TextReplaceWithoutThePluginCountsNothing)
{
    Write(L"甲.dxf", CAcDbFixture::R2000({}));
    m_files.emplace_back(m_strFolder, L"甲.dxf");
    const std::string before = CTestEnv::ReadFile(CFilePath::Native(Path(L"甲.dxf")));
    m_app.UnloadArx(CFilePath::FromNative(RUNVALE2007));
    struct CStaleJob : CTextReplaceJob
    {
        using CTextReplaceJob::WriteInt;
    } job;
    ASSERT_TRUE(job.WriteInt(L"Count", 5));
    job.m_values.Set(kReplaceProfile.Field(L"OSTR1"), L"TITLE");
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"命令没有执行"}}));
    EXPECT_EQ(job.m_strSummary, L"执行替换操作的文件有0个，共完成0次替换");
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"甲.dxf"))), before);
}

TEST_F(JobHostTest, PreviewSaveRowsAndSummary)
{
    MakeList();
    CPreviewSaveJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"文件成功处理"}, {2, L"找不到文件"}, {2, L"打不开文件"}, {2, L"文件无法保存"}, {2, L"打不开文件"}, {3, L"文件成功处理"}}));
    EXPECT_EQ(job.m_strSummary, L"成功执行的文件有2个");
    // The saved view shows the whole drawing.
    EXPECT_EQ(Query(L"甲.dxf", "h=d.header; v=d.viewports.get(\"*Active\")[0]; "
                              "print(tuple(h[\"$EXTMIN\"])[:2], tuple(h[\"$EXTMAX\"])[:2], tuple(v.dxf.center)[:2])"),
              "(0.0, 0.0) (300.0, 200.0) (150.0, 100.0)\n");
    EXPECT_TRUE(CTestEnv::ReadFile(CFilePath::Native(Path(L"甲.bak"))) == Drawing());
    EXPECT_EQ(Audit({L"甲.dxf", L"乙.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 "}));
}

TEST_F(JobHostTest, AHostThatDiesEndsTheRunOnTheRowItWasWorkingOn)
{
    MakeList();
    m_fakes.m_progress.m_onPos = [this](int pos) {
        if (pos == 2)
        {
            ::kill(m_nHost, SIGKILL);
            for (int i = 0; i < 500 && CAutoProcess::IsAlive(m_nHost); ++i)
                ::usleep(10000);
        }
    };
    m_app.GetClient()->SetCallTimeout(5000);
    CPreviewSaveJob job;
    Lend(job);
    EXPECT_FALSE(job.Run());
    ASSERT_EQ(m_fakes.m_sink.m_lines.size(), 10u);
    EXPECT_EQ(m_fakes.m_sink.m_lines[8], L"status 2 2");
    EXPECT_TRUE(m_fakes.m_sink.m_lines[9].starts_with(L"result 2 没有任何可以工作的AutoCAD平台"))
        << CCodePage::Utf8(m_fakes.m_sink.m_lines[9]);
    EXPECT_FALSE(m_fakes.m_progress.m_bShown);
    EXPECT_EQ(m_fakes.m_prompter.m_boxes.size(), 1u);
    EXPECT_EQ(job.m_strSummary, L"");
}

// The plot pages' names come from one blank drawing the job makes at the
// first query and closes when the queries end; a drawing someone has open
// is neither asked, changed nor closed, and its page setups are read where
// it stands.
TEST_F(JobHostTest, PlotNamesComeFromADrawingOfTheJobsOwn)
{
    CPreviewSaveJob job;
    job.AttachAutoCAD(&m_app);
    Write(L"甲.dxf", Drawing());
    for (bool personHasOne : {false, true})
    {
        SCOPED_TRACE(personHasOne);
        AcadDocument mine;
        if (personHasOne)
        {
            mine = m_app.GetDocuments().Open(Path(L"甲.dxf"), CAutoValue(0));
            ASSERT_FALSE(mine.IsNull());
        }
        const long open = personHasOne ? 1 : 0;
        std::vector<std::wstring> styles, devices, media, setups;
        ASSERT_TRUE(job.GetPlotStyleNames(styles));
        EXPECT_EQ(styles.front(), L"acad.ctb");
        EXPECT_EQ(m_app.GetDocuments().GetCount(), open + 1);
        ASSERT_TRUE(job.GetPlotDeviceNames(devices));
        EXPECT_EQ(devices, (std::vector<std::wstring>{L"无", L"PDF.pc3", L"PNG.pc3", L"PostScript.pc3"}));
        ASSERT_TRUE(job.GetMediaNames(media, L"PDF.pc3"));
        ASSERT_FALSE(media.empty());
        EXPECT_EQ(media.front(), L"ISO A4 (210.00 x 297.00 毫米)");
        EXPECT_EQ(m_app.GetDocuments().GetCount(), open + 1);

        EXPECT_TRUE(job.GetPageSetupNames(setups, Path(L"甲.dxf")));
        EXPECT_TRUE(setups.empty());
        EXPECT_FALSE(job.GetPageSetupNames(setups, Path(L"无.dxf")));
        EXPECT_EQ(m_app.GetDocuments().GetCount(), open + 1);
        job.EndNameQueries();
        EXPECT_EQ(m_app.GetDocuments().GetCount(), open);
        if (personHasOne)
        {
            AcadLayout layout = mine.GetLayouts().Item(CAutoValue(0));
            EXPECT_EQ(m_app.GetClient()->Invoke(layout.GetHandle(), CAutoMember::kConfigName, {}, 10000).AsText(),
                      L"无");
            mine.Close(CAutoValue(0), CAutoValue());
        }
    }
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"甲.dxf"))), Drawing());
}

// Without the plug-in the host runs no command: the jobs that save say so
// and save nothing, each drawing byte for byte as it was.
TEST_F(JobHostTest, JobsWhoseCommandNeverRanSaveNothing)
{
    Write(L"甲.dxf", Drawing());
    m_app.UnloadArx(CFilePath::FromNative(RUNVALE2007));
    const struct
    {
        std::function<std::wstring()> run;
        std::wstring summary;
    } cases[] = {
        {[this] { return RunJob<CPurgeJob>({L"甲.dxf"}); }, L"执行清理的文件有0个，约节省空间0MB"},
        {[this] { return RunJob<CPreviewSaveJob>({L"甲.dxf"}); }, L"成功执行的文件有0个"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CCodePage::Utf8(c.summary));
        EXPECT_EQ(c.run(), c.summary);
        EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"命令没有执行"}}));
        EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"甲.dxf"))), Drawing());
        EXPECT_FALSE(CFilePath::Exists(Path(L"甲.bak")));
        EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
    }
}

// A drawing someone has open in the host, with work not saved, is also in
// the list: the job leaves it open and as it is, and fails its row; the
// other drawings run.
TEST_F(JobHostTest, ADrawingOpenInTheHostAlreadyIsLeftAsItIs)
{
    Write(L"甲.dxf", Drawing());
    Write(L"乙.dxf", Drawing());
    AcadDocument mine = m_app.GetDocuments().Open(Path(L"甲.dxf"), CAutoValue(0));
    ASSERT_FALSE(mine.IsNull());
    mine.SendCommand(L"ZOOM\nE\n");
    const CAutoValue extMax = mine.GetVariable(L"EXTMAX");
    EXPECT_EQ(RunJob<CPreviewSaveJob>({L"甲.dxf", L"乙.dxf"}), L"成功执行的文件有1个");
    EXPECT_EQ(m_fakes.m_sink.m_lines,
              CFakeSink::Run({{2, L"图形已在AutoCAD中打开，未处理"}, {3, L"文件成功处理"}}));
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"甲.dxf"))), Drawing());
    EXPECT_FALSE(CFilePath::Exists(Path(L"甲.bak")));
    EXPECT_NE(CTestEnv::ReadFile(CFilePath::Native(Path(L"乙.dxf"))), Drawing());
    // Still open, with its unsaved work.
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 1);
    EXPECT_EQ(mine.GetVariable(L"EXTMAX"), extMax);
    EXPECT_FALSE(mine.GetReadOnly());
}

TEST_F(JobHostTest, SheetCountFillsTheTemplatesAndNumbersThroughTheList)
{
    MakeSheetList({2, 0, 3, 1});
    Profile(kTotalProfile, kTotalProfile.Field(L"F1"), L"共[N]页，累计[TE]页");
    Profile(kTotalProfile, kTotalProfile.Field(L"F2"), L"[TS]");
    Profile(kTotalProfile, kTotalProfile.Field(L"F3"), L"[TS]～[TE]");
    CFrameCountJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"1～2"}, {2, L"找不到文件"}, {2, L"共0页，累计2页"},
                                                       {3, L"3～5"}, {3, L"6"}}));
    EXPECT_EQ(job.m_strSummary, L"执行统计文件有3个，共6页");
    EXPECT_EQ(m_fakes.m_sheet.m_strCaption, L"统计图幅个数");
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}

TEST_F(JobHostTest, SplitNumbersOnThroughTheRunInOneFolderItMakes)
{
    MakeSheetList({2, 0, 4});
    const std::wstring out = Path(L"输出/两层");
    Profile(kSplitProfile, kSplitProfile.Field(L"FilePath"), out);
    Profile(kSplitProfile, kPageIndex, 40);
    CSplitJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines,
              CFakeSink::Run({{3, L"共2页"}, {2, L"找不到文件"}, {2, L"共0页"}, {3, L"共4页"}}));
    EXPECT_EQ(job.m_strSummary, L"执行拆分文件有2个，共6页");
    std::vector<std::string> files = Files(out);
    EXPECT_EQ(files, (std::vector<std::string>{"QEX_000.dxf", "QEX_001.dxf", "QEX_002.dxf", "QEX_003.dxf",
                                               "QEX_004.dxf", "QEX_005.dxf"}));
    std::vector<std::string> lines;
    std::vector<std::string> paths;
    for (const std::string& file : files)
        paths.push_back(CFilePath::Native(out) + "/" + file);
    EXPECT_TRUE(CAcDbFixture::Ezdxf("audit", paths, lines));
    for (const std::string& line : lines)
        EXPECT_NE(line.find(" OK 0 "), std::string::npos) << line;
    // Drawings are not changed by a split.
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"图2.dxf"))), Sheets(4));
}

TEST_F(JobHostTest, SplitBesideEachDrawingNumbersEachFromZero)
{
    MakeSheetList({2, 1});
    Profile(kSplitProfile, kSplitProfile.Field(L"IndexType"), 1);
    CSplitJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"共2页"}, {2, L"找不到文件"}, {3, L"共1页"}}));
    EXPECT_EQ(job.m_strSummary, L"执行拆分文件有2个，共3页");
    EXPECT_EQ(Files(m_strFolder), (std::vector<std::string>{"图0-00.dxf", "图0-01.dxf", "图0.dxf", "图1-00.dxf",
                                                            "图1.dxf"}));
}

TEST_F(JobHostTest, ExportToSolidsFormatsWritesNoFile)
{
    MakeSheetList({2});
    const std::wstring out = Path(L"输出");
    Profile(kExportProfile, kExportProfile.Field(L"FilePath"), out);
    Profile(kExportProfile, kExportProfile.Field(L"FileType"), 2);
    CExportJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines,
              CFakeSink::Run({{2, L"共0页，2页没有输出（没有生成文件）"}, {2, L"找不到文件"}}));
    EXPECT_EQ(job.m_strSummary, L"执行输出操作的文件有0个，共0页");
    EXPECT_TRUE(Files(out).empty());
}

// A name already taken costs its own sheet alone: the row says how many
// were not written and fails; a second run into the same folder says so of
// every sheet.
TEST_F(JobHostTest, SplitIntoTakenNamesFailsTheRowAndSaysHowMany)
{
    MakeSheetList({3});
    const std::wstring out = Path(L"输出");
    std::filesystem::create_directory(CFilePath::Native(out));
    for (const wchar_t* taken : {L"输出/QEX_000.dxf", L"输出/QEX_002.dxf"})
        Write(taken, "mine");
    Profile(kSplitProfile, kSplitProfile.Field(L"FilePath"), out);
    EXPECT_EQ(RunJob<CSplitJob>({L"图0.dxf"}), L"执行拆分文件有1个，共1页");
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"共1页，2页没有输出（同名文件已存在）"}}));
    EXPECT_EQ(RunJob<CSplitJob>({L"图0.dxf"}), L"执行拆分文件有0个，共0页");
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"共0页，3页没有输出（同名文件已存在）"}}));
    EXPECT_EQ(Files(out), (std::vector<std::string>{"QEX_000.dxf", "QEX_001.dxf", "QEX_002.dxf"}));
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"输出/QEX_002.dxf"))), "mine");
}

// Each sheet not written is told by its reason: a taken name is not a
// window that held nothing to select (its frame and all on a layer turned
// off), and neither is a file the host made none of.
TEST_F(JobHostTest, ExportTellsAnEmptyWindowFromATakenName)
{
    CAcDbFixture::Drawing d;
    d.blocks.push_back(CAcDbFixture::Frame());
    d.layers = {{"关", -7}};
    CAcDbFixture::Tags hidden = CAcDbFixture::Insert("TK", 1000, 0);
    for (auto& [code, value] : hidden)
        if (code == 8)
            value = "关";
    d.model = CAcDbFixture::Join({CAcDbFixture::Insert("TK", 0, 0), CAcDbFixture::Line(9, 9, 90, 90),
                                  CAcDbFixture::Insert("TK", 500, 0), CAcDbFixture::Line(509, 9, 590, 90), hidden});
    Write(L"三.dxf", CAcDbFixture::R2000(d));
    const std::wstring out = Path(L"输出");
    std::filesystem::create_directory(CFilePath::Native(out));
    Write(L"输出/QEX_001.wmf", "mine");
    Profile(kExportProfile, kExportProfile.Field(L"FilePath"), out);
    EXPECT_EQ(RunJob<CExportJob>({L"三.dxf"}), L"执行输出操作的文件有1个，共1页");
    EXPECT_EQ(m_fakes.m_sink.m_lines,
              CFakeSink::Run({{2, L"共1页，1页没有输出（同名文件已存在），1页没有输出（没有选择到对象）"}}));
    EXPECT_EQ(Files(out), (std::vector<std::string>{"QEX_000.wmf", "QEX_001.wmf"}));
}

// Names that would write outside the folder, a folder that depends on the
// working directory, one that cannot be made and one that takes no file end
// the run before any drawing is opened, with a message that says why.
TEST_F(JobHostTest, OutputThatCannotBeWrittenEndsTheRunWithAMessage)
{
    MakeSheetList({1});
    Write(L"文件", "in the way");
    struct Case
    {
        std::wstring path;
        std::wstring title;
        std::wstring message;
    } cases[] = {
        {Path(L"输出"), L"../x*", L"文件名“../x*”不能含有路径"},
        {Path(L"输出"), L"a/b*", L"文件名“a/b*”不能含有路径"},
        {L"相对", L"QEX_*", L"输出文件夹“相对”不是绝对路径"},
        {Path(L"文件/下"), L"QEX_*", L"无法创建文件夹“" + Path(L"文件/下") + L"”"},
        // A folder of the process file system no user may write in.
        {L"/proc/1", L"QEX_*", L"无法在文件夹“/proc/1”中写入文件"},
    };
    for (const Case& c : cases)
    {
        Profile(kExportProfile, kExportProfile.Field(L"FilePath"), c.path);
        Profile(kExportProfile, kExportProfile.Field(L"FileTitle"), c.title);
        CJobFakes fakes;
        CExportJob job;
        fakes.Lend(job, m_files, m_app);
        EXPECT_FALSE(job.Run());
        ASSERT_EQ(fakes.m_prompter.m_boxes.size(), 1u);
        EXPECT_TRUE(fakes.m_prompter.m_boxes[0].find(c.message) != std::wstring::npos)
            << CCodePage::Utf8(fakes.m_prompter.m_boxes[0]);
        EXPECT_TRUE(fakes.m_sink.m_lines.empty());
        EXPECT_FALSE(fakes.m_progress.m_bShown);
    }
    EXPECT_EQ(Files(Path(L"输出")), std::vector<std::string>());
    EXPECT_EQ(Files(m_strFolder), (std::vector<std::string>{"图0.dxf", "文件"}));
}

// A stop in the progress dialog ends the loop before the next drawing; the
// rows done keep their results and the summary counts them only.
TEST_F(JobHostTest, AStoppedRunSummarisesTheRowsDone)
{
    MakeSheetList({2, 3});
    m_fakes.m_progress.m_nStopAt = 2;
    CFrameCountJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"共2页,累计2页"}, {2, L"找不到文件"}}));
    EXPECT_EQ(job.m_strSummary, L"执行统计文件有1个，共2页");
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}

// A count left behind by an earlier drawing is no answer: without the
// plug-in every sheet job says its command never ran and counts nothing,
// whatever the profile held.
TEST_F(JobHostTest, SheetJobsWithoutThePluginCountNothing)
{
    MakeSheetList({2});
    m_app.UnloadArx(CFilePath::FromNative(RUNVALE2007));
    const struct
    {
        const CProfileSchema* profile;
        std::function<std::wstring()> run;
        std::wstring row;
        std::wstring summary;
    } cases[] = {
        {&kTotalProfile, [this] { return RunJob<CFrameCountJob>({L"图0.dxf"}); }, L"命令没有执行",
         L"执行统计文件有0个，共0页"},
        {&kExportProfile, [this] { return RunJob<CExportJob>({L"图0.dxf"}); }, L"命令没有执行",
         L"执行输出操作的文件有0个，共0页"},
        {&kSplitProfile, [this] { return RunJob<CSplitJob>({L"图0.dxf"}); }, L"命令没有执行",
         L"执行拆分文件有0个，共0页"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CCodePage::Utf8(c.profile->Key()));
        Profile(*c.profile, kNamingBlock.Field(L"IndexType"), 1);
        Profile(*c.profile, kPageIndex, 5);
        EXPECT_EQ(c.run(), c.summary);
        EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, c.row}}));
    }
    EXPECT_EQ(Files(m_strFolder), std::vector<std::string>{"图0.dxf"});
}

// Pictures numbered on through the run in one folder, or from 00 beside
// each drawing; a missing drawing, a FIFO and a folder in the list between
// them take no number.
TEST_F(JobHostTest, ExportWritesAPicturePerSheetNumberedAsAsked)
{
    MakeSheetList({3, 2});
    ASSERT_EQ(::mkfifo(CFilePath::Native(Path(L"管道.dxf")).c_str(), 0600), 0);
    std::filesystem::create_directory(CFilePath::Native(Path(L"目录.dxf")));
    const std::vector<std::wstring> list = {L"图0.dxf", L"无.dxf", L"管道.dxf", L"目录.dxf", L"图1.dxf"};
    const auto rows = CFakeSink::Run({{3, L"共3页"}, {2, L"找不到文件"}, {2, L"打不开文件"}, {2, L"打不开文件"},
                                      {3, L"共2页"}});
    const std::wstring out = Path(L"输出");
    Profile(kExportProfile, kExportProfile.Field(L"FilePath"), out);
    Profile(kExportProfile, kExportProfile.Field(L"FileType"), 0);
    EXPECT_EQ(RunJob<CExportJob>(list), L"执行输出操作的文件有2个，共5页");
    EXPECT_EQ(m_fakes.m_sink.m_lines, rows);
    EXPECT_EQ(Files(out), (std::vector<std::string>{"QEX_000.wmf", "QEX_001.wmf", "QEX_002.wmf", "QEX_003.wmf",
                                                    "QEX_004.wmf"}));
    Profile(kExportProfile, kExportProfile.Field(L"IndexType"), 1);
    Profile(kExportProfile, kExportProfile.Field(L"FileType"), 5);
    EXPECT_EQ(RunJob<CExportJob>(list), L"执行输出操作的文件有2个，共5页");
    EXPECT_EQ(m_fakes.m_sink.m_lines, rows);
    EXPECT_EQ(Files(m_strFolder), (std::vector<std::string>{"图0-00.bmp", "图0-01.bmp", "图0-02.bmp", "图0.dxf",
                                                            "图1-00.bmp", "图1-01.bmp", "图1.dxf", "目录.dxf",
                                                            "管道.dxf", "输出"}));
    // The drawings are not changed by an export.
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"图0.dxf"))), Sheets(3));
}

namespace
{
// The catalog job over the drawings of tests/data/catalog/make_job.py, a
// missing and a corrupt one; the opener records what it is given.
class CatalogJobHostTest : public JobHostTest
{
protected:
    void SetUp() override
    {
        JobHostTest::SetUp();
        ASSERT_TRUE(CAcDbFixture::EzdxfMake(CTestEnv::ReadFile(CTestEnv::DataFile("catalog/make_job.py")),
                                            CFilePath::Native(m_strFolder)));
        Write(L"坏.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n");
        for (const wchar_t* name : {L"二.dxf", L"无.dxf", L"零.dxf", L"坏.dxf", L"三.dxf"})
        {
            m_files.emplace_back(m_strFolder, name);
            m_before.push_back(CTestEnv::ReadFile(CFilePath::Native(Path(name))));
        }
        std::wstring error;
        ASSERT_TRUE(CTempFolder::File(L"QUTCatalog.txt", m_strCatalog, error));
        m_strDocuments = CFilePath::FromNative(CTestEnv::NewFolder("documents"));
        ::setenv("XDG_DOCUMENTS_DIR", CFilePath::Native(m_strDocuments).c_str(), 1);
    }

    void TearDown() override
    {
        ::unsetenv("XDG_DOCUMENTS_DIR");
        JobHostTest::TearDown();
    }

    // A run over no drawing whose catalog file holds the bytes given.
    BOOL RunOnCatalog(CCatalogJob& job, const std::string& bytes)
    {
        Lend(job);
        m_fakes.m_progress.m_onPos = [this, bytes](int) { CTestEnv::WriteFile(CFilePath::Native(m_strCatalog), bytes); };
        m_none.clear();
        m_none.emplace_back(m_strFolder, L"无.dxf");
        job.m_pFiles = &m_none;
        return job.Run();
    }

    void Lend(CCatalogJob& job)
    {
        JobHostTest::Lend(job);
        job.m_pOpener = &m_opener;
    }

    std::string Catalog() const { return CTestEnv::ReadFile(CFilePath::Native(m_strCatalog)); }

    static std::string Gbk(const std::wstring& text)
    {
        std::string bytes;
        EXPECT_TRUE(CCodePage::ToGbk(text, bytes));
        return bytes;
    }

    void ExpectRowsAndDrawingsUnchanged()
    {
        EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"提取2个"},
                                                           {2, L"找不到文件"},
                                                           {2, L"提取0个"},
                                                           {2, L"打不开文件"},
                                                           {3, L"提取3个"}}));
        // The second is the missing one.
        for (size_t k = 0; k < m_files.size(); ++k)
        {
            if (k == 1)
                continue;
            EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(m_files[k].GetFullPath())), m_before[k]) << k;
        }
    }

    CFakeOpener m_opener;
    std::vector<std::string> m_before;
    std::wstring m_strCatalog;
    std::wstring m_strDocuments;
    CFileEntryArray m_none;
};
}

TEST_F(CatalogJobHostTest, TextCatalogInListOrder)
{
    CCatalogJob job;
    Lend(job);
    // A count left over from an earlier run must not count again.
    m_fakes.m_sheet.m_set[kCatalogProfile.Field(L"Count").Name()] = 7;
    EXPECT_TRUE(job.Run());
    ExpectRowsAndDrawingsUnchanged();
    EXPECT_EQ(job.m_strSummary, L"执行目录提取的文件有2个，共5页幅图");
    EXPECT_EQ(Catalog(), Gbk(L"12\t总图\t1\r\n10\t平面\t2\r\n12\t立面\t3\r\n9\t剖面\t4\r\nA3\t说明\t5\r\n"));
    EXPECT_EQ(m_opener.m_paths, std::vector<std::wstring>{m_strCatalog});
    EXPECT_TRUE(m_fakes.m_prompter.m_boxes.empty());
    EXPECT_EQ(m_fakes.m_sheet.m_strCaption, L"批量提取目录");
}

TEST_F(CatalogJobHostTest, SortedMergedPrefixedWithInformation)
{
    CCatalogJob job;
    Lend(job);
    m_fakes.m_sheet.m_set = {{kCatalogProfile.Field(L"Sort").Name(), 1},
                             {kCatalogProfile.Field(L"Merge").Name(), 1},
                             {kCatalogProfile.Field(L"AddInfo").Name(), 1}};
    m_fakes.m_sheet.m_texts = {{kCatalogProfile.Field(L"Code").Name(), L"S-"},
                               {kCatalogProfile.Field(L"Index").Name(), L"5"}};
    EXPECT_TRUE(job.Run());
    ExpectRowsAndDrawingsUnchanged();
    EXPECT_EQ(Catalog(), Gbk(L"S-A3\t说明\t\t5\r\nS-9\t剖面\t\t6\r\nS-10\t平面\t\t7\r\nS-12\t总图\t\t8～9\r\n"));
}

TEST_F(CatalogJobHostTest, WorkbookCatalogKeepsThePlugInsLines)
{
    CCatalogJob job;
    Lend(job);
    m_fakes.m_sheet.m_set = {{kCatalogProfile.Field(L"InfoType").Name(), 1}};
    EXPECT_TRUE(job.Run());
    ExpectRowsAndDrawingsUnchanged();
    EXPECT_EQ(Catalog(), Gbk(L"12\t总图\r\n10\t平面\r\n12\t立面\r\n9\t剖面\r\nA3\t说明\r\n"));
    ASSERT_EQ(m_opener.m_paths.size(), 1u);
    EXPECT_EQ(CFilePath::GetFolder(m_opener.m_paths[0]), m_strDocuments);
    const std::string dump = CTestEnv::CommandOutput("/usr/bin/python3 '" +
                                                     CTestEnv::DataFile("catalog/dump_xlsx.py") + "' '" +
                                                     CFilePath::Native(m_opener.m_paths[0]) + "' 2>&1");
    for (const char* line : {"sheets 第1页\n", "cell 第1页 A3 s center 0 '12'\n", "cell 第1页 B7 s left 0 '说明'\n",
                             "cell 第1页 C7 s center 0 '5'\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << dump;
}

TEST_F(CatalogJobHostTest, ACatalogRemovedMidRunIsNamedAndTheRowsStay)
{
    CCatalogJob job;
    Lend(job);
    m_fakes.m_progress.m_onPos = [this](int pos) {
        if (pos == 1)
            ::unlink(CFilePath::Native(m_strCatalog).c_str());
    };
    EXPECT_FALSE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"提取2个"},
                                                       {2, L"找不到文件"},
                                                       {2, L"提取0个"},
                                                       {2, L"打不开文件"},
                                                       {2, L"提取0个"}}));
    ASSERT_EQ(m_fakes.m_prompter.m_boxes.size(), 1u);
    EXPECT_NE(m_fakes.m_prompter.m_boxes[0].find(L"QUTCatalog.txt：文件不存在或无法打开"), std::wstring::npos)
        << CCodePage::Utf8(m_fakes.m_prompter.m_boxes[0]);
    EXPECT_TRUE(job.m_strSummary.empty());
    EXPECT_TRUE(m_opener.m_paths.empty());
}

// A character GBK lacks costs its frame nothing but the character: the
// line is written with "?" and the row names the frame and the character.
TEST_F(CatalogJobHostTest, ACharacterTheCatalogCannotHoldIsNamedInTheRow)
{
    ASSERT_TRUE(CAcDbFixture::EzdxfMake(R"(
import sys, ezdxf
doc = ezdxf.new("R2004")
doc.header["$DWGCODEPAGE"] = "ANSI_936"
doc.blocks.new("TK").add_lwpolyline([(0, 0), (385, 0), (385, 277), (0, 277)], close=True)
msp = doc.modelspace()
for k, (number, name) in enumerate([("01", "面积m²"), ("02", "甲")]):
    msp.add_blockref("TK", (500 * k, 0))
    msp.add_text(number, dxfattribs={"insert": (500 * k - 30, 3), "height": 2.5})
    msp.add_text(name, dxfattribs={"insert": (500 * k - 95, 3), "height": 2.5})
doc.encoding = "gbk"
path = sys.argv[1] + "/符.dxf"
doc.saveas(path)
# This ezdxf escapes as "\\xb2"; AutoCAD writes "\\U+00B2".
data = open(path, "rb").read()
assert data.count(b"m\\xb2") == 1
open(path, "wb").write(data.replace(b"m\\xb2", b"m\\U+00B2"))
)",
                                        CFilePath::Native(m_strFolder)));
    const std::string before = CTestEnv::ReadFile(CFilePath::Native(Path(L"符.dxf")));
    m_files.clear();
    m_files.emplace_back(m_strFolder, L"符.dxf");
    CCatalogJob job;
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines,
              CFakeSink::Run({{3, L"提取2个，布局Model的第1个图框的“²”（U+00B2）在GBK中没有，写成了“?”"}}));
    EXPECT_EQ(Catalog(), Gbk(L"01\t面积m?\t1\r\n02\t甲\t2\r\n"));
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"符.dxf"))), before);
}

// A first line that is blank no longer ends the reading; a line that is
// not GBK is an error named to the user.
TEST_F(CatalogJobHostTest, BlankLinesAreSkippedAndForeignBytesRefused)
{
    m_files.clear();
    for (const char* bytes : {"\r\n  \r\n1\tA\r\n\r\n2\tB\r\n", "1\tA\r\n\xff\xfe\r\n"})
    {
        CCatalogJob job;
        Lend(job);
        m_fakes.m_progress.m_onPos = [this, bytes](int) { CTestEnv::WriteFile(CFilePath::Native(m_strCatalog), bytes); };
        CFileEntryArray none;
        none.emplace_back(m_strFolder, L"无.dxf");
        job.m_pFiles = &none;
        m_opener.m_paths.clear();
        m_fakes.m_prompter.m_boxes.clear();
        const bool foreign = bytes[5] == '\xff';
        EXPECT_EQ(job.Run(), !foreign);
        if (foreign)
        {
            ASSERT_EQ(m_fakes.m_prompter.m_boxes.size(), 1u);
            EXPECT_NE(m_fakes.m_prompter.m_boxes[0].find(L"含有不是GBK编码的行"), std::wstring::npos);
        }
        else
            EXPECT_EQ(Catalog(), "1\tA\t1\r\n2\tB\t2\r\n");
    }
}

// The workbook is the person's to keep: it goes where documents are kept,
// else into the home folder, never into the private temporary folder; when
// nothing opens it the message names the file, which is there.
TEST_F(CatalogJobHostTest, TheWorkbookIsKeptWithThePersonsDocumentsAndNamed)
{
    const std::string home = CTestEnv::NewFolder("home");
    const char* const was = std::getenv("HOME");
    const std::string oldHome = was ? was : "";
    for (bool documents : {true, false})
    {
        SCOPED_TRACE(documents);
        if (!documents)
        {
            ::unsetenv("XDG_DOCUMENTS_DIR");
            ::setenv("HOME", home.c_str(), 1);
        }
        CCatalogJob job;
        m_fakes.m_sheet.m_set = {{kCatalogProfile.Field(L"InfoType").Name(), 1}};
        m_opener.m_bAnswer = FALSE;
        m_opener.m_paths.clear();
        m_fakes.m_prompter.m_boxes.clear();
        EXPECT_TRUE(RunOnCatalog(job, "1\tA\r\n"));
        ASSERT_EQ(m_opener.m_paths.size(), 1u);
        const std::wstring saved = m_opener.m_paths[0];
        EXPECT_EQ(CFilePath::GetFolder(saved), documents ? m_strDocuments : CFilePath::FromNative(home));
        EXPECT_TRUE(CFilePath::Exists(saved));
        EXPECT_EQ(m_fakes.m_prompter.m_boxes,
                  std::vector<std::wstring>{L"提取图纸目录: 目录表格已保存为“" + saved + L"”，但无法打开：no opener"});
    }
    if (was)
        ::setenv("HOME", oldHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

// A cell holds 32,767 characters: a longer name is cut there, and the
// message says which cell of which workbook.
TEST_F(CatalogJobHostTest, ANameLongerThanACellHoldsIsCutAndSaid)
{
    CCatalogJob job;
    m_fakes.m_sheet.m_set = {{kCatalogProfile.Field(L"InfoType").Name(), 1}};
    std::string line = "1\t";
    for (int k = 0; k < 40000; ++k)
        line += "\xc3\xfb";   // 名 in GBK
    EXPECT_TRUE(RunOnCatalog(job, line + "\r\n2\tB\r\n"));
    ASSERT_EQ(m_opener.m_paths.size(), 1u);
    const std::wstring saved = m_opener.m_paths[0];
    EXPECT_EQ(m_fakes.m_prompter.m_boxes,
              std::vector<std::wstring>{L"提取图纸目录: 目录表格“" + saved + L"”中有1个单元格的文字超过32767个字符，已截断：第1页!B3"});
    const std::string lengths = CTestEnv::CommandOutput(
        "/usr/bin/python3 -c 'import sys, zipfile, re; x = zipfile.ZipFile(sys.argv[1]).read(\"xl/sharedStrings.xml\")"
        ".decode(); print(sorted(len(t) for t in re.findall(\"<t[^>]*>([^<]*)</t>\", x))[-1])' '" +
        CFilePath::Native(saved) + "' 2>&1");
    EXPECT_EQ(lengths, "32767\n");
}

// Hostile catalog files in place of the plug-in's lines: what is no regular
// file, or larger than the readers' bound, is named in a box; generated
// lines (many, repeated, long, with stray tabs and blanks) come out sorted
// in a stable order and merged, as a plain model of the rules says. The
// seed is printed; RUNVALE_HOSTILE_SEED replays it.
TEST_F(CatalogJobHostTest, HostileCatalogFilesEndAsACatalogOrAReason)
{
    const char* fixed = std::getenv("RUNVALE_HOSTILE_SEED");
    const unsigned seed = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
    std::printf("RUNVALE_HOSTILE_SEED=%u replays this run\n", seed);
    std::mt19937 rng(seed);
    m_files.clear();
    const std::string catalog = CFilePath::Native(m_strCatalog);
    const auto run = [this, &catalog](const std::function<void()>& make, std::wstring& box) {
        std::filesystem::remove_all(catalog);
        CCatalogJob job;
        Lend(job);
        m_fakes.m_sheet.m_set = {{L"Sort", 1}, {L"Merge", 1}};
        m_fakes.m_progress.m_onPos = [&make](int) { make(); };
        CFileEntryArray none;
        none.emplace_back(m_strFolder, L"无.dxf");
        job.m_pFiles = &none;
        m_fakes.m_prompter.m_boxes.clear();
        const bool ran = job.Run();
        box = m_fakes.m_prompter.m_boxes.empty() ? L"" : m_fakes.m_prompter.m_boxes[0];
        return ran;
    };
    const auto replace = [&catalog](const std::function<void()>& make) {
        return [&catalog, make] {
            std::filesystem::remove_all(catalog);
            make();
        };
    };
    const struct
    {
        const char* what;
        std::function<void()> make;
        const wchar_t* reason;
    } refused[] = {
        {"FIFO", replace([&] { ::mkfifo(catalog.c_str(), 0600); }), L"不是普通文件"},
        {"folder", replace([&] { std::filesystem::create_directory(catalog); }), L"不是普通文件"},
        {"link", replace([&] { ::symlink("/dev/zero", catalog.c_str()); }), L"链接"},
        {"over 64 MB", replace([&] {
             CTestEnv::WriteFile(catalog, "");
             ::truncate(catalog.c_str(), (64LL << 20) + 1);
         }),
         L"文件太大"},
    };
    for (const auto& c : refused)
    {
        std::wstring box;
        EXPECT_FALSE(run(c.make, box)) << c.what;
        EXPECT_NE(box.find(c.reason), std::wstring::npos) << c.what << ": " << CCodePage::Utf8(box);
    }
    std::filesystem::remove_all(catalog);

    // Lines as a plug-in or anybody else might leave them.
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> lines;   // number, name
    const size_t count = 100000 + rng() % 100000;
    for (size_t k = 0; k < count; ++k)
    {
        std::string number = rng() % 3 ? std::to_string(static_cast<int>(rng() % 2000) - 100)
                                        : (rng() % 2 ? "A" : "") + std::to_string(rng() % 50) + (rng() % 2 ? "x" : "");
        std::string name = "n" + std::to_string(k) + (rng() % 1000 == 0 ? std::string(100000, 'w') : "");
        bytes += number + "\t" + name + (rng() % 5 == 0 ? "\tinfo\tmore" : "") + (rng() % 2 ? "\r\n" : "\n");
        lines.emplace_back(number, name);
        if (rng() % 50 == 0)
            bytes += rng() % 2 ? "\r\n" : "no tab here\n";
    }
    // The model: a key's lines in the order given, keys ascending; then the
    // first line of each number text, counting the others.
    std::map<int, std::vector<size_t>> byKey;
    for (size_t k = 0; k < lines.size(); ++k)
        byKey[CNumText::ParseInt(CCodePage::Wide(lines[k].first))].push_back(k);
    std::vector<std::pair<size_t, int>> merged;
    std::map<std::string, size_t> seen;
    for (const auto& [key, members] : byKey)
        for (size_t k : members)
            if (auto [at, added] = seen.try_emplace(lines[k].first, merged.size()); added)
                merged.emplace_back(k, 1);
            else
                ++merged[at->second].second;
    std::string expected;
    long long page = 1;
    for (const auto& [k, n] : merged)
    {
        expected += lines[k].first + "\t" + lines[k].second + "\t" + std::to_string(page) +
                    (n > 1 ? "\xa1\xab" + std::to_string(page + n - 1) : "") + "\r\n";
        page += n;
    }
    std::wstring box;
    EXPECT_TRUE(run([&] { CTestEnv::WriteFile(catalog, bytes); }, box)) << "seed " << seed << ": " << CCodePage::Utf8(box);
    EXPECT_TRUE(Catalog() == expected) << "seed " << seed << ": the catalog of " << count << " lines differs";
}

// A drawing whose name is no UTF-8 cannot be named to the host: its row
// says why in Chinese, and the drawings after it are purged still.
TEST_F(JobHostTest, ADrawingNameTheHostCannotBeToldFailsItsRowAlone)
{
    const std::string bad = "b\xFF.dxf";
    CTestEnv::WriteFile(CFilePath::Native(m_strFolder) + "/" + bad, Drawing());
    Write(L"乙.dxf", Drawing());
    m_files.emplace_back(m_strFolder, CFilePath::FromNative(bad));
    m_files.emplace_back(m_strFolder, L"乙.dxf");
    CPurgeJob job;
    Lend(job);
    ASSERT_TRUE(job.Run());
    const std::wstring reason = L"文件名中有不能用UTF-8编码的字符，无法交给AutoCAD平台";
    EXPECT_TRUE(CTestEnv::EnglishWords(reason).empty());
    const std::wstring purged = m_fakes.m_sink.m_lines.back();
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{JOB_ROW_FAILED, reason}, {JOB_ROW_DONE, purged.substr(9)}}));
    EXPECT_TRUE(m_fakes.m_prompter.m_boxes.empty());
}
