// The numbering job over real files in a folder of the test's own.
#include <base/CCodePage.h>
#include <base/CFileLock.h>
#include <jobs/CFileNumberJob.h>
#include "CJobFakes.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
std::wstring W(const std::string& text)
{
    return CCodePage::Wide(text);
}

// lstat counts the FIFO and any link as present without following them.
bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The job with its seam and its profile open to the test.
class CTestNumberJob : public CFileNumberJob
{
public:
    // Returns "(none)" when the profile lacks the value.
    std::wstring Text(const std::wstring& name)
    {
        std::wstring value = L"(none)";
        ReadString(name, value, L"(none)");
        return value;
    }
    int Int(const std::wstring& name)
    {
        int value = -1;
        ReadInt(name, value, -1);
        return value;
    }
    bool Has(const std::wstring& name) const { return HasValue(name); }

    // Called between the job's checks and the rename itself. Tests use it to create the target or
    // remove the source late.
    std::function<void(const std::wstring&, const std::wstring&)> m_beforeRename;

protected:
    void BeforeRename(const std::wstring& from, const std::wstring& to) override
    {
        if (m_beforeRename)
            m_beforeRename(from, to);
    }
};

// A user who also notes the preview's sample.
class CSampleSheet : public CFakeSheet
{
public:
    // Keeps the text of the value named Sample, then answers like the plain fake sheet.
    BOOL DoUI(const std::wstring& caption, const std::vector<Value>& values) override
    {
        for (const auto& value : values)
            if (value.name == L"Sample" && value.pText)
                m_strSample = *value.pText;
        return CFakeSheet::DoUI(caption, values);
    }

    std::wstring m_strSample;
};

class CFileNumberJobTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        m_folder = CTestEnv::NewFolder("numbering");
        // The same array serves as both the entry list and the file list, so renamed names show up
        // in m_entries.
        m_job.m_pEntries = &m_entries;
        m_job.m_pFiles = &m_entries;
        m_job.m_pView = &m_sink;
        m_job.m_pProgress = &m_progress;
        m_job.m_pPrompter = &m_prompter;
        m_job.m_pSheet = &m_sheet;
        // With these settings the tests expect the first file to become "[01]A.dxf".
        m_sheet.m_texts = {{L"Temp", L"[*]"}, {L"Start", L"1"}};
        m_sheet.m_set = {{L"Len", 1}};
    }

    // A file of the list whose bytes name it.
    void AddFile(const std::string& name)
    {
        CTestEnv::WriteFile(Path(name), "bytes of " + name);
        AddEntry(name);
    }
    void AddEntry(const std::string& name) { m_entries.emplace_back(W(m_folder), W(name)); }
    std::string Path(const std::string& name) const { return m_folder + "/" + name; }
    void ExpectFile(const std::string& name, const std::string& bytes) const
    {
        ASSERT_TRUE(Exists(Path(name))) << name;
        EXPECT_EQ(CTestEnv::ReadFile(Path(name)), bytes) << name;
    }

    std::string m_folder;
    CFileEntryArray m_entries;
    CTestNumberJob m_job;
    CFakeSink m_sink;
    CFakeProgress m_progress;
    CFakePrompter m_prompter;
    CSampleSheet m_sheet;
};
}

