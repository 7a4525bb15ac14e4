// The splash on a display: it shows the start-up picture in the middle of
// its owner, goes by itself after 750 ms, and a click or a key only closes
// it.
#include <shell/CSplashWnd.h>
#include "CScreenShot.h"
#include "COwnState.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{
// The application's FilterEvent gives the splash the first look at each
// event, as the program's does.
class CSplashFilter : public wxEventFilter
{
public:
    CSplashFilter() { wxEvtHandler::AddFilter(this); }
    ~CSplashFilter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        return CSplashWnd::PreTranslateAppMessage(event) ? Event_Processed : Event_Skip;
    }
};

class SplashTest : public testing::Test
{
protected:
    COwnState m_state;
    SplashTest() : m_pFrame(new wxFrame(nullptr, wxID_ANY, wxS("主窗口"), wxPoint(30, 30), wxSize(700, 500)))
    {
        m_pButton = new wxButton(m_pFrame, wxID_ANY, wxS("添加"), wxPoint(10, 10), wxSize(120, 40));
        m_pButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++m_clicks; });
        m_pFrame->Show();
        CScreenShot::Settle();
        CSplashWnd::EnableSplash(TRUE);
    }
    ~SplashTest() override
    {
        CSplashWnd::EnableSplash(FALSE);
        CScreenShot::WaitFor([] { return !CSplashWnd::GetSplash(); }, 5000);
        m_pFrame->Destroy();
        CScreenShot::Settle();
    }

    void ClickButton()
    {
        const wxRect button = m_pButton->GetScreenRect();
        m_mouse.MouseMove(button.GetLeft() + button.width / 2, button.GetTop() + button.height / 2);
        CScreenShot::Settle(3);
        m_mouse.MouseClick();
        CScreenShot::Settle(10);
    }

    CSplashFilter m_filter;
    wxFrame* m_pFrame;
    wxButton* m_pButton;
    int m_clicks = 0;
    wxUIActionSimulator m_mouse;
};
}

TEST_F(SplashTest, ShownOverItsOwnerAndGoneAfter750Ms)
{
    wxStopWatch watch;
    CSplashWnd::ShowSplash(m_pFrame);
    CSplashWnd* splash = CSplashWnd::GetSplash();
    ASSERT_NE(splash, nullptr);
    // On screen, painted, as the call returns: the start-up goes on without
    // handling events for a while.
    const wxRect shown(CScreenShot::ServerPosition(*splash), splash->GetSize());
    const unsigned corner = CScreenShot::PixelsNow({shown.GetPosition() + wxPoint(2, 2)})[0];
    EXPECT_NEAR(static_cast<int>(corner >> 16), 176, 12) << std::hex << corner;
    EXPECT_NEAR(static_cast<int>((corner >> 8) & 0xFF), 82, 12) << std::hex << corner;
    EXPECT_EQ(splash->GetClientSize(), wxSize(400, 240));
    // One at a time.
    CSplashWnd::ShowSplash(m_pFrame);
    EXPECT_EQ(CSplashWnd::GetSplash(), splash);

    const wxRect frame = m_pFrame->GetScreenRect();
    EXPECT_NEAR(shown.GetLeft() + shown.width / 2, frame.GetLeft() + frame.width / 2, 2);
    EXPECT_NEAR(shown.GetTop() + shown.height / 2, frame.GetTop() + frame.height / 2, 40);
    // The picture as drawn: its top left corner's rosewood, its title's
    // paper colour.
    const std::string shot = CScreenShot::Save(*splash, "splash");
    EXPECT_EQ(CScreenShot::Probe(shot, R"(
r, g, b = im.getpixel((2, 2))
print(abs(r - 176) < 12 and abs(g - 82) < 12 and abs(b - 64) < 12)
print(any(min(im.getpixel((x, y))) > 230 for x in range(176, 380) for y in range(82, 115)))
)"),
              "True\nTrue\n");
    ASSERT_TRUE(CScreenShot::WaitFor([] { return !CSplashWnd::GetSplash(); }, 5000));
    EXPECT_GE(watch.Time(), CSplashWnd::SPLASH_MS);
}

TEST_F(SplashTest, AClickOnlyClosesTheSplash)
{
    CSplashWnd::ShowSplash(m_pFrame);
    ASSERT_NE(CSplashWnd::GetSplash(), nullptr);
    ClickButton();
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    EXPECT_EQ(m_clicks, 0);
    // With the splash gone the click is the button's.
    ClickButton();
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(SplashTest, AKeyClosesItAndNothingShowsWhileForbidden)
{
    CSplashWnd::ShowSplash(m_pFrame);
    ASSERT_NE(CSplashWnd::GetSplash(), nullptr);
    // Keys go to the window under the pointer on a display without a
    // window manager.
    const wxRect button = m_pButton->GetScreenRect();
    m_mouse.MouseMove(button.GetLeft() + button.width / 2, button.GetTop() + button.height / 2);
    m_pButton->SetFocus();
    CScreenShot::Settle(3);
    m_mouse.Char(WXK_SPACE);
    CScreenShot::Settle(10);
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    EXPECT_EQ(m_clicks, 0);

    CSplashWnd::EnableSplash(FALSE);
    CSplashWnd::ShowSplash(m_pFrame);
    EXPECT_EQ(CSplashWnd::GetSplash(), nullptr);
    // Without a splash the filter lets every event through.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(down));
}
