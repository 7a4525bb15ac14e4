#pragma once

typedef union _GdkEvent GdkEvent;
typedef void* gpointer;

// Esc pressed while the program's windows are disabled, as a person taps it:
// GTK hands a disabled window no key, and a look at the keyboard now and
// then misses a key pressed and let go in between. So the waiting events
// are run here with every one of them seen as it comes, before GTK takes it.
class CEscapeKeyWatch
{
public:
    CEscapeKeyWatch() = default;
    CEscapeKeyWatch(const CEscapeKeyWatch&) = delete;
    CEscapeKeyWatch& operator=(const CEscapeKeyWatch&) = delete;
    virtual ~CEscapeKeyWatch() = default;

    // Runs what waits (paints, the program's signals, its own events, keys)
    // as a yield does; TRUE once Esc was pressed among them.
    bool Pump();
    bool IsPressed() const { return m_bPressed; }

private:
    static void OnEvent(GdkEvent* event, gpointer watch);

    bool m_bPressed = false;
};
