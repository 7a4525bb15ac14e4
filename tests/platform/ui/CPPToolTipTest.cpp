// The tooltip kit on a real display: tips follow the pointer, moved by the
// test, over enabled and disabled controls; a help tip stays until hidden;
// the colours on screen are read back from a screenshot.
#include <ui/CPPToolTip.h>
#include <ui/CPPToolTipWnd.h>

#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace
{
const wchar_t kTitleTip[] = L"<ct=0xFF00FF><al_c>新块名称<br><ct=0xFF0000><hr=100%><br><ct=0x008000>注：文件中新块的名称";

// Lets the display and the kit's timer run for a while.
void Pump(int ms)
{
    const wxMilliClock_t end = wxGetLocalTimeMillis() + ms;
    while (wxGetLocalTimeMillis() < end)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

// Runs until done holds, at most ms; true when it did.
template <typename Done>
bool PumpUntil(Done done, int ms = 3000)
{
    const wxMilliClock_t end = wxGetLocalTimeMillis() + ms;
    while (!done())
    {
        if (wxGetLocalTimeMillis() >= end)
            return false;
        wxYield();
        wxMilliSleep(10);
    }
    return true;
}

// Screenshot of rect saved as name in the screens folder; for each colour
// class the number of its pixels and the middle row they lie on, as Pillow
// reads them.
std::map<std::string, std::pair<int, int>> ScreenColours(const wxRect& rect, const std::string& name)
{
    std::filesystem::create_directories(RUNVALE_SCREENS);
    const std::string png = std::string(RUNVALE_SCREENS) + "/" + name + ".png";
    const std::string script = CTestEnv::Dir() + "/colours.py";
    CTestEnv::WriteFile(script, R"(import sys
from PIL import ImageGrab
x, y, w, h = map(int, sys.argv[1:5])
image = ImageGrab.grab(bbox=(x, y, x + w, y + h)).convert('RGB')
image.save(sys.argv[5])
classes = {
    'magenta': lambda r, g, b: r > 200 and g < 80 and b > 200,
    'blue': lambda r, g, b: r < 60 and g < 60 and b > 200,
    'green': lambda r, g, b: r < 60 and 90 < g < 160 and b < 60,
}
for name, test in classes.items():
    rows = [py for py in range(h) for px in range(w) if test(*image.getpixel((px, py)))]
    middle = sorted(rows)[len(rows) // 2] if rows else -1
    print(name, len(rows), middle)
)");
    std::ostringstream command;
    command << "/usr/bin/python3 " << script << ' ' << rect.x << ' ' << rect.y << ' ' << rect.width << ' '
            << rect.height << ' ' << png;
    std::istringstream output(CTestEnv::CommandOutput(command.str()));
    std::map<std::string, std::pair<int, int>> colours;
    std::string colour;
    int count = 0;
    int middle = 0;
    while (output >> colour >> count >> middle)
        colours[colour] = {count, middle};
    return colours;
}

class CPPToolTipTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "tips", wxPoint(100, 100), wxSize(400, 300));
        m_enabled = new wxButton(m_frame, 1001, "enabled", wxPoint(20, 20), wxSize(120, 40));
        m_disabled = new wxButton(m_frame, 1002, "disabled", wxPoint(20, 120), wxSize(120, 40));
        m_disabled->Disable();
        m_frame->Show();
        ASSERT_TRUE(PumpUntil([this] { return m_disabled->IsShownOnScreen(); }));
        Pump(200);
        ASSERT_TRUE(m_tip.Create(m_frame));
        m_tip.AddTool(m_enabled, L"启用的按钮");
        m_tip.AddTool(m_disabled, kTitleTip);
        MoveAway();
    }

    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->Destroy();
        Pump(50);
    }

    void MoveTo(wxWindow* window)
    {
        const wxRect rect = window->GetScreenRect();
        m_mouse.MouseMove(rect.GetLeft() + rect.width / 2, rect.GetTop() + rect.height / 2);
    }
    void MoveAway() { m_mouse.MouseMove(m_frame->GetScreenRect().GetRight() - 20, m_frame->GetScreenRect().GetBottom() - 20); }

    wxFrame* m_frame = nullptr;
    wxButton* m_enabled = nullptr;
    wxButton* m_disabled = nullptr;
    wxUIActionSimulator m_mouse;
    CPPToolTip m_tip;
};

TEST_F(CPPToolTipTest, HoveringAToolShowsItsTipAndLeavingHidesIt)
{
    Pump(300);
    EXPECT_FALSE(m_tip.IsTipShown());
    MoveTo(m_enabled);
    ASSERT_TRUE(PumpUntil([this] { return m_tip.IsTipShown(); }));
    EXPECT_EQ(m_tip.GetShownText(), L"启用的按钮");
    // Below and right of the pointer, clear of the tool's middle.
    EXPECT_GT(m_tip.GetTipScreenRect().GetTop(), m_enabled->GetScreenRect().GetTop() + 20);
    MoveAway();
    EXPECT_TRUE(PumpUntil([this] { return !m_tip.IsTipShown(); }));
}

