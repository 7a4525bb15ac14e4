// The user-command dialog and its editing sheet on the display, driven as a
// user drives them.
#include "CDefCmdUser.h"
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <pages/CDefCmdPage1.h>
#include <pages/CDefCmdPage2.h>
#include <kit/CUIPropertySheet.h>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>


namespace
{
using User = CDefCmdUser;

class CDefCmdDlgTest : public testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }
    void TearDown() override
    {
        if (m_pDialog)
            m_pDialog->Destroy();
        User::Settle();
    }

    // The dialog over commands, open and shown as its caller shows it.
    CDefCmdDlg& Open(const std::vector<CUserCommand>& commands)
    {
        m_pDialog = new CDefCmdDlg(nullptr);
        for (const CUserCommand& command : commands)
            m_pDialog->m_commands.Add(command);
        EXPECT_TRUE(m_pDialog->Create());
        m_pDialog->InitDialog();
        m_pDialog->Show();
        User::Settle();
        return *m_pDialog;
    }

    wxWindow* Button(int id) const { return m_pDialog->FindWindow(id); }
    std::wstring Description() const
    {
        return User::Edit(*m_pDialog, CDefCmdDlg::IDC_DESCRIPTION)->GetValue().ToStdWstring();
    }
    // Whether the four buttons that need a selection are enabled, all alike.
    bool SelectionButtons() const
    {
        const bool run = Button(CDefCmdDlg::IDC_RUN)->IsEnabled();
        for (int id : {CDefCmdDlg::IDC_EDIT, CDefCmdDlg::IDC_COPY, CDefCmdDlg::IDC_DELETE})
            EXPECT_EQ(Button(id)->IsEnabled(), run) << id;
        return run;
    }

    static std::vector<CUserCommand> Two()
    {
        return {{L"放大", L"全图显示后保存", L"(command \"ZOOM\" \"E\")\n(command \"QSAVE\")"},
                {L"清理", L"", L"(command \"-PURGE\" \"A\" \"*\" \"N\")"}};
    }

    CDefCmdDlg* m_pDialog = nullptr;
};
}

// Its ids, texts and tips; the names in order and nothing selected, so the
// buttons that act on a selection wait for one.
TEST_F(CDefCmdDlgTest, OpensWithTheNamesListedAndNothingSelected)
{
    CDefCmdDlg& dialog = Open(Two());
    EXPECT_EQ(dialog.GetTitle(), wxS("用户定制命令"));
    const std::pair<int, const wchar_t*> kButtons[] = {
        {CDefCmdDlg::IDC_RUN, L"执行"},  {CDefCmdDlg::IDC_CLOSE, L"关闭"}, {CDefCmdDlg::IDC_ADD, L"添加"},
        {CDefCmdDlg::IDC_COPY, L"复制"}, {CDefCmdDlg::IDC_EDIT, L"编辑"},  {CDefCmdDlg::IDC_DELETE, L"删除"},
    };
    for (const auto& [id, label] : kButtons)
        EXPECT_EQ(Button(id)->GetLabel(), label) << id;
    const std::pair<int, const wchar_t*> kTips[] = {
        {1000, L"已经定义的命令清单"}, {1001, L"可以通过编辑按钮来修改命令说明"},
        {CDefCmdDlg::IDC_RUN, L"开始执行选中命令"}, {CDefCmdDlg::IDC_CLOSE, L"放弃执行选中命令"},
        {3, L"添加一个用户定义的新命令"}, {6, L"将选中的命令复制一个添加到命令列表，允许重命名"},
        {4, L"修改选中命令，不允许重命名"}, {5, L"删除选中命令，操作后无法撤销"},
    };
    for (const auto& [id, text] : kTips)
        EXPECT_NE(dialog.GetItemTip(id).ToStdWstring().find(text), std::wstring::npos) << id;
    EXPECT_TRUE(User::Edit(dialog, CDefCmdDlg::IDC_DESCRIPTION)->IsMultiLine());
    EXPECT_FALSE(User::Edit(dialog, CDefCmdDlg::IDC_DESCRIPTION)->IsEditable());
    EXPECT_EQ(User::ListedNames(dialog), (std::vector<std::wstring>{L"放大", L"清理"}));
    EXPECT_EQ(dialog.GetSelected(), -1);
    EXPECT_FALSE(SelectionButtons());
    EXPECT_TRUE(Button(CDefCmdDlg::IDC_ADD)->IsEnabled());
    CScreenShot::Save(dialog, "defcmd-dialog");

    User::Select(dialog, 0);
    EXPECT_EQ(Description(), L"全图显示后保存");
    EXPECT_TRUE(SelectionButtons());
    User::Select(dialog, 1);
    EXPECT_EQ(Description(), L"");
    EXPECT_TRUE(SelectionButtons());
}

