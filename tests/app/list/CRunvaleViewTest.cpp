// The list view on a display: drawings added through the file dialog, the
// folder chooser and drops, the context menus, header clicks, the enabling
// of the list commands, the keys on the rows, the panes and step hints the
// main window is told, the rows as the jobs report them, list files that
// cannot be read or written, the close rule, the thirteen settings and
// pictures of the list.
#include <list/CRunvaleView.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>
#include <jobs/CAppParam.h>
#include <pages/CAutoSortDlg.h>
#include <pages/COutputResultDlg.h>
#include <pages/CSelectFileDlg.h>
#include <kit/CFolderBrowser.h>
#include <kit/CQEXIconFileDlg.h>
#include <kit/CSystemParam.h>
#include <ui/CCommandIds.h>
#include <ui/CTSCPopupMenu.h>
#include "CFakeXdgOpen.h"
#include "CFileChooserUser.h"
#include "CFillDialog.h"
#include "CJobFakes.h"
#include "COwnState.h"
#include "CRecordingLink.h"
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <wx/dnd.h>
#include <wx/dcclient.h>
#include <wx/dirdlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace
{
std::string Gbk(const std::wstring& text)
{
    std::string bytes;
    EXPECT_TRUE(CCodePage::ToGbk(text, bytes));
    return bytes;
}

// Answers a message box with code, noting "caption: text".
class Box : public wxExpectModalBase<wxMessageDialog, Box>
{
public:
    explicit Box(int code, std::vector<std::wstring>* seen = nullptr) : m_code(code), m_seen(seen) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        if (m_seen)
            m_seen->push_back((box->GetTitle() + wxS(": ") + box->GetMessage()).ToStdWstring());
        return m_code;
    }

private:
    int m_code;
    std::vector<std::wstring>* m_seen;
};

class RunvaleViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_strFolder = CFilePath::FromNative(CTestEnv::NewFolder("drawings"));
        m_pFrame = new wxFrame(nullptr, wxID_ANY, wxS("列表"), wxPoint(0, 0), wxSize(900, 420));
        m_pView = new CRunvaleView(m_pFrame, &m_link);
        m_pFrame->Show();
        CScreenShot::Settle(3);
    }

    void TearDown() override
    {
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        CFolderBrowser::SetTestAnswer(nullptr);
        m_pFrame->Destroy();
        CScreenShot::Settle(3);
    }

    // A drawing file under the test's folder (its folders made); its path.
    std::wstring Make(const std::wstring& relative, const std::string& bytes = "  0\nEOF\n")
    {
        const std::wstring path = CFilePath::Join(m_strFolder, relative);
        std::filesystem::create_directories(std::filesystem::path(CFilePath::Native(path)).parent_path());
        CTestEnv::WriteFile(CFilePath::Native(path), bytes);
        return path;
    }
    std::wstring Folder(const std::wstring& relative)
    {
        const std::wstring path = CFilePath::Join(m_strFolder, relative);
        std::filesystem::create_directories(CFilePath::Native(path));
        return path;
    }

    // Column texts of every row as the control shows them, "|" between rows.
    std::wstring Column(int column) const
    {
        std::wstring shown;
        for (long row = 0; row < m_pView->GetItemCount(); ++row)
            shown += (row ? L"|" : L"") + m_pView->GetItemText(row, column).ToStdWstring();
        return shown;
    }

    // Items dropped on the list, through the drop target of its rows.
    void Drop(const std::vector<std::wstring>& items)
    {
        wxArrayString names;
        for (const auto& item : items)
            names.Add(item);
        Drop(names);
    }
    void Drop(const wxArrayString& names)
    {
        for (wxWindow* child : m_pView->GetChildren())
        {
            if (auto* target = dynamic_cast<wxFileDropTarget*>(child->GetDropTarget()))
            {
                target->OnDropFiles(0, 0, names);
                return;
            }
        }
        ADD_FAILURE() << "the list takes no drops";
    }

    void Select(std::initializer_list<long> rows)
    {
        m_pView->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        for (long row : rows)
            m_pView->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // Enabled and checked as the main window's menu would be told.
    std::pair<bool, bool> Update(int id)
    {
        wxUpdateUIEvent event(CCommandIds::ToWx(id));
        event.SetEventObject(m_pView);
        m_pView->ProcessWindowEvent(event);
        return {event.GetEnabled(), event.GetChecked()};
    }

    // The rows a test starts from, dropped without a question.
    void Rows(const std::vector<std::wstring>& names)
    {
        std::vector<std::wstring> paths;
        for (const auto& name : names)
            paths.push_back(Make(name));
        m_pView->DropFiles(paths);
    }

    COwnState m_state;
    CRecordingLink m_link;
    std::wstring m_strFolder;
    wxFrame* m_pFrame = nullptr;
    CRunvaleView* m_pView = nullptr;
};

TEST_F(RunvaleViewTest, FilesAndAFolderAreAddedThroughTheirDialogs)
{
    const std::wstring a = Make(L"a.dxf"), b = Make(L"b.dwg");
    Make(L"夹/x.DWG");
    Make(L"夹/sub/y.dxf");
    Make(L"夹/note.txt");
    wxString title, wildcard;
    long style = 0;
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg& dialog, wxArrayString& paths) {
        title = dialog.GetMessage();
        wildcard = dialog.GetWildcard();
        style = dialog.GetWindowStyle();
        paths.Add(a);
        paths.Add(b);
        return wxID_OK;
    });
    EXPECT_TRUE(m_pView->DoCommand(CRunvaleView::ID_ADD_FILES));
    EXPECT_EQ(title, wxS("添加图形文件"));
    EXPECT_TRUE(wildcard.Contains(wxS("*.dwg")) && wildcard.Contains(wxS("*.dxf"))) << wildcard;
    EXPECT_TRUE(style & wxFD_MULTIPLE);
    EXPECT_EQ(Column(0), L"a.dxf|b.dwg");
    EXPECT_EQ(Column(1), m_strFolder + L"|" + m_strFolder);
    EXPECT_EQ(m_link.m_panes[59142], L"文件个数：2");
    EXPECT_EQ(m_link.LastHint(), L"第二步：图形文件已经添加，可以执行操作菜单下的批处理命令");

    // With sub-folders, before the last row; no step hint follows a folder.
    wxString browserTitle;
    CFolderBrowser::SetTestAnswer([&](const wxString& shown, wxString& folder) {
        browserTitle = shown;
        folder = CFilePath::Join(m_strFolder, L"夹");
        return true;
    });
    std::vector<std::wstring> boxes;
    const size_t hints = m_link.m_hints.size();
    wxTEST_DIALOG(m_pView->DoCommand(CRunvaleView::ID_ADD_FOLDER), Box(wxID_YES, &boxes));
    EXPECT_EQ(browserTitle, wxS("选择图形文件目录"));
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"是否需要包含子目录: 是否需要将子目录中文件加入到当前列表？"});
    EXPECT_EQ(Column(0), L"a.dxf|y.dxf|x.DWG|b.dwg");
    EXPECT_EQ(m_link.m_hints.size(), hints);
    EXPECT_EQ(m_link.m_panes[59142], L"文件个数：4");

    // Cancel in the chooser adds nothing and asks nothing.
    CFolderBrowser::SetTestAnswer([](const wxString&, wxString&) { return false; });
    m_pView->DoCommand(CRunvaleView::ID_ADD_FOLDER);
    EXPECT_EQ(m_pView->GetItemCount(), 4);
}

