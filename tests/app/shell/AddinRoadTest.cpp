// The user's road through an add-in, in the program's window against a
// real cadhost with the real plug-in: TestAddin.so (told what to do through
// its profile values, logging every call) and its companion beside it in a
// folder of mixed case, added in 扩展 → 加载应用程序 and run over drawings
// that take every way a row can end. The drawings are never written.
#include <automation/CAutoClient.h>
#include <automation/CAutoMember.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <jobs/CAppParam.h>
#include <registry/RegApi.h>
#include <shared/AddinProfile.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>
#include <jobsui/CProgressDlg.h>
#include <shell/CAddinManager.h>
#include <shell/CAddinManagerDlg.h>
#include <list/CFileList.h>
#include <kit/CInfoBar.h>
#include <shell/CMainFrame.h>
#include <shell/CMainStatusBar.h>
#include <kit/CQEXIconFileDlg.h>
#include <list/CRunvaleView.h>
#include <ui/CCommandIds.h>
#include "CAcDbFixture.h"
#include "CScreenShot.h"
#include "CTestEnv.h"
#include "RunvaleAppFixture.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using F = CAcDbFixture;

// Two frames (385 x 277) in model space at x 0 and 500, one on the paper
// layout the frame page leaves out by default.
std::string AddinRoadFrames()
{
    F::Drawing d;
    d.blocks = {F::Frame()};
    d.model = F::Join({F::Insert("TK", 0, 0), F::Insert("TK", 500, 0)});
    d.paper = F::Insert("TK", 1000, 100);
    return F::R2000(d);
}

// The check box labelled label anywhere in window.
wxCheckBox* AddinRoadCheckBox(wxWindow& window, const wxString& label)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (auto* box = dynamic_cast<wxCheckBox*>(child); box && box->GetLabel() == label)
            return box;
        if (wxCheckBox* found = AddinRoadCheckBox(*child, label))
            return found;
    }
    return nullptr;
}

const char* const kAddinRoadCorrupt = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n";

// Message boxes answered OK and noted "caption: text"; any other dialog
// (the add-in's own) shown for real, handed to the step and noted
// "dialog caption".
class CAddinRoadHook : public wxModalDialogHook
{
public:
    CAddinRoadHook(std::vector<std::wstring>& shown, std::function<int(wxDialog&)> step)
        : m_shown(shown), m_step(std::move(step))
    {
        Register();
    }
    ~CAddinRoadHook() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        {
            m_shown.push_back(box->GetTitle().ToStdWstring() + L": " + box->GetMessage().ToStdWstring());
            return wxID_OK;
        }
        m_shown.push_back(L"dialog " + dialog->GetTitle().ToStdWstring());
        dialog->Show();
        CScreenShot::Settle();
        const int answer = m_step(*dialog);
        dialog->Hide();
        return answer;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<std::wstring>& m_shown;
    std::function<int(wxDialog&)> m_step;
};

class AddinRoadTest : public RunvaleRoadTest
{
protected:
    void Order(const std::wstring& name, int value)
    {
        const std::int32_t stored = value;
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L"TestAddin"), name,
                                     CQEXRegeditBase::TypeInt, &stored, TRUE);
    }
    void Order(const std::wstring& name, const std::wstring& text)
    {
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L"TestAddin"), name,
                                     CQEXRegeditBase::TypeString, &text, TRUE);
    }

    // A list file in folder naming names, GBK with CR LF as the program writes it.
    std::wstring WriteList(const std::string& folder, const std::string& file, const std::vector<std::string>& names)
    {
        std::string list;
        for (const std::string& name : names)
        {
            std::string line;
            EXPECT_TRUE(CCodePage::ToGbk(CFilePath::FromNative(name), line));
            list += line + "\r\n";
        }
        CTestEnv::WriteFile(folder + "/" + file, list);
        return CFilePath::FromNative(folder + "/" + file);
    }

    // The add-in command clicked; step plays its dialog; the dialogs and
    // boxes shown on the way.
    std::vector<std::wstring> RunCommand(CMainFrame& frame, int id, std::function<int(wxDialog&)> step)
    {
        std::vector<std::wstring> shown;
        CAddinRoadHook hook(shown, std::move(step));
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&frame);
        frame.ProcessWindowEvent(command);
        CScreenShot::Settle();
        return shown;
    }

    // Each row as "status image|result text".
    static std::vector<std::wstring> RowsOf(CRunvaleView& view)
    {
        std::vector<std::wstring> rows;
        for (long row = 0; row < view.GetItemCount(); ++row)
            rows.push_back(std::to_wstring(view.GetFileList().GetImage(static_cast<int>(row))) + L"|" +
                           view.GetItemText(row, CFileList::COLUMN_RESULT).ToStdWstring());
        return rows;
    }

    std::vector<std::string> Calls() const
    {
        std::vector<std::string> lines;
        std::istringstream in(CTestEnv::ReadFile(m_strLog));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    static std::wstring FrameText(const std::wstring& key, const wchar_t* name)
    {
        CAppParam param;
        param.SetCommandName(key);
        std::wstring value = L"?";
        param.ReadString(name, value, L"?");
        return value;
    }
    static int FrameInt(const std::wstring& key, const wchar_t* name)
    {
        CAppParam param;
        param.SetCommandName(key);
        int value = -99;
        param.ReadInt(name, value, -99);
        return value;
    }

    std::string m_strLog;
};