// A body typed with Enter between its lines; the new command goes to the
// end, selected, its description shown.
TEST_F(CDefCmdDlgTest, AddAppendsTheCommandSelected)
{
    CDefCmdDlg& dialog = Open(Two());
    std::wstring caption;
    dialog.SetSheetDriver([&](CUIPropertySheet& sheet) {
        caption = sheet.GetTitle().ToStdWstring();
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(0), wxS("名称"));
        EXPECT_EQ(sheet.GetNotebook()->GetPageText(1), wxS("脚本"));
        wxTextCtrl* name = User::Edit(*sheet.GetNotebook()->GetPage(0), CDefCmdPage1::IDC_NAME);
        EXPECT_TRUE(name->IsEditable());
        EXPECT_EQ(name->GetValue(), wxS(""));
        User::Fill(L"刷新", L"重生成", "(command \"REGEN\")\n(princ)")(sheet);
    });
    User::Press(Button(CDefCmdDlg::IDC_ADD));
    EXPECT_EQ(caption, L"添加用户功能");
    EXPECT_EQ(User::ListedNames(dialog), (std::vector<std::wstring>{L"放大", L"清理", L"刷新"}));
    EXPECT_EQ(dialog.GetSelected(), 2);
    EXPECT_EQ(Description(), L"重生成");
    EXPECT_TRUE(SelectionButtons());
    ASSERT_EQ(dialog.m_commands.GetSize(), 3u);
    EXPECT_EQ(dialog.m_commands.GetAt(2), CUserCommand(L"刷新", L"重生成", L"(command \"REGEN\")\n(princ)"));
}

// An empty name is refused on OK with the reason and the sheet stays open
// on the name; Cancel then adds nothing. A name of blanks is a name: it is
// not trimmed.
TEST_F(CDefCmdDlgTest, AnEmptyNameIsRefusedWithTheReason)
{
    CDefCmdDlg& dialog = Open(Two());
    wxString message, caption;
    dialog.SetSheetDriver([&](CUIPropertySheet& sheet) {
        User::Settle();
        // The body may come first; OK wants the name and goes back to it.
        ASSERT_TRUE(sheet.SelectPage(1));
        wxTEST_DIALOG(EXPECT_FALSE(sheet.PressOK()), ExpectBox(wxID_OK, &message, &caption));
        EXPECT_TRUE(sheet.GetPageSheet().IsOpen());
        EXPECT_EQ(sheet.GetPageSheet().GetActiveIndex(), 0);
        EXPECT_EQ(sheet.GetNotebook()->GetSelection(), 0);
        User::Click(sheet.FindWindow(wxID_CANCEL));
    });
    User::Press(Button(CDefCmdDlg::IDC_ADD));
    EXPECT_EQ(message, wxS("请输入命令名称。"));
    EXPECT_EQ(caption, wxS("命令名称"));
    EXPECT_EQ(dialog.m_commands.GetSize(), 2u);
    EXPECT_EQ(User::ListedNames(dialog).size(), 2u);

    dialog.SetSheetDriver(User::Fill(L"  ", L"", ""));
    User::Press(Button(CDefCmdDlg::IDC_ADD));
    ASSERT_EQ(dialog.m_commands.GetSize(), 3u);
    EXPECT_EQ(dialog.m_commands.GetAt(2).m_strName, L"  ");
}