// A pipe or a device chosen in the file dialog or dropped is named and left
// out; the drawings beside it are added.
TEST_F(RunvaleViewTest, PipesAndDevicesAreNotAddedAsDrawings)
{
    const std::wstring a = Make(L"a.dxf");
    const std::wstring pipe = CFilePath::Join(m_strFolder, L"管道.dwg");
    ASSERT_EQ(::mkfifo(CFilePath::Native(pipe).c_str(), 0600), 0);
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(pipe);
        paths.Add(wxS("/dev/null"));
        paths.Add(a);
        return wxID_OK;
    });
    std::vector<std::wstring> boxes;
    wxTEST_DIALOG(m_pView->DoCommand(CRunvaleView::ID_ADD_FILES), Box(wxID_OK, &boxes));
    EXPECT_EQ(Column(0), L"a.dxf");
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"无法添加文件: 以下路径不是普通文件，已被跳过：\n" + pipe + L"（命名管道）\n/dev/null（设备）"});
    EXPECT_EQ(m_link.m_panes[59142], L"文件个数：1");

    boxes.clear();
    wxTEST_DIALOG(Drop({pipe}), Box(wxID_OK, &boxes));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Column(0), L"a.dxf");
}

// A drawing whose name is no UTF-8 (GBK bytes from Windows), dropped or
// chosen: the toolkit hands its name over in its own form, and the row
// names that very file.
TEST_F(RunvaleViewTest, NamesInOtherBytesNameTheirFiles)
{
    const std::string native = CFilePath::Native(m_strFolder) + "/\xB8\xF1.dxf";   // 格 in GBK
    CTestEnv::WriteFile(native, "  0\nEOF\n");
    const wxString given(native.c_str(), *wxConvFileName);
    ASSERT_FALSE(given.empty());
    wxArrayString names;
    names.Add(given);
    Drop(names);
    ASSERT_EQ(m_pView->GetItemCount(), 1);
    EXPECT_EQ(CFilePath::Native(m_pView->GetFileList().GetEntry(0).GetFullPath()), native);

    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(given);
        return wxID_OK;
    });
    std::vector<std::wstring> boxes;
    wxTEST_DIALOG(m_pView->DoCommand(CRunvaleView::ID_ADD_FILES), Box(wxID_YES, &boxes));
    ASSERT_EQ(m_pView->GetItemCount(), 2);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"确认重复添加: 部分文件在列表中已经存在，是否需要多次添加？"});
    EXPECT_EQ(CFilePath::Native(m_pView->GetFileList().GetEntry(0).GetFullPath()), native);
}

// A row stays one line of readable text: a result with line feeds shows
// them as codes, a name in GBK bytes as its characters.
TEST_F(RunvaleViewTest, ARowIsOneLineOfReadableText)
{
    const std::string native = CFilePath::Native(m_strFolder) + "/\xB8\xF1.dxf";   // 格 in GBK
    CTestEnv::WriteFile(native, "  0\nEOF\n");
    wxArrayString names;
    names.Add(wxString(native.c_str(), *wxConvFileName));
    Drop(names);
    ASSERT_EQ(m_pView->GetItemCount(), 1);
    m_pView->GetFileList().SetRowResult(0, L"无法打开\n第二行\r\t完");
    EXPECT_EQ(Column(0), L"格.dxf");
    EXPECT_EQ(Column(2), L"无法打开<U+000A>第二行<U+000D><U+0009>完");
}

// Plays a person at the real folder chooser: once it shows, types Ctrl+L,
// a path and Enter; Esc while it stays up after that. Every message box is
// noted and answered No without showing.
class CTypeIntoFolderChooser : public wxModalDialogHook
{
public:
    explicit CTypeIntoFolderChooser(const std::string& path) : m_strPath(path)
    {
        Register();
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
        m_timer.Start(100);
    }
    ~CTypeIntoFolderChooser() override { Unregister(); }

    bool m_bTyped = false;
    std::vector<std::wstring> m_boxes;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        {
            m_boxes.push_back(box->GetMessage().ToStdWstring());
            return wxID_NO;
        }
        if (dynamic_cast<wxDirDialog*>(dialog))
            m_pChooser = dialog;
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == m_pChooser)
            m_pChooser = nullptr;
    }

private:
    void OnTick()
    {
        if (!m_pChooser)
            return;
        // Some ticks on screen first, so the keys reach a mapped, focused chooser.
        if (++m_nTicks < 5 || m_nTicks % 5)
            return;
        wxUIActionSimulator keys;
        // The chooser opens in a folder, where a typed name counts; a person
        // does not know to leave the recent files first.
        switch (m_nStep++)
        {
        case 0:
            keys.Char('l', wxMOD_CONTROL);
            break;
        case 1:
            keys.Text(m_strPath.c_str());
            break;
        case 2:
            CScreenShot::Save(wxRect(wxPoint(0, 0), wxGetDisplaySize()), "folder-chooser-typed");
            keys.Char(WXK_RETURN);
            m_bTyped = true;
            break;
        default:
            keys.Char(WXK_ESCAPE);
            break;
        }
    }

    std::string m_strPath;
    wxDialog* m_pChooser = nullptr;
    int m_nTicks = 0;
    int m_nStep = 0;
    wxTimer m_timer;
};

// The real chooser, driven by keys: a folder typed that exists is taken; a
// name typed that does not exist is no choice, and no folder is made of it.
TEST_F(RunvaleViewTest, TheFolderChooserTakesOnlyAFolderThatExists)
{
    Make(L"has/a.dwg");
    struct Case
    {
        std::string typed;
        int rows;
        size_t questions;
    };
    for (const Case& c : {Case{"has", 1, 1}, Case{"nosuchfolder", 1, 0}})
    {
        SCOPED_TRACE(c.typed);
        CTypeIntoFolderChooser person(CFilePath::Native(m_strFolder) + "/" + c.typed);
        m_pView->DoCommand(CRunvaleView::ID_ADD_FOLDER);
        EXPECT_TRUE(person.m_bTyped);
        EXPECT_EQ(person.m_boxes.size(), c.questions);
        EXPECT_EQ(m_pView->GetItemCount(), c.rows);
    }
    EXPECT_FALSE(std::filesystem::exists(CFilePath::Native(m_strFolder) + "/nosuchfolder"));
}

