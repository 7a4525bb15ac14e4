// The numbering dialog's real widgets: what it shows, its live preview of
// the first file's name, the pre-processing switched off while the template
// replaces the name, and OK refusing a template no file name can hold.
#include <pages/CFileNumberDlg.h>
#include <ui/CTipMarkup.h>
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>
#include <vector>

namespace
{
// A message box answered with OK, its caption, text and icon noted.
class ExpectNote : public wxExpectModalBase<wxMessageDialog, ExpectNote>
{
public:
    explicit ExpectNote(std::vector<wxString>& notes) : m_notes(&notes) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        const bool info = (box->GetMessageDialogStyle() & wxICON_INFORMATION) != 0;
        m_notes->push_back(box->GetTitle() + wxS(": ") + box->GetMessage() + (info ? wxS(" (i)") : wxS("")));
        return wxID_OK;
    }

private:
    std::vector<wxString>* m_notes;
};

class CFileNumberDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        ASSERT_TRUE(m_dialog.Create());
    }
    void TearDown() override { m_dialog.Hide(); }

    void Open(const std::wstring& sample)
    {
        m_dialog.m_strSample = sample;
        m_dialog.Show();
        CScreenShot::Settle();
    }

    template <class T>
    T* Control(int id)
    {
        T* control = dynamic_cast<T*>(m_dialog.FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    // A pick from a list, as the toolkit reports it.
    void Choose(int id, int item)
    {
        auto* items = dynamic_cast<wxItemContainer*>(m_dialog.FindWindow(id));
        ASSERT_NE(items, nullptr) << id;
        items->SetSelection(item);
        const bool combo = dynamic_cast<wxComboBox*>(m_dialog.FindWindow(id)) != nullptr;
        wxCommandEvent event(combo ? wxEVT_COMBOBOX : wxEVT_CHOICE, id);
        event.SetInt(item);
        event.SetEventObject(m_dialog.FindWindow(id));
        m_dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    }

    void Click(int id)
    {
        wxWindow* button = m_dialog.FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxUIActionSimulator sim;
        const wxRect rect = button->GetScreenRect();
        sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
        CScreenShot::Settle(5);
        sim.MouseClick();
        CScreenShot::Settle();
    }

    wxString Preview() { return Control<wxStaticText>(CFileNumberDlg::IDC_PREVIEW)->GetLabel(); }

    CFileNumberDlg m_dialog{nullptr};
};

std::vector<wxString> Strings(wxItemContainer* items)
{
    std::vector<wxString> strings;
    for (unsigned i = 0; items && i < items->GetCount(); ++i)
        strings.push_back(items->GetString(i));
    return strings;
}
}