// The store keeps GBK: a text it cannot hold is refused on the page that
// holds it, naming the character, before anything is kept.
TEST_F(CDefCmdDlgTest, TextsGbkCannotHoldAreRefusedNamingTheCharacter)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* description;
        const wchar_t* body;
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"放大\u0e01", L"", L"", L"命令名称含有GBK无法保存的字符U+0E01"},
        {L"放大", L"说明\U0001F600", L"", L"命令说明含有GBK无法保存的字符U+1F600"},
        {L"放大", L"", L"(princ \"\u0e3f\")", L"命令功能含有GBK无法保存的字符U+0E3F"},
    };
    CDefCmdDlg& dialog = Open({});
    for (const Case& c : cases)
    {
        wxString message;
        dialog.SetSheetDriver([&](CUIPropertySheet& sheet) {
            User::Settle();
            wxWindow* names = sheet.GetNotebook()->GetPage(0);
            User::Edit(*names, CDefCmdPage1::IDC_NAME)->SetValue(c.name);
            User::Edit(*names, CDefCmdPage1::IDC_DESCRIPTION)->SetValue(c.description);
            bool left = false;
            wxTEST_DIALOG(left = sheet.SelectPage(1); if (left) {
                User::Edit(*sheet.GetNotebook()->GetPage(1), CDefCmdPage2::IDC_BODY)->SetValue(c.body);
                EXPECT_FALSE(sheet.PressOK());
            },
                          ExpectBox(wxID_OK, &message));
            EXPECT_TRUE(sheet.GetPageSheet().IsOpen());
            sheet.PressCancel();
        });
        User::Press(Button(CDefCmdDlg::IDC_ADD));
        EXPECT_EQ(message.ToStdWstring(), c.message);
        EXPECT_EQ(dialog.m_commands.GetSize(), 0u);
    }
}

// Editing keeps the name (its edit read-only) and replaces the rest; a
// double click edits too. A long body stays whole: it is no profile text.
TEST_F(CDefCmdDlgTest, EditKeepsTheNameAndReplacesTheRest)
{
    CDefCmdDlg& dialog = Open(Two());
    const std::wstring longBody(400, L'x');
    std::wstring caption;
    bool readOnly = false;
    std::wstring shownBody;
    dialog.SetSheetDriver([&](CUIPropertySheet& sheet) {
        User::Settle();
        caption = sheet.GetTitle().ToStdWstring();
        wxWindow* names = sheet.GetNotebook()->GetPage(0);
        readOnly = !User::Edit(*names, CDefCmdPage1::IDC_NAME)->IsEditable();
        User::Edit(*names, CDefCmdPage1::IDC_NAME)->SetValue(wxS("改名"));
        User::Edit(*names, CDefCmdPage1::IDC_DESCRIPTION)->SetValue(wxS("新说明"));
        ASSERT_TRUE(sheet.SelectPage(1));
        wxTextCtrl* body = User::Edit(*sheet.GetNotebook()->GetPage(1), CDefCmdPage2::IDC_BODY);
        shownBody = body->GetValue().ToStdWstring();
        body->SetValue(longBody);
        User::Click(sheet.FindWindow(wxID_OK));
    });
    User::Select(dialog, 0);
    User::Press(Button(CDefCmdDlg::IDC_EDIT));
    EXPECT_EQ(caption, L"编辑用户功能");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(shownBody, L"(command \"ZOOM\" \"E\")\n(command \"QSAVE\")");
    EXPECT_EQ(dialog.m_commands.GetAt(0), CUserCommand(L"放大", L"新说明", longBody));
    EXPECT_EQ(User::ListedNames(dialog), (std::vector<std::wstring>{L"放大", L"清理"}));
    EXPECT_EQ(Description(), L"新说明");

    // A double click on the list is the edit button.
    caption.clear();
    dialog.SetSheetDriver([&](CUIPropertySheet& sheet) {
        caption = sheet.GetTitle().ToStdWstring();
        sheet.PressCancel();
    });
    User::Select(dialog, 1);
    wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, CDefCmdDlg::IDC_COMMAND);
    twice.SetInt(1);
    User::Control(dialog, CDefCmdDlg::IDC_COMMAND)->GetEventHandler()->ProcessEvent(twice);
    // The sheet opens once the click's own handling is over.
    User::Settle();
    EXPECT_EQ(caption, L"编辑用户功能");
    EXPECT_EQ(dialog.m_commands.GetAt(1), Two()[1]);
}

