/*
 * Pump runs the pending GTK events through OnEvent, which notes any Escape press before passing
 * each event on to GTK, and then runs wx's pending and idle work.
 */
#include <shell/CEscapeKeyWatch.h>

#include <wx/app.h>
#include <wx/evtloop.h>

#include <gtk/gtk.h>

bool CEscapeKeyWatch::Pump()
{
    gdk_event_handler_set(&CEscapeKeyWatch::OnEvent, this, nullptr);
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    // GTK's own handler, as it stands outside a yield.
    gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->ProcessIdle();
    return m_bPressed;
}

void CEscapeKeyWatch::OnEvent(GdkEvent* event, gpointer watch)
{
    // Every event still reaches GTK; once set, m_bPressed stays set.
    if (event->type == GDK_KEY_PRESS && event->key.keyval == GDK_KEY_Escape)
        static_cast<CEscapeKeyWatch*>(watch)->m_bPressed = true;
    gtk_main_do_event(event);
}
