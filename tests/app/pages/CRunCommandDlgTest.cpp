// The run-command dialog with real widgets: its texts and tips, the load
// rule, the support-file chooser and what OK takes or refuses, as a user
// clicks and types it.
#include <pages/CRunCommandDlg.h>
#include <shared/RunCmdProfile.h>
#include <kit/CQEXIconFileDlg.h>
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace
{
const CProfileField& kLoadFile = kRunCmdProfile.Field(L"LoadFile");
const CProfileField& kFileName = kRunCmdProfile.Field(L"FileName");
const CProfileField& kCommand = kRunCmdProfile.Field(L"Command");
const CProfileField& kSaveFile = kRunCmdProfile.Field(L"SaveFile");

const std::wstring kUnsafePath =
    L"加载文件的路径中不能含有双引号（\"）、反斜杠（\\）或控制字符，AutoCAD无法按此路径加载，请选择其他文件。";

// The dialog as a test sees it: its messages noted instead of shown.
class CTestRunCommandDlg : public CRunCommandDlg
{
public:
    CTestRunCommandDlg() : CRunCommandDlg(nullptr) {}

    std::vector<std::wstring> m_messages;

protected:
    void ShowMessage(const wxString& message) override { m_messages.push_back(message.ToStdWstring()); }
};

class CRunCommandDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        ASSERT_TRUE(m_dialog.Create());
    }

    void TearDown() override
    {
        CQEXIconFileDlg::SetTestAnswer(nullptr);
        m_dialog.Hide();
        CScreenShot::Settle(2);
    }

    // Shown as the sheet shows it, with the values given first.
    void Open(int loadFile, const std::wstring& file, const std::wstring& command, int saveFile = 0)
    {
        m_dialog.Exchange().SetValue(kLoadFile, loadFile);
        m_dialog.Exchange().SetValue(kFileName, file);
        m_dialog.Exchange().SetValue(kCommand, command);
        m_dialog.Exchange().SetValue(kSaveFile, saveFile);
        m_dialog.Show();
        CScreenShot::Settle();
    }

    template <class T = wxWindow>
    T* Control(int id)
    {
        return dynamic_cast<T*>(m_dialog.FindWindow(id));
    }

    void Click(int id)
    {
        wxWindow* control = m_dialog.FindWindow(id);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsShownOnScreen());
        wxUIActionSimulator sim;
        const wxRect rect = control->GetScreenRect();
        sim.MouseMove(rect.GetLeft() + 8, rect.GetTop() + rect.GetHeight() / 2);
        CScreenShot::Settle(3);
        sim.MouseClick();
        CScreenShot::Settle();
    }

    // Clears the command edit and types text into it.
    void Type(const char* text)
    {
        Focus(CRunCommandDlg::IDC_COMMAND);
        Control<wxTextCtrl>(CRunCommandDlg::IDC_COMMAND)->SelectAll();
        wxUIActionSimulator sim;
        sim.Char(WXK_DELETE);
        sim.Text(text);
        CScreenShot::Settle();
    }

    // Clicks the edit, then waits until the keys go to it.
    void Focus(int id)
    {
        Click(id);
        wxWindow* edit = Control(id);
        edit->SetFocus();
        for (int i = 0; i < 50 && !edit->HasFocus(); ++i)
            CScreenShot::Settle(1);
        ASSERT_TRUE(edit->HasFocus());
    }

    // The chooser answers path, or Cancel for none.
    static void Chooses(const wxString& path)
    {
        CQEXIconFileDlg::SetTestAnswer([path](CQEXIconFileDlg&, wxArrayString& paths) {
            if (path.empty())
                return wxID_CANCEL;
            paths.Add(path);
            return wxID_OK;
        });
    }

    wxString Shown(int id) { return Control<wxTextCtrl>(id)->GetValue(); }

    CTestRunCommandDlg m_dialog;
};
}

