// Work held until a window is next painted: run once for many requests,
// before the painting, at once for a window not on screen, and never after
// its holder or its window is gone.
#include <kit/CBeforePaint.h>
#include "CScreenShot.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// GLib's warnings and criticals while it lives, which say that a signal was
// disconnected from an object already freed, or the like.
class CGLibComplaints
{
public:
    CGLibComplaints()
    {
        for (const char* domain : {"GLib", "GLib-GObject", "Gdk", "Gtk"})
            m_handlers.emplace_back(domain, g_log_set_handler(domain, Levels(), &CGLibComplaints::Note, this));
    }
    ~CGLibComplaints()
    {
        for (const auto& [domain, handler] : m_handlers)
            g_log_remove_handler(domain, handler);
    }
    std::vector<std::string> m_said;

private:
    static GLogLevelFlags Levels()
    {
        return static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
    }
    static void Note(const gchar*, GLogLevelFlags, const gchar* message, gpointer self)
    {
        static_cast<CGLibComplaints*>(self)->m_said.emplace_back(message);
    }
    std::vector<std::pair<const char*, guint>> m_handlers;
};

class BeforePaintTest : public testing::Test
{
protected:
    BeforePaintTest() : m_pFrame(NewFrame()) {}
    ~BeforePaintTest() override
    {
        if (m_pFrame)
            m_pFrame->Destroy();
    }

    static wxFrame* NewFrame()
    {
        return new wxFrame(nullptr, wxID_ANY, wxS("主窗口"), wxPoint(40, 40), wxSize(320, 200));
    }
    static bool ShowFrame(wxFrame* frame)
    {
        frame->Show();
        return CScreenShot::WaitFor([frame] { return gtk_widget_get_mapped(frame->GetHandle()) != 0; }, 5000);
    }
    bool ShowFrame() { return ShowFrame(m_pFrame); }
    // Waits until frame has been painted count times more: a probe's work,
    // held as the tested work is, runs in the same phase of each painting,
    // after every handler connected before its own.
    static bool Painted(wxFrame* frame, int count)
    {
        int probes = 0;
        CBeforePaint probe([&probes] { ++probes; });
        for (int painting = 1; painting <= count; ++painting)
        {
            probe.Request(frame);
            frame->Refresh();
            if (!CScreenShot::WaitFor([&] { return probes == painting; }, 5000))
                return false;
        }
        return true;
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
    ASSERT_TRUE(Painted(m_pFrame, 3));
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
    CGLibComplaints complaints;
    ASSERT_TRUE(ShowFrame());
    auto showing = std::make_unique<CBeforePaint>([this] { ++m_nRuns; });
    showing->Request(m_pFrame);
    showing.reset();
    ASSERT_TRUE(Painted(m_pFrame, 3));
    EXPECT_EQ(m_nRuns, 0);

    // The window goes as the program closes one, while work is held for it;
    // the holder goes after it.
    showing = std::make_unique<CBeforePaint>([this] { ++m_nRuns; });
    showing->Request(m_pFrame);
    wxFrame* gone = m_pFrame;
    m_pFrame = nullptr;
    gone->Destroy();
    ASSERT_TRUE(CScreenShot::WaitFor([gone] { return !wxTopLevelWindows.Find(gone); }, 5000));
    const int runsBeforeGone = m_nRuns;
    EXPECT_LE(runsBeforeGone, 1);
    showing.reset();

    wxFrame* other = NewFrame();
    ASSERT_TRUE(ShowFrame(other));
    EXPECT_TRUE(Painted(other, 3));
    other->Destroy();
    EXPECT_EQ(m_nRuns, runsBeforeGone);
    EXPECT_TRUE(complaints.m_said.empty()) << complaints.m_said.front();
}
