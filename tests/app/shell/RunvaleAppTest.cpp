// The whole program in one process, on the display: CRunvaleApp is the
// running wxWidgets application, and each test starts it and ends it as
// the program's entry does, with its own registry, temporary folder and
// installation (the built host registered for R17.0, the built plug-in).
#include <autocad/CAcadConnection.h>
#include <automation/CAutoException.h>
#include <automation/CAutoRegistration.h>
#include <autocad/AcadApplication.h>
#include <automation/CAutoClient.h>
#include <automation/CAutoProcess.h>
#include <autocad/CSelectPlatformDlg.h>
#include <base/CCodePage.h>
#include <base/CFileLock.h>
#include <base/CDataFolder.h>
#include <base/CFilePath.h>
#include <base/CTempFolder.h>
#include <jobs/CAppParam.h>
#include <jobsui/CJobCatalog.h>
#include <jobs/CJobSheet.h>
#include <registry/RegApi.h>
#include <jobsui/CProgressDlg.h>
#include <res/CResMenu.h>
#include <shared/CProductKey.h>
#include <shared/BlockReplaceProfile.h>
#include <shared/CQEXRegeditBase.h>
#include <shell/CAddinManager.h>
#include <shell/CAddinManagerDlg.h>
#include <shared/PurgeProfile.h>
#include <shared/ReplaceProfile.h>
#include <shared/StyleProfile.h>
#include <shared/TextProfile.h>
#include <shared/XrefProfile.h>
#include <kit/CInfoBar.h>
#include <shell/CMainFrame.h>
#include <shell/CMainStatusBar.h>
#include <kit/CQEXIconFileDlg.h>
#include <kit/CProgramLanguage.h>
#include <shell/CRunvaleApp.h>
#include <list/CRunvaleView.h>
#include <kit/CSystemParam.h>
#include <kit/CUIPropertySheet.h>
#include <shell/CMenuTipPopup.h>
#include <shell/CSplashWnd.h>
#include <ui/CTSCColorPicker.h>
#include <ui/CCommandIds.h>
#include <ui/CTSCToolBar.h>
#include "CAcDbFixture.h"
#include "CFakeXdgOpen.h"
#include "CUpdateServer.h"
#include "CScreenShot.h"
#include "CSheetFill.h"
#include "CTestEnv.h"
#include "RunvaleAppFixture.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/checklst.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdint>
#include <type_traits>
#include <functional>
#include <csignal>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

namespace
{
using namespace std::chrono_literals;

void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line) << "wx assertion \"" << cond.utf8_str().data() << "\" in "
                                                 << func.utf8_str().data() << ": " << msg.utf8_str().data();
}

// The program is the application wxWidgets runs, as in the real entry.
class CRunvaleEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "runvale";
        static char* argv[] = {name, nullptr};
        wxSetAssertHandler(&OnAssert);
        wxApp::SetInstance(new CRunvaleApp);
        if (!wxEntryStart(argc, argv))
        {
            std::fputs("wxWidgets cannot start: no display?\n", stderr);
            std::exit(1);
        }
    }
    void TearDown() override { wxEntryCleanup(); }
};
testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new CRunvaleEnvironment);
}

// The arguments that end the program before any window.
TEST_F(RunvaleAppTest, OptionsAndRefusedStartsEndWithTheirCodes)
{
    EXPECT_FALSE(Start({L"--help"}));
    EXPECT_EQ(App().GetExitCode(), 0);
    EXPECT_FALSE(Start({L"--nope"}));
    EXPECT_EQ(App().GetExitCode(), 2);
    EXPECT_TRUE(m_boxes.empty());

    // Mode 2 with nothing running; then a release without its plug-in file.
    CSystemParam().SetAutoCADSelUI(2);
    EXPECT_FALSE(Start({L"/Embedding"}));
    EXPECT_EQ(App().GetExitCode(), 1);
    CSystemParam().SetAutoCADSelUI(1);
    CSystemParam().SetCADVersion(0);
    EXPECT_FALSE(Start({L"/Embedding"}));
    EXPECT_EQ(m_boxes, (std::vector<std::wstring>{
                           L"没有启动AutoCAD: 系统设置要求启动紫檀木批量处理系统前必须先启动AutoCAD（通过系统参数设置可以修改本设置）",
                           L"缺少文件: 安装目录下找不到程序运行所需要的文件Runvalex.arx，无法继续运行！"}));
    EXPECT_EQ(CSystemParam().GetUseAutoCAD(), 0);
    EXPECT_EQ(App().GetMainFrame(), nullptr);
}

// A named list that cannot be read is said before a host starts: a FIFO, a
// folder and a missing file; nothing is left running.
TEST_F(RunvaleAppTest, AnUnreadableNamedListStartsNothing)
{
    const std::string folder = CTestEnv::NewFolder("lists");
    ASSERT_EQ(::mkfifo((folder + "/pipe.mop").c_str(), 0600), 0);
    for (const std::string& name : {folder + "/pipe.mop", folder, folder + "/none.mop"})
    {
        m_boxes.clear();
        EXPECT_FALSE(Start({CFilePath::FromNative(name), L"/Embedding"}));
        EXPECT_EQ(App().GetExitCode(), 1);
        ASSERT_EQ(m_boxes.size(), 1u) << name;
        EXPECT_NE(m_boxes[0].find(L"无法打开列表文件“" + CFilePath::FromNative(name) + L"”："), std::wstring::npos)
            << CCodePage::Utf8(m_boxes[0]);
        EXPECT_EQ(App().GetConnection(), nullptr);
        EXPECT_EQ(App().GetMainFrame(), nullptr);
    }
}

// A second program is refused while the first holds the lock; the lock is
// a private regular file in the temporary folder.
TEST_F(RunvaleAppTest, OneInstanceHoldsTheLock)
{
    std::wstring path, error;
    ASSERT_TRUE(CTempFolder::File(CRunvaleApp::kLockName, path, error));
    CFileLock other;
    ASSERT_TRUE(other.LockCreate(path, CFileLock::kExclusive, error));
    EXPECT_FALSE(Start({L"/Embedding"}));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].rfind(L"紫檀木批量处理系统: 为确保批量处理任务能够正常进行", 0), 0u);
    {
        CShownOnScreen shown("single-instance-box", GTK_RESPONSE_OK);
        App().SetArguments({L"/Embedding"});
        EXPECT_FALSE(App().InitInstance());
        EXPECT_EQ(shown.m_strTitle, "紫檀木批量处理系统");
        EXPECT_FALSE(shown.m_strShot.empty());
    }
    other.Unlock();
    struct stat st;
    ASSERT_EQ(::lstat(CFilePath::Native(path).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

namespace
{
std::wstring Caption(CRunvaleApp& app)
{
    AcadApplication& acad = app.GetConnection()->GetApplication();
    return acad.GetClient()->Invoke(acad.GetHandle(), "Caption", {}, acad.GetClient()->GetCallTimeout()).AsText();
}

// Every operation's row reached through the frame's command routing.
std::vector<std::wstring> RouteEvery(CMainFrame& frame, std::vector<std::wstring>& boxes)
{
    std::vector<std::wstring> seen;
    for (const CJobCatalog::Entry& entry : CJobCatalog::Entries())
    {
        boxes.clear();
        wxTestingModalHook hook(__FILE__, __LINE__, "launch");
        hook.AddExpectation(*new ExpectBox(boxes));
        frame.RouteCommand(entry.nMenuId);
        seen.push_back(std::to_wstring(entry.nMenuId) + L" " + (boxes.empty() ? L"" : boxes[0]));
    }
    return seen;
}
}

// The program started on a host of its own: the plug-in marks the host,
// the window has its menus, bars and step text; with no host every
// operation but numbering says it cannot go on; F11 and Shift+F11 replace
// the host, quitting the one the program started; the exit quits the last.
TEST_F(RunvaleAppTest, StartedOnItsOwnHostWithEveryOperationReachable)
{
    ASSERT_TRUE(Start({L"/Embedding"})) << (m_boxes.empty() ? "" : CCodePage::Utf8(m_boxes[0]));
    CMainFrame* frame = App().GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), wxS("紫檀木批量处理系统2.22 - [未命名]"));
    ASSERT_TRUE(App().GetConnection()->IsAcadReady());
    EXPECT_EQ(Caption(App()), L"AutoCAD（紫檀木批量处理中）");
    EXPECT_EQ(CSystemParam().GetUseAutoCAD(), 0);
    EXPECT_EQ(frame->GetInfoBar()->GetText(), wxS("第一步：请先添加图形文件，或打开以前保存的文件名称列表"));

    // The menu bar is menu 128, each pop-up with its items.
    wxMenuBar* bar = frame->GetMenuBar();
    const auto top = CResMenu::Items(CResMenu::IDR_MAINFRAME);
    ASSERT_EQ(bar->GetMenuCount(), top.size());
    for (size_t i = 0; i < top.size(); ++i)
    {
        EXPECT_EQ(bar->GetMenuLabel(i), wxString(top[i].text));
        EXPECT_EQ(bar->GetMenu(i)->GetMenuItemCount(), top[i].popup.size()) << i;
    }
    EXPECT_NE(bar->FindItem(CCommandIds::ToWx(32775)), nullptr);

    // The status bar by the defaults: clock and version shown.
    CMainStatusBar* status = frame->GetStatusBarPanes();
    EXPECT_EQ(status->GetIndicators(), (std::vector<UINT>{0, 59142, 59143, 59147, 59148, 59146}));
    EXPECT_EQ(status->GetPaneText(59148), wxS("AutoCAD版本：2007"));
    frame->OnClockTick();
    EXPECT_EQ(status->GetPaneText(59147), wxS("启动时间：00:00:01"));
    CScreenShot::Settle();
    CScreenShot::Save(*frame, "CMainFrame-started");

    // Every row but preview saving shows its sheet, which the user cancels.
    CSystemParam().SetEmptyRun(1);
    std::vector<std::wstring> seen = RouteEvery(*frame, m_boxes);
    for (const std::wstring& line : seen)
    {
        const int id = std::stoi(line);
        const CJobCatalog::Entry* entry = CJobCatalog::Find(id);
        SCOPED_TRACE(CCodePage::Utf8(line));
        if (id == 32813)
            EXPECT_NE(line.find(L"当前文件列表为空，不能继续执行操作。"), std::wstring::npos);
        else if (!entry->makeSheet)
            EXPECT_EQ(line, std::to_wstring(id) + L" ");
        else
            EXPECT_NE(line.find(L"sheet "), std::wstring::npos);
    }

    // F11 and Shift+F11: a new host each time, the old one quit.
    const pid_t first = HostPid();
    frame->RouteCommand(32843);
    const pid_t second = HostPid();
    m_hosts.push_back(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(WaitUntilGone(first));
    frame->RouteCommand(32842);
    const pid_t third = HostPid();
    m_hosts.push_back(third);
    EXPECT_TRUE(WaitUntilGone(second));
    EXPECT_EQ(Caption(App()), L"AutoCAD（紫檀木批量处理中）");

    // Without a host nothing but numbering gets past the launcher.
    ::kill(third, SIGKILL);
    ASSERT_TRUE(WaitUntilGone(third));
    App().GetConnection()->Disconnect(TRUE);
    for (const std::wstring& line : RouteEvery(*frame, m_boxes))
    {
        if (std::stoi(line) != 32813)
        {
            EXPECT_NE(line.find(L"无法继续: 没有任何可以工作的AutoCAD平台，请重新启动本程序！"), std::wstring::npos)
                << CCodePage::Utf8(line);
        }
    }
}

// A start with its picture: the wait after the window shows handles
// events, so the picture stays up past its own 750 ms over a main window
// that is painted (the list's white, not an unpainted black), and both are
// seen while the start still waits.
TEST_F(RunvaleAppTest, TheStartShowsItsPictureOverAPaintedWindow)
{
    bool starting = true;
    int shownTicks = 0;
    bool looked = false;
    std::vector<unsigned> seen;
    wxRect picture;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        CMainFrame* frame = App().GetMainFrame();
        // Ten looks after the window shows is past the splash's own timer.
        if (!starting || looked || !frame || !frame->IsShown() || ++shownTicks < 10)
            return;
        looked = true;
        CSplashWnd* splash = CSplashWnd::GetSplash();
        ASSERT_NE(splash, nullptr);
        picture = splash->GetScreenRect();
        CRunvaleView* list = frame->GetListView();
        const wxRect rows = list->GetScreenRect();
        // A corner of the rows that the picture does not cover, which the
        // faces' sizes decide.
        wxPoint row(rows.GetLeft() + 10, rows.GetBottom() - 10);
        if (picture.Contains(row))
            row.x = rows.GetRight() - 10;
        seen = CScreenShot::Pixels({picture.GetTopLeft() + wxPoint(2, 2), row});
        CScreenShot::Save(frame->GetScreenRect().Union(picture), "start-with-splash");
    });
    look.Start(100);
    ASSERT_TRUE(Start({}));
    starting = false;
    look.Stop();
    ASSERT_TRUE(looked) << "the start handled no events while it waited";
    ASSERT_EQ(seen.size(), 2u);
    // The picture's rosewood corner; the empty list's white.
    EXPECT_NEAR(static_cast<int>(seen[0] >> 16), 176, 12);
    EXPECT_NEAR(static_cast<int>((seen[0] >> 8) & 0xFF), 82, 12);
    EXPECT_EQ(seen[1], 0xFFFFFFu);
    // Shown before the window was placed, it stands in the middle of the screen.
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_NEAR(picture.GetLeft() + picture.width / 2, screen.GetLeft() + screen.width / 2, 2);
    EXPECT_NEAR(picture.GetTop() + picture.height / 2, screen.GetTop() + screen.height / 2, 2);
    // Its time over, the picture goes by itself.
    EXPECT_TRUE(CScreenShot::WaitFor([] { return !CSplashWnd::GetSplash(); }, 5000));
}

