// Menu tips: the hint broken into lines of 30 GBK bytes, the hooks that
// carry the tip (their chain, unhooking, a destroyed window), and on a
// display the tip beside a real open menu, placed, coloured and hidden.
#include <shell/CHookMap.h>
#include <shell/CMenuTipPopup.h>
#include <shell/CMenuTipWnd.h>
#include <res/CResMenu.h>
#include <kit/CResMenuLoader.h>
#include <shell/CSubclassWnd.h>
#include <ui/CCommandIds.h>
#include "CScreenShot.h"
#include "COwnState.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <functional>
#include <vector>

namespace
{
// The table's hint texts break into lines of at most 30 bytes as GBK
// counts them, never inside a character.
TEST(MenuTipLinesTest, ThirtyBytesALineNeverSplittingACharacter)
{
    const wxString a30(wxS('a'), 30);
    struct Row
    {
        wxString hint;
        wxString lines;
    } rows[] = {
        {a30, a30},
        {a30 + wxS("b"), a30 + wxS("<br>b")},
        {wxS("一二三四五六七八九十一二三四五"), wxS("一二三四五六七八九十一二三四五")},
        {wxS("一二三四五六七八九十一二三四五x"), wxS("一二三四五六七八九十一二三四五<br>x")},
        // A character that would reach byte 31 starts the next line.
        {wxS("x一二三四五六七八九十一二三四五"), wxS("x一二三四五六七八九十一二三四<br>五")},
        {wxS("打印当前列表中所有图形文件，并不修改原文件也不保存"),
         wxS("打印当前列表中所有图形文件，并<br>不修改原文件也不保存")},
        {wxS("将列表中所有文件全部选中，快捷键为Ctrl+A"), wxS("将列表中所有文件全部选中，快捷<br>键为Ctrl+A")},
        {a30 + a30 + a30 + wxS("z"), a30 + wxS("<br>") + a30 + wxS("<br>") + a30 + wxS("<br>z")},
        {wxS(""), wxS("")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CMenuTipWnd::BreakLines(row.hint), row.lines) << row.hint;
}

// Records the events of one type that reach it, in a shared log.
class CRecordingHook : public CSubclassWnd
{
public:
    CRecordingHook(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

protected:
    bool WindowProc(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU_OPEN)
            m_log.push_back(m_name);
        return false;
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The program's own menus carry the system's commands under wx ids of
// their own; the tip finds each command's prompt through them.
const int ID_ADD = CCommandIds::ToWx(32777);       // a hint of 56 bytes
const int ID_RELATIVE = CCommandIds::ToWx(32840);  // no button text, in the sub-menu
const int ID_ROUND = CCommandIds::ToWx(32781);
const int ID_NONE = 20000;                         // an add-in's command: no prompt

// A widget's rectangle on the screen.
wxRect ScreenRect(GtkWidget* widget)
{
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    GtkAllocation box;
    gtk_widget_get_allocation(widget, &box);
    return wxRect(x + box.x, y + box.y, box.width, box.height);
}

class MenuTipTest : public testing::Test
{
protected:
    ~MenuTipTest() override
    {
        if (m_pFrame)
            m_pFrame->Destroy();
        CScreenShot::Settle();
    }

    void MakeFrame(int width)
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, wxS("主窗口"), wxPoint(20, 20), wxSize(width, 400));
        m_pMenu = CResMenuLoader::LoadPopup(CResMenu::IDR_MAINFRAME, CResMenu::MAIN_EDIT);
        m_pMenu->Append(ID_NONE, wxS("没有提示(&N)"));
        m_pSubMenu = CResMenuLoader::LoadPopup(CResMenu::IDR_LISTMENU, CResMenu::LIST_PATH_MODE);
        m_pSubItem = m_pMenu->AppendSubMenu(m_pSubMenu, wxS("保存路径(&P)"));
        auto* bar = new wxMenuBar();
        bar->Append(m_pMenu, wxS("编辑(&E)"));
        m_pFrame->SetMenuBar(bar);
        m_tip.SetColors(0xE0FFFF, 0x800000);
        m_pFrame->Show();
        CScreenShot::Settle();
    }

    void Highlight(int id, wxMenu* menu = nullptr)
    {
        menu = menu ? menu : m_pMenu;
        wxMenuEvent event(wxEVT_MENU_HIGHLIGHT, id, menu);
        event.SetEventObject(menu);
        m_pFrame->GetEventHandler()->ProcessEvent(event);
    }

    bool TipShown() const { return m_tip.GetTipWindow() && m_tip.GetTipWindow()->IsShown(); }

    // Opens the menu by clicking its title on the menu bar.
    void OpenMenu()
    {
        const wxRect title = ScreenRect(m_pMenu->m_owner);
        m_mouse.MouseMove(title.GetLeft() + title.width / 2, title.GetTop() + title.height / 2);
        CScreenShot::Settle(3);
        m_mouse.MouseClick();
        ASSERT_TRUE(CScreenShot::WaitFor([&] { return gtk_widget_get_mapped(m_pMenu->m_menu); }));
        CScreenShot::Settle(5);
    }
    void PointAt(int id)
    {
        const wxRect row = ScreenRect(m_pMenu->FindChildItem(id)->GetMenuItem());
        m_mouse.MouseMove(row.GetLeft() + 20, row.GetTop() + row.height / 2);
    }
    void CloseMenu()
    {
        m_mouse.Char(WXK_ESCAPE);
        CScreenShot::WaitFor([&] { return !gtk_widget_get_mapped(m_pMenu->m_menu); });
        m_mouse.MouseMove(5, 5);
        CScreenShot::Settle();
    }

    COwnState m_state;
    wxFrame* m_pFrame = nullptr;
    wxMenu* m_pMenu = nullptr;
    wxMenu* m_pSubMenu = nullptr;
    wxMenuItem* m_pSubItem = nullptr;
    CMenuTipWnd m_tip;
    wxUIActionSimulator m_mouse;
};
}

TEST_F(MenuTipTest, HooksChainLatestFirstAndUnhookAnywhere)
{
    MakeFrame(600);
    std::vector<std::string> log;
    CRecordingHook first("first", log), second("second", log);
    EXPECT_TRUE(first.HookWindow(m_pFrame));
    EXPECT_TRUE(second.HookWindow(m_pFrame));
    EXPECT_EQ(CHookMap::GetHookMap().Lookup(m_pFrame), &second);
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, m_pMenu);
    m_pFrame->GetEventHandler()->ProcessEvent(open);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));

    // Unhooking the first leaves the second hooked, and the window with it.
    log.clear();
    EXPECT_TRUE(first.HookWindow(nullptr));
    EXPECT_FALSE(first.IsHooked());
    EXPECT_EQ(CHookMap::GetHookMap().Lookup(m_pFrame), &second);
    EXPECT_EQ(m_pFrame->GetEventHandler(), &second);
    m_pFrame->GetEventHandler()->ProcessEvent(open);
    EXPECT_EQ(log, std::vector<std::string>{"second"});

    EXPECT_TRUE(second.HookWindow(nullptr));
    EXPECT_EQ(CHookMap::GetHookMap().Lookup(m_pFrame), nullptr);
    EXPECT_EQ(m_pFrame->GetEventHandler(), m_pFrame);
}

