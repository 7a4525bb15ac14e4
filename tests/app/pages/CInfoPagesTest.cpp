// The sheet-information, text, signature and catalog pages and their
// dialogs with real widgets, in a shown sheet driven as a person would:
// refusals that keep the sheet on their page, values that come back or
// stay untouched, the common expressions, the help file's one argument,
// items out of range shown as the nearest, and a picture of each.
#include <jobs/CCatalogJob.h>
#include <jobs/CFrameFormulaJob.h>
#include <jobs/CMarkJob.h>
#include <jobsui/CPageJobSheet.h>
#include <pages/BatCatPage1.h>
#include <pages/CBatEditPage2.h>
#include <pages/CBatEditPage3.h>
#include <pages/CBatEditPage9.h>
#include <pages/CBatMarkPage2.h>
#include <pages/CBatMarkPage3.h>
#include <pages/CBatMarkPage4.h>
#include <pages/CCommonExprDlg.h>
#include <pages/CExpressionHelp.h>
#include <pages/CStringSequenceDlg.h>
#include <pages/CUserStringDlg.h>
#include <pages/CUserStringList.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>
#include <kit/CClipboardText.h>
#include <kit/CColorComboEx.h>
#include <kit/CQEXIconFileDlg.h>
#include <kit/CUIPropertySheet.h>
#include "CFakeXdgOpen.h"
#include "COwnState.h"
#include "CScreenShot.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <sys/stat.h>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A message box, answered; what it showed.
struct CBox
{
    wxString message;
    wxString caption;
    long style = 0;
};

class CExpectBox : public wxExpectModal<wxMessageDialog>
{
public:
    CExpectBox(CBox& seen, int answer) : wxExpectModal<wxMessageDialog>(answer), m_seen(seen), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen.message = dialog->GetMessage();
        m_seen.caption = dialog->GetTitle();
        m_seen.style = dialog->GetMessageDialogStyle();
        return m_answer;
    }

private:
    CBox& m_seen;
    int m_answer;
};

// "常用表达式" answered with the example of that name chosen.
class CExpectExample : public wxExpectModalBase<CCommonExprDlg, CExpectExample>
{
public:
    explicit CExpectExample(const wxString& name) : m_name(name) {}

protected:
    int OnInvoked(CCommonExprDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetSelection(), 0);
        static_cast<wxListBox*>(dialog->FindWindow(CCommonExprDlg::IDC_NAMES))->SetStringSelection(m_name);
        dialog->OnSelchangeExpr();
        return wxID_OK;
    }

private:
    wxString m_name;
};

class CInfoPagesTest : public testing::Test
{
protected:
    void TearDown() override { CQEXIconFileDlg::SetTestAnswer(nullptr); }

    // The pages in a shown sheet; body plays the user and ends the sheet.
    static BOOL Run(std::vector<CQEXPropertyPage*> pages, const std::vector<CJobSheet::Value>& values,
                    std::function<void(CUIPropertySheet&)> body)
    {
        CPageJobSheet sheet(std::move(pages));
        sheet.SetDriver([body](CUIPropertySheet& shown) {
            CScreenShot::Settle();
            body(shown);
            if (shown.GetPageSheet().IsOpen())
            {
                ADD_FAILURE() << "the sheet was left open";
                shown.PressCancel();
            }
        });
        return sheet.DoUI(L"测试", values);
    }