// GTK gives a disabled control no pointer events; the tip shows anyway.
TEST_F(CPPToolTipTest, ADisabledControlShowsItsTipToo)
{
    MoveTo(m_disabled);
    ASSERT_TRUE(PumpUntil([this] { return m_tip.IsTipShown(); }));
    EXPECT_EQ(m_tip.GetShownText(), kTitleTip);
    // Straight from one tool to the other: the first tip goes, the second comes.
    MoveTo(m_enabled);
    ASSERT_TRUE(PumpUntil([this] { return m_tip.GetShownText() == L"启用的按钮"; }));
}

// The title centred in magenta above a blue rule, the explanation green.
TEST_F(CPPToolTipTest, TheTipShowsTheMarkupsColours)
{
    MoveTo(m_disabled);
    ASSERT_TRUE(PumpUntil([this] { return m_tip.IsTipShown(); }));
    Pump(300);
    auto colours = ScreenColours(m_tip.GetTipScreenRect(), "tip-title");
    ASSERT_EQ(colours.size(), 3u) << "Pillow could not read the screen";
    EXPECT_GT(colours["magenta"].first, 20);
    EXPECT_GT(colours["blue"].first, 40);
    EXPECT_GT(colours["green"].first, 20);
    EXPECT_LT(colours["magenta"].second, colours["blue"].second);
    EXPECT_LT(colours["blue"].second, colours["green"].second);
}

// A window in front of the tool (a message box over its dialog) has the
// pointer, not the tool.
TEST_F(CPPToolTipTest, AToolCoveredByAnotherWindowShowsNoTip)
{
    wxFrame* cover = new wxFrame(nullptr, wxID_ANY, "cover", m_enabled->GetScreenPosition() - wxPoint(10, 10),
        m_enabled->GetSize() + wxSize(20, 20), wxBORDER_NONE);
    cover->Show();
    cover->Raise();
    ASSERT_TRUE(PumpUntil([cover] { return cover->IsShownOnScreen(); }));
    Pump(200);
    MoveTo(m_enabled);
    Pump(CPPToolTip::ShowDelayMs + 400);
    EXPECT_FALSE(m_tip.IsTipShown());
    cover->Destroy();
    EXPECT_TRUE(PumpUntil([this] { return m_tip.IsTipShown(); }));
}

// At the bottom of the screen the tip goes above the pointer, never under
// it, and stays.
TEST_F(CPPToolTipTest, AtTheScreensBottomTheTipShowsAboveThePointer)
{
    const wxRect screen = wxDisplay(0u).GetClientArea();
    m_frame->Move(screen.GetLeft() + 100, screen.GetBottom() - 200);
    ASSERT_TRUE(PumpUntil([this, screen] { return m_disabled->GetScreenRect().GetBottom() > screen.GetBottom() - 100; }));
    Pump(200);
    MoveTo(m_disabled);
    ASSERT_TRUE(PumpUntil([this] { return m_tip.IsTipShown(); }));
    Pump(CPPToolTip::ShowDelayMs + 400);
    EXPECT_TRUE(m_tip.IsTipShown());
    EXPECT_LT(m_tip.GetTipScreenRect().GetBottom(), wxGetMousePosition().y);
}

TEST_F(CPPToolTipTest, AToolWithoutTextShowsNoTip)
{
    m_tip.AddTool(m_enabled, wxString());
    MoveTo(m_enabled);
    Pump(CPPToolTip::ShowDelayMs + 400);
    EXPECT_FALSE(m_tip.IsTipShown());
}

TEST_F(CPPToolTipTest, AHiddenToolShowsNoTipAndADestroyedOneIsDropped)
{
    m_enabled->Hide();
    MoveTo(m_enabled);
    Pump(CPPToolTip::ShowDelayMs + 400);
    EXPECT_FALSE(m_tip.IsTipShown());
    m_enabled->Destroy();
    m_enabled = nullptr;
    Pump(300);
    MoveTo(m_disabled);
    EXPECT_TRUE(PumpUntil([this] { return m_tip.IsTipShown(); }));
}

TEST_F(CPPToolTipTest, AHelpTipStaysWhereItWasPutUntilHidden)
{
    wxBitmap icon(16, 16);
    {
        wxMemoryDC dc(icon);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    }
    const wxPoint at = m_frame->GetScreenRect().GetTopLeft() + wxPoint(150, 60);
    m_tip.ShowHelpTooltip(at, L"正在加载，请稍后……<br><ct=0x00FF00><hr=100%><ct=0x0000FF><br><al_c>----紫檀木工作室----</FONT>", icon);
    ASSERT_TRUE(m_tip.IsTipShown());
    EXPECT_EQ(m_tip.GetTipScreenRect().GetTopLeft(), at);
    // The tools leave it alone.
    MoveTo(m_enabled);
    Pump(CPPToolTip::ShowDelayMs + 400);
    EXPECT_TRUE(m_tip.GetShownText().StartsWith(L"正在加载"));
    m_tip.HideTooltip();
    EXPECT_FALSE(m_tip.IsTipShown());
    // And the tools have their tips again.
    EXPECT_TRUE(PumpUntil([this] { return m_tip.GetShownText() == L"启用的按钮"; }));
}

