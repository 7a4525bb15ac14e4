// The purge and preview save jobs end to end: a real cadhost started through
// its registration, the real plug-in loaded, lists of drawings made by the
// test, and what the rows, the summaries and the files on disk show after
// the run. Every output is read back by ezdxf.
#include <autocad/AcadApplication.h>
#include "CAcDbFixture.h"
#include <automation/CAutoClient.h>
#include <automation/CAutoProcess.h>
#include <base/CCodePage.h>
#include <base/CFileLock.h>
#include <base/CFilePath.h>
#include "CJobFakes.h"
#include <jobs/CPreviewSaveJob.h>
#include <jobs/CPurgeJob.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace
{
constexpr int kStartMs = 30 * 1000;

class JobHostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        ::setenv("RUNVALE_TMPDIR", (CTestEnv::NewFolder("tmp") + "/runvale").c_str(), 1);
        m_strFolder = CFilePath::FromNative(CTestEnv::NewFolder("drawings"));
        ASSERT_EQ(std::system("'" CADHOST "' --register R17.1"), 0);
        std::wstring error;
        ASSERT_TRUE(m_app.CreateDispatch(L"AutoCAD.Application.17.1", error, kStartMs)) << CCodePage::Utf8(error);
        m_nHost = m_app.GetClient()->GetServerPid();
        m_app.LoadArx(CFilePath::FromNative(RUNVALE2007));
    }

    void TearDown() override
    {
        if (m_nHost > 0 && CAutoProcess::IsAlive(m_nHost))
            ::kill(m_nHost, SIGKILL);
    }

    std::wstring Path(const std::wstring& name) const { return CFilePath::Join(m_strFolder, name); }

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

    void Write(const std::wstring& name, const std::string& bytes)
    {
        CTestEnv::WriteFile(CFilePath::Native(Path(name)), bytes);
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

    void Lend(CBatchJob& job) { m_fakes.Lend(job, m_files, m_app); }

    static long long Size(const std::wstring& path)
    {
        std::error_code ec;
        return static_cast<long long>(std::filesystem::file_size(CFilePath::Native(path), ec));
    }

    std::wstring SizeText(long long before, const std::wstring& name) const
    {
        return std::to_wstring(before / 1024) + L"KB->" + std::to_wstring(Size(Path(name)) / 1024) + L"KB";
    }

    std::vector<std::string> Audit(const std::vector<std::wstring>& names) const
    {
        std::vector<std::string> files, lines;
        for (const auto& name : names)
            files.push_back(CFilePath::Native(Path(name)));
        EXPECT_TRUE(CAcDbFixture::Ezdxf("audit", files, lines));
        return lines;
    }

    // What ezdxf reads of a drawing: whatever the script prints.
    std::string Query(const std::wstring& name, const std::string& script) const
    {
        return CTestEnv::CommandOutput("/usr/bin/python3 -c 'import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); " +
                                       script + "' '" + CFilePath::Native(Path(name)) + "' 2>&1");
    }

    AcadApplication m_app;
    pid_t m_nHost = -1;
    std::wstring m_strFolder;
    CFileEntryArray m_files;
    CFileLock m_lock;
    CJobFakes m_fakes;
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
    EXPECT_TRUE(m_fakes.m_sink.m_lines[9].starts_with(L"result 2 The connection to the CAD host was lost"))
        << CCodePage::Utf8(m_fakes.m_sink.m_lines[9]);
    EXPECT_FALSE(m_fakes.m_progress.m_bShown);
    EXPECT_EQ(m_fakes.m_prompter.m_boxes.size(), 1u);
    EXPECT_EQ(job.m_strSummary, L"");
}

TEST_F(JobHostTest, PlotNamesComeFromOneDrawingTheHostKeepsOpen)
{
    CBatchJob job;
    job.AttachAutoCAD(&m_app);
    std::vector<std::wstring> styles, devices, media, setups;
    ASSERT_TRUE(job.GetPlotStyleNames(styles));
    EXPECT_EQ(styles.front(), L"acad.ctb");
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 1);
    ASSERT_TRUE(job.GetPlotDeviceNames(devices));
    EXPECT_EQ(devices, (std::vector<std::wstring>{L"无", L"PDF.pc3", L"PNG.pc3", L"PostScript.pc3"}));
    ASSERT_TRUE(job.GetMediaNames(media, L"PDF.pc3"));
    ASSERT_FALSE(media.empty());
    EXPECT_EQ(media.front(), L"ISO A4 (210.00 x 297.00 毫米)");
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 1);

    Write(L"甲.dxf", Drawing());
    EXPECT_TRUE(job.GetPageSetupNames(setups, Path(L"甲.dxf")));
    EXPECT_TRUE(setups.empty());
    EXPECT_FALSE(job.GetPageSetupNames(setups, Path(L"无.dxf")));
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 1);
}