namespace
{
CMenuTipPopup* MenuTipOf(CMainFrame& frame)
{
    for (wxWindow* child : frame.GetChildren())
        if (auto* tip = dynamic_cast<CMenuTipPopup*>(child))
            return tip;
    return nullptr;
}

// A person opens a menu of the menu bar with the mouse.
void OpenBarMenu(wxUIActionSimulator& person, wxMenu& menu)
{
    const wxRect title = ScreenRect(menu.m_owner);
    person.MouseMove(title.GetLeft() + title.width / 2, title.GetTop() + title.height / 2);
    CScreenShot::Settle(3);
    person.MouseClick();
    ASSERT_TRUE(CScreenShot::WaitFor([&] { return gtk_widget_get_mapped(menu.m_menu); }));
    CScreenShot::Settle(5);
}

void CloseBarMenu(wxUIActionSimulator& person, wxMenu& menu)
{
    person.Char(WXK_ESCAPE);
    EXPECT_TRUE(CScreenShot::WaitFor([&] { return !gtk_widget_get_mapped(menu.m_menu); }));
    CScreenShot::Settle(3);
}
}

// The menus as a person meets them with the stored defaults: the pointer
// on 添加图形文件 shows its hint beside the open menu, in the tip's text
// colour on a light ground; the items show their icons (MenuIcon 1); with
// MenuEnable 0 an empty list's 增加文件序号 is greyed like the other list
// commands, and comes back with a file.
TEST_F(RunvaleAppTest, TheMenusShowTipsIconsAndWhatAnEmptyListCannotDo)
{
    ASSERT_TRUE(Start({L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    CScreenShot::SettlePlaced(*frame);
    wxMenu* edit = frame->GetMenuBar()->GetMenu(CResMenu::MAIN_EDIT);
    wxUIActionSimulator person;
    OpenBarMenu(person, *edit);
    const wxRect add = ScreenRect(edit->FindChildItem(CCommandIds::ToWx(32777))->GetMenuItem());
    person.MouseMove(add.GetLeft() + 40, add.GetTop() + add.height / 2);
    CMenuTipPopup* tip = nullptr;
    ASSERT_TRUE(CScreenShot::WaitFor([&] { return (tip = MenuTipOf(*frame)) && tip->IsShown(); }))
        << "no tip beside the menu";
    EXPECT_EQ(wxJoin(tip->GetLines(), '|'), wxS("向当前列表中添加图形文件，支持|一次选择多个文件"));
    const wxRect shown = tip->GetScreenRect();
    const wxRect menuRect = FrameExtents(gtk_widget_get_toplevel(edit->m_menu));
    const wxRect remove = ScreenRect(edit->FindChildItem(CCommandIds::ToWx(32778))->GetMenuItem());
    const wxRect around = wxRect(menuRect).Union(shown);
    const std::string shot = CScreenShot::Save(around, "menu-edit-open");
    auto at = [&](const wxRect& rect, int dx, int dy) {
        return std::to_string(rect.GetLeft() - around.GetLeft() + dx) + ", " +
               std::to_string(rect.GetTop() - around.GetTop() + dy);
    };
    // The tip's ground is light, its hint in dark blue; 删除图形文件's row
    // holds its red icon beside the text, dimmed as the command cannot be
    // chosen with an empty list: reddish, none of it full red.
    EXPECT_EQ(CScreenShot::Probe(shot, "r, g, b = im.getpixel((" + at(shown, shown.width - 4, shown.height / 2) +
                                           "))\nprint((r * 299 + g * 587 + b * 114) // 1000 >= 160)\n"
                                           "x0, y0 = " + at(shown, 0, 0) + "\n"
                                           "print(any(b > 100 and r < 60 and g < 60 for x in range(x0, x0 + " +
                                           std::to_string(shown.width) + ") for y in range(y0, y0 + " +
                                           std::to_string(shown.height) + ") for r, g, b in [im.getpixel((x, y))]))\n"
                                           "x0, y0 = " + at(remove, 0, 0) + "\n"
                                           "red = [(r, g, b) for x in range(x0, x0 + 32) "
                                           "for y in range(y0, y0 + " + std::to_string(remove.height) +
                                           ") for r, g, b in [im.getpixel((x, y))] if r > g + 40 and r > b + 40]\n"
                                           "print(bool(red), any(g < 110 and b < 110 for r, g, b in red))\n"),
              "True\nTrue\nTrue False\n");
    EXPECT_FALSE(gtk_widget_is_sensitive(edit->FindChildItem(CCommandIds::ToWx(32813))->GetMenuItem()));
    EXPECT_FALSE(gtk_widget_is_sensitive(edit->FindChildItem(CCommandIds::ToWx(32781))->GetMenuItem()));
    CloseBarMenu(person, *edit);
    EXPECT_FALSE(tip->IsShown());

    // A file in the list: numbering may run.
    const std::string folder = CTestEnv::NewFolder("menus");
    CTestEnv::WriteFile(folder + "/a.dxf", "0\nEOF\n");
    std::string line;
    ASSERT_TRUE(CCodePage::ToGbk(CFilePath::FromNative(folder + "/a.dxf"), line));
    CTestEnv::WriteFile(folder + "/one.mop", line + "\r\n");
    ASSERT_TRUE(App().OpenListFile(CFilePath::FromNative(folder + "/one.mop")));
    OpenBarMenu(person, *edit);
    EXPECT_TRUE(gtk_widget_is_sensitive(edit->FindChildItem(CCommandIds::ToWx(32813))->GetMenuItem()));
    CloseBarMenu(person, *edit);
}

namespace
{
// The panes whose text the status bar cut short when it last drew them.
std::vector<int> CutPanes(CMainStatusBar& status)
{
    status.Refresh();
    CScreenShot::Settle();
    std::vector<int> cut;
    for (int i = 0; i < status.GetFieldsCount(); ++i)
        if (status.GetField(i).IsEllipsized())
            cut.push_back(i);
    return cut;
}

bool TooltipShown()
{
    return ShownGtkWindow([](GtkWidget* window) {
        return std::string(G_OBJECT_TYPE_NAME(window)) == "GtkTooltipWindow";
    }) != nullptr;
}
}

// The status bar and the tool bar as a person sees them: the counts show
// from the start and no pane is cut, neither the notice nor the count of
// 3,000 files; the pointer on a button shows the button's tip and its whole
// hint over the status bar, and the panes come back when it leaves.
TEST_F(RunvaleAppTest, PanesShowWholeAndButtonsTellWhatTheyDo)
{
    ASSERT_TRUE(Start({L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    CScreenShot::SettlePlaced(*frame);
    CMainStatusBar* status = frame->GetStatusBarPanes();
    EXPECT_EQ(status->GetPaneText(59142), wxS("文件个数：0"));
    EXPECT_EQ(status->GetPaneText(59143), wxS("当前选择：0"));
    EXPECT_EQ(CutPanes(*status), std::vector<int>{});
    CScreenShot::Save(*status, "status-panes-at-start");

    const std::string folder = CTestEnv::NewFolder("many");
    std::string lines;
    for (int i = 0; i < 3000; ++i)
        lines += folder + "/drawing" + std::to_string(i) + ".dxf\r\n";
    CTestEnv::WriteFile(folder + "/many.mop", lines);
    ASSERT_TRUE(App().OpenListFile(CFilePath::FromNative(folder + "/many.mop")));
    EXPECT_EQ(status->GetPaneText(59142), wxS("文件个数：3000"));
    EXPECT_EQ(CutPanes(*status), std::vector<int>{});
    CScreenShot::Save(*status, "status-panes-3000-files");

    // The pointer on 添加图形文件's button.
    CTSCToolBar* tools = frame->GetMainToolBar();
    const int add = CCommandIds::ToWx(32777);
    EXPECT_EQ(tools->GetToolShortHelp(add), wxS("添加"));
    GtkWidget* bar = tools->GetHandle();
    while (bar && !GTK_IS_TOOLBAR(bar) && GTK_IS_BIN(bar))
        bar = gtk_bin_get_child(GTK_BIN(bar));
    ASSERT_TRUE(bar && GTK_IS_TOOLBAR(bar));
    GtkToolItem* button = gtk_toolbar_get_nth_item(GTK_TOOLBAR(bar), tools->GetToolPos(add));
    const wxRect place = ScreenRect(GTK_WIDGET(button));
    wxUIActionSimulator person;
    person.MouseMove(place.GetLeft() + place.width / 2, place.GetTop() + place.height / 2);
    EXPECT_TRUE(CScreenShot::WaitFor([&] {
        return status->IsShowingHelp() &&
               status->GetStatusText(0) == wxS("[紫檀木]向当前列表中添加图形文件，支持一次选择多个文件");
    })) << status->GetStatusText(0).utf8_str().data();
    EXPECT_TRUE(CScreenShot::WaitFor(&TooltipShown)) << "no tip by the button";
    EXPECT_EQ(CutPanes(*status), std::vector<int>{});
    CScreenShot::Save(frame->GetScreenRect(), "toolbar-button-help");

    const wxRect rows = frame->GetListView()->GetScreenRect();
    person.MouseMove(rows.GetLeft() + rows.width / 2, rows.GetTop() + rows.height / 2);
    EXPECT_TRUE(CScreenShot::WaitFor([&] { return !status->IsShowingHelp(); }));
    EXPECT_EQ(status->GetStatusText(status->CommandToIndex(59142)), wxS("文件个数：3000"));
}

// A drop-down button's arrow tells what it does as its button does: the
// pointer on 打开列表文件's arrow shows the tip.
TEST_F(RunvaleAppTest, ADropDownsArrowShowsTheTipToo)
{
    ASSERT_TRUE(Start({L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    CScreenShot::SettlePlaced(*frame);
    CTSCToolBar* tools = frame->GetMainToolBar();
    const int open = CCommandIds::ToWx(32784);
    ASSERT_EQ(tools->FindById(open)->GetKind(), wxITEM_DROPDOWN);
    GtkToolItem* button = gtk_toolbar_get_nth_item(tools->GTKGetToolbar(), tools->GetToolPos(open));
    const wxRect place = ScreenRect(GTK_WIDGET(button));
    wxUIActionSimulator person;
    const wxRect rows = frame->GetListView()->GetScreenRect();
    person.MouseMove(rows.GetLeft() + rows.width / 2, rows.GetTop() + rows.height / 2);
    CScreenShot::WaitFor([] { return !TooltipShown(); });
    person.MouseMove(place.GetRight() - 3, place.GetTop() + place.height / 2);
    EXPECT_TRUE(CScreenShot::WaitFor(&TooltipShown)) << "no tip by the arrow";
    CScreenShot::Save(frame->GetScreenRect(), "toolbar-arrow-tip");
    person.MouseMove(rows.GetLeft() + rows.width / 2, rows.GetTop() + rows.height / 2);
}

// A row's tip goes when another window comes in front of the list: it is
// not left drawn over that window.
TEST_F(RunvaleAppTest, ARowsTipGoesWhenAnotherWindowComesInFront)
{
    ASSERT_TRUE(Start({L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    CScreenShot::SettlePlaced(*frame);
    const std::string folder = CTestEnv::NewFolder("rows");
    CTestEnv::WriteFile(folder + "/rows.mop", folder + "/a.dxf\r\n" + folder + "/b.dxf\r\n");
    ASSERT_TRUE(App().OpenListFile(CFilePath::FromNative(folder + "/rows.mop")));
    CScreenShot::Settle();
    CRunvaleView* view = frame->GetListView();
    wxRect row;
    ASSERT_TRUE(view->GetItemRect(0, row));
    const wxPoint on = view->ClientToScreen(row.GetPosition()) + wxPoint(20, row.height / 2);
    wxUIActionSimulator person;
    person.MouseMove(on + wxPoint(0, 1));
    CScreenShot::Settle(3);
    person.MouseMove(on);
    ASSERT_TRUE(CScreenShot::WaitFor(&TooltipShown)) << "no tip by the row";
    auto* other = new wxFrame(nullptr, wxID_ANY, wxS("另一个窗口"), wxPoint(600, 500), wxSize(200, 150));
    other->Show();
    other->Raise();
    EXPECT_TRUE(CScreenShot::WaitFor([] { return !TooltipShown(); })) << "the row's tip stays over the other window";
    CScreenShot::Settle(30);
    CScreenShot::Save(wxRect(0, 0, 1024, 768), "row-tip-other-window");
    other->Destroy();
    CScreenShot::Settle();
}

namespace
{
int ColumnsWidth(CRunvaleView& view)
{
    int total = 0;
    for (int column = 0; column < view.GetColumnCount(); ++column)
        total += view.GetColumnWidth(column);
    return total;
}

// The generic list's header: its child above the rows' window.
wxWindow* HeaderOf(CRunvaleView& view)
{
    for (wxWindow* child : view.GetChildren())
        if (wxString(child->GetClassInfo()->GetClassName()) != wxS("wxListMainWindow") && child->GetPosition().y == 0 &&
            child->GetSize().y > 0 && child->GetSize().y < view.GetSize().y / 2)
            return child;
    return nullptr;
}

// The header's picture as shown and as a repaint draws it: one, when the
// header showed its columns' widths.
void ExpectHeaderAsRepainted(CRunvaleView& view, const std::string& name)
{
    wxWindow* header = HeaderOf(view);
    ASSERT_NE(header, nullptr);
    const std::string shown = CTestEnv::ReadFile(CScreenShot::Save(*header, name));
    header->Refresh();
    header->Update();
    EXPECT_EQ(CTestEnv::ReadFile(CScreenShot::Save(*header, name + "-repainted")), shown)
        << "the header showed old widths until it was repainted";
}
}

// 全屏总列宽 as a person sees it: the columns fill the list as the window
// shrinks, grows and is maximised; after 最合适列宽 the header shows the
// new widths at once (a repaint changes nothing); the maximised window is
// stored as such when it closes, and the next start, maximised, shows its
// columns filling the list.
TEST_F(RunvaleAppTest, ColumnsFillTheWindowAndTheHeaderFollows)
{
    const std::string folder = CTestEnv::NewFolder("columns");
    std::string lines;
    for (const char* name : {"a-drawing-with-a-rather-long-name.dxf", "b.dxf"})
        lines += folder + "/" + name + "\r\n";
    CTestEnv::WriteFile(folder + "/columns.mop", lines);
    const std::wstring list = CFilePath::FromNative(folder + "/columns.mop");
    ASSERT_TRUE(Start({list, L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    CRunvaleView* view = frame->GetListView();
    auto filled = [&] { return view->GetClientSize().x > 0 && ColumnsWidth(*view) == view->GetClientSize().x; };
    for (const wxSize size : {wxSize(640, 480), wxSize(1000, 700)})
    {
        frame->SetSize(wxRect(wxPoint(20, 20), size));
        EXPECT_TRUE(CScreenShot::WaitFor(filled)) << size.x << ": " << ColumnsWidth(*view) << " of "
                                                  << view->GetClientSize().x;
    }

    // Fitted to the texts alone, the header at once as repainted.
    frame->RouteCommand(32860);
    frame->RouteCommand(32793);
    EXPECT_LT(ColumnsWidth(*view), view->GetClientSize().x);
    ExpectHeaderAsRepainted(*view, "header-after-fit");
    frame->RouteCommand(32860);

    frame->Maximize();
    if (!CScreenShot::WaitFor([&] { return frame->IsMaximized(); }))
        GTEST_SKIP() << "no window manager on this display";
    EXPECT_TRUE(CScreenShot::WaitFor(filled)) << ColumnsWidth(*view) << " of " << view->GetClientSize().x;
    frame->Close();
    CScreenShot::Settle(3);
    CSystemParam param;
    EXPECT_EQ(param.GetWindowStatus(), 3);

    App().ExitInstance();
    param.SetFrameStatus(1);
    ASSERT_TRUE(Start({list, L"/Embedding"}));
    frame = App().GetMainFrame();
    view = frame->GetListView();
    ASSERT_TRUE(CScreenShot::WaitFor([&] { return frame->IsMaximized(); }));
    CScreenShot::SettlePlaced(*frame);
    EXPECT_TRUE(CScreenShot::WaitFor(filled)) << ColumnsWidth(*view) << " of " << view->GetClientSize().x;
    CScreenShot::Save(*frame, "columns-maximised-start");
    ExpectHeaderAsRepainted(*view, "header-maximised-start");
    frame->Close();
    CScreenShot::Settle(3);
    EXPECT_EQ(param.GetWindowStatus(), 3);
    param.SetFrameStatus(0);
}

// A start that ends without a host says so at once and names no release
// in the version pane. A host whose folder is named like the program (the
// build tree's) is started from that folder; once it died, F11 starts
// another.
TEST_F(RunvaleAppTest, AStartWithoutAHostSaysSoAndF11StartsOne)
{
    CSystemParam().SetCADVersion(6);
    ASSERT_TRUE(Start({L"/Embedding"}));
    EXPECT_FALSE(App().GetConnection()->IsAcadReady());
    EXPECT_EQ(m_boxes, (std::vector<std::wstring>{L"无法继续: 没有任何可以工作的AutoCAD平台，请重新启动本程序！"}));
    EXPECT_EQ(App().GetMainFrame()->GetStatusBarPanes()->GetPaneText(59148), wxS(""));
    App().ExitInstance();
    m_boxes.clear();

    const std::string tree = CTestEnv::NewFolder("tree") + "/cadhost";
    fs::create_directories(tree);
    fs::create_symlink(CADHOST, tree + "/cadhost");
    ASSERT_EQ(std::system(("'" + tree + "/cadhost' --register R17.2 >/dev/null").c_str()), 0);
    ASSERT_TRUE(Start({L"/Embedding"}));
    EXPECT_TRUE(m_boxes.empty()) << CCodePage::Utf8(m_boxes.empty() ? L"" : m_boxes[0]);
    ASSERT_TRUE(App().GetConnection()->IsAcadReady());
    CMainFrame* frame = App().GetMainFrame();
    EXPECT_EQ(frame->GetStatusBarPanes()->GetPaneText(59148), wxS("AutoCAD版本：2009"));

    const pid_t first = HostPid();
    ::kill(first, SIGKILL);
    ASSERT_TRUE(WaitUntilGone(first));
    CRoadHook hook(m_boxes);
    frame->Raise();
    frame->GetListView()->SetFocus();
    CScreenShot::SettlePlaced(*frame);
    wxUIActionSimulator keys;
    keys.Char(WXK_F11);
    ASSERT_TRUE(CScreenShot::WaitFor([&] { return HostPid() != first && HostPid() != 0; }, 30000));
    m_hosts.push_back(HostPid());
    EXPECT_TRUE(CAutoProcess::IsAlive(HostPid()));
    EXPECT_TRUE(App().GetConnection()->IsAcadReady());
}

// CloseAutoCAD 1 leaves the host running with its own title, and the next
// start takes over nothing it was not told to.
TEST_F(RunvaleAppTest, TheExitKeepsTheHostWhenTold)
{
    CSystemParam().SetCloseAutoCAD(1);
    ASSERT_TRUE(Start({L"/Embedding"}));
    const pid_t host = HostPid();
    ASSERT_GT(host, 0);
    App().ExitInstance();
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(CAutoProcess::IsAlive(host));
    CSystemParam().SetCloseAutoCAD(0);
    ASSERT_TRUE(Start({L"/Embedding"}));
    EXPECT_NE(HostPid(), host);
    App().ExitInstance();
    EXPECT_TRUE(CAutoProcess::IsAlive(host));
}

// The clock pane tells the time as soon as the window is there, before the
// clock's first tick.
TEST_F(RunvaleAppTest, TheClockShowsFromTheStart)
{
    CSystemParam().SetCADVersion(6);
    ASSERT_TRUE(Start({L"/Embedding"}));
    const wxString clock = App().GetMainFrame()->GetStatusBarPanes()->GetPaneText(CMainStatusBar::ID_INDICATOR_TIME);
    EXPECT_TRUE(clock.StartsWith(wxS("当前时间：")) || clock.StartsWith(wxS("启动时间："))) << clock.utf8_string();
    App().ExitInstance();
}

// A host that dies mid-session names no release any more: the version
// pane empties as it does for a start without a host.
TEST_F(RunvaleAppTest, TheVersionPaneEmptiesWhenTheHostDies)
{
    ASSERT_TRUE(Start({L"/Embedding"}));
    CMainStatusBar* status = App().GetMainFrame()->GetStatusBarPanes();
    const pid_t host = HostPid();
    ASSERT_GT(host, 0);
    EXPECT_TRUE(status->GetPaneText(CMainStatusBar::ID_INDICATOR_VERSION).StartsWith(wxS("AutoCAD版本：")));
    ::kill(host, SIGKILL);
    EXPECT_TRUE(CScreenShot::WaitFor([&] { return status->GetPaneText(CMainStatusBar::ID_INDICATOR_VERSION).empty(); },
                                     5000))
        << status->GetPaneText(CMainStatusBar::ID_INDICATOR_VERSION).utf8_string();
    App().ExitInstance();
}

// The clock counts ticks, hours past two digits; the version pane follows
// the release index.
TEST(RunvaleFrameText, ClockAndVersionTexts)
{
    EXPECT_EQ(CMainFrame::ClockText(100 * 3600 + 61, TRUE), wxS("启动时间：100:01:01"));
    EXPECT_EQ(CMainFrame::ClockText(59, TRUE), wxS("启动时间：00:00:59"));
    EXPECT_TRUE(CMainFrame::ClockText(0, FALSE).StartsWith(wxS("当前时间：")));
    EXPECT_EQ(CMainFrame::VersionText(0), wxS("AutoCAD版本：2002"));
    EXPECT_EQ(CMainFrame::VersionText(6), wxS("AutoCAD版本：2009"));
    EXPECT_EQ(CMainFrame::VersionText(7), wxS(""));
    EXPECT_EQ(CMainStatusBar::ChoosePanes(FALSE, FALSE), (std::vector<UINT>{0, 59142, 59143, 59146}));
    EXPECT_EQ(CMainStatusBar::ChoosePanes(TRUE, FALSE), (std::vector<UINT>{0, 59142, 59143, 59147, 59146}));
    EXPECT_EQ(CMainStatusBar::ChoosePanes(FALSE, TRUE), (std::vector<UINT>{0, 59142, 59143, 59148, 59146}));
}

// The user's road through the real host: a list named on the command line,
// 操作 → 清理图形文件(&U), the backup question answered Yes, the purge sheet
// confirmed as it stands; every row has its result, the step text the
// run's summary, and every saved drawing loads and audits clean in ezdxf.
TEST_F(RunvaleAppTest, PurgeFromTheOperationsMenuWorksTheListedDrawings)
{
    const std::string folder = CTestEnv::NewFolder("drawings");
    CAcDbFixture::Drawing drawing;
    drawing.layers = {{"USED"}, {"UNUSED"}};
    CAcDbFixture::Block unused;
    unused.name = "UNUSEDBLK";
    unused.entities = CAcDbFixture::Line(0, 0, 5, 5);
    drawing.blocks.push_back(unused);
    drawing.model = CAcDbFixture::Line(0, 0, 10, 50, "USED");
    std::vector<std::string> paths;
    std::string list;
    for (const char* name : {"甲.dxf", "乙.dxf", "丙.dxf"})
    {
        paths.push_back(folder + "/" + name);
        CTestEnv::WriteFile(paths.back(), CAcDbFixture::R2000(drawing));
        std::string line;
        ASSERT_TRUE(CCodePage::ToGbk(CFilePath::FromNative(name), line));
        list += line + "\r\n";
    }
    CTestEnv::WriteFile(folder + "/图纸.mop", list);

    ASSERT_TRUE(Start({CFilePath::FromNative(folder + "/图纸.mop"), L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    ASSERT_EQ(frame->GetListView()->GetItemCount(), 3);
    m_boxes.clear();
    // A picture of the window while the run goes on, for a person to look at.
    CScreenShot::SettlePlaced(*frame);
    std::string running;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (frame->IsRunning() && running.empty())
            running = CScreenShot::Save(wxRect(frame->GetScreenRect()).Inflate(60), "CMainFrame-running");
    });
    look.Start(50);
    {
        wxTestingModalHook hook(__FILE__, __LINE__, "purge");
        hook.AddExpectation(*new ExpectBox(m_boxes, wxID_YES));
        hook.AddExpectation(*new ExpectBox(m_boxes, wxID_YES, wxID_OK));
        wxCommandEvent menu(wxEVT_MENU, CCommandIds::ToWx(32775));
        menu.SetEventObject(frame);
        frame->ProcessWindowEvent(menu);
    }
    look.Stop();
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0], L"确认继续: 清理图形文件命令将对列表中的图形文件进行不可逆的操作，强烈建议处理前备份\n现在是否继续运行命令？");
    EXPECT_EQ(m_boxes[1].rfind(L"sheet ", 0), 0u);
    CRunvaleView* view = frame->GetListView();
    for (long row = 0; row < 3; ++row)
        EXPECT_NE(view->GetItemText(row, 2).Find(wxS("KB->")), wxNOT_FOUND) << row;
    EXPECT_TRUE(frame->GetInfoBar()->GetText().StartsWith(wxS("第三步：批处理完成，执行清理的文件有3个")))
        << frame->GetInfoBar()->GetText().utf8_str().data();
    std::vector<std::string> audit, names;
    ASSERT_TRUE(CAcDbFixture::Ezdxf("audit", paths, audit));
    EXPECT_EQ(audit, (std::vector<std::string>{"甲.dxf OK 0 ", "乙.dxf OK 0 ", "丙.dxf OK 0 "}));
    ASSERT_TRUE(CAcDbFixture::Ezdxf("names", {paths[0]}, names));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].find("UNUSED"), std::string::npos) << names[0];
    CScreenShot::Settle();
    CScreenShot::Save(*frame, "CMainFrame-purged");
}

// 编辑 → 增加文件序号 renames the listed drawings in their folder: the list
// file still names the old ones, so closing asks, and Yes writes the names
// the folder now holds.
TEST_F(RunvaleAppTest, NumberingFilesLeavesTheListToBeSaved)
{
    const std::string folder = CTestEnv::NewFolder("numbered");
    std::string list;
    for (const char* name : {"甲.dxf", "乙.dxf"})
    {
        CTestEnv::WriteFile(folder + "/" + name, "0\nEOF\n");
        std::string line;
        ASSERT_TRUE(CCodePage::ToGbk(CFilePath::FromNative(name), line));
        list += line + "\r\n";
    }
    CTestEnv::WriteFile(folder + "/图纸.mop", list);
    CSystemParam().SetQuitSave(2);
    ASSERT_TRUE(Start({CFilePath::FromNative(folder + "/图纸.mop"), L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    m_boxes.clear();
    {
        wxTestingModalHook hook(__FILE__, __LINE__, "numbering");
        hook.AddExpectation(*new ExpectBox(m_boxes, wxID_YES, wxID_OK));
        hook.AddExpectation(*new ExpectBox(m_boxes, wxID_YES));
        wxCommandEvent menu(wxEVT_MENU, CCommandIds::ToWx(32813));
        menu.SetEventObject(frame);
        frame->ProcessWindowEvent(menu);
    }
    ASSERT_EQ(m_boxes.size(), 2u);
    std::vector<std::string> drawings;
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().extension() == ".dxf")
            drawings.push_back(item.path().filename().string());
    std::sort(drawings.begin(), drawings.end());
    ASSERT_EQ(drawings.size(), 2u);
    ASSERT_EQ(std::count(drawings.begin(), drawings.end(), "甲.dxf"), 0) << "nothing was renamed";

    m_boxes.clear();
    wxTEST_DIALOG(frame->Close(), ExpectBox(m_boxes, wxID_YES));
    EXPECT_EQ(m_boxes, (std::vector<std::wstring>{L"确认保存: 当前文件列表已经改变，是否需要保存"}));
    std::wstring saved;
    ASSERT_TRUE(CCodePage::FromGbk(CTestEnv::ReadFile(folder + "/图纸.mop"), saved));
    std::vector<std::string> named;
    for (size_t start = 0, end; (end = saved.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        named.push_back(CFilePath::Native(CFilePath::GetFileName(saved.substr(start, end - start))));
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, drawings);
    CSystemParam().SetQuitSave(0);
}

// A host stopped while the run waits on it: the progress dialog's 取消,
// clicked with the pointer and confirmed, or SIGTERM (which asks nothing and
// then closes the window) ends the wait; the row fails, the drawing stays as
// it was, and the exit leaves no host behind.
TEST_F(RunvaleAppTest, CancelOrASignalEndsARunWaitingOnAStoppedHost)
{
    const std::wstring question = L"确认取消: 当前批处理作业没有完成，确实需要取消吗？";
    for (const bool signal : {false, true})
    {
        SCOPED_TRACE(signal ? "SIGTERM" : "取消");
        const std::string folder = CTestEnv::NewFolder("drawings");
        CAcDbFixture::Drawing drawing;
        drawing.model = CAcDbFixture::Line(0, 0, 10, 50);
        const std::string path = folder + "/甲.dxf";
        CTestEnv::WriteFile(path, CAcDbFixture::R2000(drawing));
        CTestEnv::WriteFile(folder + "/图纸.mop", "\xbc\xd7.dxf\r\n");
        ASSERT_TRUE(Start({CFilePath::FromNative(folder + "/图纸.mop"), L"/Embedding"}));
        App().InstallSignalHandlers();
        CMainFrame* frame = App().GetMainFrame();
        ASSERT_EQ(frame->GetListView()->GetItemCount(), 1);
        const pid_t host = HostPid();
        ASSERT_GT(host, 0) << "the run needs the host it stops";   // kill(0) would stop this test
        const std::string before = CTestEnv::ReadFile(path);
        m_boxes.clear();
        CRoadHook hook(m_boxes);
        // The sheet is confirmed as it stands, and the host stops right then.
        WhenTheSheetIsShown([host](CUIPropertySheet& sheet) {
            ::kill(host, SIGSTOP);
            SheetFill::PressOK(sheet);
        });
        // Once the run waits on the host (the busy pointer shows) and the
        // dialog names the drawing it waits on: the pointer clicks 取消, or
        // the signal comes.
        wxTimer person;
        std::thread click;
        bool named = false;
        std::chrono::steady_clock::time_point busySince{};
        person.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* progress = dynamic_cast<CProgressDlg*>(window); progress && progress->IsShown() && wxIsBusy())
                    if (wxWindow* cancel = progress->FindWindow(wxID_CANCEL))
                    {
                        if (busySince == std::chrono::steady_clock::time_point{})
                            busySince = std::chrono::steady_clock::now();
                        named = progress->FindWindow(CProgressDlg::IDC_FILENAME)->GetLabel() == wxS("文件名称：甲.dxf");
                        if (!named && std::chrono::steady_clock::now() - busySince < std::chrono::seconds(5))
                            return;
                        person.Stop();
                        const wxPoint at = cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2;
                        click = std::thread([at, signal] {
                            if (signal)
                                ::kill(::getpid(), SIGTERM);
                            else
                                EXPECT_EQ(std::system(("xdotool mousemove --sync " + std::to_string(at.x) + " " +
                                                       std::to_string(at.y) + " click 1").c_str()), 0);
                        });
                        return;
                    }
        });
        person.Start(100);
        wxCommandEvent menu(wxEVT_MENU, CCommandIds::ToWx(32775));
        menu.SetEventObject(frame);
        frame->ProcessWindowEvent(menu);
        person.Stop();
        if (click.joinable())
            click.join();

        EXPECT_TRUE(named);
        EXPECT_EQ(std::find(m_boxes.begin(), m_boxes.end(), question) != m_boxes.end(), !signal);
        EXPECT_EQ(frame->GetListView()->GetItemText(0, 2), wxS("等待AutoCAD应答时已取消，不再使用该AutoCAD"));
        EXPECT_EQ(CTestEnv::ReadFile(path), before);
        if (signal)
        {
            EXPECT_TRUE(CScreenShot::WaitFor([] { return App().GetMainFrame() == nullptr; }, 10000));
        }
        App().ExitInstance();
        EXPECT_TRUE(WaitUntilGone(host));
    }
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        App().SetSignalHandler(signal, SIG_DFL);
}

// The clock pane's time items store only a change; the panes follow the
// options when the frame applies them; AskQuit 3 asks, No keeps the window.
TEST_F(RunvaleAppTest, PaneMenusOptionsAndTheExitGuard)
{
    ASSERT_TRUE(Start({L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    CMainStatusBar* status = frame->GetStatusBarPanes();
    std::unique_ptr<wxMenu> menu(CMainStatusBar::PaneMenu(CMainStatusBar::ID_INDICATOR_TIME, TRUE));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsChecked(CCommandIds::ToWx(32862)));
    EXPECT_FALSE(menu->IsChecked(CCommandIds::ToWx(32861)));
    CScreenShot::Settle();

    // The clock pane's menu, opened by the pane's click and left unchosen.
    {
        CScreenShot::SettlePlaced(*frame);
        wxRect pane;
        ASSERT_TRUE(status->GetFieldRect(status->CommandToIndex(CMainStatusBar::ID_INDICATOR_TIME), pane));
        CShownOnScreen shown("pane-menu", 0, status->GetScreenRect());
        status->OnPaneMenu(pane.GetPosition() + wxPoint(4, 4));
        EXPECT_FALSE(shown.m_strShot.empty());
        EXPECT_EQ(CSystemParam().GetStatusTimeTotal(), 1);
    }

    CSystemParam param;
    status->OnPaneCommand(CMainStatusBar::ID_INDICATOR_TIME, 32861);
    EXPECT_EQ(param.GetStatusTimeTotal(), 0);
    EXPECT_EQ(App().m_nStatusTimeTotal, 0);
    frame->OnClockTick();
    EXPECT_TRUE(status->GetPaneText(59147).StartsWith(wxS("当前时间：")));
    // The same choice again stores nothing and lays no panes anew, though
    // the clock's option changed meanwhile.
    param.SetStatusTime(0);
    status->OnPaneCommand(CMainStatusBar::ID_INDICATOR_TIME, 32861);
    EXPECT_EQ(status->GetIndicators().size(), 6u);
    status->OnPaneCommand(CMainStatusBar::ID_INDICATOR_TIME, 32862);
    EXPECT_EQ(param.GetStatusTimeTotal(), 1);
    EXPECT_EQ(status->GetIndicators(), (std::vector<UINT>{0, 59142, 59143, 59148, 59146}));

    // A pane's list command runs as the menu's: the select-all of an empty list.
    status->OnPaneCommand(CMainStatusBar::ID_INDICATOR_SELECT, 32781);

    param.SetAskQuit(3);
    m_boxes.clear();
    wxTEST_DIALOG(frame->Close(), ExpectBox(m_boxes, wxID_NO));
    EXPECT_EQ(m_boxes, (std::vector<std::wstring>{L"确认退出: 确实需要退出紫檀木批量处理系统吗？"}));
    EXPECT_EQ(App().GetMainFrame(), frame);
    param.SetAskQuit(0);
}

// The placement the next start takes: 8 after minimising, 3 and the normal
// rectangle after maximising; FrameStatus 2 brings that rectangle back.
// GTK needs a window manager for both (scripts/test runs one).
TEST_F(RunvaleAppTest, TheWindowsPlacementIsKept)
{
    ASSERT_TRUE(Start({L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    frame->SetSize(wxRect(40, 50, 700, 500));
    CScreenShot::Settle(20);
    const wxRect normal = frame->GetNormalRect();
    frame->Maximize();
    for (int i = 0; i < 50 && !frame->IsMaximized(); ++i)
        CScreenShot::Settle(2);
    if (!frame->IsMaximized())
        GTEST_SKIP() << "no window manager on this display";
    frame->Close();
    CScreenShot::Settle(3);
    CSystemParam param;
    EXPECT_EQ(param.GetWindowStatus(), 3);
    const CSystemParam::Rect saved = param.LoadWindowRect();
    EXPECT_EQ(saved.right - saved.left, normal.GetWidth());
    EXPECT_EQ(saved.bottom - saved.top, normal.GetHeight());

    App().ExitInstance();
    param.SetFrameStatus(2);
    param.SetWindowStatus(1);
    ASSERT_TRUE(Start({L"/Embedding"}));
    frame = App().GetMainFrame();
    CScreenShot::Settle(20);
    EXPECT_EQ(frame->GetSize(), normal.GetSize());
    frame->Iconize();
    for (int i = 0; i < 50 && !frame->IsIconized(); ++i)
        CScreenShot::Settle(2);
    frame->Close();
    CScreenShot::Settle(3);
    EXPECT_EQ(param.GetWindowStatus(), 8);
}

// Stored sizes past any display give a window that fits the display it is
// on, and that is what is saved back.
TEST_F(RunvaleAppTest, AStoredSizePastTheDisplayIsFittedToIt)
{
    CSystemParam param;
    param.SetFrameStatus(2);
    param.SetWindowStatus(1);
    param.SetWindowPosx(0);
    param.SetWindowPosy(0);
    param.SetWindowWidth(INT_MAX);
    param.SetWindowHeigh(INT_MAX);
    ASSERT_TRUE(Start({L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    CScreenShot::Settle(20);
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_LE(frame->GetSize().GetWidth(), area.GetWidth());
    EXPECT_LE(frame->GetSize().GetHeight(), area.GetHeight());
    frame->Close();
    CScreenShot::Settle(3);
    const CSystemParam::Rect saved = param.LoadWindowRect();
    EXPECT_LE(saved.right - saved.left, area.GetWidth());
    EXPECT_LE(saved.bottom - saved.top, area.GetHeight());
}

// A start-up setting that is wrong is named, not taken for a missing file
// or an empty choice of releases: a release index that is none, a folder
// too long to be read, a store that cannot be written. Nothing starts.
TEST_F(RunvaleAppTest, WrongStartSettingsAreNamed)
{
    const std::string notAFolder = CTestEnv::NewFolder("store") + "/file";
    CTestEnv::WriteFile(notAFolder, "");
    const std::wstring store = CFilePath::FromNative(notAFolder + "/registry.db");
    const struct
    {
        std::function<void()> set;
        std::wstring said;
    } cases[] = {
        {[] { CSystemParam().SetCADVersion(99); }, L"设置错误: AutoCAD版本设置（CADVersion）的值99无效，可用的值为0至6。"},
        {[] {
             HKEY key = nullptr;
             ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, CProductKey::ProductKey().c_str(), 0, nullptr, 0, KEY_WRITE,
                                      nullptr, &key, nullptr),
                       ERROR_SUCCESS);
             const std::wstring folder(10000, L'x');
             EXPECT_EQ(RegSetValueEx(key, L"Location", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                                     static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))),
                       ERROR_SUCCESS);
             RegCloseKey(key);
         },
         L"设置错误: 注册表中的安装目录（Location）无法读取：它不是文本，或超过259个字符。"},
        {[&] { ::setenv("RUNVALE_REGISTRY", CFilePath::Native(store).c_str(), 1); },
         L"紫檀木批量处理系统: 无法写入注册表存储“" + store + L"”：\n"},
    };
    for (const auto& c : cases)
    {
        CTestEnv::NewRegistry();
        CSystemParam param;
        param.SetAutoCADSelUI(1);
        param.SetCADVersion(4);
        const std::wstring location = CFilePath::FromNative(m_strInstall);
        ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"Location",
                                                 CQEXRegeditBase::TypeString, &location, TRUE));
        c.set();
        m_boxes.clear();
        EXPECT_FALSE(Start({L"/Embedding"}));
        EXPECT_EQ(App().GetExitCode(), 1);
        ASSERT_EQ(m_boxes.size(), 1u) << CCodePage::Utf8(c.said);
        EXPECT_EQ(m_boxes[0].rfind(c.said, 0), 0u) << CCodePage::Utf8(m_boxes[0]);
        // The reason after the program's own words is the store's, in Chinese too.
        EXPECT_EQ(CTestEnv::EnglishWords(m_boxes[0].substr(std::min(c.said.size(), m_boxes[0].size()))), L"")
            << CCodePage::Utf8(m_boxes[0]);
        EXPECT_EQ(App().GetConnection(), nullptr);
    }
}

// SIGTERM closes the window as its close box does, from the event loop.
TEST_F(RunvaleAppTest, SigtermClosesTheWindow)
{
    ASSERT_TRUE(Start({L"/Embedding"}));
    App().InstallSignalHandlers();
    ::raise(SIGTERM);
    for (int i = 0; i < 100 && App().GetMainFrame(); ++i)
        CScreenShot::Settle(1);
    EXPECT_EQ(App().GetMainFrame(), nullptr);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        App().SetSignalHandler(signal, SIG_DFL);
}

// SIGTERM with a changed list asks nothing, though the exit options would
// ask three times, and ends: the list is kept in LastList.mop, its own file
// stays as it was, and the host stays as the host question's No leaves it.
TEST_F(RunvaleAppTest, ASignalKeepsAChangedListInLastListAndEnds)
{
    const std::string folder = CTestEnv::NewFolder("signalled");
    const std::string first = folder + "/甲.dxf", second = folder + "/乙.dxf";
    for (const std::string& drawing : {first, second})
        CTestEnv::WriteFile(drawing, "0\nEOF\n");
    const std::string list = folder + "/图纸.mop";
    CTestEnv::WriteFile(list, "\xbc\xd7.dxf\r\n");   // 甲.dxf
    CSystemParam param;
    param.SetAskQuit(3);
    param.SetQuitSave(2);
    param.SetCloseAutoCAD(3);
    ASSERT_TRUE(Start({CFilePath::FromNative(list), L"/Embedding"}));
    App().InstallSignalHandlers();
    // CloseAutoCAD 3 is what keeps the host running: a start without one
    // could not show it.
    ASSERT_GT(HostPid(), 0);
    // A client of the host's own, which a host told to quit no longer answers.
    AcadApplication host;
    std::wstring error;
    ASSERT_TRUE(host.AttachRunning(CAutoRegistration::AcadClassId(), error)) << CCodePage::Utf8(error);
    CRunvaleView* view = App().GetMainFrame()->GetListView();
    view->DropFiles({CFilePath::FromNative(second)});
    ASSERT_EQ(view->GetItemCount(), 2);
    ::raise(SIGTERM);
    EXPECT_TRUE(CScreenShot::WaitFor([] { return App().GetMainFrame() == nullptr; }, 10000));
    // The program lets go of the host as it ends.
    App().ExitInstance();
    // Nothing left to ask, also if the window stayed.
    param.SetAskQuit(0);
    param.SetQuitSave(1);
    param.SetCloseAutoCAD(0);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        App().SetSignalHandler(signal, SIG_DFL);

    EXPECT_EQ(CTestEnv::ReadFile(list), "\xbc\xd7.dxf\r\n");
    std::wstring lastList;
    ASSERT_TRUE(CDataFolder::File(L"LastList.mop", lastList, error));
    std::string kept;
    ASSERT_TRUE(CCodePage::ToGbk(CFilePath::FromNative(second + "\r\n" + first + "\r\n"), kept));
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(lastList)), kept);
    std::wstring version;
    try
    {
        version = host.GetVersion();
    }
    catch (const CAutoException& e)
    {
        ADD_FAILURE() << "the host no longer answers: " << CCodePage::Utf8(e.GetMessage());
    }
    EXPECT_EQ(version.substr(0, 2), L"17");
}

// SIGTERM while the update check waits on a server that never answers:
// the check gives up without a word, and the window then closes.
TEST_F(RunvaleAppTest, SigtermEndsAnUpdateCheckThatWaits)
{
    int port = 0;
    const int listener = CTestEnv::ListenOnLoopback(SOCK_CLOEXEC, port);
    ASSERT_GE(listener, 0);
    ::setenv("RUNVALE_UPDATE_URL", ("https://127.0.0.1:" + std::to_string(port)).c_str(), 1);
    ASSERT_TRUE(Start({L"/Embedding"}));
    App().InstallSignalHandlers();
    m_boxes.clear();
    CRoadHook hook(m_boxes);
    // The signal comes once the check is connected and waits for the answer.
    int peer = -1;
    std::thread server([&] {
        peer = ::accept(listener, nullptr, nullptr);
        ::kill(::getpid(), SIGTERM);
    });
    CMainFrame* frame = App().GetMainFrame();
    wxCommandEvent menu(wxEVT_MENU, CCommandIds::ToWx(32825));
    menu.SetEventObject(frame);
    frame->ProcessWindowEvent(menu);
    server.join();
    EXPECT_TRUE(CScreenShot::WaitFor([] { return App().GetMainFrame() == nullptr; }, 10000));
    EXPECT_EQ(m_boxes, std::vector<std::wstring>{});
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        App().SetSignalHandler(signal, SIG_DFL);
    ::close(peer);
    ::close(listener);
    ::unsetenv("RUNVALE_UPDATE_URL");
}

namespace
{
// Answers the update's offer and lets the box that the installer is ready
// show for real, with a SIGTERM on its way.
class CReadyHook : public wxModalDialogHook
{
public:
    explicit CReadyHook(std::vector<std::wstring>& boxes) : m_boxes(boxes) { Register(); }
    ~CReadyHook() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_CANCEL;
        m_boxes.push_back(box->GetTitle().ToStdWstring() + L": " + box->GetMessage().ToStdWstring());
        if (box->GetMessage().Find(wxS("已经下载完成")) == wxNOT_FOUND)
            return (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_YES : wxID_OK;
        ::kill(::getpid(), SIGTERM);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<std::wstring>& m_boxes;
};

// The process ids whose command line names path.
std::vector<pid_t> ProcessesRunning(const std::string& path)
{
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string line;
        try
        {
            line = CTestEnv::ReadFile(entry.path().string() + "/cmdline");
        }
        catch (const std::exception&)
        {
            continue;
        }
        if (line.find(path) != std::string::npos)
            found.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return found;
}
}

// SIGTERM while the box says the downloaded installer will start: the
// program ends and starts nothing, and the installer goes.
TEST_F(RunvaleAppTest, SigtermWhileTheInstallerIsReadyStartsNothing)
{
    CUpdateServer server;
    ASSERT_TRUE(server.Start());
    server.Aim();
    // An installer that would stay until the test ends it, so that its
    // start shows as a process.
    const std::string fifo = server.GetRoot() + "/never";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    server.Serve("Setup.exe", "#!/bin/sh\nread line < '" + fifo + "'\n");
    server.ServeVersion(CUpdateServer::Sha256(server.GetRoot() + "/files/Setup.exe"));
    ASSERT_TRUE(Start({L"/Embedding"}));
    App().InstallSignalHandlers();
    std::wstring installer, error;
    ASSERT_TRUE(CTempFolder::File(L"Setup.exe", installer, error));
    m_boxes.clear();
    {
        CReadyHook hook(m_boxes);
        CMainFrame* frame = App().GetMainFrame();
        wxCommandEvent menu(wxEVT_MENU, CCommandIds::ToWx(32825));
        menu.SetEventObject(frame);
        frame->ProcessWindowEvent(menu);
    }
    const std::vector<pid_t> started = ProcessesRunning(CFilePath::Native(installer));
    for (pid_t pid : started)
        ::kill(pid, SIGKILL);
    EXPECT_EQ(started.size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(CFilePath::Native(installer)));
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_NE(m_boxes[1].find(L"已经下载完成"), std::wstring::npos);
    EXPECT_TRUE(CScreenShot::WaitFor([] { return App().GetMainFrame() == nullptr; }, 10000));
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        App().SetSignalHandler(signal, SIG_DFL);
    ::unsetenv("RUNVALE_UPDATE_URL");
    ::unsetenv("RUNVALE_UPDATE_CAINFO");
}

// A tap of Esc, pressed and let go between two looks at the keyboard, while
// the update check waits on a version file that trickles in: the check is
// given up at once and says nothing.
TEST_F(RunvaleAppTest, ATapOfEscGivesTheUpdateCheckUp)
{
    CUpdateServer server;
    ASSERT_TRUE(server.Start());
    server.Aim();
    server.Serve("Version.txt.trickle", "");
    ASSERT_TRUE(Start({L"/Embedding"}));
    m_boxes.clear();
    CRoadHook hook(m_boxes);
    CMainFrame* frame = App().GetMainFrame();
    frame->Raise();
    frame->GetListView()->SetFocus();
    CScreenShot::SettlePlaced(*frame);
    // The tap comes once the check has asked for the file.
    std::thread person([&server] {
        for (int i = 0; i < 2400 && server.Requests().empty(); ++i)
            std::this_thread::sleep_for(25ms);
        EXPECT_EQ(std::system("xdotool key Escape"), 0);
    });
    wxCommandEvent menu(wxEVT_MENU, CCommandIds::ToWx(32825));
    menu.SetEventObject(frame);
    frame->ProcessWindowEvent(menu);
    person.join();
    EXPECT_EQ(m_boxes, std::vector<std::wstring>{});
    EXPECT_TRUE(frame->IsEnabled());
    ::unsetenv("RUNVALE_UPDATE_URL");
    ::unsetenv("RUNVALE_UPDATE_CAINFO");
}

// pr and pa rewrite the list after a Yes, byte for byte, also while another
// program holds the lock; No and a list that is no regular file change
// nothing and end with 1.
TEST_F(RunvaleAppTest, ListConversionsEndTheProgram)
{
    std::wstring lockPath, error;
    ASSERT_TRUE(CTempFolder::File(CRunvaleApp::kLockName, lockPath, error));
    CFileLock other;
    ASSERT_TRUE(other.LockCreate(lockPath, CFileLock::kExclusive, error));

    const std::string folder = CTestEnv::NewFolder("convert");
    const std::string list = folder + "/图纸.mop";
    auto gbk = [](const std::wstring& text) {
        std::string bytes;
        EXPECT_TRUE(CCodePage::ToGbk(text, bytes));
        return bytes;
    };
    const std::wstring wfolder = CFilePath::FromNative(folder);
    CTestEnv::WriteFile(list, gbk(wfolder + L"/甲.dxf\r\n\r\n  " + wfolder + L"/分/乙.dxf \r\n"));
    const std::string relative = gbk(L"甲.dxf\r\n\r\n分/乙.dxf\r\n");
    const std::string absolute = gbk(wfolder + L"/甲.dxf\r\n\r\n" + wfolder + L"/分/乙.dxf\r\n");

    EXPECT_FALSE(Start({CFilePath::FromNative(list), L"PR"}, wxID_YES));
    EXPECT_EQ(App().GetExitCode(), 0);
    EXPECT_EQ(CTestEnv::ReadFile(list), relative);
    EXPECT_FALSE(Start({CFilePath::FromNative(list), L"pa"}, wxID_NO));
    EXPECT_EQ(App().GetExitCode(), 1);
    EXPECT_EQ(CTestEnv::ReadFile(list), relative);
    EXPECT_FALSE(Start({CFilePath::FromNative(list), L"pa"}, wxID_YES));
    EXPECT_EQ(App().GetExitCode(), 0);
    EXPECT_EQ(CTestEnv::ReadFile(list), absolute);
    ASSERT_EQ(m_boxes.size(), 3u);
    EXPECT_EQ(m_boxes[0], L"确认转换（紫檀木批量处理系统）: 确实需要将以下列表文件转换为相对路径吗？\n" + CFilePath::FromNative(list));
    {
        CShownOnScreen shown("conversion-box", GTK_RESPONSE_YES);
        App().SetArguments({CFilePath::FromNative(list), L"pr"});
        EXPECT_FALSE(App().InitInstance());
        EXPECT_EQ(App().GetExitCode(), 0);
        EXPECT_EQ(shown.m_strTitle, "确认转换（紫檀木批量处理系统）");
        EXPECT_FALSE(shown.m_strShot.empty());
        EXPECT_EQ(CTestEnv::ReadFile(list), relative);
    }

    ASSERT_EQ(::mkfifo((folder + "/pipe.mop").c_str(), 0600), 0);
    m_boxes.clear();
    EXPECT_FALSE(Start({CFilePath::FromNative(folder + "/pipe.mop"), L"pr"}, wxID_YES));
    EXPECT_EQ(App().GetExitCode(), 1);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_NE(m_boxes[1].find(L"pipe.mop"), std::wstring::npos) << CCodePage::Utf8(m_boxes[1]);
    CScreenShot::Settle();
}

// Dropped on the window: two list files are refused together, a name too
// short to be a list is passed over, one list among drawings is opened.
TEST_F(RunvaleAppTest, OneDroppedListFileIsOpened)
{
    ASSERT_TRUE(Start({L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    const std::string folder = CTestEnv::NewFolder("drop");
    CTestEnv::WriteFile(folder + "/a.dxf", "0\nEOF\n");
    std::string line;
    ASSERT_TRUE(CCodePage::ToGbk(CFilePath::FromNative(folder + "/a.dxf"), line));
    CTestEnv::WriteFile(folder + "/图纸.mop", line + "\r\n");
    m_boxes.clear();
    {
        wxTestingModalHook hook(__FILE__, __LINE__, "drops");
        hook.AddExpectation(*new ExpectBox(m_boxes));
        frame->DropFiles({CFilePath::FromNative(folder + "/图纸.mop"), L"/x/other.MOP"});
        frame->DropFiles({L"a.mop"});
    }
    EXPECT_EQ(m_boxes, (std::vector<std::wstring>{L"文件太多: 紫檀木批量处理系统为单文档处理程序，一次只能打开一个列表文件！"}));
    EXPECT_EQ(frame->GetListView()->GetItemCount(), 0);
    frame->DropFiles({CFilePath::FromNative(folder + "/a.dxf"), CFilePath::FromNative(folder + "/图纸.mop")});
    EXPECT_EQ(frame->GetListView()->GetItemCount(), 1);
    EXPECT_NE(frame->GetTitle().Find(wxS("图纸.mop")), wxNOT_FOUND);

    // A list named in GBK bytes, as the toolkit's drop event names it.
    const std::string gbk = folder + "/\xB8\xF1.mop";   // 格.mop
    CTestEnv::WriteFile(gbk, line + "\r\n" + line + "\r\n");
    auto* dropped = new wxString[1]{wxString(gbk.c_str(), *wxConvFileName)};
    wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, dropped);
    drop.SetEventObject(frame);
    m_boxes.clear();
    {
        wxTestingModalHook hook(__FILE__, __LINE__, "a GBK-named list");
        hook.AddExpectation(*new ExpectBox(ExpectBox(m_boxes).Optional()));
        frame->ProcessWindowEvent(drop);
    }
    EXPECT_EQ(m_boxes, std::vector<std::wstring>{}) << CCodePage::Utf8(m_boxes.empty() ? L"" : m_boxes[0]);
    EXPECT_EQ(frame->GetListView()->GetItemCount(), 2);
    EXPECT_EQ(CFilePath::Native(frame->GetListView()->GetFileList().GetListPath()), gbk);
}

namespace
{
// The release dialog answered OK by a person who clears "启动时间显示" when
// clearShow is set.
class ExpectRelease : public wxExpectModalBase<CSelectPlatformDlg, ExpectRelease>
{
public:
    ExpectRelease(bool clearShow, int& shown) : m_clearShow(clearShow), m_shown(&shown) {}

protected:
    int OnInvoked(CSelectPlatformDlg* dialog) const override
    {
        ++*m_shown;
        if (m_clearShow)
            dialog->m_bShowAtStart = FALSE;
        return wxID_OK;
    }

private:
    bool m_clearShow;
    int* m_shown;
};
}

// The release choice by AutoCADSelUI, with and without a host running, and
// UseAutoCAD written for the next start; the dialog's answer writes the
// options back. A host taken over is the user's: the exit leaves it.
TEST_F(RunvaleAppTest, TheReleaseIsChosenAsTheOptionsSay)
{
    struct Case
    {
        int mode;
        int useAutoCAD;
        bool running;
        bool clearShow;      // for the dialog
        BOOL started;
        BOOL attached;
        int modeAfter;
    } cases[] = {
        {1, 0, true, false, TRUE, FALSE, 1},  {2, 0, true, false, TRUE, TRUE, 2},
        {3, 0, false, false, TRUE, FALSE, 3}, {3, 0, true, false, TRUE, TRUE, 3},
        {4, 1, false, false, FALSE, FALSE, 4}, {4, 1, true, false, TRUE, TRUE, 4},
        {4, 0, true, false, TRUE, FALSE, 4},  {0, 0, false, false, TRUE, FALSE, 0},
        {0, 0, false, true, TRUE, FALSE, 3},  {5, 0, false, true, TRUE, FALSE, 5},
    };
    CSystemParam param;
    param.SetCloseAutoCAD(2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " use " << c.useAutoCAD << " running " << c.running
                                        << " clear " << c.clearShow);
        AcadApplication users;
        pid_t usersPid = 0;
        if (c.running)
        {
            std::wstring error;
            ASSERT_TRUE(users.CreateDispatch(L"AutoCAD.Application.17.0", error)) << CCodePage::Utf8(error);
            usersPid = users.GetClient()->GetServerPid();
            m_hosts.push_back(usersPid);
        }
        param.SetAutoCADSelUI(c.mode);
        param.SetUseAutoCAD(c.useAutoCAD);
        m_boxes.clear();
        int shown = 0;
        App().SetArguments({L"/Embedding"});
        BOOL started = FALSE;
        {
            wxTestingModalHook hook(__FILE__, __LINE__, "release");
            if (c.mode == 0 || c.mode > 4)
                hook.AddExpectation(*new ExpectRelease(c.clearShow, shown));
            else if (!c.started)
                hook.AddExpectation(*new ExpectBox(m_boxes));
            started = App().InitInstance();
        }
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(shown, c.mode == 0 || c.mode > 4 ? 1 : 0);
        EXPECT_EQ(param.GetAutoCADSelUI(), c.modeAfter);
        if (c.started)
        {
            EXPECT_EQ(App().m_bAttachRunning, c.attached);
            EXPECT_EQ(App().m_nAcadVersion, 4);
            EXPECT_EQ(param.GetUseAutoCAD(), c.attached ? 1 : 0);
            EXPECT_TRUE(App().GetConnection()->IsAcadReady());
            EXPECT_EQ(HostPid() == usersPid, c.attached != FALSE);
            if (HostPid())
                m_hosts.push_back(HostPid());
        }
        else
        {
            EXPECT_EQ(m_boxes.size(), 1u);
        }
        App().ExitInstance();
        if (c.running)
        {
            std::this_thread::sleep_for(100ms);
            EXPECT_TRUE(CAutoProcess::IsAlive(usersPid));
            users.Quit();
            EXPECT_TRUE(WaitUntilGone(usersPid));
        }
    }
}

// One operation from the menu, its tool-bar button and its key: each
// reaches the launcher once (replace text's sheet opens once).
TEST_F(RunvaleAppTest, MenuButtonAndKeyEachLaunchOnce)
{
    CSystemParam().SetEmptyRun(1);
    ASSERT_TRUE(Start({L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    frame->Raise();
    frame->SetFocus();
    CScreenShot::Settle(20);
    const std::wstring sheet = L"sheet 批量替换文本";
    auto once = [&](const char* road, const std::function<void()>& act) {
        m_boxes.clear();
        {
            wxTestingModalHook hook(__FILE__, __LINE__, road);
            for (int i = 0; i < 3; ++i)
                hook.AddExpectation(*new ExpectBox(m_boxes));
            act();
            CScreenShot::Settle(10);
        }
        EXPECT_EQ(m_boxes, std::vector<std::wstring>{sheet}) << road;
    };
    once("menu", [&] {
        wxCommandEvent menu(wxEVT_MENU, CCommandIds::ToWx(32798));
        menu.SetEventObject(frame);
        frame->ProcessWindowEvent(menu);
    });
    once("button", [&] {
        wxCommandEvent tool(wxEVT_TOOL, CCommandIds::ToWx(32798));
        tool.SetEventObject(frame->GetMainToolBar());
        frame->GetMainToolBar()->ProcessWindowEvent(tool);
    });
    once("key", [&] {
        wxUIActionSimulator keys;
        keys.Char('R', wxMOD_CONTROL);
    });
    // With the key texts in the menus the menu item carries the key.
    CSystemParam().SetMenuAccel(1);
    frame->ApplySettings(FALSE);
    CScreenShot::Settle(10);
    once("key shown in the menu", [&] {
        wxUIActionSimulator keys;
        keys.Char('R', wxMOD_CONTROL);
    });
}

// A list named without its folder is taken in the current folder and
// loaded, short name and all.
TEST_F(RunvaleAppTest, AListNamedWithoutAFolderIsLoaded)
{
    const std::string folder = CTestEnv::NewFolder("cwd");
    CTestEnv::WriteFile(folder + "/a.dxf", "0\nEOF\n");
    CTestEnv::WriteFile(folder + "/a.mop", "a.dxf\r\n");
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    const BOOL started = Start({L"a.mop", L"/Embedding"});
    fs::current_path(before);
    ASSERT_TRUE(started);
    EXPECT_EQ(App().m_strCmdLineFile, CFilePath::FromNative(folder + "/a.mop"));
    EXPECT_EQ(App().GetMainFrame()->GetListView()->GetItemCount(), 1);
    EXPECT_NE(App().GetMainFrame()->GetTitle().Find(wxS("a.mop")), wxNOT_FOUND);
}

namespace
{
// Runs answer on the first dialog shown, whatever its kind.
class ExpectDialog : public wxExpectModalBase<wxDialog, ExpectDialog>
{
public:
    explicit ExpectDialog(std::function<int(wxDialog*)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(wxDialog* dialog) const override { return m_answer(dialog); }

private:
    std::function<int(wxDialog*)> m_answer;
};

std::vector<wxString> Labels(wxMenu& menu)
{
    std::vector<wxString> labels;
    for (wxMenuItem* item : menu.GetMenuItems())
        labels.push_back(item->IsSeparator() ? wxString("-") : wxString::Format("%d %s", item->GetId(), item->GetItemLabel()));
    return labels;
}
}

namespace
{
// The list background's picker on the options sheet's colour page, the page
// chosen; none when the sheet has no such page.
CTSCColorPicker* ColourPicker(CUIPropertySheet* sheet)
{
    if (!sheet || !sheet->SelectPage(4))
        return nullptr;
    return dynamic_cast<CTSCColorPicker*>(sheet->FindWindow(1252));
}
}

// The options command of the file menu shows the sheet over the window; a
// background picked on its colour page and confirmed recolours the list at
// once, and Cancel leaves the list as it was.
TEST_F(RunvaleAppTest, TheOptionsSheetRecoloursTheListAtOnce)
{
    ASSERT_TRUE(Start({L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    CRunvaleView* view = frame->GetListView();
    CScreenShot::Settle();
    const wxPoint spot = view->GetScreenPosition() + wxPoint(view->GetClientSize().x / 2, view->GetClientSize().y - 20);
    const unsigned before = CScreenShot::Pixels({spot})[0];
    ASSERT_NE(before, 0x996633u);

    wxString caption;
    auto pick = [&](COLORREF color, bool ok) {
        return [&caption, color, ok](wxDialog* dialog) {
            caption = dialog->GetTitle();
            auto* sheet = dynamic_cast<CUIPropertySheet*>(dialog);
            CTSCColorPicker* picker = ColourPicker(sheet);
            if (!picker)
                return static_cast<int>(wxID_CANCEL);
            picker->SetColor(color);
            if (!ok)
                return static_cast<int>(wxID_CANCEL);
            return sheet->PressOK() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
        };
    };
    wxTEST_DIALOG(frame->RouteCommand(32848), ExpectDialog(pick(0x00112233, false)));
    EXPECT_EQ(caption, wxS("系统参数设置"));
    CScreenShot::Settle();
    EXPECT_EQ(CScreenShot::Pixels({spot})[0], before);

    wxTEST_DIALOG(frame->RouteCommand(32848), ExpectDialog(pick(0x00336699, true)));
    EXPECT_EQ(CSystemParam().GetListNormBkColor(), 0x00336699u);
    EXPECT_EQ(App().m_crListNormBk, 0x00336699u);
    CScreenShot::Settle();
    EXPECT_EQ(CScreenShot::Pixels({spot})[0], 0x996633u);
}

// Lists opened go to the top of the file menu's recent sub-menu and of the
// open button's drop-down, above the settings item; choosing one reopens
// it, a gone one is said and kept.
TEST_F(RunvaleAppTest, OpenedListsAreOfferedAgainAndReopen)
{
    const std::string folder = CTestEnv::NewFolder("recent");
    CTestEnv::WriteFile(folder + "/a.dxf", "0\nEOF\n");
    CTestEnv::WriteFile(folder + "/甲.mop", "a.dxf\r\n");
    CTestEnv::WriteFile(folder + "/乙 &.mop", "a.dxf\r\na.dxf\r\n");
    const std::wstring first = CFilePath::FromNative(folder + "/甲.mop");
    const std::wstring second = CFilePath::FromNative(folder + "/乙 &.mop");
    ASSERT_TRUE(Start({first, L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    ASSERT_TRUE(App().OpenListFile(second));
    wxMenu* recent = frame->FindRecentMenu();
    ASSERT_NE(recent, nullptr);
    const std::vector<wxString> shown{L"1201 &0 " + wxString::FromUTF8(folder + "/乙 &&.mop"), L"1200 &1 " + wxString::FromUTF8(folder + "/甲.mop"), "-",
                                      wxString::Format(L"%d 文件列表设置(&S)", CCommandIds::ToWx(32827))};
    EXPECT_EQ(Labels(*recent), shown);
    std::unique_ptr<wxMenu> drop(frame->DropDownMenu(32784));
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(Labels(*drop), shown);

    EXPECT_TRUE(frame->RouteCommand(1200));
    EXPECT_EQ(frame->GetListView()->GetItemCount(), 1);
    EXPECT_NE(frame->GetTitle().Find(wxS("甲.mop")), wxNOT_FOUND);
    EXPECT_EQ(recent->FindItemByPosition(0)->GetItemLabel(), L"&0 " + wxString::FromUTF8(folder + "/甲.mop"));

    fs::remove(folder + "/乙 &.mop");
    m_boxes.clear();
    wxTEST_DIALOG(frame->RouteCommand(1200), ExpectBox(m_boxes));
    EXPECT_EQ(m_boxes, (std::vector<std::wstring>{L"文件不存在: 指定文件不存在，请通过资源管理器确认该文件是否存在！"}));
    EXPECT_EQ(recent->GetMenuItemCount(), 4u);

}

// The built program registers list files into the XDG folders it is given
// and removes them again, before and without any display.
TEST(RunvaleDesktop, TheProgramRegistersAndUnregistersListFiles)
{
    const std::string dir = CTestEnv::NewFolder("xdg");
    const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" + dir + "/data' XDG_CONFIG_HOME='" + dir +
                            "/config' ";
    ASSERT_EQ(CTestEnv::CommandOutput(env + "'" RUNVALE "' --register-desktop 2>&1; echo rc=$?"), "rc=0\n");
    const std::string entry = CTestEnv::ReadFile(dir + "/data/applications/runvale.desktop");
    EXPECT_NE(entry.find("Exec=\"" + fs::canonical(RUNVALE).string() + "\" %f\n"), std::string::npos) << entry;
    EXPECT_TRUE(fs::exists(dir + "/data/applications/runvale_changeR.desktop"));
    const std::string mime =
        CTestEnv::CommandOutput(env + "gio mime application/x-runvale-list 2>&1");
    EXPECT_NE(mime.find(": runvale.desktop\n"), std::string::npos) << mime;
    ASSERT_EQ(CTestEnv::CommandOutput(env + "'" RUNVALE "' --unregister-desktop 2>&1; echo rc=$?"), "rc=0\n");
    EXPECT_FALSE(fs::exists(dir + "/data/applications/runvale.desktop"));
    EXPECT_FALSE(fs::exists(dir + "/data/mime/packages/runvale.xml"));
}

namespace
{
using F = CAcDbFixture;
constexpr const char* kCorrupt = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n";

// One operation on a person's road: its 操作 menu item, the drawing 甲.dxf
// it works (any other file it needs written beside it), how its sheet is
// filled, the profile values OK stores, the first row's result and what
// ezdxf reads of the drawing after.
struct COperationRoad
{
    const char* name;
    UINT command;
    const wchar_t* item;    // the operation as the backup question names it
    const wchar_t* title;   // its sheet's caption
    const CProfileSchema& profile;
    std::function<void(const std::string& folder)> write;
    std::function<void(CUIPropertySheet&)> fill;
    std::vector<std::pair<const wchar_t*, int>> ints;
    std::vector<std::pair<const wchar_t*, std::wstring>> texts;   // "@name": that file's path in the folder
    std::wstring result;   // contained in the first row's result
    std::string query;
    std::string shown;
};

void PrintTo(const COperationRoad& road, std::ostream* out)
{
    *out << road.name;
}

void WriteDrawing(const std::string& folder, const F::Drawing& drawing)
{
    CTestEnv::WriteFile(folder + "/甲.dxf", F::R2000(drawing));
}

const std::vector<COperationRoad>& Roads()
{
    static const std::vector<COperationRoad> roads = {
        {"BlockReplace", 32867, L"批量替换图块", L"批量替换图块", kBlockReplaceProfile,
         [](const std::string& folder) {
             F::Drawing target;
             target.blocks = {{"OLD", F::Line(0, 0, 10, 10), 0, 0, 0, ""}};
             target.model = F::Insert("OLD", 10, 20);
             WriteDrawing(folder, target);
             F::Drawing source;
             source.blocks = {{"NEW", F::Circle(0, 0, 4), 0, 0, 0, ""}};
             CTestEnv::WriteFile(folder + "/源.dxf", F::R2000(source));
         },
         SheetFill::BlockReplace,
         {{L"NameOperate", 27}, {L"AttribOperator", 1}, {L"ScaleXref", 1}},
         {{L"FindName", L"ol"}, {L"BlockName", L"NEW"}, {L"FileName", L"@源.dxf"}, {L"ScaleX", L"2"}, {L"ScaleZ", L"1.0"}},
         L"处理1个（块引用1个）",
         "e=d.modelspace().query(\"INSERT\")[0]; print(e.dxf.name, e.dxf.xscale, e.dxf.yscale, "
         "[x.dxftype() for x in d.blocks[\"OLD\"]])",
         "OLD 2.0 2.0 ['CIRCLE']\n"},
        {"TextReplace", 32798, L"替换文本内容", L"批量替换文本", kReplaceProfile,
         [](const std::string& folder) {
             F::Drawing d;
             d.model = F::Join({F::Text(0, 0, 2.5, "TITLE-1"), F::Text(0, 5, 2.5, "OTHER")});
             WriteDrawing(folder, d);
         },
         SheetFill::TextReplace, {{L"Case", 0}, {L"ColorIndex", 256}},
         {{L"OSTR1", L"TITLE"}, {L"NSTR1", L"NAME"}, {L"TextHeigh", L"3.5"}}, L"替换1个",
         "print(*[t.dxf.text for t in d.modelspace()])", "NAME-1 OTHER\n"},
        {"EditStyle", 32865, L"修改文本样式", L"修改文本样式", kStyleProfile,
         [](const std::string& folder) {
             F::Drawing d;
             d.styles = {{"S1", "txt.shx"}, {"S2", "txt.shx"}};
             WriteDrawing(folder, d);
         },
         SheetFill::EditStyle,
         {{L"HasStyleName", 1}, {L"StyleNameOperate", 1}, {L"HasTextHeigh", 0}, {L"TextHeighOperate", 1}},
         {{L"StyleNameValue", L"s1"}, {L"NewStyleFont", L"gbenor.shx"}}, L"文本样式共3个(外部参照中0个)，修改1个",
         "print(d.styles.get(\"S1\").dxf.font, d.styles.get(\"S2\").dxf.font)", "GBENOR.SHX txt.shx\n"},
        {"EditText", 32866, L"修改单行文本", L"修改单行文本", kTextProfile,
         [](const std::string& folder) {
             F::Drawing d;
             d.model = F::Join({F::Text(0, 0, 2, "A"), F::Text(0, 5, 2.5, "B"), F::Text(0, 10, 3, "C")});
             WriteDrawing(folder, d);
         },
         SheetFill::EditText,
         {{L"HasTextContent", 0}, {L"HasTextHeigh", 1}, {L"TextHeighOperate", 13}, {L"TextLayerOperate", 1},
          {L"TextColorOperate", 1}, {L"AutoCreateLayer", 1}, {L"NewLayerColor", 1}, {L"NewTextColor", 256}},
         {{L"MinTextHeigh", L"2"}, {L"MaxTextHeigh", L"3"}, {L"NewTextLayer", L"NEW"}}, L"找到单行文本2个，修改2个",
         "print(*[t.dxf.text + \":\" + t.dxf.layer for t in d.modelspace()], d.layers.get(\"NEW\").color)",
         "A:NEW B:NEW C:0 1\n"},
        {"Xref", 32803, L"外部参照管理", L"外部参照管理", kXrefProfile,
         [](const std::string& folder) {
             F::Drawing d;
             d.blocks = {{"X", {}, 0, 0, 4, "..\\xref\\x.dxf"}};
             d.model = F::Insert("X", 10, 20);
             WriteDrawing(folder, d);
         },
         SheetFill::Xref, {{L"XrefType", 1}, {L"RefNameOperator", 27}, {L"RefFileOperator", 1}, {L"XrefDo", 0}},
         {{L"XrefName", L"x"}, {L"NewFile", L""}, {L"ScaleX", L"1.0"}}, L"找到参照1个，修改参照1个；修改参照引用0个",
         "print(d.blocks.get(\"X\").block.dxf.xref_path)", "x.dxf\n"},
        {"Purge", 32775, L"清理图形文件", L"批量清理文件", kPurgeProfile,
         [](const std::string& folder) {
             F::Drawing d;
             d.layers = {{"USED"}, {"UNUSED"}};
             d.linetypes = {"DASHED"};
             d.styles = {{"UNUSEDSTYLE", "txt"}};
             F::Block block;
             block.name = "UNUSEDBLK";
             block.entities = F::Line(0, 0, 5, 5);
             d.blocks.push_back(block);
             d.model = F::Line(0, 0, 100, 50, "USED");
             WriteDrawing(folder, d);
         },
         SheetFill::Purge,
         {{L"HasBlock", 0}, {L"HasDimStyle", 1}, {L"HasLineType", 1}, {L"HasLayer", 1}, {L"HasMLineType", 1},
          {L"HasPlotType", 1}, {L"HasShape", 1}, {L"HasTextStyle", 0}, {L"PurgeCount", 2}},
         {}, L"KB->",
         "print(sorted(l.dxf.name for l in d.layers if l.dxf.name != \"Defpoints\"), "
         "sorted(b.name for b in d.blocks if not b.name.startswith(\"*\")), "
         "sorted(t.dxf.name.upper() for t in d.linetypes), sorted(s.dxf.name.upper() for s in d.styles))",
         "['0', 'USED'] ['UNUSEDBLK'] ['BYBLOCK', 'BYLAYER', 'CONTINUOUS'] ['STANDARD', 'UNUSEDSTYLE']\n"},
    };
    return roads;
}

class OperationMenuRoadTest : public RunvaleRoadTest, public testing::WithParamInterface<COperationRoad>
{
};
}

// From 操作 to the drawings: the sheet first cancelled, which stores,
// sends and changes nothing; then filled as a person does and confirmed:
// the profile holds the codes chosen, the drawing shows the choice, the
// missing and the corrupt drawing fail their rows with the corrupt one
// byte-identical, and the saved drawing loads and audits clean in ezdxf.
TEST_P(OperationMenuRoadTest, FromTheMenuThroughTheSheetToTheDrawings)
{
    const COperationRoad& road = GetParam();
    const std::string folder = CTestEnv::NewFolder("drawings");
    road.write(folder);
    const std::string drawing = CTestEnv::ReadFile(folder + "/甲.dxf");
    CTestEnv::WriteFile(folder + "/坏.dxf", kCorrupt);
    CTestEnv::WriteFile(folder + "/无.dxf", kCorrupt);
    std::string list;
    for (const char* name : {"甲.dxf", "无.dxf", "坏.dxf"})
    {
        std::string line;
        ASSERT_TRUE(CCodePage::ToGbk(CFilePath::FromNative(name), line));
        list += line + "\r\n";
    }
    CTestEnv::WriteFile(folder + "/图纸.mop", list);
    CQEXIconFileDlg::SetTestAnswer([folder](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(wxString::FromUTF8(folder + "/源.dxf"));
        return wxID_OK;
    });

    ASSERT_TRUE(Start({CFilePath::FromNative(folder + "/图纸.mop"), L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    CRunvaleView* view = frame->GetListView();
    ASSERT_EQ(view->GetItemCount(), 3);
    // Gone after the list was read, as a drawing moved away meanwhile.
    ASSERT_TRUE(fs::remove(folder + "/无.dxf"));

    const std::vector<std::wstring> boxes = Launch(*frame, road.command, [](CUIPropertySheet& sheet) {
        SheetFill::Click(sheet.FindWindow(wxID_CANCEL));
    });
    const std::vector<std::wstring> asked = {
        std::wstring(L"确认继续: ") + road.item +
            L"命令将对列表中的图形文件进行不可逆的操作，强烈建议处理前备份\n现在是否继续运行命令？",
        std::wstring(L"sheet ") + road.title};
    EXPECT_EQ(boxes, asked);
    EXPECT_EQ(App().GetConnection()->GetApplication().GetDocuments().GetCount(), 0);
    for (const auto& [name, value] : road.ints)
        EXPECT_EQ(StoredInt(road.profile, name), -99) << CCodePage::Utf8(name);
    for (const auto& [name, value] : road.texts)
        EXPECT_EQ(StoredText(road.profile, name), L"?") << CCodePage::Utf8(name);
    for (long row = 0; row < 3; ++row)
        EXPECT_EQ(view->GetItemText(row, 2), wxS("")) << row;
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/甲.dxf"), drawing);

    EXPECT_EQ(Launch(*frame, road.command, road.fill), asked);
    EXPECT_TRUE(frame->GetInfoBar()->GetText().StartsWith(wxS("第三步：批处理完成")))
        << frame->GetInfoBar()->GetText().utf8_str().data();
    for (const auto& [name, value] : road.ints)
        EXPECT_EQ(StoredInt(road.profile, name), value) << CCodePage::Utf8(name);
    for (const auto& [name, value] : road.texts)
    {
        const std::wstring expected =
            value.rfind(L"@", 0) == 0 ? CFilePath::FromNative(folder + "/" + CCodePage::Utf8(value.substr(1))) : value;
        EXPECT_EQ(StoredText(road.profile, name), expected) << CCodePage::Utf8(name);
    }
    EXPECT_NE(view->GetItemText(0, 2).Find(wxString(road.result)), wxNOT_FOUND)
        << view->GetItemText(0, 2).utf8_str().data();
    EXPECT_EQ(view->GetItemText(1, 2), wxS("找不到文件"));
    EXPECT_EQ(view->GetItemText(2, 2), wxS("打不开文件"));
    EXPECT_EQ(CTestEnv::CommandOutput("/usr/bin/python3 -c 'import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); " +
                                      road.query + "' '" + folder + "/甲.dxf' 2>&1"),
              road.shown);
    std::vector<std::string> audit;
    ASSERT_TRUE(CAcDbFixture::Ezdxf("audit", {folder + "/甲.dxf"}, audit));
    EXPECT_EQ(audit, (std::vector<std::string>{"甲.dxf OK 0 "}));
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/坏.dxf"), kCorrupt);
    EXPECT_FALSE(fs::exists(folder + "/无.dxf"));
    CQEXIconFileDlg::SetTestAnswer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachOperationOfTheMenu, OperationMenuRoadTest, testing::ValuesIn(Roads()),
                         [](const testing::TestParamInfo<COperationRoad>& info) { return info.param.name; });

namespace
{
// The words a shown GTK window puts before a person: its title, and every
// label and button below it, those of the path bar left out (they are the
// names of folders, not the program's words).
void CollectWords(GtkWidget* widget, std::vector<std::string>& words)
{
    if (!gtk_widget_get_visible(widget) || std::string(G_OBJECT_TYPE_NAME(widget)) == "GtkPathBar")
        return;
    if (GTK_IS_LABEL(widget))
        words.emplace_back(gtk_label_get_text(GTK_LABEL(widget)));
    if (GTK_IS_CONTAINER(widget))
    {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child; child = child->next)
            CollectWords(GTK_WIDGET(child->data), words);
        g_list_free(children);
    }
}

// The names of the folders the chooser may list as places: the current
// folder and the home folder, and every folder above them.
bool IsFolderName(const std::string& text)
{
    for (fs::path folder : {fs::current_path(), fs::path(std::getenv("HOME") ? std::getenv("HOME") : "/")})
        for (; folder.has_relative_path(); folder = folder.parent_path())
            if (folder.filename() == text)
                return true;
    return false;
}

// An English word among words: a run of two or more ASCII letters in a text
// that holds nothing but ASCII and names no folder.
std::string EnglishWord(const std::vector<std::string>& words)
{
    for (const std::string& text : words)
    {
        if (IsFolderName(text))
            continue;
        const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
        int letters = 0;
        for (char c : text)
        {
            letters = std::isalpha(static_cast<unsigned char>(c)) ? letters + 1 : 0;
            if (ascii && letters >= 2)
                return text;
        }
    }
    return std::string();
}

// The next shown GTK dialog for which wanted holds: its words are kept, its
// picture saved as name, and it is answered with response.
class CShownWords
{
public:
    CShownWords(bool (*wanted)(GtkWidget*), std::string name, int response)
        : m_wanted(wanted), m_strName(std::move(name)), m_nResponse(response)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
        m_timer.Start(100);
    }

    std::vector<std::string> m_words;
    bool m_bSeen = false;

private:
    void OnTick()
    {
        GtkWidget* window = ShownGtkWindow(m_wanted);
        if (!window || ++m_nTicks < 5)
            return;
        m_timer.Stop();
        m_bSeen = true;
        if (const char* title = gtk_window_get_title(GTK_WINDOW(window)))
            m_words.emplace_back(title);
        CollectWords(window, m_words);
        CScreenShot::Save(FrameExtents(window), m_strName);
        if (GTK_IS_DIALOG(window))
            gtk_dialog_response(GTK_DIALOG(window), m_nResponse);
        else
            gtk_widget_hide(window);
    }

    bool (*m_wanted)(GtkWidget*);
    std::string m_strName;
    int m_nResponse;
    int m_nTicks = 0;
    wxTimer m_timer;
};

std::string Joined(const std::vector<std::string>& words)
{
    std::string all;
    for (const std::string& word : words)
        all += "[" + word + "] ";
    return all;
}
}

// Whatever the desktop's language (the tests run under LANG=C), the
// program's boxes, its file chooser and its colour picker speak Chinese:
// their buttons and texts hold no English word.
TEST_F(RunvaleAppTest, BoxesChoosersAndPickersSpeakChinese)
{
    ASSERT_TRUE(Start({L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    CScreenShot::Settle();

    CSystemParam param;
    param.SetAskQuit(3);
    {
        CShownWords box([](GtkWidget* w) { return static_cast<bool>(GTK_IS_MESSAGE_DIALOG(w)); }, "language-box",
                        GTK_RESPONSE_NO);
        frame->Close();
        ASSERT_TRUE(box.m_bSeen);
        EXPECT_EQ(EnglishWord(box.m_words), "") << Joined(box.m_words);
        EXPECT_NE(Joined(box.m_words).find("[否(N)]"), std::string::npos) << Joined(box.m_words);
    }
    param.SetAskQuit(0);
    ASSERT_EQ(App().GetMainFrame(), frame);

    {
        CShownWords chooser([](GtkWidget* w) { return static_cast<bool>(GTK_IS_FILE_CHOOSER_DIALOG(w)); },
                            "language-file-chooser", GTK_RESPONSE_CANCEL);
        frame->RouteCommand(32784);
        ASSERT_TRUE(chooser.m_bSeen);
        EXPECT_EQ(EnglishWord(chooser.m_words), "") << Joined(chooser.m_words);
        EXPECT_NE(Joined(chooser.m_words).find("[取消(C)]"), std::string::npos) << Joined(chooser.m_words);
    }

    std::vector<std::string> colourWords;
    auto pickColour = [&](wxDialog* dialog) {
        auto* sheet = dynamic_cast<CUIPropertySheet*>(dialog);
        CTSCColorPicker* picker = ColourPicker(sheet);
        if (!picker)
            return static_cast<int>(wxID_CANCEL);
        sheet->Show();
        CScreenShot::Settle();
        CShownWords colours([](GtkWidget* w) { return static_cast<bool>(GTK_IS_COLOR_CHOOSER_DIALOG(w)); },
                            "language-colour-picker", GTK_RESPONSE_CANCEL);
        gtk_button_clicked(GTK_BUTTON(picker->GetPickerCtrl()->GetHandle()));
        CScreenShot::WaitFor([&] { return colours.m_bSeen; });
        colourWords = colours.m_words;
        sheet->Hide();
        return static_cast<int>(wxID_CANCEL);
    };
    wxTEST_DIALOG(frame->RouteCommand(32848), ExpectDialog(pickColour));
    ASSERT_FALSE(colourWords.empty());
    EXPECT_EQ(EnglishWord(colourWords), "") << Joined(colourWords);

    // What the person opens from here (the home page in their browser)
    // keeps the desktop's language.
    const char* desktop = std::getenv(CProgramLanguage::kDesktopLanguage);
    ASSERT_NE(desktop, nullptr);
    CFakeXdgOpen opener;
    frame->RouteCommand(32823);
    EXPECT_EQ(opener.WaitForArguments(), std::vector<std::string>{"https://runvale.example.org/"});
    EXPECT_EQ(opener.Language(), *desktop ? std::string(desktop) : std::string("<unset>"));
}