TEST_F(CFileNumberDlgTest, ShowsItsControlsTextsAndTips)
{
    EXPECT_EQ(m_dialog.m_nOperation, 0);
    EXPECT_EQ(m_dialog.m_strTemplate, L"*");
    EXPECT_EQ(m_dialog.m_nWidth, 0);
    EXPECT_EQ(m_dialog.m_strStart, L"0");
    EXPECT_EQ(m_dialog.m_nMode, 0);
    EXPECT_EQ(m_dialog.m_strParameter, L"");
    EXPECT_EQ(m_dialog.m_strPreview, L"");
    Open(L"图纸A.dwg");
    EXPECT_EQ(m_dialog.GetTitle(), wxS("增加文件序号"));
    EXPECT_EQ(Strings(Control<wxComboBox>(1160)), (std::vector<wxString>{"*", "N*", "[*]", "(*)", "*-"}));
    EXPECT_EQ(Strings(Control<wxComboBox>(1159)), (std::vector<wxString>{"0", "1", "10", "100"}));
    EXPECT_EQ(Strings(Control<wxChoice>(1161)), (std::vector<wxString>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(Strings(Control<wxChoice>(1162)), (std::vector<wxString>{wxS("插入到前面"), wxS("替换原名称"),
                                                                       wxS("追加到后面")}));
    EXPECT_EQ(Strings(Control<wxChoice>(1164)),
              (std::vector<wxString>{wxS("无"), wxS("删除前面n个字符"), wxS("删除后面n个字符"), wxS("保留前面n个字符"),
                                     wxS("保留后面n个字符"), wxS("删除前面到字符n"), wxS("删除后面到字符n"),
                                     wxS("保留前面到字符n"), wxS("保留后面到字符n")}));
    EXPECT_NE(Control<wxTextCtrl>(1196), nullptr);
    EXPECT_EQ(Control<wxStaticBox>(1199)->GetLabel(), wxS("操作前预处理（一个汉字算2个字符）："));
    EXPECT_EQ(Control<wxStaticText>(1197)->GetLabel(), wxS("处理方式："));
    EXPECT_EQ(Control<wxStaticText>(1198)->GetLabel(), wxS("参数值n ："));
    // The defaults shown, and their preview at once.
    EXPECT_EQ(Control<wxComboBox>(1160)->GetValue(), wxS("*"));
    EXPECT_EQ(Control<wxComboBox>(1159)->GetValue(), wxS("0"));
    EXPECT_EQ(Control<wxChoice>(1161)->GetSelection(), 0);
    EXPECT_EQ(Control<wxChoice>(1162)->GetSelection(), 0);
    EXPECT_EQ(Control<wxChoice>(1164)->GetSelection(), 0);
    EXPECT_EQ(Preview(), wxS("0图纸A.dwg"));

    const struct
    {
        int id;
        const wchar_t* tip;
    } tips[] = {
        {wxID_OK, L"$1确定$2关闭本对话框并按设置修改序号"},
        {wxID_CANCEL, L"$1排序说明$2关闭本对话框并放弃修改序号"},
        {1160, L"$1序号模板$2序号模板方式，*表示序号"},
        {1159, L"$1起始序号$2序号的起始值，必须为整数"},
        {1161, L"$1序号的位数$2位数为2时，1表示为01"},
        {1162, L"$1序号操作方式$2序号放置的位置或处理方式"},
        {1164, L"$1操作前预处理$2序号添加操作前对文件名称进行预处理"},
        {1196, L"$1变量n$2参照预处理方式有不同的值意义"},
        {1163, L"$1效果预览$2文件修改后效果预览"},
    };
    for (const auto& tip : tips)
        EXPECT_EQ(m_dialog.GetItemTip(tip.id), wxString(CTipMarkup::ExpandShorthand(tip.tip))) << tip.id;
    EXPECT_EQ(m_dialog.FindWindow(wxID_OK)->GetLabel(), wxS("确定"));
    EXPECT_EQ(m_dialog.FindWindow(wxID_CANCEL)->GetLabel(), wxS("取消"));
}

// Every change shows the first file's new name at once, read from the
// controls: picks, typing, the width, the operation, the pre-processing.
TEST_F(CFileNumberDlgTest, ThePreviewFollowsEveryChange)
{
    Open(L"A.dxf");
    Choose(1160, 2);
    EXPECT_EQ(Control<wxComboBox>(1160)->GetValue(), wxS("[*]"));
    EXPECT_EQ(Preview(), wxS("[0]A.dxf"));
    Choose(1159, 1);
    EXPECT_EQ(Preview(), wxS("[1]A.dxf"));
    Choose(1161, 1);
    EXPECT_EQ(Preview(), wxS("[01]A.dxf"));
    EXPECT_EQ(m_dialog.m_strPreview, L"[01]A.dxf");

    // Typed texts: the first number's leading digits count.
    Control<wxComboBox>(1159)->SetValue(wxS("12abc"));
    EXPECT_EQ(Preview(), wxS("[12]A.dxf"));
    Control<wxComboBox>(1160)->SetValue(wxS("第*号"));
    EXPECT_EQ(Preview(), wxS("第12号A.dxf"));
    Choose(1162, 2);
    EXPECT_EQ(Preview(), wxS("A第12号.dxf"));

    m_dialog.m_strSample = L"图纸A-01.dxf";
    Choose(1162, 0);
    Choose(1164, 1);
    Control<wxTextCtrl>(1196)->SetValue(wxS("3"));
    EXPECT_EQ(Preview(), wxS("第12号纸A-01.dxf"));
    Choose(1164, 5);
    Control<wxTextCtrl>(1196)->SetValue(wxS("-"));
    EXPECT_EQ(Preview(), wxS("第12号01.dxf"));
}

// "替换原名称" takes no pre-processing: its controls are off, and the
// preview ignores a mode still chosen.
TEST_F(CFileNumberDlgTest, ReplacingTheNameSwitchesThePreProcessingOff)
{
    m_dialog.m_nMode = 1;
    m_dialog.m_strParameter = L"1";
    Open(L"ABC.dxf");
    const int controls[] = {1164, 1196, 1197, 1198, 1199};
    for (int id : controls)
        EXPECT_TRUE(m_dialog.FindWindow(id)->IsEnabled()) << id;
    EXPECT_EQ(Preview(), wxS("0BC.dxf"));
    Choose(1162, 1);
    for (int id : controls)
        EXPECT_FALSE(m_dialog.FindWindow(id)->IsEnabled()) << id;
    EXPECT_EQ(Preview(), wxS("0.dxf"));
    EXPECT_EQ(m_dialog.m_nOperation, 1);
    Choose(1162, 2);
    for (int id : controls)
        EXPECT_TRUE(m_dialog.FindWindow(id)->IsEnabled()) << id;
    EXPECT_EQ(Preview(), wxS("BC0.dxf"));
}

// OK refuses an empty template, one with any of the eight characters and
// one with a control character, and stays open; a good one closes it with
// the controls' values in the members.
TEST_F(CFileNumberDlgTest, OkRefusesATemplateNoFileNameCanHold)
{
    Open(L"A.dxf");
    const wxString illegal = wxS("文件名称错误: 文件名称中含有非法字符，文件名称中不能包括以下字符：\n\\/:?\"<>| (i)");
    const struct
    {
        const wchar_t* templ;
        wxString note;
    } refusals[] = {
        {L"", wxS("文件名称错误: 序号模板不能为空。 (i)")},
        {L"a\\*", illegal}, {L"a/*", illegal}, {L"a:*", illegal},  {L"a?*", illegal}, {L"a\"*", illegal},
        {L"a<*", illegal},  {L"a>*", illegal}, {L"a|*", illegal},  {L"a\t*", illegal}, {L"*\x7f", illegal},
    };
    for (const auto& refusal : refusals)
    {
        SCOPED_TRACE(wxString(refusal.templ));
        Control<wxComboBox>(1160)->ChangeValue(refusal.templ);
        std::vector<wxString> notes;
        wxTEST_DIALOG(Click(wxID_OK), ExpectNote(notes));
        EXPECT_EQ(notes, std::vector<wxString>{refusal.note});
        EXPECT_TRUE(m_dialog.IsShown());
        EXPECT_NE(m_dialog.GetReturnCode(), wxID_OK);
    }

    Control<wxComboBox>(1160)->ChangeValue(wxS("N-*"));
    Choose(1159, 3);
    Choose(1161, 2);
    Choose(1164, 2);
    Control<wxTextCtrl>(1196)->ChangeValue(wxS("1"));
    Click(wxID_OK);
    EXPECT_EQ(m_dialog.GetReturnCode(), wxID_OK);
    EXPECT_FALSE(m_dialog.IsShown());
    EXPECT_EQ(m_dialog.m_strTemplate, L"N-*");
    EXPECT_EQ(m_dialog.m_strStart, L"100");
    EXPECT_EQ(m_dialog.m_nWidth, 2);
    EXPECT_EQ(m_dialog.m_nOperation, 0);
    EXPECT_EQ(m_dialog.m_nMode, 2);
    EXPECT_EQ(m_dialog.m_strParameter, L"1");
}

// Typing stops where the profile's texts end.
TEST_F(CFileNumberDlgTest, TypedTextsStopAtWhatTheProfileKeeps)
{
    Open(L"A.dxf");
    for (int id : {1160, 1159, 1196})
    {
        auto* entry = dynamic_cast<wxTextEntry*>(m_dialog.FindWindow(id));
        ASSERT_NE(entry, nullptr) << id;
        entry->ChangeValue(wxEmptyString);
        entry->WriteText(wxString(259, 'x'));
        entry->WriteText(wxS("y"));
        EXPECT_EQ(entry->GetValue(), wxString(259, 'x')) << id;
    }
}

// Cancel closes it with the members as they were.
TEST_F(CFileNumberDlgTest, CancelKeepsTheMembers)
{
    Open(L"A.dxf");
    Choose(1160, 1);
    Click(wxID_CANCEL);
    EXPECT_EQ(m_dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_FALSE(m_dialog.IsShown());
    EXPECT_EQ(m_dialog.m_strTemplate, L"*");
}

// The dialog as the user sees it, kept with the test output; the preview
// is drawn, with the sample's Chinese characters.
TEST_F(CFileNumberDlgTest, APictureIsKept)
{
    Open(L"图纸A-01.dxf");
    Choose(1160, 2);
    Choose(1159, 1);
    Choose(1161, 1);
    EXPECT_EQ(Preview(), wxS("[01]图纸A-01.dxf"));
    const std::string png = CScreenShot::Save(m_dialog, "CFileNumberDlg");
    const wxSize size = m_dialog.GetSize();
    EXPECT_EQ(CScreenShot::Probe(png, "print(im.size)"),
              "(" + std::to_string(size.x) + ", " + std::to_string(size.y) + ")\n");
    // More than one colour: something was drawn, not an empty frame.
    EXPECT_EQ(CScreenShot::Probe(png, "print(len(im.getcolors(1 << 20)) > 10)"), "True\n");
}
