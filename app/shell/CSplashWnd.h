#pragma once
#include <base/BaseTypes.h>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

// The picture shown in the middle of the screen while the main window is
// built: gone after 750 ms, or at once at the first key or mouse press
// anywhere in the program, which does nothing else.
class CSplashWnd : public wxFrame
{
public:
    // Allows or forbids the splash (the start-up's command line).
    static void EnableSplash(BOOL enable);
    // Shows the splash over parent (the main window, or nullptr) when it is
    // allowed and none is shown; none when bitmap 114 cannot be loaded.
    static void ShowSplash(wxWindow* parent);
    // The application's first look at each event: TRUE when it was a key or
    // mouse press that closed the splash (the event is then not processed
    // further); FALSE for anything else, and while no splash is shown.
    static BOOL PreTranslateAppMessage(wxEvent& event);
    // The splash on screen, nullptr when none.
    static CSplashWnd* GetSplash() { return s_pSplashWnd; }
    // Keeps a shown splash up for ms more (the start-up's wait), unless a
    // key or a click closes it first.
    static void HoldSplash(int ms);

    static constexpr int SPLASH_MS = 750;

private:
    CSplashWnd();
    ~CSplashWnd() override;

    bool Create(wxWindow* parent);
    static void HideSplash();
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    // Lets the window system map and paint the splash before the start-up
    // goes on without handling events.
    void PaintNow();

    wxBitmap m_bitmap;
    wxTimer m_timer;
    bool m_bPainted = false;

    static CSplashWnd* s_pSplashWnd;
    static BOOL s_bEnabled;
};
