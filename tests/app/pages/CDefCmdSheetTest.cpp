// The user script job's parameter step: the store in the data folder as the
// dialog's user leaves it, and what is said when it cannot be read or kept.
#include "CDefCmdUser.h"
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <jobsui/CDefCmdSheet.h>
#include <pages/CUserCommandArray.h>


#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace
{
using User = CDefCmdUser;

// 51726, version 1, one command: "放大", no description, two body lines.
const std::string kZoomStore = std::string("\x0e\xca\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00", 12) +
                               "\x04\xb7\xc5\xb4\xf3" + std::string(1, '\0') +
                               "\x27(command \"ZOOM\" \"E\")\r\n(command \"QSAVE\")";
const char* const kZoomKeys = "(command \"ZOOM\" \"E\")\n(command \"QSAVE\")";

class CDefCmdSheetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        m_strData = CTestEnv::NewFolder("data");
        ::setenv("XDG_DATA_HOME", m_strData.c_str(), 1);
        std::filesystem::create_directories(Folder());
        ::chmod(Folder().c_str(), 0700);
    }

    std::string Folder() const { return m_strData + "/runvale"; }
    std::string Store() const { return Folder() + "/Runvale.dat"; }
    std::wstring WideStore() const { return CCodePage::Wide(Store()); }
    bool Exists(const std::string& path) const { return std::filesystem::exists(std::filesystem::symlink_status(path)); }

    // The sheet run as the job runs it, driven by driver; the body it hands
    // back stays "unchanged" unless it hands one back.
    BOOL Run(CDefCmdSheet::Driver driver)
    {
        CDefCmdSheet sheet;
        sheet.SetDriver(std::move(driver));
        m_strBody = L"unchanged";
        BOOL ok = sheet.DoUI(L"用户定制命令", {{L"Body", nullptr, &m_strBody}});
        User::Settle();
        return ok;
    }

    // The user adds "放大" and runs it.
    static void AddZoomAndRun(CDefCmdDlg& dialog)
    {
        dialog.SetSheetDriver(User::Fill(L"放大", L"", kZoomKeys));
        User::Press(dialog.FindWindow(CDefCmdDlg::IDC_ADD));
        User::Click(dialog.FindWindow(CDefCmdDlg::IDC_RUN));
    }

    // The sheet run as the job runs it, shown modally with no driver: steps
    // act in its modal loop as a person at the keyboard.
    BOOL RunModal(std::function<void(CDefCmdDlg&)> steps)
    {
        // Over a main window, as the program shows it: placed long before
        // (shown at once with the dialog, the window manager may stack it
        // over its dialog).
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Runvale", wxPoint(100, 100), wxSize(800, 600));
        frame->Show();
        CScreenShot::SettlePlaced(*frame);
        wxTheApp->CallAfter([steps] {
            CDefCmdDlg* dialog = nullptr;
            ASSERT_TRUE(CScreenShot::WaitFor([&] { return (dialog = OpenDialog()) != nullptr; }));
            CScreenShot::SettlePlaced(*dialog);
            steps(*dialog);
            // Whatever the steps left open is closed as a person would, so a
            // failure does not hang the test; a click that found no dialog
            // to land on ends it all the same.
            if (CDefCmdDlg* left = OpenDialog())
                User::Click(left->FindWindow(CDefCmdDlg::IDC_CLOSE));
            if (CDefCmdDlg* left = OpenDialog())
                left->EndModal(wxID_CANCEL);
        });
        CDefCmdSheet sheet(frame);
        m_strBody = L"unchanged";
        const BOOL ok = sheet.DoUI(L"用户定制命令", {{L"Body", nullptr, &m_strBody}});
        frame->Destroy();
        User::Settle();
        return ok;
    }

    static CDefCmdDlg* OpenDialog()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDefCmdDlg*>(window); dialog && dialog->IsModal())
                return dialog;
        return nullptr;
    }

    std::string m_strData;
    std::wstring m_strBody;
};
}

