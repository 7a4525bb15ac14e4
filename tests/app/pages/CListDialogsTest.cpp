// The list's sort, select and result-output dialogs on a display, driven
// through their real controls; a picture of each is kept.
#include <pages/CAutoSortDlg.h>
#include <pages/CCommonExprDlg.h>
#include <pages/CDefCmdDlg.h>
#include <pages/CPageSetupRules.h>
#include <pages/CPageSetupSelectDlg.h>
#include <pages/CUserStringDlg.h>
#include <pages/COutputResultDlg.h>
#include <pages/COutputResultRules.h>
#include <pages/CSelectFileDlg.h>
#include <pages/CSelectFileRules.h>
#include <kit/CQEXIconFileDlg.h>
#include "CFileChooserUser.h"
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
template <class T>
T* Control(wxWindow& dialog, int id)
{
    auto* control = dynamic_cast<T*>(dialog.FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// A mouse click in the control, as the user gives it: a disabled control
// takes none.
void Click(wxWindow* control)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsShownOnScreen());
    wxUIActionSimulator mouse;
    const wxRect rect = control->GetScreenRect();
    mouse.MouseMove(rect.GetLeft() + 8, rect.GetTop() + rect.GetHeight() / 2);
    CScreenShot::Settle(5);
    mouse.MouseClick();
    CScreenShot::Settle();
}

// Chooses item of a drop-down list as its selection notice does.
void Choose(wxChoice* list, int item)
{
    ASSERT_NE(list, nullptr);
    list->SetSelection(item);
    wxCommandEvent chosen(wxEVT_CHOICE, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(item);
    list->GetEventHandler()->ProcessEvent(chosen);
}

// What a message box said, answered with OK.
struct Shown
{
    wxString message;
    wxString caption;
    long style = 0;
};

class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox>
{
public:
    explicit ExpectBox(Shown& shown, int answer = wxID_OK) : m_shown(&shown), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        m_shown->message = box->GetMessage();
        m_shown->caption = box->GetTitle();
        m_shown->style = box->GetMessageDialogStyle();
        return m_answer;
    }

private:
    Shown* m_shown;
    int m_answer;
};

class CListDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        m_folder = CTestEnv::NewFolder("listdlg");
    }
    void TearDown() override { CQEXIconFileDlg::SetTestAnswer(nullptr); }

    // Shows dialog as the user sees it, initialised as it opens.
    static void Open(CIconDialog& dialog)
    {
        dialog.Show();
        CScreenShot::Settle();
    }

    std::string m_folder;
};

// Every control carries its tip, Cancel's title kept as "排序说明".
void ExpectTips(CIconDialog& dialog, const std::vector<std::pair<int, wxString>>& tips)
{
    for (const auto& [id, title] : tips)
        EXPECT_NE(dialog.GetItemTip(id).Find(title), wxNOT_FOUND) << id;
}
}