// The program shows its notices while it runs no event loop (starting the
// host): the tip must be on screen when the call returns.
TEST_F(CPPToolTipTest, AHelpTipIsPaintedBeforeTheCallReturns)
{
    Pump(200);
    m_tip.ShowHelpTooltip(m_frame->GetScreenRect().GetTopLeft() + wxPoint(150, 60), kTitleTip);
    auto colours = ScreenColours(m_tip.GetTipScreenRect(), "help-tip-at-once");
    ASSERT_EQ(colours.size(), 3u) << "Pillow could not read the screen";
    EXPECT_GT(colours["magenta"].first, 20);
    EXPECT_GT(colours["blue"].first, 40);
    EXPECT_GT(colours["green"].first, 20);
}

TEST_F(CPPToolTipTest, LongChineseTextWrapsToTheKitsWidth)
{
    std::wstring text;
    for (int i = 0; i < 8; ++i)
        text += L"批量处理系统正在加载图形文件，";
    m_tip.ShowHelpTooltip(m_frame->GetScreenPosition(), text);
    const CPPToolTipWnd* window = m_tip.GetTipWindow();
    ASSERT_NE(window, nullptr);
    std::wstring drawn;
    for (const CPPToolTipWnd::DrawnRow& row : window->GetDrawnRows())
    {
        EXPECT_LE(row.width, CPPToolTipWnd::MaxTextWidth);
        for (const CTipMarkup::Span& span : row.spans)
            drawn += span.text;
    }
    EXPECT_GT(window->GetDrawnRows().size(), 2u);
    EXPECT_EQ(drawn, text);
}

// Found by id inside the tip's own window only: another window's control of
// the same id is not taken.
TEST_F(CPPToolTipTest, AddItemTipFindsTheControlInsideItsWindow)
{
    wxFrame* other = new wxFrame(nullptr, wxID_ANY, "other");
    new wxButton(other, 1003, "other");
    auto* third = new wxButton(m_frame, 1003, "third", wxPoint(200, 20), wxSize(100, 40));
    EXPECT_TRUE(m_tip.AddItemTip(1003, L"$1标题$2说明"));
    EXPECT_EQ(m_tip.GetToolText(third), L"<ct=0xFF00FF><al_c>标题<br><ct=0xFF0000><hr=100%><br><ct=0x008000>注：说明");
    EXPECT_FALSE(m_tip.AddItemTip(1004, L"none"));
    EXPECT_FALSE(m_tip.AddItemTip(m_frame->GetId(), L"the window itself"));
    other->Destroy();
}

TEST_F(CPPToolTipTest, TheTipGoesWithItsParent)
{
    m_frame->Destroy();
    m_frame = nullptr;
    Pump(200);
    EXPECT_FALSE(m_tip.IsCreated());
    EXPECT_FALSE(m_tip.IsTipShown());
    m_tip.ShowHelpTooltip(wxPoint(10, 10), L"x");
    EXPECT_FALSE(m_tip.IsTipShown());
}
}

// The tool opens a menu, or a dialog off to the side of the pointer: its tip
// is about what lies behind them, and goes while they are open.
TEST_F(CPPToolTipTest, AMenuOrADialogOpenedFromTheToolHidesItsTip)
{
    bool menu = true;
    bool opened = false;
    bool hidden = false;
    int looks = 0;
    std::function<void()> close;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!close)
            return;
        opened = true;
        hidden = !m_tip.IsTipShown();
        if (hidden || ++looks > 30)
        {
            look.Stop();
            close();
        }
    });
    m_enabled->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        look.Start(CPPToolTip::PollMs);
        if (menu)
        {
            wxMenu popup;
            popup.Append(wxID_ANY, wxS("图幅配置"));
            close = [&popup] { gtk_menu_shell_cancel(GTK_MENU_SHELL(popup.m_menu)); };
            m_enabled->PopupMenu(&popup, 0, m_enabled->GetSize().y);
        }
        else
        {
            wxDialog box(m_frame, wxID_ANY, wxS("选择"), wxPoint(700, 600), wxSize(200, 100));
            close = [&box] { box.EndModal(wxID_CANCEL); };
            box.ShowModal();
        }
        close = nullptr;
    });
    for (const bool opensMenu : {true, false})
    {
        SCOPED_TRACE(opensMenu ? "menu" : "dialog");
        menu = opensMenu;
        opened = hidden = false;
        looks = 0;
        MoveTo(m_enabled);
        ASSERT_TRUE(PumpUntil([this] { return m_tip.IsTipShown(); }));
        m_mouse.MouseClick();
        EXPECT_TRUE(PumpUntil([&] { return opened && !look.IsRunning() && !close; }, 6000));
        EXPECT_TRUE(hidden) << "the tip stayed over what was opened";
        MoveAway();
        ASSERT_TRUE(PumpUntil([this] { return !m_tip.IsTipShown(); }));
    }
}