TEST_F(RunvaleViewTest, DropsAskOnceForAllFoldersAndTakeListsOnlyWithoutDrawings)
{
    const std::wstring one = Folder(L"一"), two = Folder(L"二");
    Make(L"一/p.dxf");
    Make(L"一/深/pp.dxf");
    Make(L"二/q.dwg");
    std::vector<std::wstring> boxes;
    // Two folders, one question; No keeps the sub-folder out.
    wxTEST_DIALOG(Drop({one, two}), Box(wxID_NO, &boxes));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Column(0), L"p.dxf|q.dwg");

    // Cancel drops the whole drop, also the drawing met before the folder.
    const std::wstring d = Make(L"d.dxf");
    wxTEST_DIALOG(Drop({d, one}), Box(wxID_CANCEL));
    EXPECT_EQ(Column(0), L"p.dxf|q.dwg");

    // Drawings with a list file: only the drawings, no recent entry.
    const std::wstring listed = Make(L"表中.dxf");
    const std::wstring list = Make(L"表.mop", Gbk(L"表中.dxf") + "\r\n");
    Drop({d, list});
    EXPECT_EQ(Column(0), L"p.dxf|d.dxf|q.dwg");
    EXPECT_TRUE(m_link.m_recent.empty());
    // The list alone: its drawing, and the list offered to the recent list.
    Drop({list});
    EXPECT_EQ(Column(0), L"p.dxf|d.dxf|表中.dxf|q.dwg");
    EXPECT_EQ(m_link.m_recent, std::vector<std::wstring>{L"?" + list});
    EXPECT_EQ(m_link.LastHint(), L"第二步：图形文件已经添加，可以执行操作菜单下的批处理命令");
    (void)listed;
}

TEST_F(RunvaleViewTest, TheContextMenuOffersOpeningForOneRowOrWithShift)
{
    Rows({L"a.dxf", L"b.dxf", L"c.dxf"});
    auto firstId = [&](BOOL shift) {
        std::unique_ptr<CTSCPopupMenu> menu(m_pView->MakeContextMenu(shift));
        return menu ? CCommandIds::FromWx(menu->FindItemByPosition(0)->GetId()) : -1;
    };
    EXPECT_EQ(firstId(FALSE), 32777);
    EXPECT_EQ(firstId(TRUE), 32801);
    Select({1});
    EXPECT_EQ(firstId(FALSE), 32801);
    Select({0, 2});
    EXPECT_EQ(firstId(FALSE), 32777);

    // The sort sub-menu is the last item, its ten orders inside.
    std::unique_ptr<CTSCPopupMenu> menu(m_pView->MakeContextMenu(FALSE));
    wxMenuItem* sort = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
    ASSERT_TRUE(sort->IsSubMenu());
    EXPECT_EQ(sort->GetItemLabelText(), wxS("排序"));
    EXPECT_EQ(sort->GetSubMenu()->GetMenuItemCount(), 10u);

    // A chosen item runs like the menu command, and the panes follow.
    wxCommandEvent choose(wxEVT_MENU, CCommandIds::ToWx(32776));
    m_pView->ProcessWindowEvent(choose);
    EXPECT_EQ(m_pView->GetSelectedItemCount(), 1);
    EXPECT_EQ(m_pView->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
    EXPECT_EQ(m_link.m_panes[59143], L"当前选择：1");
}

// Keys typed on the rows: Enter opens nothing (only a double click hands
// drawings to the host), Ctrl+A selects every row as its hint says.
TEST_F(RunvaleViewTest, EnterOpensNothingAndCtrlASelectsEveryRow)
{
    CFakePrompter prompter;
    m_pView->SetPrompter(&prompter);
    Rows({L"a.dxf", L"b.dxf", L"c.dxf"});
    wxRect row;
    ASSERT_TRUE(m_pView->GetItemRect(1, row));
    const wxPoint onRow = m_pView->ClientToScreen(row.GetPosition() + wxPoint(30, row.height / 2));
    wxUIActionSimulator user;
    user.MouseMove(onRow);
    user.MouseClick();
    ASSERT_TRUE(CScreenShot::WaitFor([this] { return m_pView->GetSelectedItemCount() == 1; }, 5000));

    // The keys are handled in the order typed, so once Ctrl+A has selected
    // every row both Enters have been handled before it.
    for (int key : {WXK_RETURN, WXK_NUMPAD_ENTER})
        user.Char(key);
    user.Char('a', wxMOD_CONTROL);
    EXPECT_TRUE(CScreenShot::WaitFor([this] { return m_pView->GetSelectedItemCount() == 3; }, 5000));
    EXPECT_TRUE(prompter.m_boxes.empty()) << CCodePage::Utf8(prompter.m_boxes.front());
    EXPECT_EQ(m_pView->GetItemCount(), 3);
    EXPECT_EQ(m_link.m_panes[59143], L"当前选择：3");
    EXPECT_EQ(Column(0), L"a.dxf|b.dxf|c.dxf");

    // A double click still opens the drawing; with no host it says so.
    user.MouseDblClick();
    ASSERT_TRUE(CScreenShot::WaitFor([&prompter] { return !prompter.m_boxes.empty(); }, 5000));
    ASSERT_EQ(prompter.m_boxes.size(), 1u);
    EXPECT_EQ(prompter.m_boxes[0], L"无法继续: 没有任何可以工作的AutoCAD平台，请重新启动本程序！");
}

TEST_F(RunvaleViewTest, HeaderClicksSortWithTheArrowAndKeepTheSavedOrder)
{
    Rows({L"c.dxf", L"a.dxf", L"b.dxf"});
    m_pView->OnJobResult(0, L"处理10个");
    m_pView->OnJobResult(1, L"处理9个");
    m_pView->OnJobResult(2, L"处理2个");
    m_pView->m_nSortFileType = 2;
    m_pView->m_nSortFileDes = 1;
    wxUIActionSimulator user;
    int lastColumn = -1;
    auto clickHeader = [&](int column) {
        int x = 20;
        for (int c = 0; c < column; ++c)
            x += m_pView->GetColumnWidth(c);
        // Two clicks at one place are apart in time, so they are never one
        // double click; clicks a column apart never are.
        if (column == lastColumn)
            wxMilliSleep(600);
        lastColumn = column;
        user.MouseMove(m_pView->ClientToScreen(wxPoint(x, 8)));
        user.MouseClick();
        CScreenShot::Settle(5);
    };
    clickHeader(2);
    EXPECT_EQ(Column(2), L"处理2个|处理9个|处理10个");
    EXPECT_EQ(m_pView->GetSortIndicator(), 2);
    EXPECT_TRUE(m_pView->IsAscendingSortIndicator());
    clickHeader(2);
    EXPECT_EQ(Column(2), L"处理10个|处理9个|处理2个");
    EXPECT_FALSE(m_pView->IsAscendingSortIndicator());
    clickHeader(0);
    EXPECT_EQ(Column(0), L"a.dxf|b.dxf|c.dxf");
    EXPECT_EQ(m_pView->GetSortIndicator(), 0);
    EXPECT_TRUE(m_pView->IsAscendingSortIndicator());
    EXPECT_EQ(m_pView->m_nSortFileType, 2);
    EXPECT_EQ(m_pView->m_nSortFileDes, 1);

    // A sort command stores its order; by result text there is no arrow.
    m_pView->DoCommand(32835);
    EXPECT_EQ(m_pView->GetSortIndicator(), -1);
    EXPECT_EQ(Column(2), L"处理10个|处理2个|处理9个");
    EXPECT_EQ(m_pView->m_nSortFileDes, 0);

    // The automatic sort dialog starts from the saved order.
    int shownType = -1;
    wxTEST_DIALOG(m_pView->DoCommand(CRunvaleView::ID_AUTO_SORT), CFillDialog<CAutoSortDlg>(wxID_OK, [&](CAutoSortDlg& d) {
                      shownType = d.m_nSortType;
                      d.m_nSortType = 3;
                      d.m_nSortDes = 1;
                  }));
    EXPECT_EQ(shownType, 2);
    EXPECT_EQ(Column(2), L"处理10个|处理9个|处理2个");
    EXPECT_EQ(m_pView->GetSortIndicator(), 2);
    EXPECT_EQ(m_pView->m_nSortFileType, 3);
}

TEST_F(RunvaleViewTest, MenuEnableDecidesTheListCommands)
{
    using State = std::pair<bool, bool>;
    EXPECT_EQ(Update(32778), State(false, false));
    EXPECT_EQ(Update(32781), State(false, false));
    EXPECT_EQ(Update(32811), State(false, false));
    EXPECT_EQ(Update(32777).first, true);
    EXPECT_EQ(Update(32859), State(true, true));
    m_pView->DoCommand(32859);
    EXPECT_EQ(Update(32859), State(true, false));

    Rows({L"a.dxf", L"b.dxf"});
    EXPECT_EQ(Update(32778).first, false);
    EXPECT_EQ(Update(32811).first, true);
    Select({1});
    EXPECT_EQ(Update(32778).first, true);

    CSystemParam().SetMenuEnable(1);
    m_pView->ApplyListStyle();
    Select({});
    EXPECT_EQ(Update(32778).first, true);
    // Enabled without a selection, the command answers with its own message.
    std::vector<std::wstring> boxes;
    wxTEST_DIALOG(m_pView->DoCommand(32778), Box(wxID_OK, &boxes));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(L"没有选择文件: 请先选择需要删除的文件", 0), 0u) << CCodePage::Utf8(boxes[0]);
    EXPECT_EQ(m_pView->GetItemCount(), 2);
}