    // Runs body on the modal dialog of type T once it is shown by what
    // follows, which must show it.
    template <class T>
    static void WhenShown(std::function<void(T&)> body)
    {
        wxTheApp->CallAfter([body] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsModal())
                {
                    CScreenShot::Settle();
                    body(*dialog);
                    if (dialog->IsModal())
                        dialog->EndModal(wxID_CANCEL);
                    return;
                }
            ADD_FAILURE() << "no dialog was shown";
        });
    }

    template <class C>
    static C* Control(CQEXPropertyPage& page, int id)
    {
        wxWindow* window = page.GetPageWindow();
        return window ? dynamic_cast<C*>(window->FindWindow(id)) : nullptr;
    }

    // Text put into an edit or a combo's edit as typing leaves it.
    static void Type(wxWindow* control, const wxString& text)
    {
        ASSERT_NE(control, nullptr);
        dynamic_cast<wxTextEntry*>(control)->SetValue(text);
        CScreenShot::Settle(2);
    }

    static void Click(wxWindow* control)
    {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsShownOnScreen());
        wxUIActionSimulator sim;
        const wxRect rect = control->GetScreenRect();
        sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
        CScreenShot::Settle(3);
        sim.MouseClick();
        CScreenShot::Settle();
    }

    static void Choose(wxChoice* list, int item)
    {
        ASSERT_NE(list, nullptr);
        list->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, list->GetId());
        event.SetInt(item);
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
        CScreenShot::Settle(2);
    }

    static void SetLocation(const std::wstring& location)
    {
        ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"Location",
                                                 CQEXRegeditBase::TypeString, &location, TRUE));
    }

    COwnState m_state;
};
}