// "执行" keeps the commands as the dialog left them and hands the chosen
// body back; the store is the user's alone.
TEST_F(CDefCmdSheetTest, RunKeepsTheCommandsAndHandsTheBodyBack)
{
    wxTestingModalHook hook(__FILE__, __LINE__, "run");
    EXPECT_TRUE(Run(&AddZoomAndRun));
    hook.CheckUnmetExpectations();
    EXPECT_EQ(m_strBody, L"(command \"ZOOM\" \"E\")\n(command \"QSAVE\")");
    EXPECT_EQ(CTestEnv::ReadFile(Store()), kZoomStore);
    struct stat st;
    ASSERT_EQ(::stat(Store().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// "关闭" after adding and deleting keeps the store byte for byte, and makes
// none where there was none.
TEST_F(CDefCmdSheetTest, CloseKeepsTheStoreByteIdentical)
{
    auto editAndClose = [](CDefCmdDlg& dialog) {
        dialog.SetSheetDriver(User::Fill(L"刷新", L"", "(command \"REGEN\")"));
        User::Press(dialog.FindWindow(CDefCmdDlg::IDC_ADD));
        wxString question;
        User::Select(dialog, 0);
        wxTEST_DIALOG(User::Click(dialog.FindWindow(CDefCmdDlg::IDC_DELETE)), ExpectBox(wxID_YES, &question));
        User::Click(dialog.FindWindow(CDefCmdDlg::IDC_CLOSE));
    };
    {
        wxTestingModalHook hook(__FILE__, __LINE__, "no store");
        EXPECT_FALSE(Run(editAndClose));
        hook.CheckUnmetExpectations();
    }
    EXPECT_FALSE(Exists(Store()));
    EXPECT_EQ(m_strBody, L"unchanged");

    CTestEnv::WriteFile(Store(), kZoomStore);
    std::vector<std::wstring> listed;
    {
        wxTestingModalHook hook(__FILE__, __LINE__, "store");
        EXPECT_FALSE(Run([&](CDefCmdDlg& dialog) {
            listed = User::ListedNames(dialog);
            editAndClose(dialog);
        }));
        hook.CheckUnmetExpectations();
    }
    EXPECT_EQ(listed, std::vector<std::wstring>{L"放大"});
    EXPECT_EQ(CTestEnv::ReadFile(Store()), kZoomStore);
    EXPECT_EQ(m_strBody, L"unchanged");
}

// A store of another version, or cut short, is named at opening with the
// reason; "执行" moves it aside before saving, so its commands are not lost,
// and "关闭" leaves it where it is.
TEST_F(CDefCmdSheetTest, AnUnreadableStoreIsNamedAtOpeningAndKeptAside)
{
    std::string version2 = kZoomStore;
    version2[4] = 2;
    const struct
    {
        std::string bytes;
        const wchar_t* reason;
    } cases[] = {
        {version2, L"文件版本为2，只能读取版本1"},
        {kZoomStore.substr(0, kZoomStore.size() - 1), L"文件不完整"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CCodePage::Utf8(c.reason));
        std::filesystem::remove(Store() + ".bad");
        CTestEnv::WriteFile(Store(), c.bytes);
        const std::wstring expected = L"用户命令文件“" + WideStore() + L"”无法读取（" + c.reason + L"）";
        wxString message;
        bool empty = false;
        wxTEST_DIALOG(EXPECT_FALSE(Run([&](CDefCmdDlg& dialog) {
                          empty = User::ListedNames(dialog).empty();
                          User::Click(dialog.FindWindow(CDefCmdDlg::IDC_CLOSE));
                      })),
                      ExpectBox(wxID_OK, &message));
        EXPECT_EQ(message.ToStdWstring(), expected);
        EXPECT_TRUE(empty);
        EXPECT_EQ(CTestEnv::ReadFile(Store()), c.bytes);
        EXPECT_FALSE(Exists(Store() + ".bad"));

        wxTEST_DIALOG(EXPECT_TRUE(Run(&AddZoomAndRun)), ExpectBox(wxID_OK, &message));
        EXPECT_EQ(message.ToStdWstring(), expected);
        EXPECT_EQ(CTestEnv::ReadFile(Store() + ".bad"), c.bytes);
        EXPECT_EQ(CTestEnv::ReadFile(Store()), kZoomStore);
        EXPECT_EQ(m_strBody, L"(command \"ZOOM\" \"E\")\n(command \"QSAVE\")");
    }
}

// A save that fails is said; the old store stays whole and the chosen
// command still runs.
TEST_F(CDefCmdSheetTest, AFailedSaveIsShownAndTheOldStoreStays)
{
    CTestEnv::WriteFile(Store(), kZoomStore);
    wxString message;
    BOOL ran = FALSE;
    CTestEnv::WithFileSizeLimit(kZoomStore.size() + 4, [&] {
        wxTEST_DIALOG(ran = Run([](CDefCmdDlg& dialog) {
            dialog.SetSheetDriver(User::Fill(L"刷新", L"", "(command \"REGEN\")"));
            User::Press(dialog.FindWindow(CDefCmdDlg::IDC_ADD));
            User::Select(dialog, 0);
            User::Click(dialog.FindWindow(CDefCmdDlg::IDC_RUN));
        }),
                      ExpectBox(wxID_OK, &message));
    });
    EXPECT_TRUE(ran);
    EXPECT_NE(message.ToStdWstring().find(L"用户命令文件“" + WideStore() + L"”无法保存"), std::wstring::npos)
        << message;
    EXPECT_EQ(CTestEnv::ReadFile(Store()), kZoomStore);
    EXPECT_EQ(m_strBody, L"(command \"ZOOM\" \"E\")\n(command \"QSAVE\")");
}

// A data folder that is a link is refused with the reason; the dialog never
// opens and nothing runs.
TEST_F(CDefCmdSheetTest, ARefusedDataFolderIsSaidAndNothingRuns)
{
    std::filesystem::remove_all(Folder());
    const std::string elsewhere = CTestEnv::NewFolder("elsewhere");
    std::filesystem::create_directory_symlink(elsewhere, Folder());
    wxString message;
    bool shown = false;
    wxTEST_DIALOG(EXPECT_FALSE(Run([&](CDefCmdDlg& dialog) {
                      shown = true;
                      dialog.EndWith(wxID_CANCEL);
                  })),
                  ExpectBox(wxID_OK, &message));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(m_strBody, L"unchanged");
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

// A FIFO or a link at the store's place is named, never opened or written
// through: "执行" moves it aside as it is and writes a store of its own.
TEST_F(CDefCmdSheetTest, AFifoOrALinkAtTheStoresPlaceIsNamedAndMovedAside)
{
    const std::string target = CTestEnv::NewFolder("target") + "/elsewhere.dat";
    CTestEnv::WriteFile(target, "not to be written");
    const struct
    {
        const char* what;
        const wchar_t* reason;
    } cases[] = {{"fifo", L"它不是普通文件"}, {"link", L"它是符号链接"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Store() + ".bad");
        if (std::string(c.what) == "fifo")
            ASSERT_EQ(::mkfifo(Store().c_str(), 0600), 0);
        else
            std::filesystem::create_symlink(target, Store());
        wxString message;
        wxTEST_DIALOG(EXPECT_TRUE(Run(&AddZoomAndRun)), ExpectBox(wxID_OK, &message));
        EXPECT_EQ(message.ToStdWstring(),
                  L"用户命令文件“" + WideStore() + L"”无法读取（" + c.reason + L"）");
        const auto kept = std::filesystem::symlink_status(Store() + ".bad").type();
        EXPECT_EQ(kept, std::string(c.what) == "fifo" ? std::filesystem::file_type::fifo
                                                      : std::filesystem::file_type::symlink);
        EXPECT_EQ(CTestEnv::ReadFile(Store()), kZoomStore);
        EXPECT_EQ(CTestEnv::ReadFile(target), "not to be written");
        std::filesystem::remove(Store());
    }
}

// Esc as the dialog opens, before anything is touched, closes it.
TEST_F(CDefCmdSheetTest, EscAtOpeningCloses)
{
    CTestEnv::WriteFile(Store(), kZoomStore);
    bool closed = false;
    EXPECT_FALSE(RunModal([&](CDefCmdDlg&) {
        wxUIActionSimulator().Char(WXK_ESCAPE);
        closed = CScreenShot::WaitFor([] { return !OpenDialog(); });
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(m_strBody, L"unchanged");
}