TEST_F(MenuTipTest, ADestroyedWindowLosesEveryHook)
{
    MakeFrame(600);
    std::vector<std::string> log;
    CRecordingHook first("first", log), second("second", log);
    first.HookWindow(m_pFrame);
    second.HookWindow(m_pFrame);
    m_tip.HookWindow(m_pFrame);
    Highlight(ID_ADD);
    ASSERT_NE(m_tip.GetTipWindow(), nullptr);

    int destroyed = 0;
    m_pFrame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        ++destroyed;
        event.Skip();
    });
    wxFrame* frame = m_pFrame;
    m_pFrame = nullptr;
    frame->Destroy();
    CScreenShot::Settle();
    EXPECT_FALSE(first.IsHooked());
    EXPECT_FALSE(second.IsHooked());
    EXPECT_FALSE(m_tip.IsHooked());
    EXPECT_EQ(CHookMap::GetHookMap().Lookup(frame), nullptr);
    // The window still saw its own destruction; the tip went with it.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(m_tip.GetTipWindow(), nullptr);
}

TEST_F(MenuTipTest, WithTipsOffNoTipWindowIsMade)
{
    MakeFrame(600);
    m_tip.SetEnable(FALSE);
    m_tip.HookWindow(m_pFrame);
    Highlight(ID_ADD);
    Highlight(ID_ROUND);
    wxMenuEvent close(wxEVT_MENU_CLOSE, 0, m_pMenu);
    m_pFrame->GetEventHandler()->ProcessEvent(close);
    EXPECT_EQ(m_tip.GetTipWindow(), nullptr);
    m_tip.HookWindow(nullptr);
}