// Preset with the stored numeric mode, descending: the explanation is there
// before anything is chosen; choosing another mode explains it at once.
TEST_F(CListDialogsTest, SortDialogExplainsThePresetModeAtOnce)
{
    CAutoSortDlg dialog(nullptr);
    dialog.m_nSortType = 3;
    dialog.m_nSortDes = 1;
    ASSERT_TRUE(dialog.Create());
    Open(dialog);
    EXPECT_EQ(dialog.GetTitle(), wxS("文件自动排序"));
    EXPECT_TRUE(dialog.GetIcon().IsOk());
    auto* explain = Control<wxStaticText>(dialog, CAutoSortDlg::IDC_EXPLAIN);
    EXPECT_EQ(explain->GetLabel(), wxS("    结果信息按数值方式排序，结果信息相同时顺序不变。"));
    EXPECT_EQ(Control<wxChoice>(dialog, CAutoSortDlg::IDC_SORT_RULE)->GetSelection(), 3);
    EXPECT_EQ(Control<wxChoice>(dialog, CAutoSortDlg::IDC_SORT_RULE)->GetCount(), 5u);
    EXPECT_TRUE(Control<wxRadioButton>(dialog, CAutoSortDlg::IDC_DESCENDING)->GetValue());
    EXPECT_EQ(Control<wxRadioButton>(dialog, CAutoSortDlg::IDC_ASCENDING)->GetLabel(), wxS("升序（小→大）"));
    EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), wxS("确定"));
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), wxS("取消"));
    ExpectTips(dialog, {{CAutoSortDlg::IDC_SORT_RULE, wxS("排序原则")},
                        {CAutoSortDlg::IDC_ASCENDING, wxS("升序排列")},
                        {CAutoSortDlg::IDC_DESCENDING, wxS("降序排列")},
                        {CAutoSortDlg::IDC_EXPLAIN, wxS("当前设置的文件按排序详细说明")},
                        {wxID_OK, wxS("关闭本对话框并按设置排序")},
                        {wxID_CANCEL, wxS("排序说明")}});
    CScreenShot::Save(dialog, "autosort-numeric");

    Choose(Control<wxChoice>(dialog, CAutoSortDlg::IDC_SORT_RULE), 4);
    EXPECT_EQ(explain->GetLabel(), wxS("    按文件名称前图标排序，相同时顺序不变，图标顺序为绿色、红色、紫色、蓝色。"));
    CScreenShot::Save(dialog, "autosort-status");
    // Choosing the mode leaves the direction the user set.
    EXPECT_TRUE(Control<wxRadioButton>(dialog, CAutoSortDlg::IDC_DESCENDING)->GetValue());
    Click(dialog.FindWindow(CAutoSortDlg::IDC_ASCENDING));
    Choose(Control<wxChoice>(dialog, CAutoSortDlg::IDC_SORT_RULE), 1);
    EXPECT_EQ(explain->GetLabel(), wxS("    直接将所有文件按名称排序，排序时与路径无关。"));
    EXPECT_TRUE(Control<wxRadioButton>(dialog, CAutoSortDlg::IDC_ASCENDING)->GetValue());
    Click(dialog.FindWindow(wxID_OK));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.m_nSortType, 1);
    EXPECT_EQ(dialog.m_nSortDes, 0);
}

// A stored mode or direction outside the lists (a hand-edited setting)
// shows, and comes back, as the nearest item, explained.
TEST_F(CListDialogsTest, SortDialogTakesAStrayModeAsTheNearest)
{
    CAutoSortDlg dialog(nullptr);
    dialog.m_nSortType = 9;
    dialog.m_nSortDes = -3;
    ASSERT_TRUE(dialog.Create());
    Open(dialog);
    EXPECT_EQ(Control<wxStaticText>(dialog, CAutoSortDlg::IDC_EXPLAIN)->GetLabel(), CAutoSortDlg::Explanation(4));
    Click(dialog.FindWindow(wxID_OK));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.m_nSortType, 4);
    EXPECT_EQ(dialog.m_nSortDes, 0);
}