TEST_F(RunvaleViewTest, JobReportsDrawTheRowsAndKeepTheNextRowsInSight)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < 60; ++i)
        names.push_back(L"图" + std::to_wstring(100 + i) + L".dxf");
    Rows(names);
    m_pView->OnJobResult(7, L"旧结果");
    m_pView->OnJobStatus(7, JOB_ROW_DONE);
    m_pView->OnJobStatus(0, JOB_ROW_RESET);
    EXPECT_EQ(m_pView->GetFileList().GetImage(7), CFileList::IMAGE_NEW);
    EXPECT_EQ(Column(2), std::wstring(59, L'|'));

    // The working row comes to the top, the rows after it in sight below.
    m_pView->EnsureVisible(0);
    m_pView->OnJobStatus(40, JOB_ROW_WORKING);
    ASSERT_TRUE(CScreenShot::WaitFor([this] { return m_pView->GetTopItem() != 0; }, 5000));
    EXPECT_EQ(m_pView->GetTopItem(), 40);
    m_pView->OnJobStatus(59, JOB_ROW_FAILED);
    EXPECT_TRUE(CScreenShot::WaitFor([this] { return m_pView->GetTopItem() + m_pView->GetCountPerPage() > 59; }, 5000));
    EXPECT_EQ(m_pView->GetFileList().GetImage(59), CFileList::IMAGE_FAILED);
    // A working row above the rows in sight comes to the top as well.
    m_pView->OnJobStatus(5, JOB_ROW_WORKING);
    EXPECT_TRUE(CScreenShot::WaitFor([this] { return m_pView->GetTopItem() == 5; }, 5000)) << m_pView->GetTopItem();

    // A renamed entry shows its new name with its result.
    (*m_pView->m_pFiles)[3].m_strName = L"新名.dxf";
    m_pView->OnJobResult(3, L"已改名");
    EXPECT_EQ(m_pView->GetItemText(3, 0), wxS("新名.dxf"));
    EXPECT_EQ(m_pView->GetItemText(3, 2), wxS("已改名"));

    m_pView->ShowStepHint(L"共处理3个文件");
    EXPECT_EQ(m_link.LastHint(), L"第三步：批处理完成，共处理3个文件");
}

// A quick run's rows are drawn a few times a second, not at every pass of
// its progress dialog: each drawing of the rows in sight costs more than
// the drawings the run works on meanwhile. Its last rows are drawn once
// it ends.
TEST_F(RunvaleViewTest, AQuickRunsRowsAreDrawnAFewTimesASecondAndItsLastRowsAtItsEnd)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < 400; ++i)
        names.push_back(L"图" + std::to_wstring(1000 + i) + L".dxf");
    Rows(names);
    CScreenShot::Settle(3);
    int paints = 0;
    // The rows' window is the list's tallest child, below its header.
    wxWindow* rows = nullptr;
    for (wxWindow* child : m_pView->GetChildren())
        if (!rows || child->GetSize().y > rows->GetSize().y)
            rows = child;
    ASSERT_TRUE(rows);
    // A drawing of rows, not of the toolkit's overlay scroll bar fading in
    // its strip at the right edge.
    const auto count = [&paints](wxPaintEvent& event) {
        auto* window = static_cast<wxWindow*>(event.GetEventObject());
        if (window->GetUpdateRegion().GetBox().width > window->GetClientSize().x / 2)
            ++paints;
        event.Skip();
    };
    rows->Bind(wxEVT_PAINT, count);
    struct CUnbind
    {
        std::function<void()> m_fn;
        ~CUnbind() { m_fn(); }
    } unbind{[&] { rows->Unbind(wxEVT_PAINT, count); }};
    const auto begun = std::chrono::steady_clock::now();
    for (int row = 0; row < 400; ++row)
    {
        m_pView->OnJobStatus(row, JOB_ROW_WORKING);
        m_pView->OnJobResult(row, L"完成");
        m_pView->OnJobStatus(row, JOB_ROW_DONE);
        if (row % 10 == 9)
            CScreenShot::Settle(1);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    EXPECT_LE(paints, static_cast<int>(seconds * 2) + 2) << "over " << seconds << " s";
    // The last rows come into sight once the run has ended, without more
    // reports.
    EXPECT_TRUE(CScreenShot::WaitFor([this] { return m_pView->GetTopItem() + m_pView->GetCountPerPage() > 399; }, 5000));
}

