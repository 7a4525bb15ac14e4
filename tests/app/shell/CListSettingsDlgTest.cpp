// The list settings dialog: its rules without a window, then on a display
// its controls, texts and tips, the clamped count, and the rule between the
// two file-manager boxes as the user clicks them.
#include <shell/CListSettingsDlg.h>
#include <shell/CListSettingsRules.h>
#include <ui/CTipMarkup.h>
#include "CScreenShot.h"
#include "COwnState.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/uiaction.h>

#include <climits>

TEST(ListSettingsRulesTest, CountsClampToTheItemsAndConversionsNeedTheRegistration)
{
    const std::pair<int, int> counts[] = {{INT_MIN, 0}, {-7, 0}, {-1, 0}, {0, 0},       {4, 4},
                                          {15, 15},     {16, 15}, {1000, 15}, {INT_MAX, 15}};
    for (auto [stored, shown] : counts)
        EXPECT_EQ(CListSettingsRules::RecentShownItem(stored), shown) << stored;

    struct Case
    {
        BOOL shellRegister;
        BOOL pathVerbs;
        bool enabled;
        BOOL kept;
    };
    // A registry value other than 1 still counts as ticked.
    const Case cases[] = {
        {FALSE, FALSE, false, FALSE}, {FALSE, TRUE, false, FALSE}, {TRUE, FALSE, true, FALSE},
        {TRUE, TRUE, true, TRUE},     {5, TRUE, true, TRUE},        {TRUE, 7, true, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.shellRegister << "," << c.pathVerbs);
        EXPECT_EQ(CListSettingsRules::PathVerbsEnabled(c.shellRegister), c.enabled);
        EXPECT_EQ(CListSettingsRules::PathVerbs(c.shellRegister, c.pathVerbs), c.kept);
    }
}

namespace
{
class ListSettingsDlgTest : public testing::Test
{
protected:
    COwnState m_state;

    ~ListSettingsDlgTest() override
    {
        if (m_pDialog)
            m_pDialog->Destroy();
        CScreenShot::Settle(3);
    }

    CListSettingsDlg& Open(int count, BOOL fullPath, BOOL imported, BOOL shellRegister, BOOL pathVerbs)
    {
        m_pDialog = new CListSettingsDlg(nullptr);
        m_pDialog->m_nRecentShown = count;
        m_pDialog->m_bRecentFullPath = fullPath;
        m_pDialog->m_bRecentImported = imported;
        m_pDialog->m_bShellRegister = shellRegister;
        m_pDialog->m_bShellPathVerbs = pathVerbs;
        EXPECT_TRUE(m_pDialog->Create());
        m_pDialog->InitDialog();
        return *m_pDialog;
    }

    wxCheckBox* Box(int id) const { return dynamic_cast<wxCheckBox*>(m_pDialog->FindWindow(id)); }
    wxChoice* Count() const { return dynamic_cast<wxChoice*>(m_pDialog->FindWindow(CListSettingsDlg::IDC_RECENT_COUNT)); }

    // What the check boxes 1183 to 1186 show: X ticked, - clear, . clear and
    // disabled, x ticked and disabled.
    std::string Boxes() const
    {
        std::string shown;
        for (int id = CListSettingsDlg::IDC_FULL_PATH; id <= CListSettingsDlg::IDC_PATH_VERBS; ++id)
        {
            const wxCheckBox* box = Box(id);
            const bool enabled = box->IsEnabled();
            shown += box->GetValue() ? (enabled ? 'X' : 'x') : (enabled ? '-' : '.');
        }
        return shown;
    }