// Each row takes its number from its position, even when it is skipped. The missing file is 3, the
// pipe 4, the locked file 5, the read-only file 6, the taken target 7, and B 9.
TEST_F(CFileNumberJobTest, RenamesInListOrderAndRefusesWhatItMustNotTouch)
{
    AddFile("A.dxf");
    AddFile("图纸A-01.dxf");
    AddEntry("missing.dxf");
    ASSERT_EQ(::mkfifo(Path("pipe.dxf").c_str(), 0644), 0);
    AddEntry("pipe.dxf");
    AddFile("held.dxf");
    AddFile("readonly.dxf");
    ASSERT_EQ(::chmod(Path("readonly.dxf").c_str(), 0444), 0);
    AddFile("taken.dxf");
    CTestEnv::WriteFile(Path("[07]taken.dxf"), "already there");
    AddFile("late.dxf");
    AddFile("B.dxf");
    // The host's lock on a drawing it has open.
    CFileLock hostLock;
    std::wstring why;
    ASSERT_TRUE(hostLock.Lock(W(Path("held.dxf")), CFileLock::kExclusive, why));
    // Creates the target right before row 8's rename. The job must leave both files, so the rename
    // never overwrites an existing target.
    m_job.m_beforeRename = [this](const std::wstring&, const std::wstring& to) {
        if (to == W(Path("[08]late.dxf")))
            CTestEnv::WriteFile(Path("[08]late.dxf"), "made after the check");
    };

    ASSERT_TRUE(m_job.Run());

    EXPECT_EQ(m_sheet.m_strCaption, L"增加文件序号");
    EXPECT_EQ(m_sheet.m_strSample, L"A.dxf");
    ASSERT_EQ(m_prompter.m_boxes.size(), 1u);
    EXPECT_EQ(m_prompter.m_boxes[0],
              L"确认继续? 确实需要批量修改文件名称，在文件名称中增加序号吗（强烈建议修改前备份）？");
    EXPECT_EQ(m_sink.m_lines, CFakeSink::Run({{3, L"文件改名成功"},
                                              {3, L"文件改名成功"},
                                              {2, L"找不到文件"},
                                              {2, L"找不到文件"},
                                              {2, L"文件正在使用"},
                                              {2, L"文件正在使用"},
                                              {2, L"目标文件存在"},
                                              {2, L"目标文件存在"},
                                              {3, L"文件改名成功"}}));
    ExpectFile("[01]A.dxf", "bytes of A.dxf");
    ExpectFile("[02]图纸A-01.dxf", "bytes of 图纸A-01.dxf");
    ExpectFile("held.dxf", "bytes of held.dxf");
    ExpectFile("readonly.dxf", "bytes of readonly.dxf");
    ExpectFile("taken.dxf", "bytes of taken.dxf");
    ExpectFile("[07]taken.dxf", "already there");
    ExpectFile("late.dxf", "bytes of late.dxf");
    ExpectFile("[08]late.dxf", "made after the check");
    ExpectFile("[09]B.dxf", "bytes of B.dxf");
    EXPECT_FALSE(Exists(Path("A.dxf")));
    EXPECT_FALSE(Exists(Path("[04]pipe.dxf")));
    EXPECT_FALSE(Exists(Path("[05]held.dxf")));
    EXPECT_FALSE(Exists(Path("[06]readonly.dxf")));

    // Only rows that were actually renamed get their new name in the list.
    std::vector<std::wstring> names;
    for (const CFileEntry& entry : m_entries)
        names.push_back(entry.m_strName);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"[01]A.dxf", L"[02]图纸A-01.dxf", L"missing.dxf", L"pipe.dxf",
                                                L"held.dxf", L"readonly.dxf", L"taken.dxf", L"late.dxf",
                                                L"[09]B.dxf"}));
    EXPECT_EQ(m_job.Int(L"Type"), 0);
    EXPECT_EQ(m_job.Text(L"Temp"), L"[*]");
    EXPECT_EQ(m_job.Int(L"Len"), 1);
    EXPECT_EQ(m_job.Text(L"Start"), L"1");
    EXPECT_EQ(m_job.Int(L"PDType"), 0);
    EXPECT_EQ(m_job.Text(L"NVal"), L"");
    // The progress window is created first and destroyed last.
    EXPECT_EQ(m_progress.m_calls.front(), L"Create");
    EXPECT_EQ(m_progress.m_calls.back(), L"Destroy");
}

// Pass 0 cancels the sheet; pass 1 accepts it and then answers no to the confirmation. Neither
// pass renames a file, saves a setting, writes a result or shows progress.
TEST_F(CFileNumberJobTest, CancelOrNoRenamesAndWritesNothing)
{
    AddFile("A.dxf");
    for (int answer = 0; answer < 2; ++answer)
    {
        m_sheet.m_bAnswer = answer == 0 ? FALSE : TRUE;
        m_prompter.m_bYes = FALSE;
        EXPECT_FALSE(m_job.Run());
        ExpectFile("A.dxf", "bytes of A.dxf");
        EXPECT_FALSE(Exists(Path("[01]A.dxf")));
        for (const wchar_t* name : {L"Type", L"Temp", L"Len", L"Start", L"PDType", L"NVal"})
            EXPECT_FALSE(m_job.Has(name)) << CCodePage::Utf8(name);
        EXPECT_TRUE(m_sink.m_lines.empty());
        EXPECT_FALSE(m_progress.m_bShown);
    }
    EXPECT_EQ(m_prompter.m_boxes.size(), 1u);   // asked only after OK
}