// Shown modally, Cancel ends it with Cancel, after which the caller reads
// nothing (choosing a mode has read the controls already).
TEST_F(CListDialogsTest, SortDialogEndsWithCancel)
{
    CAutoSortDlg dialog(nullptr);
    dialog.m_nSortType = 2;
    ASSERT_TRUE(dialog.Create());
    dialog.CallAfter([&dialog] {
        CScreenShot::Settle();
        Choose(Control<wxChoice>(dialog, CAutoSortDlg::IDC_SORT_RULE), 0);
        Click(dialog.FindWindow(CAutoSortDlg::IDC_DESCENDING));
        Click(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

// The nine values go in; unticking the only condition disables its group
// and OK; ticking another enables both again; OK returns the texts without
// their surrounding blanks.
TEST_F(CListDialogsTest, SelectDialogNeedsAConditionAndTrimsItsTexts)
{
    CSelectFileDlg dialog(nullptr);
    dialog.m_strFileName = L"图纸";
    dialog.m_nNameType = 2;
    dialog.m_strFilePath = L"/设计";
    dialog.m_nPathType = 1;
    dialog.m_strInfoText = L"失败";
    dialog.m_nInfoTextType = 3;
    ASSERT_TRUE(dialog.Create());
    Open(dialog);
    EXPECT_EQ(dialog.GetTitle(), wxS("选择指定文件"));
    EXPECT_TRUE(Control<wxCheckBox>(dialog, CSelectFileRules::IDC_HAS_NAME)->GetValue());
    EXPECT_FALSE(Control<wxCheckBox>(dialog, CSelectFileRules::IDC_HAS_PATH)->GetValue());
    EXPECT_EQ(Control<wxTextCtrl>(dialog, CSelectFileRules::IDC_NAME)->GetValue(), wxS("图纸"));
    EXPECT_EQ(Control<wxChoice>(dialog, CSelectFileRules::IDC_NAME_TYPE)->GetStringSelection(), wxS("N*"));
    EXPECT_EQ(Control<wxChoice>(dialog, CSelectFileRules::IDC_PATH_TYPE)->GetStringSelection(), wxS("*N"));
    EXPECT_EQ(Control<wxChoice>(dialog, CSelectFileRules::IDC_INFO_TYPE)->GetStringSelection(), wxS("N"));
    EXPECT_EQ(Control<wxCheckBox>(dialog, CSelectFileRules::IDC_HAS_INFO)->GetLabel(),
              wxS("结果信息作为搜索条件（文本方式）"));
    ExpectTips(dialog, {{CSelectFileRules::IDC_HAS_NAME, wxS("启用文件名搜索条件")},
                        {CSelectFileRules::IDC_NAME, wxS("文件名称及查找字符均不区分大小写")},
                        {CSelectFileRules::IDC_PATH_TYPE, wxS("查找文本位于文件路径中的位置")},
                        {CSelectFileRules::IDC_INFO, wxS("信息文本及查找字符均不区分大小写")},
                        {wxID_OK, wxS("关闭本对话框并按设置查找文件")},
                        {wxID_CANCEL, wxS("排序说明")}});
    const int nameGroup[] = {CSelectFileRules::IDC_NAME_LABEL, CSelectFileRules::IDC_NAME,
                             CSelectFileRules::IDC_NAME_TYPE};
    const int pathGroup[] = {CSelectFileRules::IDC_PATH_LABEL, CSelectFileRules::IDC_PATH,
                             CSelectFileRules::IDC_PATH_TYPE};
    const int infoGroup[] = {CSelectFileRules::IDC_INFO_LABEL, CSelectFileRules::IDC_INFO,
                             CSelectFileRules::IDC_INFO_TYPE};
    for (int id : nameGroup)
        EXPECT_TRUE(dialog.FindWindow(id)->IsEnabled()) << id;
    for (int id : pathGroup)
        EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled()) << id;
    for (int id : infoGroup)
        EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
    CScreenShot::Save(dialog, "selectfile");

    Click(dialog.FindWindow(CSelectFileRules::IDC_HAS_NAME));
    EXPECT_FALSE(Control<wxCheckBox>(dialog, CSelectFileRules::IDC_HAS_NAME)->GetValue());
    for (int id : nameGroup)
        EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
    // A disabled OK takes no click.
    Click(dialog.FindWindow(wxID_OK));
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_NE(dialog.GetReturnCode(), wxID_OK);

    Click(dialog.FindWindow(CSelectFileRules::IDC_HAS_PATH));
    for (int id : pathGroup)
        EXPECT_TRUE(dialog.FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
    auto* path = Control<wxTextCtrl>(dialog, CSelectFileRules::IDC_PATH);
    path->SetFocus();
    path->SelectAll();
    wxUIActionSimulator keys;
    keys.Text("  /work/a b  ");
    CScreenShot::Settle();
    EXPECT_EQ(path->GetValue(), wxS("  /work/a b  "));
    Control<wxTextCtrl>(dialog, CSelectFileRules::IDC_NAME)->ChangeValue(wxS("\u3000图纸 A\t"));
    Control<wxTextCtrl>(dialog, CSelectFileRules::IDC_INFO)->ChangeValue(wxS(" 失败 "));
    Click(dialog.FindWindow(wxID_OK));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.m_bHasFileName, 0);
    EXPECT_EQ(dialog.m_bHasFilePath, 1);
    EXPECT_EQ(dialog.m_bHasInfoText, 0);
    EXPECT_EQ(dialog.m_strFileName, L"图纸 A");
    EXPECT_EQ(dialog.m_strFilePath, L"/work/a b");
    EXPECT_EQ(dialog.m_strInfoText, L"失败");
    EXPECT_EQ(dialog.m_nNameType, 2);
    EXPECT_EQ(dialog.m_nPathType, 1);
    EXPECT_EQ(dialog.m_nInfoTextType, 3);
}

// Shown modally, Cancel ends it with Cancel and trims nothing; the caller
// keeps its settings.
TEST_F(CListDialogsTest, SelectDialogEndsWithCancel)
{
    CSelectFileDlg dialog(nullptr);
    dialog.m_strFileName = L" 图纸 ";
    ASSERT_TRUE(dialog.Create());
    dialog.CallAfter([&dialog] {
        CScreenShot::Settle();
        Click(dialog.FindWindow(CSelectFileRules::IDC_HAS_INFO));
        Control<wxTextCtrl>(dialog, CSelectFileRules::IDC_INFO)->ChangeValue(wxS("完成"));
        Click(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(dialog.m_strFileName, L" 图纸 ");
}

// OK with no name, then with a bare name, tells why and stays open; a full
// path without an extension is taken as typed.
TEST_F(CListDialogsTest, OutputDialogRefusesAnEmptyOrBareName)
{
    COutputResultDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    Open(dialog);
    EXPECT_EQ(dialog.GetTitle(), wxS("输出结果信息"));
    EXPECT_TRUE(Control<wxRadioButton>(dialog, COutputResultRules::IDC_FORMAT_RESULT)->GetValue());
    EXPECT_EQ(Control<wxRadioButton>(dialog, COutputResultRules::IDC_FORMAT_PATH)->GetLabel(),
              wxS("文件路径+文件名称+结果信息"));
    ExpectTips(dialog, {{COutputResultRules::IDC_FILE_NAME, wxS("输出文件的名称（含路径），后缀始终为txt")},
                        {COutputResultRules::IDC_CHOOSE_FILE, wxS("选择输出文件")},
                        {COutputResultRules::IDC_FORMAT_RESULT, wxS("只输出结果信息")},
                        {COutputResultRules::IDC_FORMAT_NAME, wxS("输出文件名称和结果信息")},
                        {COutputResultRules::IDC_FORMAT_PATH, wxS("输出文件路径、名称和结果信息")},
                        {wxID_OK, wxS("关闭本对话框并执行输出文件")},
                        {wxID_CANCEL, wxS("放弃输出文件")}});
    CScreenShot::Save(dialog, "outputresult");

    Shown empty;
    wxTEST_DIALOG(Click(dialog.FindWindow(wxID_OK)), ExpectBox(empty));
    EXPECT_EQ(empty.message, wxS("没有选择保存结果信息的文件，请重新选择"));
    EXPECT_EQ(empty.caption, wxS("没有选择文件"));
    EXPECT_TRUE(empty.style & wxICON_INFORMATION);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_NE(dialog.GetReturnCode(), wxID_OK);

    auto* name = Control<wxTextCtrl>(dialog, COutputResultRules::IDC_FILE_NAME);
    name->SetFocus();
    wxUIActionSimulator keys;
    keys.Text("result.txt");
    CScreenShot::Settle();
    EXPECT_EQ(name->GetValue(), wxS("result.txt"));
    Shown bare;
    wxTEST_DIALOG(Click(dialog.FindWindow(wxID_OK)), ExpectBox(bare));
    EXPECT_EQ(bare.message, wxS("输出文件的名称必须含路径（以“/”开始），请重新输入或选择文件"));
    EXPECT_EQ(bare.caption, wxS("文件名称错误"));
    EXPECT_TRUE(bare.style & wxICON_INFORMATION);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_NE(dialog.GetReturnCode(), wxID_OK);

    const wxString typed = wxString::FromUTF8(m_folder + "/结果");
    name->ChangeValue(typed);
    Click(dialog.FindWindow(COutputResultRules::IDC_FORMAT_NAME));
    Click(dialog.FindWindow(wxID_OK));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.m_strFileName, typed.ToStdWstring());
    EXPECT_EQ(dialog.m_nFormat, 1);
    // The dialog only names the file; the list writes it.
    EXPECT_FALSE(std::filesystem::exists(typed.utf8_string()));
}

// A name typed over a file that is there (the list file, say) replaces it
// only on Yes; No keeps the dialog open. A file the chooser gave was asked
// about there, under the chooser's title, and is not asked about again.
TEST_F(CListDialogsTest, OutputDialogAsksBeforeATypedNameReplacesAFile)
{
    const std::string list = m_folder + "/list.mop";
    CTestEnv::WriteFile(list, "/drawings/a.dwg\r\n");
    COutputResultDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    Open(dialog);
    auto* name = Control<wxTextCtrl>(dialog, COutputResultRules::IDC_FILE_NAME);
    name->SetFocus();
    wxUIActionSimulator keys;
    keys.Text(list.c_str());
    CScreenShot::Settle();
    ASSERT_EQ(name->GetValue(), wxString::FromUTF8(list));

    Shown no;
    wxTEST_DIALOG(Click(dialog.FindWindow(wxID_OK)), ExpectBox(no, wxID_NO));
    EXPECT_EQ(no.message, wxS("list.mop 已存在。\n要替换它吗？"));
    EXPECT_EQ(no.caption, wxS("输出结果信息"));
    EXPECT_TRUE((no.style & wxYES_NO) && (no.style & wxNO_DEFAULT));
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_NE(dialog.GetReturnCode(), wxID_OK);

    Shown yes;
    wxTEST_DIALOG(Click(dialog.FindWindow(wxID_OK)), ExpectBox(yes, wxID_YES));
    EXPECT_EQ(yes.message, no.message);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.m_strFileName, wxString::FromUTF8(list).ToStdWstring());

    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(wxString::FromUTF8(list));
        return wxID_OK;
    });
    COutputResultDlg chosen(nullptr);
    ASSERT_TRUE(chosen.Create());
    Open(chosen);
    Shown there;
    wxTEST_DIALOG(Click(chosen.FindWindow(COutputResultRules::IDC_CHOOSE_FILE)), ExpectBox(there, wxID_YES));
    EXPECT_EQ(there.message, no.message);
    EXPECT_EQ(there.caption, wxS("保存结果信息"));
    Shown again;
    wxTEST_DIALOG(Click(chosen.FindWindow(wxID_OK)), ExpectBox(again, wxID_NO).Optional());
    EXPECT_TRUE(again.message.empty()) << again.message;
    EXPECT_EQ(chosen.GetReturnCode(), wxID_OK);
}

// "选择文件" after format 2 keeps format 2 and shows the chosen path whole,
// however long; the save dialog asks before overwriting.
TEST_F(CListDialogsTest, OutputDialogChoosingAFileKeepsTheFormat)
{
    const wxString chosen = wxString::FromUTF8(m_folder + "/" + std::string(300, 'd') + "/结果.txt");
    int asked = 0;
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg& chooser, wxArrayString& paths) {
        ++asked;
        EXPECT_EQ(chooser.GetMessage(), wxS("保存结果信息"));
        EXPECT_EQ(chooser.GetWildcard(), wxS("结果信息文件(*.txt)|*.txt;*.[tT][xX][tT]"));
        EXPECT_TRUE(chooser.HasFlag(wxFD_SAVE));
        EXPECT_TRUE(chooser.AsksBeforeReplacing());
        EXPECT_TRUE(chooser.GetIcon().IsOk());
        paths.Add(chosen);
        return wxID_OK;
    });
    COutputResultDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    Open(dialog);
    Click(dialog.FindWindow(COutputResultRules::IDC_FORMAT_PATH));
    Click(dialog.FindWindow(COutputResultRules::IDC_CHOOSE_FILE));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Control<wxTextCtrl>(dialog, COutputResultRules::IDC_FILE_NAME)->GetValue(), chosen);
    EXPECT_TRUE(Control<wxRadioButton>(dialog, COutputResultRules::IDC_FORMAT_PATH)->GetValue());

    // A cancelled choice changes nothing.
    CQEXIconFileDlg::SetTestAnswer([](CQEXIconFileDlg&, wxArrayString&) { return wxID_CANCEL; });
    Click(dialog.FindWindow(COutputResultRules::IDC_CHOOSE_FILE));
    EXPECT_EQ(Control<wxTextCtrl>(dialog, COutputResultRules::IDC_FILE_NAME)->GetValue(), chosen);
    Click(dialog.FindWindow(wxID_OK));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.m_strFileName, chosen.ToStdWstring());
    EXPECT_EQ(dialog.m_nFormat, 2);
}