// Height and width factor refused with the page's texts on the text page,
// blank names refused and trimmed ones saved, the options following HasInfo
// and enabled by "修改文本" on the information page.
TEST_F(CInfoPagesTest, TheTextPageRefusesAndSavesOnItsPage)
{
    CFrameFormulaJob job;
    CBatEditPage9 info;
    CBatEditPage3 text;
    text.SetTextTypeSource(&info, &CFrameInfoPageRules::kFormulaType);
    auto field = [](const wchar_t* name) -> const CProfileField& { return *kSheetTextBlock.Find(name); };
    job.m_values.Set(field(L"HasInfo"), L"11");
    job.m_values.Set(field(L"EColor"), 3);
    const std::wstring height = L"文本高度必须大于0，请检查后重新输入！";
    const std::wstring width = L"文本宽高系数必须大于0，请检查后重新输入！";
    struct Case
    {
        int id;
        const wchar_t* value;
        std::wstring message;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {204, L"0", height, L"文本高度错误"},      {204, L"-1", height, L"文本高度错误"},
        {204, L"abc", height, L"文本高度错误"},    {204, L"inf", height, L"文本高度错误"},
        {204, L"0x10", height, L"文本高度错误"},   {220, L"0", width, L"宽高系数错误"},
        {220, L"inf", width, L"宽高系数错误"},     {220, L"0x10", width, L"宽高系数错误"},
        {212, L" \u3000 ", L"文本样式名称不能为空，请检查后重新输入！", L"文本样式空"},
        {213, L"  ", L"字体名称不能为空，请检查后重新输入！", L"字体名称空"},
        {205, L"\u3000", L"文本图层名称不能为空，请检查后重新输入！", L"文本图层空"},
    };
    const BOOL ok = Run({&info, &text}, job.m_values.Values(), [&](CUIPropertySheet& sheet) {
        Choose(Control<wxChoice>(info, CFrameInfoPageRules::IDC_TEXTTYPE), 2);
        ASSERT_TRUE(sheet.SelectPage(1));
        CScreenShot::Settle();
        EXPECT_TRUE(Control<wxCheckListBox>(text, 223)->IsEnabled());
        EXPECT_TRUE(Control<wxCheckListBox>(text, 223)->IsChecked(1));
        EXPECT_FALSE(Control<wxCheckListBox>(text, 223)->IsChecked(2));
        // Every one of the twelve options is in sight, none behind a scroll.
        CScreenShot::WaitFor([&] { return Control<wxCheckListBox>(text, 223)->GetCountPerPage() > 0; });
        EXPECT_GE(Control<wxCheckListBox>(text, 223)->GetCountPerPage(), 12);
        EXPECT_FALSE(CScreenShot::Save(sheet, "info-text-page").empty());
        for (const Case& c : cases)
        {
            wxTextEntry* edit = dynamic_cast<wxTextEntry*>(text.GetPageWindow()->FindWindow(c.id));
            const wxString before = edit->GetValue();
            Type(text.GetPageWindow()->FindWindow(c.id), c.value);
            CBox box;
            wxTEST_DIALOG(EXPECT_FALSE(sheet.PressOK()), CExpectBox(box, wxID_OK));
            EXPECT_EQ(box.message, wxString(c.message)) << c.id << " " << wxString(c.value);
            EXPECT_EQ(box.caption, wxString(c.caption));
            EXPECT_TRUE(box.style & wxICON_INFORMATION);
            EXPECT_EQ(sheet.GetPageSheet().GetActiveIndex(), 1);
            Type(text.GetPageWindow()->FindWindow(c.id), before);
        }
        Type(text.GetPageWindow()->FindWindow(212), wxS(" 仿宋\u3000"));
        Type(text.GetPageWindow()->FindWindow(205), wxS("  TK "));
        Control<wxCheckListBox>(text, 223)->Check(5);
        // Another mode disables the options when the page is entered again.
        ASSERT_TRUE(sheet.SelectPage(0));
        Choose(Control<wxChoice>(info, CFrameInfoPageRules::IDC_TEXTTYPE), 0);
        ASSERT_TRUE(sheet.SelectPage(1));
        EXPECT_FALSE(Control<wxCheckListBox>(text, 223)->IsEnabled());
        EXPECT_TRUE(sheet.PressOK());
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(job.m_values.Text(field(L"Style")), L"仿宋");
    EXPECT_EQ(job.m_values.Text(field(L"ELayer")), L"TK");
    EXPECT_EQ(job.m_values.Text(field(L"HasInfo")), L"110001000000");
    EXPECT_EQ(job.m_values.Int(field(L"EColor")), 3);
}

// A page never shown refuses nothing and hands its values back untouched,
// HasInfo and a colour out of range included.
TEST_F(CInfoPagesTest, ATextPageNeverShownReturnsItsValuesUntouched)
{
    CFrameFormulaJob job;
    CBatEditPage9 info;
    CBatEditPage3 text;
    auto field = [](const wchar_t* name) -> const CProfileField& { return *kSheetTextBlock.Find(name); };
    job.m_values.Set(field(L"HasInfo"), L"1");
    job.m_values.Set(field(L"EColor"), 999);
    job.m_values.Set(field(L"High"), L"0");
    ASSERT_TRUE(Run({&info, &text}, job.m_values.Values(), [](CUIPropertySheet& sheet) { sheet.PressOK(); }));
    EXPECT_EQ(job.m_values.Text(field(L"HasInfo")), L"1");
    EXPECT_EQ(job.m_values.Int(field(L"EColor")), 999);
    EXPECT_EQ(job.m_values.Text(field(L"High")), L"0");
}

// The formula page: "删除文本" disables what makes the text, a pasted line
// break goes, the examples open on "常量1", an empty formula is replaced at
// once and a written one only after Yes.
TEST_F(CInfoPagesTest, TheFormulaPageTakesTheCommonExpressions)
{
    CFrameFormulaJob job;
    CBatEditPage9 info;
    job.m_values.Set(CFrameInfoPageRules::kFormulaOrigin, 9);
    job.m_values.Set(CFrameInfoPageRules::kInfo, L"");
    const BOOL ok = Run({&info}, job.m_values.Values(), [&](CUIPropertySheet& sheet) {
        EXPECT_EQ(Control<wxChoice>(info, 1016)->GetSelection(), 3);
        auto* edit = Control<wxTextCtrl>(info, 200);
        Choose(Control<wxChoice>(info, 212), 3);
        for (int id : {200, 1309, 202, 203})
            EXPECT_FALSE(info.GetPageWindow()->FindWindow(id)->IsEnabled()) << id;
        Choose(Control<wxChoice>(info, 212), 1);
        for (int id : {200, 1309, 202, 203})
            EXPECT_TRUE(info.GetPageWindow()->FindWindow(id)->IsEnabled()) << id;
        Type(edit, wxS("1+\n2"));
        EXPECT_EQ(edit->GetValue(), wxS("1+2"));
        Type(edit, wxEmptyString);
        EXPECT_FALSE(CScreenShot::Save(sheet, "info-formula-page").empty());

        wxTEST_DIALOG(info.OnCommonExpressions(), CExpectExample(wxS("分页码4")));
        const wxString page4 = wxS("\"第\"&FilePageIndex()&\"页 共\"&FilePageCount()&\"页\"");
        EXPECT_EQ(edit->GetValue(), page4);

        for (int answer : {wxID_NO, wxID_YES})
        {
            CBox box;
            wxTEST_DIALOG(info.OnCommonExpressions(), CExpectExample(wxS("常量1")), CExpectBox(box, answer));
            EXPECT_EQ(box.message, wxS("确实需要用所选择的表达式替换当前表达式吗？"));
            EXPECT_EQ(box.caption, wxS("确认替换"));
            EXPECT_TRUE(box.style & wxNO_DEFAULT);
            EXPECT_EQ(edit->GetValue(), answer == wxID_YES ? wxS("\"abc\"") : page4);
        }
        sheet.PressOK();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(job.m_values.Text(CFrameInfoPageRules::kInfo), L"\"abc\"");
    EXPECT_EQ(job.m_values.Int(CFrameInfoPageRules::kFormulaOrigin), 3);
}

// The help file goes to the opener as one argument whatever the folder
// holds, never through a shell; an empty or relative folder opens nothing.
TEST_F(CInfoPagesTest, TheHelpFileIsOneArgument)
{
    CFakeXdgOpen opener;
    const std::string base = CTestEnv::NewFolder("install");
    const std::string touched = base + "/x";
    for (const std::string& name : std::vector<std::string>{"a\"b", "a;b", "$(touch " + touched + ")", "line\nend"})
    {
        const std::string folder = base + "/" + name;
        std::filesystem::create_directories(folder);
        CTestEnv::WriteFile(folder + "/calhelp.chm", "help");
        SetLocation(CFilePath::FromNative(folder));
        CFrameFormulaJob job;
        CBatEditPage9 info;
        Run({&info}, job.m_values.Values(), [&](CUIPropertySheet& sheet) {
            Click(info.GetPageWindow()->FindWindow(202));
            sheet.PressCancel();
        });
        EXPECT_EQ(opener.WaitForArguments(), std::vector<std::string>{folder + "/calhelp.chm"}) << name;
    }
    // The dialog's "帮助" opens the same file.
    WhenShown<CCommonExprDlg>([](CCommonExprDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxS("常用表达式"));
        auto* names = static_cast<wxListBox*>(dialog.FindWindow(1310));
        EXPECT_EQ(names->GetCount(), 30u);
        EXPECT_EQ(names->GetStringSelection(), wxS("常量1"));
        EXPECT_EQ(static_cast<wxTextCtrl*>(dialog.FindWindow(1312))->GetValue(), wxS("\"abc\""));
        EXPECT_EQ(static_cast<wxTextCtrl*>(dialog.FindWindow(1311))->GetValue(), wxS("文本常量（例如：abc）"));
        EXPECT_FALSE(CScreenShot::Save(dialog, "info-common-expressions").empty());
        // Every example shows whole: each run of it without a blank (where
        // wrapping may break) fits the box's width, and the text, wrapped,
        // takes no more lines than the box shows.
        for (int id : {1312, 1311})
        {
            auto* text = static_cast<wxTextCtrl*>(dialog.FindWindow(id));
            const wxSize box = text->GetClientSize();
            for (unsigned i = 0; i < names->GetCount(); ++i)
            {
                names->SetSelection(static_cast<int>(i));
                wxCommandEvent picked(wxEVT_LISTBOX, 1310);
                picked.SetEventObject(names);
                picked.SetInt(static_cast<int>(i));
                names->GetEventHandler()->ProcessEvent(picked);
                const int width = box.x - text->FromDIP(12);
                for (const wxString& run : wxSplit(text->GetValue(), ' '))
                    EXPECT_LE(text->GetTextExtent(run).x, width) << run;
                const int lines = text->GetTextExtent(text->GetValue()).x / width + 1;
                EXPECT_LE(lines * text->GetCharHeight(), box.y - text->FromDIP(6)) << names->GetString(i) << " " << id;
            }
        }
        EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
        Click(dialog.FindWindow(1313));
    });
    CCommonExprDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowModal();
    EXPECT_EQ(opener.WaitForArguments(), std::vector<std::string>{base + "/line\nend/calhelp.chm"});
    EXPECT_FALSE(std::filesystem::exists(touched));
    EXPECT_EQ(CExpressionHelp::PathIn(L""), L"");
    EXPECT_EQ(CExpressionHelp::PathIn(L"install"), L"");
}

// Without calhelp.chm in the installation folder, 表达式帮助 says so, as the
// help menu does for its file, and opens nothing.
TEST_F(CInfoPagesTest, AMissingExpressionHelpIsSaid)
{
    const std::string folder = CTestEnv::NewFolder("install");
    SetLocation(CFilePath::FromNative(folder));
    wxString said, caption;
    // Answers the box with OK, keeping its text and caption.
    class CExpectHelpBox : public wxExpectModal<wxMessageDialog>
    {
    public:
        CExpectHelpBox(wxString& said, wxString& caption)
            : wxExpectModal<wxMessageDialog>(wxID_OK), m_said(said), m_caption(caption)
        {
        }

    protected:
        int OnInvoked(wxMessageDialog* box) const override
        {
            m_said = box->GetMessage();
            m_caption = box->GetTitle();
            return wxID_OK;
        }

    private:
        wxString& m_said;
        wxString& m_caption;
    };
    CFrameFormulaJob job;
    CBatEditPage9 info;
    Run({&info}, job.m_values.Values(), [&](CUIPropertySheet& sheet) {
        wxTEST_DIALOG(Click(info.GetPageWindow()->FindWindow(202)), CExpectHelpBox(said, caption));
        sheet.PressCancel();
    });
    EXPECT_EQ(said, wxString(L"找不到帮助文件“" + CFilePath::FromNative(folder) + L"/calhelp.chm”"));
    EXPECT_EQ(caption, wxS("紫檀木批量处理系统"));
}

// The user string dialog and the viewer: the clipboard as they open, a file
// chosen, a file that cannot be read refused; OK needs a text in GBK. The
// viewer writes nothing.
TEST_F(CInfoPagesTest, TheStringDialogsPreviewTheClipboardAndFiles)
{
    ASSERT_TRUE(CClipboardText::SetClipboardText(L"a\r\n\r\n  c  \nd"));
    const std::string folder = CTestEnv::NewFolder("source");
    CTestEnv::WriteFile(folder + "/list.txt", "\xE7\x94\xB2\n  \xE4\xB9\x99  \n\xE4\xB8\x99\n");
    ASSERT_EQ(mkfifo((folder + "/fifo.txt").c_str(), 0600), 0);
    CUserStringDlg dialog(nullptr);
    dialog.SetCycleMode(5);
    ASSERT_TRUE(dialog.Create());
    dialog.Show();
    CScreenShot::Settle();
    auto* caption = static_cast<wxStaticText*>(dialog.FindWindow(1170));
    auto* preview = static_cast<wxListBox*>(dialog.FindWindow(1166));
    EXPECT_EQ(caption->GetLabel(), wxS("文本预览（共有4个，空文本1个，预览前4个）："));
    EXPECT_EQ(preview->GetString(2), wxS("c"));
    EXPECT_TRUE(static_cast<wxRadioButton*>(dialog.FindWindow(1173))->GetValue());
    EXPECT_FALSE(dialog.FindWindow(1174)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(1171)->IsEnabled());
    EXPECT_FALSE(CScreenShot::Save(dialog, "info-user-strings").empty());

    static_cast<wxRadioButton*>(dialog.FindWindow(1168))->SetValue(true);
    dialog.OnSourceFile();
    EXPECT_EQ(preview->GetCount(), 0u);
    EXPECT_TRUE(dialog.FindWindow(1171)->IsEnabled());
    CBox box;
    wxCommandEvent ok;
    wxTEST_DIALOG(dialog.OnOK(ok), CExpectBox(box, wxID_OK));
    EXPECT_EQ(box.message, wxS("列表中至少需要1个文本，请重新选择！"));
    EXPECT_EQ(box.caption, wxS("重新选择"));
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg& files, wxArrayString& paths) {
        EXPECT_EQ(files.GetMessage(), wxS("选择文本文件"));
        paths.Add(wxString::FromUTF8(folder + "/fifo.txt"));
        return wxID_OK;
    });
    wxTEST_DIALOG(dialog.OnChooseFile(), CExpectBox(box, wxID_OK));
    EXPECT_EQ(box.message, wxS("文本文件无法打开，请选择其他文件！\n“") + wxString::FromUTF8(folder + "/fifo.txt") +
                               wxS("”：不是普通文件"));
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(wxString::FromUTF8(folder + "/list.txt"));
        return wxID_OK;
    });
    dialog.OnChooseFile();
    EXPECT_EQ(caption->GetLabel(), wxS("文本预览（共有3个，空文本0个，预览前3个）"));
    EXPECT_EQ(preview->GetString(1), wxS("乙"));
    dialog.Hide();

    CStringSequenceDlg viewer(nullptr);
    ASSERT_TRUE(viewer.Create());
    viewer.Show();
    CScreenShot::Settle();
    EXPECT_EQ(viewer.GetTitle(), wxS("查看字符串序列"));
    EXPECT_EQ(static_cast<wxListBox*>(viewer.FindWindow(1166))->GetCount(), 4u);
    EXPECT_FALSE(CScreenShot::Save(viewer, "info-string-sequence").empty());
    viewer.Hide();
    EXPECT_FALSE(std::filesystem::exists(m_state.m_temp + "/QUTString.txt"));
}