TEST_F(CRunCommandDlgTest, TextsIdsAndTipsAreTheSystems)
{
    Open(0, L"", L"");
    EXPECT_EQ(m_dialog.GetTitle(), wxS("批量运行命令"));
    EXPECT_EQ(CRunCommandDlg::IDD, 133);
    EXPECT_TRUE(m_dialog.GetIcon().IsOk());
    EXPECT_EQ(Control<wxCheckBox>(1004)->GetLabel(), wxS("运行命令前先加载以下文件（仅限一个）"));
    EXPECT_NE(Control<wxTextCtrl>(1005), nullptr);
    EXPECT_FALSE(Control<wxTextCtrl>(1005)->IsEditable());
    EXPECT_EQ(Control<wxButton>(1006)->GetLabel(), wxS("选择"));
    EXPECT_TRUE(Control<wxTextCtrl>(1007)->IsEditable());
    EXPECT_EQ(Control<wxCheckBox>(1100)->GetLabel(), wxS("保存图形文件修改（必须保证文件可以保存）"));
    EXPECT_EQ(Control<wxButton>(wxID_OK)->GetLabel(), wxS("确定"));
    EXPECT_EQ(Control<wxButton>(wxID_CANCEL)->GetLabel(), wxS("取消"));

    std::vector<wxString> boxes, notes;
    for (wxWindow* child : m_dialog.GetChildren())
        if (auto* box = dynamic_cast<wxStaticBox*>(child))
        {
            boxes.push_back(box->GetLabel());
            for (wxWindow* inner : box->GetChildren())
                if (auto* note = dynamic_cast<wxStaticText*>(inner))
                    notes.push_back(note->GetLabelText());
        }
    EXPECT_EQ(boxes, (std::vector<wxString>{wxS("文件加载："), wxS("运行命令：")}));
    ASSERT_EQ(notes.size(), 1u);
    notes[0].Replace(wxS("\n"), wxS(""));
    EXPECT_EQ(notes[0], wxS("在每个文档中运行以下命令宏，该命令不能带任何参数；如果需要运行多个命令或命令需要带参数，"
                            "请参考“用户定制命令”。"));

    const wxString title = wxS("<ct=0xFF00FF><al_c>");
    const wxString rule = wxS("<br><ct=0xFF0000><hr=100%><br><ct=0x008000>注：");
    const struct
    {
        int id;
        const wchar_t* title;
        const wchar_t* text;
    } tips[] = {
        {1004, L"系统自动加载文件", L"本版本只支持加载一个文件"},
        {1006, L"选择被加载文件", L"在新界面中选择加载文件"},
        {1005, L"加载文件名称", L"通过“选择”按钮选择被加载文件"},
        {1007, L"运行命令", L"支持lisp语句，详细说明请参考AutoCAD帮助"},
        {1100, L"是否保存文件", L"dwg图形文件关闭前是否需要保存"},
    };
    for (const auto& tip : tips)
        EXPECT_EQ(m_dialog.GetItemTip(tip.id), title + tip.title + rule + tip.text) << tip.id;
}

// The values given come into the controls; unticking the load disables the
// file and its button but keeps the name.
TEST_F(CRunCommandDlgTest, TheLoadTickEnablesTheFileAndKeepsItsName)
{
    Open(1, L"/tmp/rvz.lsp", L"RVZ", 1);
    EXPECT_TRUE(Control<wxCheckBox>(1004)->GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(1100)->GetValue());
    EXPECT_EQ(Shown(1005), wxS("/tmp/rvz.lsp"));
    EXPECT_EQ(Shown(1007), wxS("RVZ"));
    EXPECT_TRUE(Control(1005)->IsEnabled());
    EXPECT_TRUE(Control(1006)->IsEnabled());

    Click(1004);
    EXPECT_FALSE(Control<wxCheckBox>(1004)->GetValue());
    EXPECT_FALSE(Control(1005)->IsEnabled());
    EXPECT_FALSE(Control(1006)->IsEnabled());
    EXPECT_EQ(Shown(1005), wxS("/tmp/rvz.lsp"));
    Click(wxID_OK);
    EXPECT_EQ(m_dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_dialog.Exchange().IntValue(kLoadFile), 0);
    EXPECT_EQ(m_dialog.Exchange().TextValue(kFileName), L"/tmp/rvz.lsp");
    EXPECT_TRUE(m_dialog.m_messages.empty());
}