    void Ok()
    {
        wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
        wxWindow* button = m_pDialog->FindWindow(wxID_OK);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    // The user clicks the box with the mouse.
    void Click(int id)
    {
        wxCheckBox* box = Box(id);
        const wxPoint at = box->GetScreenRect().GetLeftTop() + wxPoint(8, box->GetSize().y / 2);
        wxUIActionSimulator mouse;
        mouse.MouseMove(at);
        CScreenShot::Settle(3);
        mouse.MouseClick();
        CScreenShot::Settle();
    }

    void Show()
    {
        m_pDialog->Move(60, 60);
        m_pDialog->Show();
        m_pDialog->Raise();
        CScreenShot::Settle(20);
    }

    CListSettingsDlg* m_pDialog = nullptr;
};
}

TEST_F(ListSettingsDlgTest, ShowsItsControlsTextsAndTips)
{
    CListSettingsDlg& dialog = Open(4, FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(dialog.GetTitle(), wxS("文件列表设置"));
    EXPECT_TRUE(dialog.GetIcon().IsOk());

    ASSERT_NE(Count(), nullptr);
    ASSERT_EQ(Count()->GetCount(), 16u);
    for (unsigned i = 0; i < 16; ++i)
        EXPECT_EQ(Count()->GetString(i), wxString::Format(wxS("%u"), i));
    EXPECT_EQ(Count()->GetSelection(), 4);

    const std::pair<int, const wchar_t*> labels[] = {
        {CListSettingsDlg::IDC_FULL_PATH, L"显示文件完整路径"},
        {CListSettingsDlg::IDC_IMPORTED, L"包括读入列表文件"},
        {CListSettingsDlg::IDC_SHELL_REGISTER, L"关联mop文件到批量处理系统"},
        {CListSettingsDlg::IDC_PATH_VERBS, L"增加右键菜单“路径转换”"},
        {wxID_OK, L"确定"},
        {wxID_CANCEL, L"取消"},
    };
    for (auto [id, label] : labels)
    {
        ASSERT_NE(dialog.FindWindow(id), nullptr) << id;
        EXPECT_EQ(dialog.FindWindow(id)->GetLabel(), label) << id;
    }
    EXPECT_NE(Box(CListSettingsDlg::IDC_PATH_VERBS), nullptr);

    std::vector<wxString> groups;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* box = dynamic_cast<wxStaticBox*>(child))
            groups.push_back(box->GetLabel());
    EXPECT_EQ(groups, (std::vector<wxString>{wxS("最近打开文件个数："), wxS("选项：")}));

    const std::pair<int, const wchar_t*> tips[] = {
        {CListSettingsDlg::IDC_RECENT_COUNT, L"$1显示的文件个数$2显示在最近文件列表中的最大文件个数"},
        {CListSettingsDlg::IDC_FULL_PATH, L"$1显示文件路径$2在菜单中显示文件路径，否则只显示文件名称"},
        {CListSettingsDlg::IDC_IMPORTED, L"$1包括读入文件$2读入文件时的文件名称也显示在最近文件列表中"},
        {CListSettingsDlg::IDC_SHELL_REGISTER,
         L"$1关联mop文件到批量处理系统$2文件关联后，双击mop后缀的文件，系统将自动用批量处理系统打开"},
        {CListSettingsDlg::IDC_PATH_VERBS, L"$1右键菜单$2在资源管理器右键菜单中增加路径转换功能"},
        {wxID_OK, L"$1确定$2确认当前设置并关闭窗口"},
        {wxID_CANCEL, L"$1取消$2放弃当前设置并关闭窗口"},
    };
    for (auto [id, tip] : tips)
        EXPECT_EQ(dialog.GetItemTip(id), wxString(CTipMarkup::ExpandShorthand(tip))) << id;

    Show();
    const std::string shot = CScreenShot::Save(dialog, "list-settings");
    // The picture is the dialog: its size, and dark text on it.
    const std::string probe = CScreenShot::Probe(shot, R"(
print(im.size)
print(sum(1 for p in im.getdata() if sum(p) < 200) > 200)
)");
    const wxSize size = dialog.GetScreenRect().GetSize();
    EXPECT_EQ(probe, "(" + std::to_string(size.x) + ", " + std::to_string(size.y) + ")\nTrue\n");
}

// The frame's start values: no count yet shows the first item; a count
// written by hand outside "0" to "15" shows, and comes back as, the nearest
// item. Choosing "0" gives 0.
TEST_F(ListSettingsDlgTest, CountsShowClampedAndComeBackOnOk)
{
    const std::pair<int, int> counts[] = {{-1, 0}, {INT_MIN, 0}, {0, 0}, {4, 4}, {15, 15}, {16, 15}, {1000, 15}};
    for (auto [stored, shown] : counts)
    {
        SCOPED_TRACE(stored);
        CListSettingsDlg& dialog = Open(stored, FALSE, FALSE, TRUE, FALSE);
        EXPECT_EQ(Count()->GetSelection(), shown);
        Ok();
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
        EXPECT_EQ(dialog.m_nRecentShown, shown);
        dialog.Destroy();
        m_pDialog = nullptr;
    }

    CListSettingsDlg& dialog = Open(4, TRUE, TRUE, TRUE, TRUE);
    Count()->SetSelection(0);
    Ok();
    EXPECT_EQ(dialog.m_nRecentShown, 0);
    EXPECT_EQ(dialog.m_bRecentFullPath, TRUE);
    EXPECT_EQ(dialog.m_bRecentImported, TRUE);
    EXPECT_EQ(dialog.m_bShellRegister, TRUE);
    EXPECT_EQ(dialog.m_bShellPathVerbs, TRUE);
}

// Opening applies the rule to what the frame stored; each click on
// "关联mop文件到批量处理系统" applies it again, and OK returns what shows.
TEST_F(ListSettingsDlgTest, TheConversionsFollowTheRegistration)
{
    struct Case
    {
        BOOL shellRegister;
        BOOL pathVerbs;
        const char* opened;   // 1183..1186 as Boxes() shows them
        const char* clicked;  // after one click on 1185
        const char* again;    // after a second one
    };
    const Case cases[] = {
        {TRUE, TRUE, "--XX", "---.", "--X-"},
        {TRUE, FALSE, "--X-", "---.", "--X-"},
        {FALSE, FALSE, "---.", "--X-", "---."},
        // Conversions stored without the registration are cleared at once.
        {FALSE, TRUE, "---.", "--X-", "---."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.shellRegister << "," << c.pathVerbs);
        CListSettingsDlg& dialog = Open(4, FALSE, FALSE, c.shellRegister, c.pathVerbs);
        EXPECT_EQ(Boxes(), c.opened);
        Show();
        Click(CListSettingsDlg::IDC_SHELL_REGISTER);
        EXPECT_EQ(Boxes(), c.clicked);
        if (std::string(c.clicked) == "---.")
        {
            // A click on the disabled box changes nothing.
            Click(CListSettingsDlg::IDC_PATH_VERBS);
            EXPECT_EQ(Boxes(), c.clicked);
        }
        Click(CListSettingsDlg::IDC_SHELL_REGISTER);
        EXPECT_EQ(Boxes(), c.again);
        Ok();
        EXPECT_EQ(dialog.m_bShellRegister, c.again[2] == 'X' ? TRUE : FALSE);
        EXPECT_EQ(dialog.m_bShellPathVerbs, c.again[3] == 'X' ? TRUE : FALSE);
        dialog.Destroy();
        m_pDialog = nullptr;
        CScreenShot::Settle(3);
    }

    // Ticked again, the conversions can be ticked by the user.
    Open(4, FALSE, FALSE, FALSE, FALSE);
    Show();
    Click(CListSettingsDlg::IDC_SHELL_REGISTER);
    Click(CListSettingsDlg::IDC_PATH_VERBS);
    EXPECT_EQ(Boxes(), "--XX");
    const std::string shot = CScreenShot::Save(*m_pDialog, "list-settings-conversions");
    EXPECT_FALSE(shot.empty());
}

// Shown modally, as the frame shows it: opening applies the rules once and
// OK returns what the dialog showed; Cancel ends it with Cancel.
TEST_F(ListSettingsDlgTest, ShownModallyOkReturnsWhatShowed)
{
    for (int button : {wxID_OK, wxID_CANCEL})
    {
        SCOPED_TRACE(button);
        CListSettingsDlg dialog(nullptr);
        dialog.m_nRecentShown = 20;
        dialog.m_bShellRegister = FALSE;
        dialog.m_bShellPathVerbs = TRUE;
        ASSERT_TRUE(dialog.Create());
        std::string shown;
        dialog.CallAfter([&dialog, &shown, button] {
            auto* count = dynamic_cast<wxChoice*>(dialog.FindWindow(CListSettingsDlg::IDC_RECENT_COUNT));
            auto* verbs = dynamic_cast<wxCheckBox*>(dialog.FindWindow(CListSettingsDlg::IDC_PATH_VERBS));
            shown = count->GetStringSelection().ToStdString() + (verbs->IsEnabled() ? " enabled" : " disabled") +
                    (verbs->GetValue() ? " ticked" : " clear");
            wxCommandEvent click(wxEVT_BUTTON, button);
            click.SetEventObject(dialog.FindWindow(button));
            dialog.FindWindow(button)->GetEventHandler()->ProcessEvent(click);
        });
        EXPECT_EQ(dialog.ShowModal(), button);
        EXPECT_EQ(shown, "15 disabled clear");
        if (button == wxID_OK)
        {
            EXPECT_EQ(dialog.m_nRecentShown, 15);
            EXPECT_EQ(dialog.m_bShellPathVerbs, FALSE);
        }
    }
}

// The last check box of the options keeps a margin above the group's frame,
// as the first keeps one below its title.
TEST_F(ListSettingsDlgTest, TheLastOptionStandsClearOfTheFrame)
{
    Open(4, TRUE, TRUE, TRUE, TRUE);
    Show();
    const wxRect last = Box(CListSettingsDlg::IDC_PATH_VERBS)->GetScreenRect();
    std::vector<wxPoint> column;
    for (int y = last.GetBottom() + 1; y < last.GetBottom() + 24; ++y)
        column.emplace_back(last.GetLeft() + last.width / 2, y);
    const std::vector<unsigned> pixels = CScreenShot::Pixels(column);
    // The frame is the first line darker than the dialog's face below the box.
    int gap = 0;
    while (gap < static_cast<int>(pixels.size()) && pixels[gap] == pixels[0])
        ++gap;
    CScreenShot::Save(*m_pDialog, "list-settings");
    EXPECT_GE(gap, 6);
}
