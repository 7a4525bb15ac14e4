#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

typedef struct _XDisplay Display;
typedef unsigned long Window;
typedef unsigned long Atom;
typedef union _XEvent XEvent;

// A program started as automation starts it, watched on the display until
// it answers a person: its window (the top-level of its process whose title
// holds the given text) mapped, and a ping of the window manager's protocol
// (_NET_WM_PING) sent to it answered within a short bound, so its event loop
// runs and is not busy with start-up work. The toolkit answers the ping from
// its main loop only.
class CWindowAnswerWatch
{
public:
    CWindowAnswerWatch();
    ~CWindowAnswerWatch();
    CWindowAnswerWatch(const CWindowAnswerWatch&) = delete;
    CWindowAnswerWatch& operator=(const CWindowAnswerWatch&) = delete;

    bool IsOpen() const { return m_pDisplay != nullptr; }

    // Seconds from the start of argv until the window answers, or a
    // negative figure when it does not within a minute. The program stays
    // running until End.
    double Start(const std::vector<std::string>& argv, const std::string& title);
    // The program asked to close as a session's end asks (SIGTERM) and
    // waited for; killed when it does not end in 30 seconds.
    void End();

private:
    void Handle(const XEvent& event);
    void Watch(Window window);
    void Consider(Window window);
    void Ping(Window window);
    bool IsOurs(Window window);
    std::string Title(Window window);
    void Spawn(const std::vector<std::string>& argv);
    static double Now();

    Display* m_pDisplay = nullptr;
    Window m_root = 0;
    Atom m_protocols = 0;
    Atom m_ping = 0;
    Atom m_pid = 0;
    Atom m_name = 0;
    Atom m_utf8 = 0;
    pid_t m_nPid = -1;
    std::string m_strTitle;
    Window m_window = 0;
    double m_fPingSent = 0;
    double m_fAnswered = -1;
};