// The chooser offers the six kinds of support file; what it returns is
// shown unless the load could not name it or the profile not keep it; a
// refused choice says why and keeps the name shown before.
TEST_F(CRunCommandDlgTest, AChosenFileIsShownUnlessTheLoadCannotNameIt)
{
    Open(0, L"", L"");
    EXPECT_FALSE(Control(1006)->IsEnabled());
    Click(1004);
    ASSERT_TRUE(Control(1006)->IsEnabled());
    wxString wildcard;
    CQEXIconFileDlg::SetTestAnswer([&wildcard](CQEXIconFileDlg& chooser, wxArrayString& paths) {
        wildcard = chooser.GetWildcard();
        EXPECT_TRUE(chooser.GetIcon().IsOk());
        EXPECT_TRUE(chooser.HasFlag(wxFD_OPEN));
        paths.Add(wxS("/tmp/工具 1/rvz.lsp"));
        return wxID_OK;
    });
    Click(1006);
    EXPECT_EQ(wildcard, CQEXIconFileDlg::CaseTwinFilter(CRunCommandDlg::kFileFilter));
    EXPECT_NE(wildcard.Find(wxS("AutoLISP文件(*.lsp)|*.lsp;*.[lL][sS][pP]")), wxNOT_FOUND);
    EXPECT_EQ(Shown(1005), wxS("/tmp/工具 1/rvz.lsp"));
    EXPECT_TRUE(m_dialog.m_messages.empty());

    const std::wstring tooLong = L"/" + std::wstring(255, L'甲') + L".lsp";
    const struct
    {
        std::wstring path;
        std::wstring message;
    } refused[] = {
        {L"/tmp/a\".lsp", kUnsafePath},
        {L"/tmp/a\\b.lsp", kUnsafePath},
        {L"/tmp/a\nb.lsp", kUnsafePath},
        {tooLong, L"加载文件的路径超过259个字符，无法保存，请选择路径较短的文件。"},
    };
    for (const auto& r : refused)
    {
        SCOPED_TRACE(testing::PrintToString(r.path));
        m_dialog.m_messages.clear();
        Chooses(r.path);
        Click(1006);
        EXPECT_EQ(m_dialog.m_messages, std::vector<std::wstring>{r.message});
        EXPECT_EQ(Shown(1005), wxS("/tmp/工具 1/rvz.lsp"));
    }
    // Cancel in the chooser changes nothing and says nothing.
    m_dialog.m_messages.clear();
    Chooses(wxEmptyString);
    Click(1006);
    EXPECT_TRUE(m_dialog.m_messages.empty());
    EXPECT_EQ(Shown(1005), wxS("/tmp/工具 1/rvz.lsp"));

    Type("RVZ");
    Click(wxID_OK);
    EXPECT_EQ(m_dialog.m_messages, std::vector<std::wstring>{});
    EXPECT_EQ(Shown(1007), wxS("RVZ"));
    EXPECT_EQ(m_dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_dialog.Exchange().IntValue(kLoadFile), 1);
    EXPECT_EQ(m_dialog.Exchange().TextValue(kFileName), L"/tmp/工具 1/rvz.lsp");
}

// OK with nothing to run says so and keeps the dialog open, the edit
// showing what was typed; a command is taken trimmed.
TEST_F(CRunCommandDlgTest, OkTakesTheTrimmedCommandAndSaysWhyItRefusesABlankOne)
{
    Open(0, L"", L"");
    Click(wxID_OK);
    EXPECT_EQ(m_dialog.m_messages, std::vector<std::wstring>{L"请输入要运行的命令。"});
    EXPECT_NE(m_dialog.GetReturnCode(), wxID_OK);
    EXPECT_TRUE(m_dialog.IsShown());

    Type("   ");
    Click(wxID_OK);
    EXPECT_EQ(m_dialog.m_messages.size(), 2u);
    EXPECT_EQ(Shown(1007), wxS("   "));
    EXPECT_TRUE(m_dialog.IsShown());
    EXPECT_EQ(wxWindow::FindFocus(), Control(1007));

    Type("  RVZ  ");
    EXPECT_EQ(Shown(1007), wxS("  RVZ  "));
    Click(1100);
    Click(wxID_OK);
    EXPECT_EQ(m_dialog.m_messages.size(), 2u);
    EXPECT_EQ(m_dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_dialog.Exchange().TextValue(kCommand), L"RVZ");
    EXPECT_EQ(m_dialog.Exchange().IntValue(kSaveFile), 1);
    EXPECT_EQ(m_dialog.Exchange().IntValue(kLoadFile), 0);
}