// A name typed in the chooser without an extension is taken with ".txt",
// as the file name's tip promises.
TEST_F(CListDialogsTest, OutputDialogAddsTxtToATypedName)
{
    COutputResultDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    Open(dialog);
    // The chooser opens in the current folder.
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    CFileChooserUser user("res1");
    Click(dialog.FindWindow(COutputResultRules::IDC_CHOOSE_FILE));
    std::filesystem::current_path(was);
    EXPECT_TRUE(user.Answered());
    EXPECT_EQ(Control<wxTextCtrl>(dialog, COutputResultRules::IDC_FILE_NAME)->GetValue(),
              wxString::FromUTF8(m_folder + "/res1.txt"));
}

// The dialogs that show a list or a long text grow with their window, and
// the list or text with them; a person can widen one to read a long entry.
TEST_F(CListDialogsTest, ListDialogsGrowWithTheirWindow)
{
    const struct
    {
        const char* name;
        std::function<CIconDialog*()> make;
        int list;
    } dialogs[] = {
        {"user commands", [] { auto* d = new CDefCmdDlg(nullptr); d->Create(); return d; }, CDefCmdDlg::IDC_COMMAND},
        {"user strings", [] { auto* d = new CUserStringDlg(nullptr); d->Create(); return d; }, CStringListDlg::IDC_PREVIEW},
        {"expressions", [] { auto* d = new CCommonExprDlg(nullptr); d->Create(); return d; }, CCommonExprDlg::IDC_EXPRESSION},
        {"page setups", [] { auto* d = new CPageSetupSelectDlg(nullptr); d->Create(); return d; },
         CPageSetupRules::IDC_SETUP_LIST},
    };
    for (const auto& entry : dialogs)
    {
        SCOPED_TRACE(entry.name);
        CIconDialog* dialog = entry.make();
        dialog->InitDialog();
        Open(*dialog);
        CScreenShot::SettlePlaced(*dialog);
        wxWindow* list = dialog->FindWindow(entry.list);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
        const wxSize before = list->GetSize();
        dialog->SetSize(dialog->GetSize() + wxSize(100, 100));
        CScreenShot::WaitFor([&] { return list->GetSize() != before; });
        EXPECT_GT(list->GetSize().x, before.x);
        EXPECT_GT(list->GetSize().y, before.y);
        dialog->Destroy();
        CScreenShot::Settle(3);
    }
}

