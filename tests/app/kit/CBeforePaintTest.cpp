// Work held until a window is next painted: run once for many requests,
// before the painting, at once for a window not on screen, and never after
// its holder or its window is gone.
#include <kit/CBeforePaint.h>
#include "CScreenShot.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>

#include <memory>

namespace
{
class BeforePaintTest : public testing::Test
{
protected:
    BeforePaintTest() : m_pFrame(new wxFrame(nullptr, wxID_ANY, wxS("主窗口"), wxPoint(40, 40), wxSize(320, 200))) {}
    ~BeforePaintTest() override
    {
        if (m_pFrame)
            m_pFrame->Destroy();
    }

    bool ShowFrame()
    {
        m_pFrame->Show();
        return CScreenShot::WaitFor([this] { return gtk_widget_get_mapped(m_pFrame->GetHandle()) != 0; }, 5000);
    }
    // Handles events over a few painted frames.
    void PaintSeveralTimes()
    {
        for (int i = 0; i < 5; ++i)
        {
            m_pFrame->Refresh();
            CScreenShot::WaitFor([] { return false; }, 20);
        }
    }

    wxFrame* m_pFrame;
    int m_nRuns = 0;
};
}

TEST_F(BeforePaintTest, ManyRequestsRunTheWorkOnceAtTheNextPainting)
{
    ASSERT_TRUE(ShowFrame());
    CBeforePaint showing([this] { ++m_nRuns; });
    for (int i = 0; i < 3; ++i)
        showing.Request(m_pFrame);
    EXPECT_EQ(m_nRuns, 0);
    EXPECT_TRUE(CScreenShot::WaitFor([this] { return m_nRuns > 0; }, 5000));
    PaintSeveralTimes();
    EXPECT_EQ(m_nRuns, 1);

    showing.Request(m_pFrame);
    EXPECT_TRUE(CScreenShot::WaitFor([this] { return m_nRuns == 2; }, 5000));
    showing.RunHeld();
    EXPECT_EQ(m_nRuns, 2);
}

TEST_F(BeforePaintTest, AWindowNotOnScreenGetsTheWorkAtOnce)
{
    CBeforePaint showing([this] { ++m_nRuns; });
    showing.Request(m_pFrame);
    EXPECT_EQ(m_nRuns, 1);
    showing.Request(nullptr);
    EXPECT_EQ(m_nRuns, 2);
}

TEST_F(BeforePaintTest, NothingRunsAfterTheHolderOrTheWindowIsGone)
{
    ASSERT_TRUE(ShowFrame());
    auto showing = std::make_unique<CBeforePaint>([this] { ++m_nRuns; });
    showing->Request(m_pFrame);
    showing.reset();
    PaintSeveralTimes();
    EXPECT_EQ(m_nRuns, 0);

    showing = std::make_unique<CBeforePaint>([this] { ++m_nRuns; });
    showing->Request(m_pFrame);
    delete m_pFrame;
    m_pFrame = nullptr;
    CScreenShot::WaitFor([] { return false; }, 50);
    showing.reset();
    EXPECT_LE(m_nRuns, 1);
}