// An empty template, one with a path part, and one with a newline are each refused with one
// message. The template is not saved, and the folder is left untouched.
TEST_F(CFileNumberJobTest, RefusesATemplateNoFileNameCanHold)
{
    AddFile("A.dxf");
    for (const wchar_t* templ : {L"", L"../*", L"a\n*"})
    {
        m_sheet.m_texts[L"Temp"] = templ;
        m_prompter.m_boxes.clear();
        EXPECT_FALSE(m_job.Run());
        ASSERT_EQ(m_prompter.m_boxes.size(), 1u);
        EXPECT_EQ(m_prompter.m_boxes[0].rfind(L"文件名称错误: ", 0), 0u);
        EXPECT_FALSE(m_job.Has(L"Temp"));
    }
    EXPECT_EQ(CTestEnv::CommandOutput("ls '" + m_folder + "'"), "A.dxf\n");
}

TEST_F(CFileNumberJobTest, AFailedRenameFailsItsRowAndTheRunGoesOn)
{
    AddFile("A.dxf");
    AddFile("B.dxf");
    // Removing A.dxf after the checks makes its rename fail. Row 0 gets the failure text with a
    // reason after it, while B still takes number 2.
    m_job.m_beforeRename = [this](const std::wstring& from, const std::wstring&) {
        if (from == W(Path("A.dxf")))
            ::unlink(Path("A.dxf").c_str());
    };
    ASSERT_TRUE(m_job.Run());
    ASSERT_EQ(m_sink.m_lines.size(), 7u);
    EXPECT_EQ(m_sink.m_lines[2], L"status 0 2");
    EXPECT_EQ(m_sink.m_lines[3].rfind(L"result 0 文件改名失败：", 0), 0u);
    EXPECT_GT(m_sink.m_lines[3].size(), std::wstring(L"result 0 文件改名失败：").size());
    EXPECT_EQ(m_sink.m_lines[6], L"result 1 文件改名成功");
    EXPECT_EQ(m_entries[0].m_strName, L"A.dxf");
    ExpectFile("[02]B.dxf", "bytes of B.dxf");
}

TEST_F(CFileNumberJobTest, AStopLeavesLaterRowsAlone)
{
    AddFile("A.dxf");
    AddFile("B.dxf");
    AddFile("C.dxf");
    // The run stops after its first row and still returns true. The rows after it keep their old
    // names.
    m_progress.m_nStopAt = 1;
    ASSERT_TRUE(m_job.Run());
    EXPECT_EQ(m_sink.m_lines, CFakeSink::Run({{3, L"文件改名成功"}}));
    ExpectFile("[01]A.dxf", "bytes of A.dxf");
    ExpectFile("B.dxf", "bytes of B.dxf");
    ExpectFile("C.dxf", "bytes of C.dxf");
}

TEST_F(CFileNumberJobTest, NumbersPastTheIntRangeAndPadsBehindTheSign)
{
    AddFile("A.dxf");
    AddFile("B.dxf");
    // Type 2 puts the number after the name. The second file gets 2147483648, past the int range.
    m_sheet.m_texts = {{L"Temp", L"*"}, {L"Start", L"2147483647"}};
    m_sheet.m_set = {{L"Len", 0}, {L"Type", 2}};
    ASSERT_TRUE(m_job.Run());
    ExpectFile("A2147483647.dxf", "bytes of A.dxf");
    ExpectFile("B2147483648.dxf", "bytes of B.dxf");

    m_entries.clear();
    AddFile("C.dxf");
    // Type 1 with Len 2 pads -5 behind its sign, giving "-05".
    m_sheet.m_texts = {{L"Temp", L"*"}, {L"Start", L"-5"}};
    m_sheet.m_set = {{L"Len", 2}, {L"Type", 1}};
    ASSERT_TRUE(m_job.Run());
    ExpectFile("-05.dxf", "bytes of C.dxf");
}
