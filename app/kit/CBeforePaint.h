#pragma once
#include <functional>

class wxWindow;
struct _GdkFrameClock;

// Work that only shows on screen, held until the window is next painted:
// a quick run changes its progress and rows many times between two
// paintings, and each change made at once costs the toolkit more than the
// painting does. Whatever paints the window (the run's pause for events, a
// question's dialog, a test's wait) runs the held work first, so what is
// painted is never behind. A window not on screen gets the work at once.
class CBeforePaint
{
public:
    explicit CBeforePaint(std::function<void()> work);
    ~CBeforePaint();
    CBeforePaint(const CBeforePaint&) = delete;
    CBeforePaint& operator=(const CBeforePaint&) = delete;

    // Holds the work until window's top-level window is next painted; a
    // request while one is held costs nothing.
    void Request(wxWindow* window);
    // Runs the held work now, if any.
    void RunHeld();

private:
    static void OnUpdate(_GdkFrameClock* clock, void* self);
    void Follow(_GdkFrameClock* clock);

    std::function<void()> m_work;
    _GdkFrameClock* m_pClock = nullptr;
    unsigned long m_nHandler = 0;
    bool m_bHeld = false;
};