// 扩展 → 加载应用程序 adds TestAddin.so; the closed dialog leaves its
// commands above a separator, the one the add-in disables greyed, a
// command's tip in the first pane. Its command shows the add-in's dialog
// with the frame page; a companion gone ends the run before any row
// changes; with it back the run takes seven drawings each its own way.
// The next start loads the add-in from the list the first wrote, now with
// 250 commands, the last of which tips and runs without the frame page.
TEST_F(AddinRoadTest, AnAddedAddinsCommandRunsFromTheExtensionMenuOverEveryKindOfRow)
{
    const std::string tools = CTestEnv::NewFolder("Addin-Tools");
    ::chmod(tools.c_str(), 0755);
    const std::string addin = tools + "/TestAddin.so";
    fs::copy_file(RUNVALE_ADDIN_DIR "/TestAddin.so", addin);
    ::chmod(addin.c_str(), 0755);
    const std::string companion = tools + "/TestAddin2007.arx";
    fs::copy_file(TESTADDIN_DIR "/TestAddin2007.arx", companion);
    m_strLog = tools + "/calls.log";
    Order(L"Log", CFilePath::FromNative(m_strLog));
    Order(L"ShowPage", 1);
    Order(L"Disable", 1);
    // Row 2: stage 1 says no with a message and the mark 0: never opened
    // (the host could not read it).
    Order(L"Result1_2", 0);
    Order(L"Mark1_2", 0);
    Order(L"Message1_2", L"不用打开");
    // Row 3: stage 2 says no: the open drawing is closed unsaved.
    Order(L"Result2_3", 0);
    Order(L"Message2_3", L"第二阶段停止");
    // Row 4: the companion answers -1 (its drawing's name "#1" tells it);
    // stage 3 decides the row. Row 5: the companion answers with no text
    // ("#10") after row 4's text.
    Order(L"Mark3_4", 2);
    Order(L"Message3_4", L"第三阶段决定");

    const std::string folder = CTestEnv::NewFolder("drawings");
    const std::string frames = AddinRoadFrames();
    const std::string plain = F::R2000({});
    const std::vector<std::pair<std::string, std::string>> drawings = {
        {"甲.dxf", frames}, {"丙.dxf", kAddinRoadCorrupt}, {"丁.dxf", plain}, {"戊#1.dxf", plain}, {"己#10.dxf", frames},
        {"坏.dxf", kAddinRoadCorrupt}};
    for (const auto& [name, bytes] : drawings)
        CTestEnv::WriteFile(folder + "/" + name, bytes);
    const std::wstring list =
        WriteList(folder, "图纸.mop", {"甲.dxf", "缺.dxf", "丙.dxf", "丁.dxf", "戊#1.dxf", "己#10.dxf", "坏.dxf"});

    ASSERT_TRUE(Start({list, L"/Embedding"}));
    CMainFrame* frame = App().GetMainFrame();
    CRunvaleView* view = frame->GetListView();
    ASSERT_EQ(view->GetItemCount(), 7);
    const std::vector<std::wstring> fresh(7, L"3|");
    ASSERT_EQ(RowsOf(*view), fresh);
    wxMenuBar* bar = frame->GetMenuBar();
    const int extension = bar->FindMenu(wxS("扩展(&E)"));
    ASSERT_NE(extension, wxNOT_FOUND);
    wxMenu* menu = bar->GetMenu(static_cast<size_t>(extension));
    const std::wstring loadRow = std::to_wstring(CCommandIds::ToWx(32822)) + L" 加载应用程序(&L)";
    EXPECT_EQ(Rows(*menu), (std::vector<std::wstring>{loadRow}));

    // 扩展 → 加载应用程序: the file dialog answers with the add-in.
    std::wstring listed;
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(wxString::FromUTF8(addin.c_str()));
        return wxID_OK;
    });
    std::vector<std::wstring> shown = RunCommand(*frame, CCommandIds::ToWx(32822), [&](wxDialog& dialog) {
        auto* manager = dynamic_cast<CAddinManagerDlg*>(&dialog);
        if (!manager)
            return wxID_CANCEL;
        manager->OnAdd();
        CScreenShot::Settle();
        for (unsigned line = 0; line < manager->m_lstAddins->GetCount(); ++line)
            listed += manager->m_lstAddins->GetString(line).ToStdWstring() +
                      (manager->m_lstAddins->IsChecked(line) ? L" ✓" : L"");
        CScreenShot::Save(dialog, "CAddinManagerDlg-added");
        manager->OnCancel();
        return wxID_CANCEL;
    });
    CQEXIconFileDlg::SetTestAnswer(nullptr);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(listed, L"测试扩展 ✓");
    std::vector<CAddinManager::Entry> stored;
    ASSERT_TRUE(frame->GetAddinManager().ReadList(stored, nullptr));
    ASSERT_EQ(stored.size(), 1u) << "the list is written when the dialog closes";
    EXPECT_EQ(stored[0].path, CFilePath::FromNative(addin));

    // The commands above a separator, the second greyed by the add-in; the
    // first's tip in the first pane while the pointer is on it.
    EXPECT_EQ(Rows(*menu), (std::vector<std::wstring>{L"20000 命令0(&0)", L"20001 命令1(&1)", L"20002 命令2(&2)", L"|",
                                                      loadRow}));
    frame->SetFocus();
    CScreenShot::SettlePlaced(*frame);
    wxUIActionSimulator mouse;
    const wxRect title = ScreenRect(menu->m_owner);
    mouse.MouseMove(title.GetLeft() + title.width / 2, title.GetTop() + title.height / 2);
    CScreenShot::Settle(3);
    mouse.MouseClick();
    ASSERT_TRUE(CScreenShot::WaitFor([&] { return gtk_widget_get_mapped(menu->m_menu); }));
    EXPECT_TRUE(menu->IsEnabled(20000));
    EXPECT_FALSE(menu->IsEnabled(20001));
    EXPECT_TRUE(menu->IsEnabled(20002));
    const wxRect row = ScreenRect(menu->FindChildItem(20000)->GetMenuItem());
    mouse.MouseMove(row.GetLeft() + 20, row.GetTop() + row.height / 2);
    EXPECT_TRUE(CScreenShot::WaitFor([&] { return frame->GetStatusBarPanes()->GetStatusText(0) == wxS("[紫檀木]提示0"); }))
        << frame->GetStatusBarPanes()->GetStatusText(0).utf8_str().data();
    CScreenShot::Settle(5);
    GtkWidget* popup = gtk_widget_get_toplevel(menu->m_menu);
    int left = 0, top = 0;
    gdk_window_get_origin(gtk_widget_get_window(popup), &left, &top);
    CScreenShot::Save(frame->GetScreenRect().Union(wxRect(left, top, gdk_window_get_width(gtk_widget_get_window(popup)),
                                                          gdk_window_get_height(gtk_widget_get_window(popup)))),
                      "CMainFrame-extension-menu");
    mouse.Char(WXK_ESCAPE);
    CScreenShot::WaitFor([&] { return !gtk_widget_get_mapped(menu->m_menu); });
    EXPECT_TRUE(CScreenShot::WaitFor([&] { return frame->GetStatusBarPanes()->GetStatusText(0) != wxS("[紫檀木]提示0"); }))
        << "the pane's own text comes back when the menu closes";
    mouse.MouseMove(5, 5);
    CScreenShot::Settle();

    // The companion gone: the dialog, then the host's reason, and no row changed.
    fs::rename(companion, companion + ".away");
    fs::remove(m_strLog);
    shown = RunCommand(*frame, 20000, [](wxDialog&) { return wxID_OK; });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], L"dialog 命令0");
    EXPECT_EQ(shown[1].rfind(L"命令0: ", 0), 0u) << CCodePage::Utf8(shown[1]);
    EXPECT_NE(shown[1].find(CFilePath::FromNative(companion)), std::wstring::npos) << CCodePage::Utf8(shown[1]);
    EXPECT_EQ(RowsOf(*view), fresh);
    EXPECT_EQ(App().GetConnection()->GetApplication().GetDocuments().GetCount(), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"GetCommandPrep 0", "GetCommandDoUI 0 page", "FramePage ok"}));
    fs::rename(companion + ".away", companion);
    fs::remove(m_strLog);

    // The command with its companion: the add-in's dialog with the frame
    // page, 图纸空间 ticked, OK, the run.
    std::wstring tab;
    std::vector<std::wstring> progress;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* shownProgress = dynamic_cast<CProgressDlg*>(window); shownProgress && shownProgress->IsShown())
                if (progress.empty() || progress.back() != shownProgress->GetTitle().ToStdWstring())
                    progress.push_back(shownProgress->GetTitle().ToStdWstring());
    });
    watch.Start(5);
    shown = RunCommand(*frame, 20000, [&](wxDialog& dialog) {
        for (wxWindow* child : dialog.GetChildren())
            if (auto* tabs = dynamic_cast<wxNotebook*>(child); tabs && tabs->GetPageCount() > 0)
                tab = tabs->GetPageText(0).ToStdWstring();
        wxCheckBox* paper = AddinRoadCheckBox(dialog, wxS("图纸空间"));
        SheetUser::Click(paper);
        EXPECT_TRUE(paper && paper->GetValue());
        CScreenShot::Save(dialog, "Addin-sheet");
        return wxID_OK;
    });
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"dialog 命令0"}));
    watch.Stop();
    EXPECT_EQ(tab, L"图框信息");
    EXPECT_EQ(progress, (std::vector<std::wstring>{L"命令0"})) << "the run's progress, under the command's caption";
    const std::wstring base = CFilePath::FromNative(folder) + L"/";
    // The record's own mark is cleared by its copy; the one handed in is 1.
    const std::wstring model = L"Model:0,0-385,277;Model:500,0-885,277;Layout1:1000,100-1385,377;";
    const std::wstring tail = L"mark=1|calc=7|clip=ok";
    EXPECT_EQ(RowsOf(*view),
              (std::vector<std::wstring>{L"0|" + base + L"甲.dxf|1|7|0|0|" + model + tail,
                                         L"1|找不到文件", L"1|不用打开", L"1|第二阶段停止", L"0|第三阶段决定",
                                         L"0|", L"1|打不开文件"}));
    EXPECT_EQ(frame->GetInfoBar()->GetText(), wxS("第三步：批处理完成，执行自定义命令文件有7个"));
    EXPECT_EQ(App().GetConnection()->GetApplication().GetDocuments().GetCount(), 0)
        << "the drawing stage 2 stopped is closed unsaved";
    for (const auto& [name, bytes] : drawings)
        EXPECT_EQ(CTestEnv::ReadFile(folder + "/" + name), bytes) << name;
    EXPECT_FALSE(fs::exists(folder + "/缺.dxf"));

    // What the command was handed last and the companion's last answer.
    EXPECT_EQ(StoredText(kAddinProfile, L"FileName"), CFilePath::FromNative(addin));
    EXPECT_EQ(StoredInt(kAddinProfile, L"CmdIndex"), 0);
    EXPECT_EQ(StoredInt(kAddinProfile, L"FileIndex"), 7);
    EXPECT_EQ(StoredInt(kAddinProfile, L"FileCount"), 7);
    EXPECT_EQ(StoredInt(kAddinProfile, L"HasFrameInfo"), 1);
    EXPECT_EQ(StoredText(kAddinProfile, L"CmdInfo"), L"");
    EXPECT_EQ(StoredInt(kAddinProfile, L"CmdMark"), 3);
    // The frame page's values under the command's own key, the file name upper-cased.
    const std::wstring key = AddinCommandKey(CFilePath::FromNative(addin), 0);
    EXPECT_EQ(key, L"TESTADDIN.SO\\0");
    const std::vector<std::pair<const wchar_t*, int>> ints = {
        {L"HasMode", 1},   {L"HasPaper", 1},   {L"PaperPart", 0},       {L"PlotArea", 3},
        {L"FrameType", 0}, {L"FrameSize", 1},  {L"FrameLC", 0},         {L"FrameProp", 0},
        {L"FrameSortType", 0}, {L"FrameColor", 0}, {L"LayoutType", 1},  {L"LayoutNameEuqal", 0},
        {L"LayoutNameAlpha", 1}, {L"PageIndex", 0}};
    const std::vector<std::pair<const wchar_t*, std::wstring>> texts = {
        {L"TKWidth", L"385"}, {L"TKHeigh", L"277"}, {L"Layer", L"*"}, {L"Block", L"*"}, {L"File", L"*"},
        {L"Left", L"10"},     {L"Right", L"0"},     {L"Top", L"0"},   {L"Bottom", L"0"}, {L"LayoutName", L""}};
    ASSERT_EQ(ints.size() + texts.size(), 24u);
    CAppParam frameParam;
    frameParam.SetCommandName(key);
    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, frameParam.GetProfileKey(L"").c_str(), 0, KEY_READ, &opened),
              ERROR_SUCCESS);
    DWORD subKeys = 0, values = 0;
    EXPECT_EQ(RegQueryInfoKey(opened, &subKeys, &values), ERROR_SUCCESS);
    RegCloseKey(opened);
    EXPECT_EQ(values, 24u) << "the page's values, no more";
    for (const auto& [name, value] : ints)
        EXPECT_EQ(FrameInt(key, name), value) << CCodePage::Utf8(name);
    for (const auto& [name, value] : texts)
        EXPECT_EQ(FrameText(key, name), value) << CCodePage::Utf8(name);

    // Every call of the add-in, the mark it was handed each time.
    const std::string root = folder + "/";
    auto stage = [&](int s, int r, const std::string& name, int mark) {
        return "OnCommandMessage " + std::to_string(s) + " " + std::to_string(r) + " " + root + name + " " +
               std::to_string(mark);
    };
    EXPECT_EQ(Calls(), (std::vector<std::string>{"GetCommandPrep 0", "GetCommandDoUI 0 page", "FramePage ok",
                                                  stage(1, 0, "甲.dxf", 0), stage(2, 0, "甲.dxf", 0),
                                                  stage(3, 0, "甲.dxf", 3), stage(4, 0, "甲.dxf", 3),
                                                  stage(1, 2, "丙.dxf", 3),
                                                  stage(1, 3, "丁.dxf", 0), stage(2, 3, "丁.dxf", 0),
                                                  stage(1, 4, "戊#1.dxf", 0), stage(2, 4, "戊#1.dxf", 0),
                                                  stage(3, 4, "戊#1.dxf", -1), stage(4, 4, "戊#1.dxf", 2),
                                                  stage(1, 5, "己#10.dxf", 2), stage(2, 5, "己#10.dxf", 2),
                                                  stage(3, 5, "己#10.dxf", 3), stage(4, 5, "己#10.dxf", 3),
                                                  stage(1, 6, "坏.dxf", 3)}));
    // The host was sent the command for the three drawings that reached it
    // and never opened the one stage 1 stopped, which it could not have read.
    AcadApplication host = App().GetConnection()->GetApplication();
    const std::wstring hostLog =
        host.GetClient()->Invoke(host.GetHandle(), CAutoMember::kCommandLog, {}, 10000).AsText();
    EXPECT_EQ(hostLog, L"无法加载“" + CFilePath::FromNative(companion) + L"”：没有那个文件或目录\n" +
                           L"命令: QUT_YHDYML\n命令: QUT_YHDYML\n命令: QUT_YHDYML\n" + L"无法打开图形“" + base +
                           L"坏.dxf”：" + base +
                           L"坏.dxf, line 7: the file ends after group code 8 without its value (is the file "
                           L"truncated?)\n")
        << CCodePage::Utf8(hostLog);
    CScreenShot::Settle();
    CScreenShot::Save(*frame, "CMainFrame-after-addin-run");

    // The next start reads the add-in from the list the first wrote: now 250
    // commands, the last tipping and running without the frame page.
    Order(L"Count", 250);
    Order(L"ShowPage", 0);
    Order(L"Disable", -1);
    const pid_t hostPid = HostPid();
    App().ExitInstance();
    EXPECT_TRUE(WaitUntilGone(hostPid)) << "the exit quits the host the program started";
    CTestEnv::WriteFile(folder + "/庚#0.dxf", frames);
    ASSERT_TRUE(Start({WriteList(folder, "一张.mop", {"庚#0.dxf"}), L"/Embedding"}));
    frame = App().GetMainFrame();
    view = frame->GetListView();
    menu = frame->GetMenuBar()->GetMenu(static_cast<size_t>(frame->GetMenuBar()->FindMenu(wxS("扩展(&E)"))));
    const std::vector<std::wstring> items = Rows(*menu);
    ASSERT_EQ(items.size(), 252u);
    EXPECT_EQ(items[249], L"20249 命令249(&9)");
    EXPECT_EQ(items[250], L"|");
    EXPECT_EQ(frame->GetAddinManager().m_arrAddins.size(), 1u);
    EXPECT_TRUE(menu->IsEnabled(20249));
    // The menu opened and walked up from its end to the last command.
    frame->SetFocus();
    CScreenShot::SettlePlaced(*frame);
    const wxRect owner = ScreenRect(menu->m_owner);
    mouse.MouseMove(owner.GetLeft() + owner.width / 2, owner.GetTop() + owner.height / 2);
    CScreenShot::Settle(3);
    mouse.MouseClick();
    ASSERT_TRUE(CScreenShot::WaitFor([&] { return gtk_widget_get_mapped(menu->m_menu); }));
    // The pointer off the tall menu, so only the keys choose.
    mouse.MouseMove(wxGetDisplaySize().x - 5, wxGetDisplaySize().y - 5);
    CScreenShot::Settle(5);
    mouse.Char(WXK_UP);
    CScreenShot::Settle(3);
    mouse.Char(WXK_UP);
    EXPECT_TRUE(CScreenShot::WaitFor([&] { return frame->GetStatusBarPanes()->GetStatusText(0) == wxS("[紫檀木]提示249"); }))
        << frame->GetStatusBarPanes()->GetStatusText(0).utf8_str().data();
    mouse.Char(WXK_ESCAPE);
    CScreenShot::WaitFor([&] { return !gtk_widget_get_mapped(menu->m_menu); });
    mouse.MouseMove(5, 5);
    CScreenShot::Settle();

    fs::remove(m_strLog);
    shown = RunCommand(*frame, 20249, [](wxDialog&) { return wxID_OK; });
    EXPECT_TRUE(shown.empty()) << "the add-in showed no dialog of its own";
    EXPECT_EQ(RowsOf(*view), (std::vector<std::wstring>{L"0|" + base + L"庚#0.dxf|1|1|0|0|" + tail}))
        << "no frames when the page was not shown";
    EXPECT_EQ(frame->GetInfoBar()->GetText(), wxS("第三步：批处理完成，执行自定义命令文件有1个"));
    EXPECT_EQ(StoredInt(kAddinProfile, L"CmdIndex"), 249);
    EXPECT_EQ(StoredInt(kAddinProfile, L"HasFrameInfo"), 0);
    CAppParam unshown;
    unshown.SetCommandName(AddinCommandKey(CFilePath::FromNative(addin), 249));
    EXPECT_FALSE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, unshown.GetProfileKey(L"")))
        << "no frame values when the page was not shown";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"GetCommandPrep 249", "GetCommandDoUI 249 page",
                                                  stage(1, 0, "庚#0.dxf", 0), stage(2, 0, "庚#0.dxf", 0),
                                                  stage(3, 0, "庚#0.dxf", 3), stage(4, 0, "庚#0.dxf", 3)}));
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/庚#0.dxf"), frames);
}
}