// A text of a million characters, from the clipboard or from a file, is one
// text of the list whose preview row shows its beginning: the viewer that
// "查看剪贴板" opens answers at once instead of laying the whole line out.
TEST_F(CInfoPagesTest, AHugeTextIsPreviewedByItsBeginning)
{
    const std::string line(1000000, 'a');
    const std::string folder = CTestEnv::NewFolder("huge");
    CTestEnv::WriteFile(folder + "/huge.txt", line + "\n\xE7\x9F\xAD\n");
    ASSERT_TRUE(CClipboardText::SetClipboardText(std::wstring(line.begin(), line.end()) + L"\r\n短"));
    CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
        paths.Add(wxString::FromUTF8(folder + "/huge.txt"));
        return wxID_OK;
    });
    const auto previewed = [](CStringSequenceDlg& viewer, const wxString& caption) {
        auto* preview = static_cast<wxListBox*>(viewer.FindWindow(CStringListDlg::IDC_PREVIEW));
        EXPECT_EQ(static_cast<wxStaticText*>(viewer.FindWindow(CStringListDlg::IDC_CAPTION))->GetLabel(), caption);
        ASSERT_EQ(preview->GetCount(), 2u);
        const wxString first = preview->GetString(0);
        EXPECT_LE(first.length(), CUserStringList::PreviewLength + 1);
        EXPECT_TRUE(first.StartsWith(wxS("aaaaaaaaaa")));
        EXPECT_EQ(preview->GetString(1), wxS("短"));
    };
    CFrameFormulaJob job;
    CBatEditPage9 info;
    bool seen = false;
    Run({&info}, job.m_values.Values(), [&](CUIPropertySheet& sheet) {
        // The viewer is modal once open, so the user's steps run from a
        // timer inside its loop.
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* viewer = dynamic_cast<CStringSequenceDlg*>(window); viewer && viewer->IsModal())
                {
                    poll.Stop();
                    seen = true;
                    // Clicked where the window manager has put it, not where it was first mapped.
                    CScreenShot::SettlePlaced(*viewer);
                    previewed(*viewer, wxS("文本预览（共有2个，空文本0个，预览前2个）："));
                    Click(viewer->FindWindow(CStringListDlg::IDC_FROM_FILE));
                    Click(viewer->FindWindow(CStringListDlg::IDC_CHOOSE));
                    previewed(*viewer, wxS("文本预览（共有2个，空文本0个，预览前2个）"));
                    EXPECT_EQ(static_cast<wxTextCtrl*>(viewer->FindWindow(CStringListDlg::IDC_FILE))->GetValue(),
                              wxString::FromUTF8(folder + "/huge.txt"));
                    Click(viewer->FindWindow(wxID_CANCEL));
                    // A lost click fails the test instead of holding it in the viewer's loop.
                    if (viewer->IsModal())
                    {
                        ADD_FAILURE() << "取消 did not close the viewer";
                        viewer->EndModal(wxID_CANCEL);
                    }
                    return;
                }
        });
        poll.Start(50);
        Click(info.GetPageWindow()->FindWindow(1309));
        poll.Stop();
        sheet.PressCancel();
    });
    EXPECT_TRUE(seen);
    EXPECT_FALSE(std::filesystem::exists(m_state.m_temp + "/QUTString.txt"));
}