// Copy proposes the name with "（副本）", may be renamed, and is appended;
// names may repeat.
TEST_F(CDefCmdDlgTest, CopyProposesTheNameWithACopyMark)
{
    CDefCmdDlg& dialog = Open(Two());
    std::wstring caption, proposed;
    bool editable = false;
    dialog.SetSheetDriver([&](CUIPropertySheet& sheet) {
        User::Settle();
        caption = sheet.GetTitle().ToStdWstring();
        wxTextCtrl* name = User::Edit(*sheet.GetNotebook()->GetPage(0), CDefCmdPage1::IDC_NAME);
        proposed = name->GetValue().ToStdWstring();
        editable = name->IsEditable();
        User::Click(sheet.FindWindow(wxID_OK));
    });
    User::Select(dialog, 0);
    User::Press(Button(CDefCmdDlg::IDC_COPY));
    EXPECT_EQ(caption, L"复制用户功能");
    EXPECT_EQ(proposed, L"放大（副本）");
    EXPECT_TRUE(editable);
    ASSERT_EQ(dialog.m_commands.GetSize(), 3u);
    EXPECT_EQ(dialog.m_commands.GetAt(2), CUserCommand(L"放大（副本）", Two()[0].m_strDescription, Two()[0].m_strBody));
    EXPECT_EQ(dialog.GetSelected(), 2);

    dialog.SetSheetDriver(User::Fill(L"放大", L"同名", ""));
    User::Select(dialog, 0);
    User::Press(Button(CDefCmdDlg::IDC_COPY));
    EXPECT_EQ(User::ListedNames(dialog), (std::vector<std::wstring>{L"放大", L"清理", L"放大（副本）", L"放大"}));
    EXPECT_EQ(dialog.m_commands.GetAt(3).m_strBody, Two()[0].m_strBody);
}

// Delete asks first; No keeps everything, Yes removes the command and
// leaves nothing selected.
TEST_F(CDefCmdDlgTest, DeleteAsksFirst)
{
    CDefCmdDlg& dialog = Open(Two());
    User::Select(dialog, 0);
    wxString message, caption;
    wxTEST_DIALOG(User::Click(Button(CDefCmdDlg::IDC_DELETE)), ExpectBox(wxID_NO, &message, &caption));
    EXPECT_EQ(message, wxS("删除的资料将无法恢复，确实需要删除“放大”吗？"));
    EXPECT_EQ(caption, wxS("确认删除"));
    EXPECT_EQ(dialog.m_commands.GetSize(), 2u);
    EXPECT_EQ(dialog.GetSelected(), 0);

    wxTEST_DIALOG(User::Click(Button(CDefCmdDlg::IDC_DELETE)), ExpectBox(wxID_YES, &message));
    ASSERT_EQ(dialog.m_commands.GetSize(), 1u);
    EXPECT_EQ(dialog.m_commands.GetAt(0), Two()[1]);
    EXPECT_EQ(User::ListedNames(dialog), (std::vector<std::wstring>{L"清理"}));
    EXPECT_EQ(dialog.GetSelected(), -1);
    EXPECT_EQ(Description(), L"");
    EXPECT_FALSE(SelectionButtons());
}