TEST_F(MenuTipTest, TheHintOfEachItemOrNone)
{
    MakeFrame(600);
    m_tip.HookWindow(m_pFrame);
    Highlight(ID_ADD);
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(wxJoin(m_tip.GetTipWindow()->GetLines(), '|'), wxS("向当前列表中添加图形文件，支持|一次选择多个文件"));
    // The frame's own handling still sees the highlight.
    int seen = 0;
    m_pFrame->Bind(wxEVT_MENU_HIGHLIGHT, [&](wxMenuEvent& event) {
        ++seen;
        event.Skip();
    });
    Highlight(ID_RELATIVE, m_pSubMenu);
    EXPECT_EQ(seen, 1);
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(wxJoin(m_tip.GetTipWindow()->GetLines(), '|'), wxS("列表文件保存时采用相对路径保存"));

    // No prompt string, the sub-menu's item, a closing menu: no tip.
    Highlight(ID_NONE);
    EXPECT_FALSE(TipShown());
    Highlight(ID_ADD);
    Highlight(m_pSubItem->GetId());
    EXPECT_FALSE(TipShown());
    Highlight(ID_ADD);
    Highlight(wxID_NONE);
    EXPECT_FALSE(TipShown());
    Highlight(ID_ADD);
    wxMenuEvent close(wxEVT_MENU_CLOSE, 0, m_pMenu);
    m_pFrame->GetEventHandler()->ProcessEvent(close);
    EXPECT_FALSE(TipShown());
    // An id 0 changes nothing.
    Highlight(ID_ADD);
    Highlight(0);
    EXPECT_TRUE(TipShown());
    m_tip.HookWindow(nullptr);
}

TEST_F(MenuTipTest, TheTipStandsBesideTheOpenMenuAtTheItemsRow)
{
    MakeFrame(900);
    m_tip.HookWindow(m_pFrame);
    OpenMenu();
    PointAt(ID_ADD);
    ASSERT_TRUE(CScreenShot::WaitFor([&] { return TipShown(); }));
    CScreenShot::Settle(5);

    GtkWidget* popup = gtk_widget_get_toplevel(m_pMenu->m_menu);
    int left = 0, top = 0;
    gdk_window_get_origin(gtk_widget_get_window(popup), &left, &top);
    const int right = left + gdk_window_get_width(gtk_widget_get_window(popup));
    const wxRect row = ScreenRect(m_pMenu->FindChildItem(ID_ADD)->GetMenuItem());
    EXPECT_EQ(m_tip.GetTipWindow()->GetScreenPosition(), wxPoint(right + 25, row.GetTop() - 25));

    // Colours on screen: the background asked for, the hint's lines in the
    // text colour, a green rule and the red footer under it.
    const std::string shot = CScreenShot::Save(m_tip.GetTipWindow()->GetScreenRect(), "menutip-beside-menu");
    const std::string probe = CScreenShot::Probe(shot, R"(
w, h = im.size
px = [[im.getpixel((x, y)) for x in range(w)] for y in range(h)]
print(px[h // 2][w - 4])
rule = [y for y in range(h) if sum(1 for p in px[y] if p == (0, 255, 0)) > w // 2]
print(len(rule) > 0)
navy = [y for y in range(h) if any(p[2] > 100 and p[0] < 60 and p[1] < 60 for p in px[y])]
red = [y for y in range(h) if any(p[0] > 180 and p[1] < 80 and p[2] < 80 for p in px[y])]
print(bool(navy) and bool(rule) and max(navy) < min(rule) < min(red or [0]))
)");
    EXPECT_EQ(probe, "(255, 255, 224)\nTrue\nTrue\n");

    // Moving to another item moves the tip to its row; the separator and
    // an item without a hint hide it; so does closing the menu.
    PointAt(ID_ROUND);
    const wxRect round = ScreenRect(m_pMenu->FindChildItem(ID_ROUND)->GetMenuItem());
    EXPECT_TRUE(CScreenShot::WaitFor([&] { return TipShown() && m_tip.GetTipWindow()->GetScreenPosition().y == round.GetTop() - 25; }));
    PointAt(ID_NONE);
    EXPECT_TRUE(CScreenShot::WaitFor([&] { return !TipShown(); }));
    PointAt(ID_ADD);
    ASSERT_TRUE(CScreenShot::WaitFor([&] { return TipShown(); }));
    CloseMenu();
    EXPECT_FALSE(TipShown());
    m_tip.HookWindow(nullptr);
}

TEST_F(MenuTipTest, NearTheWindowsRightEdgeTheTipGoesLeft)
{
    MakeFrame(320);
    m_tip.HookWindow(m_pFrame);
    OpenMenu();
    PointAt(ID_ADD);
    ASSERT_TRUE(CScreenShot::WaitFor([&] { return TipShown(); }));
    GtkWidget* popup = gtk_widget_get_toplevel(m_pMenu->m_menu);
    int left = 0, top = 0;
    gdk_window_get_origin(gtk_widget_get_window(popup), &left, &top);
    const int right = left + gdk_window_get_width(gtk_widget_get_window(popup));
    const wxRect row = ScreenRect(m_pMenu->FindChildItem(ID_ADD)->GetMenuItem());
    ASSERT_GE(m_pFrame->ScreenToClient(wxPoint(right, 0)).x + 25 + 250, m_pFrame->GetClientSize().x);
    EXPECT_EQ(m_tip.GetTipWindow()->GetScreenPosition(), wxPoint(right + 25 - 397, row.GetTop() - 25));
    CScreenShot::Save(wxRect(0, 0, 800, 500), "menutip-right-edge");
    CloseMenu();
    m_tip.HookWindow(nullptr);
}