TEST_F(RunvaleViewTest, RowsTakeTheirColoursByIndexAndTipsNameTheFile)
{
    CSystemParam options;
    options.SetListOddBkColor(0x0000FF);
    options.SetListEvenBkColor(0x00FF00);
    options.SetListNormBkColor(0xFF0000);
    m_pView->ApplyListStyle();
    EXPECT_EQ(m_pView->RowBackColour(0), wxColour(255, 0, 0));
    EXPECT_EQ(m_pView->RowBackColour(1), wxColour(0, 255, 0));
    options.SetListStagger(0);
    options.SetListGrid(1);
    m_pView->ApplyListStyle();
    EXPECT_TRUE(m_pView->HasFlag(wxLC_HRULES) && m_pView->HasFlag(wxLC_VRULES));
    EXPECT_EQ(m_pView->GetColumnCount(), 3);
    EXPECT_EQ(m_pView->RowBackColour(0), wxColour(0, 0, 255));
    EXPECT_EQ(m_pView->RowBackColour(1), wxColour(0, 0, 255));

    EXPECT_EQ(CRunvaleView::ToolId(3, 2), 302);
    const std::wstring big = Make(L"大.dxf", std::string(3145728, ' '));
    const std::wstring small = Make(L"小.dxf", std::string(1048575, ' '));
    const std::wstring tip = CRunvaleView::FileTipText(big);
    EXPECT_NE(tip.find(L"文件大小：3M  文档只读：否  "), std::wstring::npos) << CCodePage::Utf8(tip);
    EXPECT_EQ(tip.rfind(L"修改时间：", 0), 0u);
    EXPECT_NE(CRunvaleView::FileTipText(small).find(L"文件大小：1023K  "), std::wstring::npos);
    EXPECT_EQ(CRunvaleView::FileTipText(m_strFolder + L"/无.dxf"), L"没有找到文件");
    // Made read-only by its mode: so it is said, also to root, whom the
    // system would let write it but the program does not.
    const std::wstring kept = Make(L"只读.dxf");
    ASSERT_EQ(::chmod(CFilePath::Native(kept).c_str(), 0444), 0);
    EXPECT_NE(CRunvaleView::FileTipText(kept).find(L"文档只读：是  "), std::wstring::npos)
        << CCodePage::Utf8(CRunvaleView::FileTipText(kept));

    // The pointer over a row's cell: the tip of its drawing.
    m_pView->DropFiles({big, small});
    wxRect cell;
    ASSERT_TRUE(m_pView->GetSubItemRect(0, 1, cell));
    wxUIActionSimulator user;
    user.MouseMove(m_pView->ClientToScreen(cell.GetPosition() + wxPoint(10, cell.height / 2)));
    CScreenShot::Settle(5);
    wxString shown;
    for (wxWindow* child : m_pView->GetChildren())
        if (child->GetToolTip())
            shown = child->GetToolTipText();
    EXPECT_EQ(shown.ToStdWstring(), CRunvaleView::FileTipText(big));
    EXPECT_NE(shown.Find(wxS("文件大小：3M")), wxNOT_FOUND);

    // The rows go while the pointer rests on the first one (a dialog took
    // them away): no tip names a drawing that is no longer under it.
    // The generic list's rows window, made before its header.
    ASSERT_FALSE(m_pView->GetChildren().empty());
    wxWindow* rows = m_pView->GetChildren().front();
    wxMouseEvent rest(wxEVT_MOTION);
    rest.SetPosition(rows->ScreenToClient(m_pView->ClientToScreen(cell.GetPosition() + wxPoint(10, cell.height / 2))));
    rest.SetEventObject(rows);
    rows->ProcessWindowEvent(rest);
    ASSERT_EQ(rows->GetToolTipText().ToStdWstring(), CRunvaleView::FileTipText(big));
    m_pView->DoCommand(32781);
    wxTEST_DIALOG(m_pView->DoCommand(32778), Box(wxID_YES));
    ASSERT_EQ(m_pView->GetItemCount(), 0);
    EXPECT_EQ(rows->GetToolTipText(), wxString());

    // The column under the pointer comes from the header's widths.
    m_pView->SetColumnWidth(0, 100);
    m_pView->SetColumnWidth(1, 200);
    EXPECT_EQ(m_pView->ColumnAt(50), 0);
    EXPECT_EQ(m_pView->ColumnAt(150), 1);
    EXPECT_EQ(m_pView->ColumnAt(310), 2);
}

TEST_F(RunvaleViewTest, TheThirteenSettingsComeFromAndGoToSystemParam)
{
    CAppParam param;
    param.SetCommandName(L"SystemParam");
    param.WriteInt(L"SortFileType", 3);
    param.WriteString(L"FindFileName", L"甲");
    param.WriteInt(L"AuotColWidth", 0);
    m_pView->LoadSettings();
    EXPECT_EQ(m_pView->m_nSortFileType, 3);
    EXPECT_EQ(m_pView->m_find.m_strFindFileName, L"甲");
    EXPECT_EQ(m_pView->m_find.m_bFindHasFileName, TRUE);   // its default
    EXPECT_FALSE(m_pView->m_bAuotColWidth);
    EXPECT_TRUE(m_pView->m_bColWidthScreen);

    m_pView->m_find.m_strFindInfoText = L"处理";
    m_pView->m_find.m_nFindInfoTextType = 2;
    m_pView->m_bColWidthScreen = FALSE;
    m_pFrame->Destroy();   // the view saves its settings as it goes
    CScreenShot::Settle(3);
    const wchar_t* numbers[] = {L"SortFileType", L"SortFileDes", L"FindNameType", L"FindHasFileName",
                                L"FindHasFilePath", L"FindPathType", L"FindHasInfoText", L"FindInfoTextType",
                                L"AuotColWidth", L"ColWidthScreen"};
    const wchar_t* texts[] = {L"FindFileName", L"FindFilePath", L"FindInfoText"};
    int value = -1;
    std::wstring text;
    EXPECT_TRUE(param.ReadString(L"FindInfoText", text, L""));
    EXPECT_EQ(text, L"处理");
    param.ReadInt(L"FindInfoTextType", value, -1);
    EXPECT_EQ(value, 2);
    param.ReadInt(L"ColWidthScreen", value, -1);
    EXPECT_EQ(value, 0);
    for (const wchar_t* name : numbers)
        EXPECT_TRUE(param.ReadInt(name, value, -1) && value >= 0) << CCodePage::Utf8(name);
    for (const wchar_t* name : texts)
        EXPECT_TRUE(param.ReadString(name, text, L"?")) << CCodePage::Utf8(name);
    // The frame is gone; a new one for TearDown.
    m_pFrame = new wxFrame(nullptr, wxID_ANY, wxS("列表"));
}

TEST_F(RunvaleViewTest, SelectingByConditionsStoresTheConditions)
{
    Rows({L"甲1.dxf", L"乙.dxf", L"甲2.dxf"});
    wxTEST_DIALOG(m_pView->DoCommand(CRunvaleView::ID_SELECT_FILES), CFillDialog<CSelectFileDlg>(wxID_OK, [](CSelectFileDlg& d) {
                      d.m_bHasFileName = 1;
                      d.m_strFileName = L"甲";
                      d.m_nNameType = 2;
                  }));
    EXPECT_EQ(m_pView->GetSelectedItemCount(), 2) << CCodePage::Utf8(Column(0)) << m_pView->GetFileList().GetSelectedCount();
    EXPECT_EQ(m_pView->m_find.m_strFindFileName, L"甲");
    EXPECT_EQ(m_pView->m_find.m_nFindNameType, 2);
    EXPECT_EQ(m_link.m_panes[59143], L"当前选择：2");
    // Cancel changes neither the conditions nor the selection.
    wxTEST_DIALOG(m_pView->DoCommand(CRunvaleView::ID_SELECT_FILES),
                  CFillDialog<CSelectFileDlg>(wxID_CANCEL, [](CSelectFileDlg& d) { d.m_strFileName = L"乙"; }));
    EXPECT_EQ(m_pView->m_find.m_strFindFileName, L"甲");
    EXPECT_EQ(m_pView->GetSelectedItemCount(), 2);
}

