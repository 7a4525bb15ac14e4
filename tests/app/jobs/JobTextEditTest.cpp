// The text style and single-line text jobs end to end: lists of drawings
// made by the tests, the jobs driving a real cadhost with the real plug-in,
// and the rows, the summary and what ezdxf reads of every drawing.
#include <jobs/CEditStyleJob.h>
#include <jobs/CEditTextJob.h>
#include "CJobHostTest.h"

namespace
{
class JobTextEditTest : public CJobHostTest
{
protected:
    // A fixture of tests/data/styles, GBK or UTF-8.
    void WriteMade(const std::wstring& name, const char* script, bool gbk)
    {
        const std::string path = CFilePath::Native(Path(name));
        CTestEnv::CommandOutput("/usr/bin/python3 '" + CTestEnv::DataFile(std::string("styles/") + script) + "' '" +
                                path + (gbk ? "' AC1018 gbk" : "' AC1024"));
    }

    void WriteStyles(const std::wstring& name, bool gbk) { WriteMade(name, "make_styles.py", gbk); }

    // The list: a drawing with hits, a missing one, one without hits, one
    // the test holds locked; both drawings with hits made by the script.
    std::string MakeList(const char* script)
    {
        WriteMade(L"甲.dxf", script, true);
        Write(L"乙.dxf", CAcDbFixture::R2000({}));
        WriteMade(L"锁定.dxf", script, false);
        for (const wchar_t* name : {L"甲.dxf", L"无.dxf", L"乙.dxf", L"锁定.dxf"})
            m_files.emplace_back(m_strFolder, name);
        std::wstring error;
        EXPECT_TRUE(m_lock.Lock(Path(L"锁定.dxf"), CFileLock::kExclusive, error)) << CCodePage::Utf8(error);
        return CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf")));
    }
};

struct CStaleStyleJob : CEditStyleJob
{
    using CEditStyleJob::WriteInt;
};

struct CStaleTextJob : CEditTextJob
{
    using CEditTextJob::WriteInt;
};
}

TEST_F(JobTextEditTest, StyleRowsCountsAndSummary)
{
    const std::string locked = MakeList("make_styles.py");
    CEditStyleJob job;
    job.m_values.Set(kStyleProfile.Field(L"HasStyleName"), 1);
    job.m_values.Set(kStyleProfile.Field(L"StyleNameValue"), L"汉字");
    job.m_values.Set(kStyleProfile.Field(L"HasTextHeigh"), 0);
    job.m_values.Set(kStyleProfile.Field(L"EditStyleFont"), 0);
    job.m_values.Set(kStyleProfile.Field(L"EditTextHeigh"), 1);
    job.m_values.Set(kStyleProfile.Field(L"NewTextHeigh"), L"7");
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"文本样式共6个(外部参照中1个)，修改1个"},
                                                       {2, L"找不到文件"},
                                                       {2, L"文本样式共1个(外部参照中0个)，修改0个"},
                                                       {2, L"文件无法保存"}}));
    EXPECT_EQ(job.m_strSummary, L"执行样式修改的文件有1个，共完成1次修改");
    EXPECT_EQ(m_fakes.m_sheet.m_strCaption, L"修改文本样式");
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf"))), locked);
    EXPECT_EQ(Audit({L"甲.dxf", L"乙.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 "}));
    EXPECT_EQ(Query(L"甲.dxf", "print(*[s.dxf.height for s in d.styles])"), "0.0 7.0 3.5 0.0 3.5 3.5\n");
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
    // The values went to the profile as the sheet left them, and a new job
    // reads them back.
    CEditStyleJob again;
    EXPECT_EQ(again.m_values.Text(kStyleProfile.Field(L"StyleNameValue")), L"汉字");
    EXPECT_EQ(again.m_values.Text(kStyleProfile.Field(L"NewTextHeigh")), L"7");
    EXPECT_EQ(again.m_values.Int(kStyleProfile.Field(L"HasTextHeigh")), 0);
}

// Counts an earlier run left are no answer: without the plug-in the row
// fails and the drawing is closed unsaved.
TEST_F(JobTextEditTest, StylesWithoutThePluginCountNothing)
{
    WriteStyles(L"甲.dxf", true);
    m_files.emplace_back(m_strFolder, L"甲.dxf");
    const std::string before = CTestEnv::ReadFile(CFilePath::Native(Path(L"甲.dxf")));
    m_app.UnloadArx(CFilePath::FromNative(RUNVALE2007));
    CStaleStyleJob job;
    for (const CProfileField* result : kStyleProfile.Results())
        ASSERT_TRUE(job.WriteInt(result->Name(), 5));
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"命令没有执行"}}));
    EXPECT_EQ(job.m_strSummary, L"执行样式修改的文件有0个，共完成0次修改");
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"甲.dxf"))), before);
}

// A rotation rule of 90 finds the texts stored at 90 (in model space and in
// a block), which move to a layer made for them.
TEST_F(JobTextEditTest, TextRowsCountsAndSummary)
{
    const std::string locked = MakeList("make_single_texts.py");
    CEditTextJob job;
    job.m_values.Set(kTextProfile.Field(L"HasTextContent"), 0);
    job.m_values.Set(kTextProfile.Field(L"HasTextRoate"), 1);
    job.m_values.Set(kTextProfile.Field(L"TextRoateValue"), L"90");
    job.m_values.Set(kTextProfile.Field(L"EditTextLayer"), 1);
    job.m_values.Set(kTextProfile.Field(L"NewTextLayer"), L"旋转");
    job.m_values.Set(kTextProfile.Field(L"AutoCreateLayer"), 1);
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{3, L"找到单行文本2个，修改2个"},
                                                       {2, L"找不到文件"},
                                                       {2, L"找到单行文本0个，修改0个"},
                                                       {2, L"文件无法保存"}}));
    EXPECT_EQ(job.m_strSummary, L"执行文本修改的文件有1个，共完成2次修改");
    EXPECT_EQ(m_fakes.m_sheet.m_strCaption, L"修改单行文本");
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"锁定.dxf"))), locked);
    EXPECT_EQ(Audit({L"甲.dxf", L"乙.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 "}));
    EXPECT_EQ(Query(L"甲.dxf", "print(*sorted(t.dxf.text for t in d.query(\"TEXT\") if t.dxf.layer == \"旋转\"))"),
              "块内 标题\n");
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
    CEditTextJob again;
    EXPECT_EQ(again.m_values.Text(kTextProfile.Field(L"NewTextLayer")), L"旋转");
    EXPECT_EQ(again.m_values.Int(kTextProfile.Field(L"HasTextContent")), 0);
}

TEST_F(JobTextEditTest, TextsWithoutThePluginCountNothing)
{
    WriteMade(L"甲.dxf", "make_single_texts.py", true);
    m_files.emplace_back(m_strFolder, L"甲.dxf");
    const std::string before = CTestEnv::ReadFile(CFilePath::Native(Path(L"甲.dxf")));
    m_app.UnloadArx(CFilePath::FromNative(RUNVALE2007));
    CStaleTextJob job;
    for (const CProfileField* result : kTextProfile.Results())
        ASSERT_TRUE(job.WriteInt(result->Name(), 5));
    Lend(job);
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(m_fakes.m_sink.m_lines, CFakeSink::Run({{2, L"命令没有执行"}}));
    EXPECT_EQ(job.m_strSummary, L"执行文本修改的文件有0个，共完成0次修改");
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(Path(L"甲.dxf"))), before);
}
