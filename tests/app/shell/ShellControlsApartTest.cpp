// The shell's dialogs and every progress, at the fonts the program shows
// them in: no control covers another, is drawn cut, or runs out of the
// window that holds it.
#include "CApartDialogs.h"
#include "CControlRects.h"
#include "CScreenShot.h"
#include "COwnState.h"
#include "CTestOptions.h"

#include <autocad/CSelectPlatformDlg.h>
#include <autocad/CServerBusyDlg.h>
#include <base/CFilePath.h>
#include <jobsui/CPlotPauseDlg.h>
#include <jobsui/CPlotProgressDlg.h>
#include <jobsui/CProgressDlg.h>
#include <kit/CSystemParam.h>
#include <shared/CQEXRegeditBase.h>
#include <shell/CAddinManager.h>
#include <shell/CAddinManagerDlg.h>
#include <shell/CDownloadProgressDlg.h>
#include <shell/CListSettingsDlg.h>
#include <shell/CSystemOptionSheet.h>
#include <shell/CTipDlg.h>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace
{
// A file of a run as deep as drawings are kept.
const wchar_t* const kRunFile = L"/home/设计院/二〇二六年/综合楼/建筑施工图/第三版/平面图/一层平面图（修改稿）.dxf";

class ShellControlsApartTest : public testing::Test
{
protected:
    ShellControlsApartTest() : m_pFrame(new wxFrame(nullptr, wxID_ANY, wxS("主窗口"), wxDefaultPosition, wxSize(800, 600)))
    {
        m_pFrame->Show();
    }
    ~ShellControlsApartTest() override { m_pFrame->Destroy(); }

    // The progress as a run fills it (a plot's its pages too), looked at,
    // then closed.
    static void ExpectRunning(CProgressDlg& dialog, const std::string& shot)
    {
        ASSERT_TRUE(dialog.Create());
        dialog.SetPageRange(0, 8);
        dialog.SetPagePos(3);
        dialog.SetOperationText(L"打印中...", 8);
        dialog.SetRange(0, 120);
        dialog.SetPos(45);
        dialog.SetFileText(kRunFile);
        CApartDialogs::ExpectShown(dialog, shot);
        dialog.DestroyWindow();
    }

    COwnState m_state;
    wxFrame* m_pFrame;
};
}

TEST_F(ShellControlsApartTest, TheOptionsSheetOnEveryPage)
{
    CSystemParam param;
    CApartDialogs::OnOpened([](wxDialog& shown) { CApartDialogs::Expect(shown, "apart-options"); },
                            [&] { CSystemOptionSheet::Show(m_pFrame, param); });
}

TEST_F(ShellControlsApartTest, TheListSettings)
{
    CListSettingsDlg dialog(m_pFrame);
    ASSERT_TRUE(dialog.Create());
    CApartDialogs::OnOpened([](wxDialog& shown) { CApartDialogs::Expect(shown, "apart-listsettings"); },
                            [&] { dialog.ShowModal(); });
}

// With an add-in listed, whose particulars fill the box beside the list.
TEST_F(ShellControlsApartTest, TheAddinManager)
{
    const std::string folder = CTestEnv::NewFolder("addins");
    ::chmod(folder.c_str(), 0755);
    const std::string path = folder + "/TestAddin.so";
    std::filesystem::copy_file(std::string(RUNVALE_ADDIN_DIR) + "/TestAddin.so", path);
    ::chmod(path.c_str(), 0755);
    CQEXRegeditBase::CreateKey(HKEY_LOCAL_MACHINE, CAddinManager::ListKey());
    CAddinManager manager;
    CAddinInfo record;
    ASSERT_TRUE(CAddinManager::LoadAddin(CFilePath::FromNative(path), record, TRUE));
    manager.m_arrAddins.push_back(record);
    CAddinManagerDlg dialog(m_pFrame, manager);
    ASSERT_TRUE(dialog.Create());
    CApartDialogs::OnOpened([](wxDialog& shown) { CApartDialogs::Expect(shown, "apart-addins"); },
                            [&] { dialog.ShowModal(); });
}

TEST_F(ShellControlsApartTest, TheTipOfTheDay)
{
    CTipDlg dialog;
    ASSERT_TRUE(dialog.Create(m_pFrame));
    CApartDialogs::OnOpened([](wxDialog& shown) { CApartDialogs::Expect(shown, "apart-tip"); },
                            [&] { dialog.ShowModal(); });
}

namespace
{
// Pixels between the foot of the control and the first line below it that
// differs from the face under the control: the frame of its group.
int RoomBelow(wxWindow& control)
{
    const wxRect rect = CControlRects::Drawn(control);
    std::vector<wxPoint> column;
    for (int y = rect.GetBottom() + 1; y < rect.GetBottom() + 24; ++y)
        column.emplace_back(rect.GetLeft() + 8, y);
    const std::vector<unsigned> pixels = CScreenShot::Pixels(column);
    int gap = 0;
    while (gap < static_cast<int>(pixels.size()) && pixels[gap] == pixels[0])
        ++gap;
    return gap;
}
}

// The last release and the last option keep a margin above their group's
// frame, as the first keep one below its title.
TEST_F(ShellControlsApartTest, TheReleaseDialogsLastChoicesStandClearOfTheirFrames)
{
    CTestOptions options;
    CSelectPlatformDlg dialog(m_pFrame, options);
    ASSERT_TRUE(dialog.Create());
    CApartDialogs::OnOpened(
        [](wxDialog& shown) {
            for (const int id : {CSelectPlatformDlg::kRadioIds[6], int(CSelectPlatformDlg::IDC_SHOW_AT_START)})
            {
                wxWindow* last = shown.FindWindow(id);
                ASSERT_NE(last, nullptr) << id;
                EXPECT_GE(RoomBelow(*last), 6) << id;
            }
        },
        [&] { dialog.ShowModal(); });
}

TEST_F(ShellControlsApartTest, TheReleaseAndBusyDialogs)
{
    CTestOptions options;
    {
        CSelectPlatformDlg dialog(m_pFrame, options);
        ASSERT_TRUE(dialog.Create());
        CApartDialogs::OnOpened([](wxDialog& shown) { CApartDialogs::Expect(shown, "apart-platform"); },
                                [&] { dialog.ShowModal(); });
    }
    CServerBusyDlg dialog(options);
    ASSERT_TRUE(dialog.Create(m_pFrame));
    CApartDialogs::OnOpened([](wxDialog& shown) { CApartDialogs::Expect(shown, "apart-busy"); },
                            [&] { dialog.ShowModal(); });
}

TEST_F(ShellControlsApartTest, EveryProgress)
{
    {
        CProgressDlg dialog(0, m_pFrame);
        ExpectRunning(dialog, "apart-progress");
    }
    {
        CPlotProgressDlg dialog(0, m_pFrame);
        ExpectRunning(dialog, "apart-plotprogress");
    }
    {
        CDownloadProgressDlg dialog(m_pFrame);
        ExpectRunning(dialog, "apart-download");
    }
    CPlotPauseDlg pause;
    ASSERT_TRUE(pause.Create(m_pFrame));
    CApartDialogs::OnOpened([](wxDialog& shown) { CApartDialogs::Expect(shown, "apart-pause"); },
                            [&] { pause.ShowModal(); });
}