// A list that cannot be read, or written, changes nothing and says why.
TEST_F(RunvaleViewTest, UnreadableAndUnwritableListsLeaveListAndFilesAlone)
{
    CFakePrompter prompter;
    m_pView->SetPrompter(&prompter);
    const std::wstring a = Make(L"a.dxf");
    const std::wstring good = Make(L"好.mop", Gbk(a) + "\r\n");
    ASSERT_TRUE(m_pView->OpenListFile(good));
    EXPECT_EQ(m_link.LastTitle(), L"紫檀木批量处理系统2.22 - [" + good + L"]");
    EXPECT_EQ(m_link.m_recent, std::vector<std::wstring>{L"+" + good});
    EXPECT_FALSE(m_pView->OpenListFile(good));   // already open

    const std::wstring fifo = m_strFolder + L"/管道.mop";
    ASSERT_EQ(::mkfifo(CFilePath::Native(fifo).c_str(), 0600), 0);
    const std::wstring badGbk = Make(L"坏.mop", "\x81\r\n");
    // An old Mac file's lines read as one: refused, not opened empty under its name.
    const std::wstring loneCr = Make(L"回车.mop", Gbk(a) + "\r" + Gbk(a) + "\r");
    for (const std::wstring& bad : {fifo, badGbk, loneCr, m_strFolder + L"/无.mop"})
    {
        prompter.m_boxes.clear();
        EXPECT_FALSE(m_pView->OpenListFile(bad));
        ASSERT_EQ(prompter.m_boxes.size(), 1u);
        EXPECT_NE(prompter.m_boxes[0].find(bad), std::wstring::npos) << CCodePage::Utf8(prompter.m_boxes[0]);
        EXPECT_EQ(Column(0), L"a.dxf");
        EXPECT_EQ(m_pView->GetFileList().GetListPath(), good);
        EXPECT_EQ(m_link.m_titles.size(), 1u);
        EXPECT_EQ(m_link.m_recent.size(), 1u);
    }

    // A name GBK cannot hold: the save fails, named; the file keeps its bytes.
    const std::string before = CTestEnv::ReadFile(CFilePath::Native(good));
    m_pView->DropFiles({Make(L"笑\U0001F600.dxf")});
    prompter.m_boxes.clear();
    m_pView->OnSaveList();
    ASSERT_EQ(prompter.m_boxes.size(), 1u);
    EXPECT_EQ(prompter.m_boxes[0].rfind(L"无法保存: ", 0), 0u) << CCodePage::Utf8(prompter.m_boxes[0]);
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(good)), before);
    EXPECT_TRUE(m_pView->GetFileList().IsModified());
    EXPECT_EQ(m_link.m_titles.size(), 1u);

    // Output to a file that cannot take the results: told, nothing written.
    const std::wstring out = m_strFolder + L"/无此目录/结果.txt";
    wxTEST_DIALOG(m_pView->DoCommand(CRunvaleView::ID_OUTPUT_RESULTS), CFillDialog<COutputResultDlg>(wxID_OK, [&](COutputResultDlg& d) {
                      d.m_strFileName = out;
                      d.m_nFormat = 2;
                  }));
    ASSERT_FALSE(prompter.m_boxes.empty());
    EXPECT_NE(prompter.m_boxes.back().find(L"指定的文件无法保存，请确认该文件是否正在使用！"), std::wstring::npos);
    EXPECT_FALSE(CFilePath::Exists(out));
}

// Import adds a list's drawings without naming the list; a new list asks
// about the changed one first.
TEST_F(RunvaleViewTest, ImportAddsAListAndANewListStartsUnnamed)
{
    CFakePrompter prompter;
    m_pView->SetPrompter(&prompter);
    const std::wstring list = Make(L"入.mop", Gbk(L"a.dxf\r\n  ../外/b.dxf  \r\n\r\n"));
    const std::wstring bad = Make(L"坏.mop", "\x81\r\n");
    std::wstring chosen = list;
    wxString title;
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg& dialog, wxArrayString& paths) {
        title = dialog.GetMessage();
        paths.Add(chosen);
        return wxID_OK;
    });
    m_pView->DoCommand(CRunvaleView::ID_IMPORT_LIST);
    EXPECT_EQ(title, wxS("读入文件名称列表"));
    EXPECT_EQ(Column(0), L"a.dxf|b.dxf");
    EXPECT_EQ(Column(1), m_strFolder + L"|" + CFilePath::GetFolder(m_strFolder) + L"/外");
    EXPECT_EQ(m_link.m_recent, std::vector<std::wstring>{L"?" + list});
    EXPECT_TRUE(m_link.m_titles.empty());
    EXPECT_TRUE(m_pView->GetFileList().GetListPath().empty());
    chosen = bad;
    m_pView->DoCommand(CRunvaleView::ID_IMPORT_LIST);
    ASSERT_EQ(prompter.m_boxes.size(), 1u);
    EXPECT_NE(prompter.m_boxes[0].find(bad), std::wstring::npos);
    EXPECT_EQ(m_pView->GetItemCount(), 2);

    prompter.m_answers = {CJobPrompter::IDCANCEL};
    m_pView->DoCommand(CRunvaleView::ID_NEW_LIST);
    EXPECT_EQ(m_pView->GetItemCount(), 2);
    prompter.m_answers = {CJobPrompter::IDNO};
    m_pView->DoCommand(CRunvaleView::ID_NEW_LIST);
    EXPECT_EQ(m_pView->GetItemCount(), 0);
    EXPECT_EQ(m_link.LastTitle(), L"紫檀木批量处理系统2.22 - [未命名]");
    EXPECT_EQ(m_link.LastHint(), L"第一步：请先添加图形文件，或打开以前保存的文件名称列表");
    EXPECT_EQ(m_link.m_panes[59142], L"文件个数：0");
    EXPECT_EQ(prompter.m_boxes.back(), L"确认保存?? 当前列表已经改变，是否需要保存");
}

// A list saved under a name typed without an extension in the file
// chooser is written with ".mop", and a list already there under that name
// is replaced only when the user says so.
TEST_F(RunvaleViewTest, ASavedListGetsItsExtensionAndAsksBeforeReplacing)
{
    Rows({L"a.dxf"});
    const std::string typed = CFilePath::Native(m_strFolder) + "/plain";
    {
        // The chooser opens in the current folder.
        const std::filesystem::path was = std::filesystem::current_path();
        std::filesystem::current_path(CFilePath::Native(m_strFolder));
        CFileChooserUser user("plain");
        m_pView->DoCommand(CRunvaleView::ID_SAVE_LIST_AS);
        std::filesystem::current_path(was);
        EXPECT_TRUE(user.Answered());
    }
    EXPECT_FALSE(std::filesystem::exists(typed));
    const std::string saved = CTestEnv::ReadFile(typed + ".mop");
    EXPECT_NE(saved.find("a.dxf\r\n"), std::string::npos);
    EXPECT_EQ(m_pView->GetFileList().GetListPath(), CCodePage::Wide(typed + ".mop"));

    // Saved again under the bare name: "No" keeps the file and the chooser
    // comes back, to be cancelled.
    Rows({L"b.dxf"});
    int shown = 0;
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        if (++shown > 1)
            return wxID_CANCEL;
        paths.Add(CCodePage::Wide(typed));
        return wxID_OK;
    });
    std::vector<std::wstring> boxes;
    wxTEST_DIALOG(m_pView->DoCommand(CRunvaleView::ID_SAVE_LIST_AS), Box(wxID_NO, &boxes));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"保存文件名称列表: plain.mop 已存在。\n要替换它吗？"});
    EXPECT_EQ(CTestEnv::ReadFile(typed + ".mop"), saved);
}

