#pragma once
// The whole program in one process, on the display, for the tests that
// play a person at its window: CRunvaleApp is the running wxWidgets
// application (started once per test program by RunvaleAppTest.cpp), and
// each test starts it and ends it as the program's entry does, with its own
// registry, temporary folder and installation (the built host registered
// for R17.0, the built plug-in).
#include <autocad/CAcadConnection.h>
#include <automation/CAutoClient.h>
#include <automation/CAutoProcess.h>
#include <jobs/CAppParam.h>
#include <shared/CProductKey.h>
#include <shared/CProfileSchema.h>
#include <shared/CQEXRegeditBase.h>
#include <shell/CMainFrame.h>
#include <shell/CRunvaleApp.h>
#include <kit/CSystemParam.h>
#include <kit/CUIPropertySheet.h>
#include <ui/CCommandIds.h>
#include "CScreenShot.h"
#include "CSheetFill.h"
#include "CStoredProfile.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

inline CRunvaleApp& App()
{
    return *static_cast<CRunvaleApp*>(wxTheApp);
}

// Answers each message box with answer and notes "caption: text"; any
// other dialog (a parameter sheet) is noted "sheet caption" and cancelled.
class ExpectBox : public wxExpectModalBase<wxDialog, ExpectBox>
{
public:
    ExpectBox(std::vector<std::wstring>& boxes, int answer = wxID_OK, int sheetAnswer = wxID_CANCEL)
        : m_boxes(&boxes), m_answer(answer), m_sheetAnswer(sheetAnswer)
    {
    }

protected:
    int OnInvoked(wxDialog* dialog) const override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        {
            m_boxes->push_back(box->GetTitle().ToStdWstring() + L": " + box->GetMessage().ToStdWstring());
            return m_answer;
        }
        m_boxes->push_back(L"sheet " + dialog->GetTitle().ToStdWstring());
        return m_sheetAnswer;
    }

private:
    std::vector<std::wstring>* m_boxes;
    int m_answer;
    int m_sheetAnswer;
};

inline bool WaitUntilGone(pid_t pid)
{
    for (int i = 0; i < 1000 && CAutoProcess::IsAlive(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !CAutoProcess::IsAlive(pid);
}

// The visible GTK top-level window for which wanted holds, or none.
inline GtkWidget* ShownGtkWindow(bool (*wanted)(GtkWidget*))
{
    GList* all = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* item = all; item && !found; item = item->next)
        if (gtk_widget_get_mapped(GTK_WIDGET(item->data)) && wanted(GTK_WIDGET(item->data)))
            found = GTK_WIDGET(item->data);
    g_list_free(all);
    return found;
}

inline wxRect FrameExtents(GtkWidget* window)
{
    GdkRectangle rect{};
    gdk_window_get_frame_extents(gtk_widget_get_window(window), &rect);
    return wxRect(rect.x, rect.y, rect.width, rect.height);
}

// The next message box or popup menu shown for real, unanswered by any
// test hook: a timer waits until GTK has it on screen and painted, keeps
// its picture as name, then answers the box with response or closes the
// menu; the picture also holds around (a menu's owner).
class CShownOnScreen
{
public:
    CShownOnScreen(std::string name, int response, wxRect around = wxRect())
        : m_strName(std::move(name)), m_nResponse(response), m_around(around)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
        m_timer.Start(100);
    }

    std::string m_strShot;    // the picture's path once taken
    std::string m_strTitle;   // the box's caption

private:
    static bool IsBox(GtkWidget* window) { return GTK_IS_MESSAGE_DIALOG(window); }
    static bool IsMenu(GtkWidget* window)
    {
        return GTK_IS_WINDOW(window) && gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_POPUP
               && GTK_IS_MENU(gtk_bin_get_child(GTK_BIN(window)));
    }

    void OnTick()
    {
        GtkWidget* box = ShownGtkWindow(&IsBox);
        GtkWidget* menu = box ? nullptr : ShownGtkWindow(&IsMenu);
        // A few ticks on screen first, so the picture holds the painted window.
        if ((!box && !menu) || ++m_nSeen < 4)
            return;
        m_timer.Stop();
        wxRect shown = FrameExtents(box ? box : menu);
        if (!m_around.IsEmpty())
            shown.Union(m_around);
        m_strShot = CScreenShot::Save(shown, m_strName);
        if (box)
        {
            m_strTitle = gtk_window_get_title(GTK_WINDOW(box));
            gtk_dialog_response(GTK_DIALOG(box), m_nResponse);
        }
        else
            gtk_menu_shell_cancel(GTK_MENU_SHELL(gtk_bin_get_child(GTK_BIN(menu))));
    }

    std::string m_strName;
    int m_nResponse;
    wxRect m_around;
    int m_nSeen = 0;
    wxTimer m_timer;
};

class RunvaleAppTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        ::setenv("RUNVALE_TMPDIR", (CTestEnv::NewFolder("tmp") + "/runvale").c_str(), 1);
        m_strInstall = CTestEnv::NewFolder("install");
        fs::create_symlink(CADHOST, m_strInstall + "/cadhost");
        fs::copy_file(RUNVALE2007, m_strInstall + "/Runvale2007.arx");
        const std::string command = "'" + m_strInstall + "/cadhost' --register R17.0 >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::wstring location = CFilePath::FromNative(m_strInstall);
        ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"Location",
                                                 CQEXRegeditBase::TypeString, &location, TRUE));
        CSystemParam param;
        param.SetAutoCADSelUI(1);
        param.SetCADVersion(4);
        param.SetStartupTip(0);
        param.SetCloseAutoCAD(0);
    }

    void TearDown() override
    {
        App().ExitInstance();
        // The closed window is destroyed at idle time and writes its lists
        // then: while this test's registry is still the current one.
        CScreenShot::Settle(2);
        for (pid_t pid : m_hosts)
            if (CAutoProcess::IsAlive(pid))
                ::kill(pid, SIGKILL);
    }

    // Start-up as the entry runs it, every box it shows answered and noted.
    BOOL Start(std::vector<std::wstring> args, int answer = wxID_OK)
    {
        App().SetArguments(std::move(args));
        BOOL started = FALSE;
        {
            wxTestingModalHook hook(__FILE__, __LINE__, "start-up");
            for (int i = 0; i < 4; ++i)
                hook.AddExpectation(*new ExpectBox(m_boxes, answer));
            started = App().InitInstance();
        }
        if (App().GetConnection() && !App().GetConnection()->GetApplication().IsNull())
            m_hosts.push_back(App().GetConnection()->GetApplication().GetClient()->GetServerPid());
        return started;
    }

    pid_t HostPid() const
    {
        const CAcadConnection* connection = App().GetConnection();
        return connection && !const_cast<CAcadConnection*>(connection)->GetApplication().IsNull()
                   ? const_cast<CAcadConnection*>(connection)->GetApplication().GetClient()->GetServerPid()
                   : 0;
    }

    std::string m_strInstall;
    std::vector<std::wstring> m_boxes;
    std::vector<pid_t> m_hosts;
};

// Message boxes answered as a person who goes on (Yes to a question) and
// noted; the sheet noted and shown for real, for the test to fill.
class CRoadHook : public wxModalDialogHook
{
public:
    explicit CRoadHook(std::vector<std::wstring>& boxes) : m_boxes(boxes) { Register(); }
    ~CRoadHook() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        {
            m_boxes.push_back(box->GetTitle().ToStdWstring() + L": " + box->GetMessage().ToStdWstring());
            return (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_YES : wxID_OK;
        }
        m_boxes.push_back(L"sheet " + dialog->GetTitle().ToStdWstring());
        return dynamic_cast<CUIPropertySheet*>(dialog) ? wxID_NONE : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<std::wstring>& m_boxes;
};

// body plays the person once the sheet is shown modally.
inline void WhenTheSheetIsShown(std::function<void(CUIPropertySheet&)> body, int tries = 500)
{
    wxTheApp->CallAfter([body, tries] {
        CUIPropertySheet* shown = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* sheet = dynamic_cast<CUIPropertySheet*>(window); sheet && sheet->IsModal())
                shown = sheet;
        if (!shown)
        {
            if (tries > 0)
            {
                wxMilliSleep(10);
                WhenTheSheetIsShown(body, tries - 1);
            }
            else
                ADD_FAILURE() << "no sheet was shown";
            return;
        }
        SheetFill::Settle();
        body(*shown);
        if (shown->IsModal() && shown->GetPageSheet().IsOpen())
        {
            ADD_FAILURE() << "the sheet was left open";
            shown->PressCancel();
        }
    });
}

// The steps a person takes from an operation's 操作 menu item.
class RunvaleRoadTest : public RunvaleAppTest, public CStoredProfile
{
protected:
    // The operation's menu item clicked with the sheet played by body; the
    // boxes shown on the way.
    std::vector<std::wstring> Launch(CMainFrame& frame, UINT command, std::function<void(CUIPropertySheet&)> body)
    {
        std::vector<std::wstring> boxes;
        CRoadHook hook(boxes);
        WhenTheSheetIsShown(std::move(body));
        wxCommandEvent menu(wxEVT_MENU, CCommandIds::ToWx(command));
        menu.SetEventObject(&frame);
        frame.ProcessWindowEvent(menu);
        SheetFill::Settle(5);
        return boxes;
    }
};

// Hands each modal dialog to its step in turn: the step sees the dialog
// shown and answers for the user.
class ExpectSteps : public wxExpectModalBase<wxDialog, ExpectSteps>
{
public:
    explicit ExpectSteps(std::function<int(wxDialog&)> step) : m_step(std::move(step)) {}

protected:
    int OnInvoked(wxDialog* dialog) const override
    {
        dialog->Show();
        CScreenShot::Settle();
        const int answer = m_step(*dialog);
        dialog->Hide();
        return answer;
    }

private:
    std::function<int(wxDialog&)> m_step;
};

inline wxRect ScreenRect(GtkWidget* widget)
{
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    GtkAllocation box;
    gtk_widget_get_allocation(widget, &box);
    return wxRect(x + box.x, y + box.y, box.width, box.height);
}

inline std::vector<std::wstring> Rows(const wxMenu& menu)
{
    std::vector<std::wstring> rows;
    for (const wxMenuItem* item : menu.GetMenuItems())
        rows.push_back(item->IsSeparator() ? L"|" : std::to_wstring(item->GetId()) + L" " +
                                                        item->GetItemLabel().ToStdWstring());
    return rows;
}
