#include <kit/CBeforePaint.h>

#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

CBeforePaint::CBeforePaint(std::function<void()> work) : m_work(std::move(work))
{
}

CBeforePaint::~CBeforePaint()
{
    Follow(nullptr);
}

void CBeforePaint::Request(wxWindow* window)
{
    if (m_bHeld)
        return;
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    GtkWidget* widget = top ? top->GetHandle() : nullptr;
    GdkFrameClock* clock = widget && gtk_widget_get_mapped(widget) ? gtk_widget_get_frame_clock(widget) : nullptr;
    if (!clock)
    {
        m_work();
        return;
    }
    Follow(clock);
    m_bHeld = true;
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_UPDATE);
}

void CBeforePaint::RunHeld()
{
    if (!m_bHeld)
        return;
    m_bHeld = false;
    m_work();
}

// The update phase comes before layout and painting in the same frame, so
// what the work changes is laid out and painted at once.
void CBeforePaint::OnUpdate(GdkFrameClock*, void* self)
{
    static_cast<CBeforePaint*>(self)->RunHeld();
}

// The clock is held so that a window destroyed first leaves nothing to
// disconnect from a freed clock.
void CBeforePaint::Follow(GdkFrameClock* clock)
{
    if (clock == m_pClock)
        return;
    if (m_pClock)
    {
        // A destroyed window's clock has dropped its handlers already.
        if (g_signal_handler_is_connected(m_pClock, m_nHandler))
            g_signal_handler_disconnect(m_pClock, m_nHandler);
        g_object_unref(m_pClock);
    }
    m_pClock = clock;
    m_nHandler = 0;
    if (!clock)
        return;
    g_object_ref(clock);
    m_nHandler = g_signal_connect(clock, "update", G_CALLBACK(OnUpdate), this);
}