// "执行" takes the selected command; reached without one (Enter on the
// default button) it says why and stays open. "关闭" ends with Cancel.
TEST_F(CDefCmdDlgTest, RunTakesTheSelectedCommandAndCloseCancels)
{
    CDefCmdDlg& dialog = Open(Two());
    wxString message;
    wxCommandEvent run(wxEVT_BUTTON, CDefCmdDlg::IDC_RUN);
    wxTEST_DIALOG(dialog.OnOK(run), ExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, wxS("请先在命令清单中选择一个命令。"));
    EXPECT_TRUE(dialog.IsShown());

    User::Select(dialog, 1);
    User::Click(Button(CDefCmdDlg::IDC_RUN));
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.GetChosen(), Two()[1]);

    CDefCmdDlg& closing = Open(Two());
    User::Select(closing, 0);
    User::Click(closing.FindWindow(CDefCmdDlg::IDC_CLOSE));
    EXPECT_EQ(closing.GetReturnCode(), wxID_CANCEL);
    dialog.Destroy();
}

// The two pages as they show, kept as pictures with their tips.
TEST_F(CDefCmdDlgTest, TheEditingSheetsPagesShowTheirTextsAndTips)
{
    CDefCmdDlg& dialog = Open(Two());
    dialog.SetSheetDriver([&](CUIPropertySheet& sheet) {
        User::Settle();
        wxWindow* names = sheet.GetNotebook()->GetPage(0);
        CScreenShot::Save(sheet, "defcmd-page-name");
        EXPECT_EQ(User::Edit(*names, CDefCmdPage1::IDC_NAME)->GetValue(), wxS("放大"));
        EXPECT_EQ(User::Edit(*names, CDefCmdPage1::IDC_DESCRIPTION)->GetValue(), wxS("全图显示后保存"));
        EXPECT_TRUE(User::Edit(*names, CDefCmdPage1::IDC_DESCRIPTION)->IsMultiLine());
        ASSERT_TRUE(sheet.SelectPage(1));
        User::Settle();
        CScreenShot::Save(sheet, "defcmd-page-script");
        wxTextCtrl* body = User::Edit(*sheet.GetNotebook()->GetPage(1), CDefCmdPage2::IDC_BODY);
        EXPECT_TRUE(body->IsMultiLine());
        EXPECT_EQ(body->GetValue(), wxS("(command \"ZOOM\" \"E\")\n(command \"QSAVE\")"));
        sheet.PressCancel();
    });
    User::Select(dialog, 0);
    User::Press(Button(CDefCmdDlg::IDC_EDIT));
}

// Each page's tip, and the name made read-only only when the flag is set.
TEST_F(CDefCmdDlgTest, ThePagesGiveTheirTipsAndKeepTheNameOnlyWhenAsked)
{
    for (int readOnly : {0, 1})
    {
        CDefCmdPage1 names;
        CDefCmdPage2 body;
        names.m_nReadOnly = readOnly;
        names.m_strName = L"放大";
        CUIPropertySheet sheet(wxS("编辑用户功能"));
        sheet.AddPage(&names);
        sheet.AddPage(&body);
        ASSERT_TRUE(sheet.Open());
        ASSERT_TRUE(sheet.SelectPage(1));
        wxWindow* name = names.GetPageWindow()->FindWindow(CDefCmdPage1::IDC_NAME);
        EXPECT_EQ(static_cast<wxTextCtrl*>(name)->IsEditable(), readOnly == 0);
        const std::pair<wxWindow*, const wchar_t*> kTips[] = {
            {name, L"编辑命令时不允许重命名"},
            {names.GetPageWindow()->FindWindow(CDefCmdPage1::IDC_DESCRIPTION), L"对命令功能的详细描述或说明"},
        };
        for (const auto& [control, text] : kTips)
            EXPECT_NE(names.GetToolTip().GetToolText(control).ToStdWstring().find(text), std::wstring::npos) << readOnly;
        wxWindow* edit = body.GetPageWindow()->FindWindow(CDefCmdPage2::IDC_BODY);
        EXPECT_NE(body.GetToolTip().GetToolText(edit).ToStdWstring().find(L"必须符合lisp语法且不能定义函数"),
                  std::wstring::npos);
        sheet.PressCancel();
        sheet.Destroy();
    }
}