// QuitSave decides the list, CloseAutoCAD the host; a LastList.mop that
// cannot be written asks whether to close anyway.
TEST_F(RunvaleViewTest, TheCloseRuleSavesTheListThenDecidesTheHost)
{
    CFakePrompter prompter;
    m_pView->SetPrompter(&prompter);
    struct Case
    {
        int quitSave;
        int closeAutoCAD;
        BOOL started;
        std::deque<int> answers;
        BOOL yes;
        BOOL closes;
        bool lastList;
        BOOL quit;
    };
    const Case cases[] = {
        {1, 0, FALSE, {}, TRUE, TRUE, false, TRUE},
        {1, 1, TRUE, {}, TRUE, TRUE, false, FALSE},
        {1, 2, TRUE, {}, TRUE, TRUE, false, TRUE},
        {1, 2, FALSE, {}, TRUE, TRUE, false, FALSE},
        {1, 3, FALSE, {}, FALSE, TRUE, false, FALSE},
        {1, 9, FALSE, {}, TRUE, TRUE, false, TRUE},
        {2, 1, FALSE, {CJobPrompter::IDNO}, TRUE, TRUE, true, FALSE},
        {2, 1, FALSE, {CJobPrompter::IDCANCEL}, TRUE, FALSE, false, FALSE},
        {3, 1, FALSE, {}, TRUE, TRUE, true, FALSE},
    };
    const std::wstring last = m_pView->GetLastListPath();
    ASSERT_FALSE(last.empty());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.quitSave << "/" << c.closeAutoCAD);
        ::unlink(CFilePath::Native(last).c_str());
        m_pView->DropFiles({Make(L"a" + std::to_wstring(c.quitSave) + L".dxf")});
        m_pView->GetFileList().SetModified(TRUE);
        CSystemParam().SetQuitSave(c.quitSave);
        CSystemParam().SetCloseAutoCAD(c.closeAutoCAD);
        m_pView->m_bStartedAcad = c.started;
        m_pView->m_bQuitAcad = !c.quit;
        prompter.m_answers = c.answers;
        prompter.m_bYes = c.yes;
        EXPECT_EQ(m_pView->QueryClose(), c.closes);
        EXPECT_EQ(CFilePath::Exists(last), c.lastList);
        if (c.closes)
        {
            EXPECT_EQ(m_pView->m_bQuitAcad, c.quit);
        }
    }

    // A close that asks nothing (a signal's): what would ask keeps the list
    // in LastList.mop, QuitSave 0 writes a named list to its own file, and
    // CloseAutoCAD 3 keeps the host.
    struct Unasked
    {
        int quitSave;
        bool named;
        bool lastList;
        bool ownFile;
    };
    const Unasked unasked[] = {
        {0, false, true, false}, {0, true, false, true}, {1, true, false, false},
        {2, true, true, false},  {3, true, true, false},
    };
    const std::wstring own = Make(L"自己.mop");
    CSystemParam().SetCloseAutoCAD(3);
    for (const Unasked& c : unasked)
    {
        SCOPED_TRACE(testing::Message() << "unasked " << c.quitSave << (c.named ? " named" : ""));
        CTestEnv::WriteFile(CFilePath::Native(own), "");
        prompter.m_answers = {CJobPrompter::IDNO};
        m_pView->DoCommand(CRunvaleView::ID_NEW_LIST);
        if (c.named)
        {
            ASSERT_TRUE(m_pView->OpenListFile(own));
        }
        ::unlink(CFilePath::Native(last).c_str());
        const std::wstring added = Make(L"新" + std::to_wstring(c.quitSave) + L".dxf");
        m_pView->DropFiles({added});
        CSystemParam().SetQuitSave(c.quitSave);
        prompter.m_boxes.clear();
        EXPECT_TRUE(m_pView->QueryClose(FALSE));
        EXPECT_EQ(prompter.m_boxes, std::vector<std::wstring>{});
        EXPECT_EQ(CFilePath::Exists(last), c.lastList);
        EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(own)), c.ownFile ? Gbk(added) + "\r\n" : "");
        EXPECT_FALSE(m_pView->m_bQuitAcad);
    }

    // LastList.mop that cannot be written: named, and the user decides.
    ::unlink(CFilePath::Native(last).c_str());
    ASSERT_EQ(::mkdir(CFilePath::Native(last).c_str(), 0700), 0);
    CSystemParam().SetQuitSave(3);
    m_pView->GetFileList().SetModified(TRUE);
    prompter.m_boxes.clear();
    prompter.m_bYes = FALSE;
    EXPECT_FALSE(m_pView->QueryClose());
    ASSERT_EQ(prompter.m_boxes.size(), 1u);
    EXPECT_NE(prompter.m_boxes[0].find(L"是否仍然关闭？"), std::wstring::npos);
    prompter.m_bYes = TRUE;
    EXPECT_TRUE(m_pView->QueryClose());
}

// The checks before a batch operation: the backup question by BackUp, an
// empty list by EmptyRun, each with its own text.
TEST_F(RunvaleViewTest, BatchOperationsAskForABackupAndAboutAnEmptyList)
{
    CFakePrompter prompter;
    m_pView->SetPrompter(&prompter);
    EXPECT_FALSE(m_pView->IsAcadReady());
    struct Case
    {
        int emptyRun;
        BOOL yes;
        BOOL goesOn;
        std::wstring box;
    };
    const Case cases[] = {
        {0, TRUE, FALSE, L"文件列表为空: 文件列表为空时不允许执行任何批处理操作（可以通过系统参数设置调整本设置）"},
        {1, FALSE, TRUE, L""},
        {2, TRUE, TRUE, L"确认继续? 当前文件列表为空，是否需要继续执行批处理操作（可以通过系统参数设置调整本设置）？"},
        {2, FALSE, FALSE, L"确认继续? 当前文件列表为空，是否需要继续执行批处理操作（可以通过系统参数设置调整本设置）？"},
        {7, FALSE, FALSE, L"确认继续? 当前文件列表为空，是否需要继续执行批处理操作（可以通过系统参数设置调整本设置）？"},
    };
    for (const Case& c : cases)
    {
        CSystemParam().SetEmptyRun(c.emptyRun);
        prompter.m_boxes.clear();
        prompter.m_bYes = c.yes;
        EXPECT_EQ(m_pView->CheckEmptyList(), c.goesOn) << c.emptyRun;
        EXPECT_EQ(prompter.m_boxes, c.box.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.box});
    }
    Rows({L"a.dxf"});
    CSystemParam().SetEmptyRun(0);
    prompter.m_boxes.clear();
    EXPECT_TRUE(m_pView->CheckEmptyList());
    EXPECT_TRUE(prompter.m_boxes.empty());

    prompter.m_bYes = FALSE;
    EXPECT_FALSE(m_pView->ConfirmBackup(L"清理图形文件"));
    EXPECT_EQ(prompter.m_boxes, std::vector<std::wstring>{L"确认继续? 清理图形文件命令将对列表中的图形文件进行不可逆的操作，"
                                                          L"强烈建议处理前备份\n现在是否继续运行命令？"});
    CSystemParam().SetBackUp(0);
    EXPECT_TRUE(m_pView->ConfirmBackup(L"清理图形文件"));
    EXPECT_EQ(prompter.m_boxes.size(), 1u);
}