// 选择页面设置 with more page setups than it shows: the list shows whole
// rows, none cut at its foot, as GTK lays the rows out.
TEST_F(CListDialogsTest, PageSetupListShowsWholeRows)
{
    auto* dialog = new CPageSetupSelectDlg(nullptr);
    ASSERT_TRUE(dialog->Create());
    for (int i = 1; i <= 20; ++i)
        dialog->m_names.push_back(L"布局" + std::to_wstring(i));
    dialog->InitDialog();
    Open(*dialog);
    CScreenShot::SettlePlaced(*dialog);
    auto* list = Control<wxListBox>(*dialog, CPageSetupRules::IDC_SETUP_LIST);
    ASSERT_NE(list, nullptr);
    GtkTreeView* tree = list->m_treeview;
    GdkRectangle shown{};
    gtk_tree_view_get_visible_rect(tree, &shown);
    GtkTreePath* first = gtk_tree_path_new_first();
    GdkRectangle row{};
    gtk_tree_view_get_background_area(tree, first, nullptr, &row);
    gtk_tree_path_free(first);
    ASSERT_GT(row.height, 0);
    EXPECT_GE(shown.height, row.height);
    EXPECT_EQ(shown.height % row.height, 0) << shown.height << " high, rows of " << row.height;
    CScreenShot::Save(*dialog, "page-setup-whole-rows");
    dialog->Destroy();
    CScreenShot::Settle(3);
}