// The signature pages: a corner out of range shows as the nearest, "清除"
// empties a path, "选择" takes only a path the profile holds, the layer is
// trimmed or refused, the colour saved while unticked.
TEST_F(CInfoPagesTest, TheSignaturePagesEditTheJobsValues)
{
    CMarkJob job;
    CBatMarkPage2 place;
    CBatMarkPage3 files;
    CBatMarkPage4 settings;
    auto field = [](const wchar_t* name) -> const CProfileField& { return *kMarkProfile.Find(name); };
    job.m_values.Set(field(L"PosType"), -3);
    job.m_values.Set(field(L"SFileName"), L"/签名/设计.dwg");
    job.m_values.Set(field(L"FFileName"), L"/签名/复核.dwg");
    job.m_values.Set(field(L"HasMarkLayer"), 1);
    job.m_values.Set(field(L"HasMarkColor"), 0);
    job.m_values.Set(field(L"MarkColor"), 5);
    const std::string chosen = CTestEnv::NewFolder("signs") + "/审核.dxf";
    CTestEnv::WriteFile(chosen, "0\nEOF\n");
    const BOOL ok = Run({&place, &files, &settings}, job.m_values.Values(), [&](CUIPropertySheet& sheet) {
        EXPECT_EQ(Control<wxChoice>(place, 15005)->GetSelection(), 0);
        EXPECT_EQ(Control<wxTextCtrl>(place, 15003)->GetValue(), wxS("-5"));
        EXPECT_FALSE(CScreenShot::Save(sheet, "info-mark-page2").empty());
        ASSERT_TRUE(sheet.SelectPage(1));
        CScreenShot::Settle();
        EXPECT_EQ(Control<wxTextCtrl>(files, 15003)->GetValue(), wxS("/签名/复核.dwg"));
        Click(files.GetPageWindow()->FindWindow(15010));
        EXPECT_EQ(Control<wxTextCtrl>(files, 15008)->GetValue(), wxEmptyString);
        CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg& dialog, wxArrayString& paths) {
            EXPECT_EQ(dialog.GetMessage(), wxS("选择签名图形文件（复核）"));
            EXPECT_TRUE(dialog.GetWindowStyle() & wxFD_FILE_MUST_EXIST);
            EXPECT_TRUE(dialog.GetWildcard().Contains(wxS("*.dxf")));
            paths.Add(wxString("/") + wxString(300, 'a') + ".dwg");
            return wxID_OK;
        });
        CBox box;
        wxTEST_DIALOG(files.OnChoose(1), CExpectBox(box, wxID_OK));
        EXPECT_EQ(box.message, wxS("文件路径超过259个字符，请重新选择签名图形文件！"));
        EXPECT_EQ(Control<wxTextCtrl>(files, 15003)->GetValue(), wxS("/签名/复核.dwg"));
        CQEXIconFileDlg::SetTestAnswer([&](CQEXIconFileDlg&, wxArrayString& paths) {
            paths.Add(wxString::FromUTF8(chosen));
            return wxID_OK;
        });
        files.OnChoose(2);
        EXPECT_FALSE(CScreenShot::Save(sheet, "info-mark-page3").empty());
        ASSERT_TRUE(sheet.SelectPage(2));
        CScreenShot::Settle();
        EXPECT_FALSE(settings.GetPageWindow()->FindWindow(1210)->IsEnabled());
        EXPECT_FALSE(settings.GetPageWindow()->FindWindow(1209)->IsEnabled());
        EXPECT_EQ(Control<CColorComboEx>(settings, 1210)->GetColor(), 5);
        Type(settings.GetPageWindow()->FindWindow(1206), wxS("   "));
        wxTEST_DIALOG(EXPECT_FALSE(sheet.PressOK()), CExpectBox(box, wxID_OK));
        EXPECT_EQ(box.message, wxS("图层名称不能为空，请重新输入或不指定图层名称"));
        EXPECT_EQ(box.caption, wxS("图层错误"));
        Type(settings.GetPageWindow()->FindWindow(1206), wxS(" TK "));
        EXPECT_FALSE(CScreenShot::Save(sheet, "info-mark-page4").empty());
        EXPECT_TRUE(sheet.PressOK());
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(job.m_values.Int(field(L"PosType")), 0);
    EXPECT_EQ(job.m_values.Text(field(L"SFileName")), L"");
    EXPECT_EQ(job.m_values.Text(field(L"FFileName")), L"/签名/复核.dwg");
    EXPECT_EQ(job.m_values.Text(field(L"HFileName")), CCodePage::Wide(chosen));
    EXPECT_EQ(job.m_values.Text(field(L"MarkLayer")), L"TK");
    EXPECT_EQ(job.m_values.Int(field(L"MarkColor")), 5);
}

