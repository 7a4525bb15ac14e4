// "用户定制命令" as the user runs it: the command added in the dialog of real
// widgets, "执行", then the user script job over a real cadhost with the
// real plug-in; the script, the store and the drawings as they are left.
#include "CDefCmdUser.h"
#include "CJobHostTest.h"

#include <base/CTempFolder.h>
#include <jobs/CDefCmdJob.h>
#include <jobsui/CDefCmdSheet.h>
#include <jobs/CJobRowSink.h>

#include <filesystem>

namespace
{
using User = CDefCmdUser;

const std::string kZoomStore = std::string("\x0e\xca\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00", 12) +
                               "\x04\xb7\xc5\xb4\xf3" + std::string(1, '\0') +
                               "\x27(command \"ZOOM\" \"E\")\r\n(command \"QSAVE\")";
const char* const kZoomScript = "(defun c:JHRunvale()\r\n(command \"ZOOM\" \"E\")\r\n(command \"QSAVE\")\r\n)";

class DefCmdHostTest : public CJobHostTest
{
protected:
    void SetUp() override
    {
        CJobHostTest::SetUp();
        m_strData = CTestEnv::NewFolder("data");
        ::setenv("XDG_DATA_HOME", m_strData.c_str(), 1);
        for (const wchar_t* name : {L"甲.dxf", L"乙.dxf"})
        {
            Write(name, Drawing());
            m_files.emplace_back(m_strFolder, name);
        }
    }

    // A line from (10,20) to (310,220) under a saved view that shows none of it.
    static std::string Drawing()
    {
        CAcDbFixture::Drawing d;
        d.model = CAcDbFixture::Line(10, 20, 310, 220);
        return CAcDbFixture::R2000(d);
    }

    std::string Store() const { return m_strData + "/runvale/Runvale.dat"; }

    std::string Script() const
    {
        std::wstring folder, error;
        EXPECT_TRUE(CTempFolder::Get(folder, error)) << CCodePage::Utf8(error);
        return CFilePath::Native(folder + L"/Runvale.lsp");
    }

    std::string ViewCentre(const std::wstring& name) const
    {
        return Query(name, "c=d.viewports.get(\"*Active\")[0].dxf.center; print(round(c[0],6), round(c[1],6))");
    }

    // The user adds "放大", typing its two lines, and runs it.
    static void AddZoomAndRun(CDefCmdDlg& dialog)
    {
        dialog.SetSheetDriver(User::Fill(L"放大", L"", "(command \"ZOOM\" \"E\")\n(command \"QSAVE\")"));
        User::Press(dialog.FindWindow(CDefCmdDlg::IDC_ADD));
        User::Click(dialog.FindWindow(CDefCmdDlg::IDC_RUN));
    }

    BOOL Run(CDefCmdSheet& sheet)
    {
        CDefCmdJob job;
        Lend(job);
        job.m_pSheet = &sheet;
        BOOL ran = job.Run();
        m_strSummary = job.m_strSummary;
        return ran;
    }

    void ExpectZoomedAndSaved()
    {
        EXPECT_EQ(m_fakes.m_sink.m_lines,
                  CFakeSink::Run({{JOB_ROW_DONE, L"运行效果未知"}, {JOB_ROW_DONE, L"运行效果未知"}}));
        EXPECT_EQ(m_strSummary, L"批量运行结果未知");
        EXPECT_EQ(CTestEnv::ReadFile(Script()), kZoomScript);
        EXPECT_EQ(ViewCentre(L"甲.dxf"), "160.0 120.0\n");
        EXPECT_EQ(ViewCentre(L"乙.dxf"), "160.0 120.0\n");
        EXPECT_EQ(Audit({L"甲.dxf", L"乙.dxf"}), (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 "}));
    }

    std::string m_strData;
    std::wstring m_strSummary;
};
}

TEST_F(DefCmdHostTest, TheCommandAddedAndRunZoomsAndSavesEveryDrawing)
{
    CDefCmdSheet sheet;
    sheet.SetDriver(&AddZoomAndRun);
    {
        // No message box on the way.
        wxTestingModalHook hook(__FILE__, __LINE__, "run");
        EXPECT_TRUE(Run(sheet));
        hook.CheckUnmetExpectations();
    }
    EXPECT_EQ(CTestEnv::ReadFile(Store()), kZoomStore);
    ExpectZoomedAndSaved();
}

// The store of another version is named at opening; the run goes on with
// the command added, and the store's own bytes are kept beside the new one.
TEST_F(DefCmdHostTest, AStoreOfAnotherVersionIsNamedAndKeptAside)
{
    std::string version2 = kZoomStore;
    version2[4] = 2;
    std::filesystem::create_directories(m_strData + "/runvale");
    ::chmod((m_strData + "/runvale").c_str(), 0700);
    CTestEnv::WriteFile(Store(), version2);
    CDefCmdSheet sheet;
    sheet.SetDriver(&AddZoomAndRun);
    wxString message;
    BOOL ran = FALSE;
    wxTEST_DIALOG(ran = Run(sheet), ExpectBox(wxID_OK, &message));
    EXPECT_TRUE(ran);
    EXPECT_EQ(message.ToStdWstring(), L"用户命令文件“" + CCodePage::Wide(Store()) + L"”无法读取（文件版本为2，只能读取版本1）");
    EXPECT_EQ(CTestEnv::ReadFile(Store() + ".bad"), version2);
    EXPECT_EQ(CTestEnv::ReadFile(Store()), kZoomStore);
    ExpectZoomedAndSaved();
}