// The folder of the selected rows goes to the desktop's opener as its one
// argument, once for rows that share it.
TEST_F(RunvaleViewTest, OpeningTheFolderPassesItAsOneArgument)
{
    CFakeXdgOpen opener;
    Make(L"-a b/x.dxf");
    Make(L"-a b/y.dxf");
    Rows({L"-a b/x.dxf", L"-a b/y.dxf"});
    Select({0, 1});
    m_pView->DoCommand(CRunvaleView::ID_OPEN_FOLDER);
    EXPECT_EQ(opener.WaitForArguments(), std::vector<std::string>{CFilePath::Native(m_strFolder + L"/-a b/")});
}

// The best widths of a long list are those of its widest cell with its
// blanks (8 after a name, 4 after a folder or a result), however its
// characters' widths and counts differ: narrow names many, a wide one with
// fewer characters, Chinese folders, names of the same letters that
// kerning draws narrower or wider, and a result drawn otherwise than it is
// held.
TEST_F(RunvaleViewTest, BestWidthsHoldTheWidestCellOfALongList)
{
    std::wstring lines;
    for (int i = 0; i < 3000; ++i)
    {
        lines += CStrUtil::Format(L"/d/%s%d/iiiiiiiiiiiiiiiiiiiiiiiiiiiiiii%d.dxf\r\n", i % 7 ? L"a" : L"图纸", i % 50, i);
        if (i == 1700)
            lines += L"/d/文件夹文件夹文件夹文件夹文件夹/WWWWWWWWWWWWWWWWWWWW.dxf\r\n";
        if (i % 20 == 0)
            lines += CStrUtil::Format(L"/d/k/%s%03d.dxf\r\n", i % 40 ? L"AVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAV" : L"AAAAAAAAAAAAAAAAVVVVVVVVVVVVVVVV", i / 20);
    }
    m_pView->m_bColWidthScreen = FALSE;
    ASSERT_TRUE(m_pView->OpenListFile(Make(L"长.mop", Gbk(lines))));
    const int opened[] = {m_pView->GetColumnWidth(0), m_pView->GetColumnWidth(1), m_pView->GetColumnWidth(2)};
    // Results change only the third column's fit.
    CFileList& list = m_pView->GetFileList();
    for (int row = 0; row < list.GetCount(); row += 3)
        m_pView->OnJobResult(row, row == 2400 ? L"处理完成，共清理图层12个、块定义40个" : L"完成");
    // A host's reason of short lines is drawn with its line feeds as codes,
    // wider than its characters.
    m_pView->OnJobResult(2100, L"a\nb\nc\nd\ne\nf\ng\nh\ni");
    m_pView->DoCommand(CRunvaleView::ID_BEST_COLUMN_WIDTH);
    EXPECT_EQ(m_pView->GetColumnWidth(0), opened[0]);
    EXPECT_EQ(m_pView->GetColumnWidth(1), opened[1]);
    wxClientDC dc(m_pView);
    dc.SetFont(m_pView->GetFont());
    const int blanks[] = {8, 4, 4};
    const int kFitStart[] = {80, 80, 150};   // the narrowest each column is fitted to
    for (int column = 0; column < CRunvaleView::COLUMN_COUNT; ++column)
    {
        int widest = 0;
        for (long row = 0; row < m_pView->GetItemCount(); ++row)
            widest = std::max(widest, dc.GetTextExtent(m_pView->GetItemText(row, column) + wxString(' ', blanks[column])).GetWidth());
        EXPECT_EQ(m_pView->GetColumnWidth(column), std::max(widest, kFitStart[column])) << column;
    }
}

// Pictures of the list: empty, added, while a job runs, after it.
TEST_F(RunvaleViewTest, PicturesOfTheListInItsFourStates)
{
    CScreenShot::Save(*m_pView, "view-empty");
    Rows({L"总图.dxf", L"平面图.dxf", L"立面图.dxf", L"剖面图.dxf", L"详图.dxf"});
    CScreenShot::Save(*m_pView, "view-added");
    m_pView->OnJobStatus(0, JOB_ROW_RESET);
    const int statuses[] = {JOB_ROW_DONE, JOB_ROW_FAILED, JOB_ROW_WORKING};
    const wchar_t* texts[] = {L"清理完成", L"文件无法打开"};
    for (int row = 0; row < 3; ++row)
    {
        m_pView->OnJobStatus(row, JOB_ROW_WORKING);
        m_pView->OnJobStatus(row, statuses[row]);
        if (row < 2)
            m_pView->OnJobResult(row, texts[row]);
    }
    const std::string running = CScreenShot::Save(*m_pView, "view-running");
    // Each dot's colour shows in the first column.
    const std::string found = CScreenShot::Probe(
        running, "def near(c, t): return all(abs(a - b) < 30 for a, b in zip(c, t))\n"
                 "w, h = im.size\n"
                 "px = [im.getpixel((x, y)) for x in range(0, 40) for y in range(h)]\n"
                 "print(''.join('1' if any(near(p, t) for p in px) else '0' for t in "
                 "[(46, 150, 70), (204, 40, 40), (150, 60, 190), (38, 104, 196)]))\n");
    EXPECT_EQ(found, "1111\n");
    for (int row = 2; row < 5; ++row)
    {
        m_pView->OnJobStatus(row, JOB_ROW_DONE);
        m_pView->OnJobResult(row, L"清理完成");
    }
    m_pView->ShowStepHint(L"共处理5个文件");
    CScreenShot::Save(*m_pView, "view-done");
}

// A view destroyed with its rows tells nobody of their removal: by then its
// list is gone and the main window is being destroyed.
TEST_F(RunvaleViewTest, ADestroyedViewTellsNoRemovalOfItsRows)
{
    Rows({L"a.dxf", L"b.dxf"});
    Select({1});
    m_pView->SetItemState(1, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    int removals = 0;
    m_pView->Bind(wxEVT_LIST_DELETE_ALL_ITEMS, [&](wxListEvent&) { ++removals; });
    delete m_pView;
    m_pView = nullptr;
    EXPECT_EQ(removals, 0);
}
}