// A one-line edit keeps a pasted line end, which would split the command
// line in two: OK refuses it.
TEST_F(CRunCommandDlgTest, APastedLineEndIsRefused)
{
    Open(0, L"", L"");
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxS("ZOOM\nE")));
    wxTheClipboard->Close();
    Focus(1007);
    wxUIActionSimulator sim;
    sim.Char('v', wxMOD_CONTROL);
    CScreenShot::Settle(20);
    EXPECT_EQ(Shown(1007), wxS("ZOOM\nE"));
    Click(wxID_OK);
    EXPECT_EQ(m_dialog.m_messages, std::vector<std::wstring>{L"命令中不能含有换行符等控制字符，请在一行中输入命令。"});
    EXPECT_NE(m_dialog.GetReturnCode(), wxID_OK);
    EXPECT_TRUE(m_dialog.IsShown());
}

// A file name the profile held before, which no chooser gave, is refused
// on OK while it is to be loaded.
TEST_F(CRunCommandDlgTest, AnUnloadableFileFromTheProfileIsRefusedOnOk)
{
    Open(1, L"C:\\lisp\\rvz.lsp", L"RVZ");
    Click(wxID_OK);
    EXPECT_EQ(m_dialog.m_messages, std::vector<std::wstring>{kUnsafePath});
    EXPECT_NE(m_dialog.GetReturnCode(), wxID_OK);
    Click(1004);
    Click(wxID_OK);
    EXPECT_EQ(m_dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_dialog.Exchange().TextValue(kFileName), L"C:\\lisp\\rvz.lsp");
}

TEST_F(CRunCommandDlgTest, CancelEndsWithCancel)
{
    Open(0, L"", L"RVZ");
    Click(wxID_CANCEL);
    EXPECT_EQ(m_dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_FALSE(m_dialog.IsShown());
}

// A picture of the dialog as the user meets it, kept with the test output.
TEST_F(CRunCommandDlgTest, APictureOfTheDialogIsKept)
{
    Open(1, L"/home/用户/工具/rvz.lsp", L"  RVZ  ", 1);
    const std::string shot = CScreenShot::Save(m_dialog, "run-command-dialog");
    // Not blank: the picture holds dark text on the light dialog.
    EXPECT_EQ(CScreenShot::Probe(shot, "print(min(sum(p) for p in im.getdata()) < 200)"), "True\n");
}

// The profile keeps 259 characters of a text: the edit takes no paste that
// would make the command longer (measured: GTK refuses the whole paste),
// so no command is cut short behind the user's back.
TEST_F(CRunCommandDlgTest, APasteThatWouldPassWhatTheProfileKeepsIsNotTaken)
{
    Open(0, L"", L"RVZ");
    const std::wstring fits = std::wstring(256, L'长');
    const std::wstring over = fits + L"长";
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(over));
    wxTheClipboard->Close();
    Focus(1007);
    Control<wxTextCtrl>(1007)->SetInsertionPointEnd();
    wxUIActionSimulator sim;
    sim.Char('v', wxMOD_CONTROL);
    CScreenShot::Settle(20);
    EXPECT_EQ(Shown(1007), wxS("RVZ"));

    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(fits));
    wxTheClipboard->Close();
    sim.Char('v', wxMOD_CONTROL);
    CScreenShot::Settle(20);
    EXPECT_EQ(Shown(1007), wxString(L"RVZ" + fits));
    // The long text may still move the buttons: the click goes where 确定
    // stays.
    wxRect last;
    for (int still = 0, round = 0; still < 5 && round < 300; ++round)
    {
        CScreenShot::Settle(1);
        const wxRect now = m_dialog.FindWindow(wxID_OK)->GetScreenRect();
        still = now == last ? still + 1 : 0;
        last = now;
    }
    Click(wxID_OK);
    EXPECT_EQ(m_dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_dialog.Exchange().TextValue(kCommand), L"RVZ" + fits);
}