// The catalog page: without the additional text its eight controls are
// disabled and keep their values, which are saved; an output out of range
// shows as the nearest radio; PlotArea, on no page, goes back as read.
TEST_F(CInfoPagesTest, TheCatalogPageKeepsTheDisabledRegion)
{
    CCatalogJob job;
    BatCatPage1 page;
    auto field = [](const wchar_t* name) -> const CProfileField& { return *kCatalogProfile.Find(name); };
    job.m_values.Set(field(L"AddInfo"), 1);
    job.m_values.Set(field(L"SX3"), L"-20");
    job.m_values.Set(field(L"InfoType"), 7);
    job.m_values.Set(field(L"PlotArea"), 42);
    const BOOL ok = Run({&page}, job.m_values.Values(), [&](CUIPropertySheet& sheet) {
        EXPECT_TRUE(Control<wxRadioButton>(page, 1017)->GetValue());
        Click(page.GetPageWindow()->FindWindow(1014));
        for (int id : {1008, 1009, 1010, 1011, 1018, 1019, 1020, 1021})
            EXPECT_FALSE(page.GetPageWindow()->FindWindow(id)->IsEnabled()) << id;
        EXPECT_EQ(Control<wxTextCtrl>(page, 1008)->GetValue(), wxS("-20"));
        EXPECT_FALSE(CScreenShot::Save(sheet, "info-catalog-page").empty());
        EXPECT_TRUE(sheet.PressOK());
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(job.m_values.Int(field(L"AddInfo")), 0);
    EXPECT_EQ(job.m_values.Text(field(L"SX3")), L"-20");
    EXPECT_EQ(job.m_values.Int(field(L"InfoType")), 1);
    EXPECT_EQ(job.m_values.Int(field(L"PlotArea")), 42);
}
