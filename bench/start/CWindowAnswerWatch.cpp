/*
 * Start clears the state of any earlier run, spawns the program, then drains X events and polls
 * the display connection until the chosen window answers a ping or the start bound passes. Handle
 * sends each new top-level to Watch, which subscribes to its map and property changes. Map and
 * property events go to Consider, which picks the first mapped window whose _NET_WM_PID is the
 * spawned pid and whose UTF-8 title holds the wanted text, then pings it. m_window, m_fPingSent
 * and m_fAnswered carry this progress between the handlers, and End must follow each Start to reap
 * the child before the next one.
 */
#include "CWindowAnswerWatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace
{
// A reply slower than this came from a loop still busy with its start.
constexpr double kPromptAnswer = 0.020;
// The longest Start waits, in seconds, before it returns -1.
constexpr double kStartBound = 60;

// A window may go (the host's notice, a toolkit helper) between its event
// and our question about it.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}
}

CWindowAnswerWatch::CWindowAnswerWatch()
{
    m_pDisplay = XOpenDisplay(nullptr);
    if (!m_pDisplay)
        return;
    // The handler is process-wide, so errors from every later request on this connection are
    // dropped too, not only those about vanished windows.
    XSetErrorHandler(IgnoreError);
    m_root = DefaultRootWindow(m_pDisplay);
    m_protocols = XInternAtom(m_pDisplay, "WM_PROTOCOLS", False);
    m_ping = XInternAtom(m_pDisplay, "_NET_WM_PING", False);
    m_pid = XInternAtom(m_pDisplay, "_NET_WM_PID", False);
    m_name = XInternAtom(m_pDisplay, "_NET_WM_NAME", False);
    m_utf8 = XInternAtom(m_pDisplay, "UTF8_STRING", False);
    // New top-levels, and the pings' answers, which go to the root.
    XSelectInput(m_pDisplay, m_root, SubstructureNotifyMask);
    XSync(m_pDisplay, False);
}

CWindowAnswerWatch::~CWindowAnswerWatch()
{
    End();
    if (m_pDisplay)
        XCloseDisplay(m_pDisplay);
}

double CWindowAnswerWatch::Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

double CWindowAnswerWatch::Start(const std::vector<std::string>& argv, const std::string& title)
{
    m_strTitle = title;
    m_window = 0;
    m_fAnswered = -1;
    // Events of an earlier program are no part of this one's start.
    XSync(m_pDisplay, True);
    const double begun = Now();
    Spawn(argv);
    // The poll sleeps until the connection has data, for at most 100 ms, so the 60-second bound is
    // checked at least that often without spinning.
    pollfd fd{ConnectionNumber(m_pDisplay), POLLIN, 0};
    while (m_fAnswered < 0 && Now() - begun < kStartBound)
    {
        // Events left queued once the window has answered are discarded by the next Start's XSync.
        while (XPending(m_pDisplay) && m_fAnswered < 0)
        {
            XEvent event;
            XNextEvent(m_pDisplay, &event);
            Handle(event);
        }
        if (m_fAnswered < 0)
            ::poll(&fd, 1, 100);
    }
    // The figure counts from before the spawn: an answer at begun + 0.85 returns 0.85 seconds.
    return m_fAnswered < 0 ? -1 : m_fAnswered - begun;
}

void CWindowAnswerWatch::Spawn(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // posix_spawn does no PATH search, so argv[0] must be a path to the executable; if it cannot
    // start, the whole benchmark exits with 1.
    if (posix_spawn(&m_nPid, args[0], nullptr, nullptr, args.data(), environ) != 0)
    {
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        std::exit(1);
    }
}

void CWindowAnswerWatch::Handle(const XEvent& event)
{
    switch (event.type)
    {
    case CreateNotify:
        Watch(event.xcreatewindow.window);
        break;
    case MapNotify:
        Consider(event.xmap.window);
        break;
    case PropertyNotify:
        Consider(event.xproperty.window);
        break;
    case ClientMessage:
        // Ping puts the pinged window in data.l[2], so replies about any other window are ignored.
        if (event.xclient.message_type == m_protocols && static_cast<Atom>(event.xclient.data.l[0]) == m_ping &&
            static_cast<Window>(event.xclient.data.l[2]) == m_window)
        {
            const double now = Now();
            // With a ping sent at 1.000 s, a reply at 1.015 counts as the answer; a reply at 1.030
            // sends a new ping and resets m_fPingSent.
            if (now - m_fPingSent <= kPromptAnswer)
                m_fAnswered = now;
            else
                Ping(m_window);
        }
        break;
    default:
        break;
    }
}

// Its map and title changes reach us from now on; one mapped already is
// looked at at once.
void CWindowAnswerWatch::Watch(Window window)
{
    XSelectInput(m_pDisplay, window, StructureNotifyMask | PropertyChangeMask);
    Consider(window);
}

void CWindowAnswerWatch::Consider(Window window)
{
    // Once one window is chosen, every later candidate is ignored until the next Start clears
    // m_window.
    if (m_window != 0 || !IsOurs(window))
        return;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_pDisplay, window, &attributes) || attributes.map_state == IsUnmapped)
        return;
    if (Title(window).find(m_strTitle) == std::string::npos)
        return;
    m_window = window;
    Ping(window);
}

void CWindowAnswerWatch::Ping(Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(m_ping);
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(m_pDisplay, window, False, NoEventMask, &event);
    XFlush(m_pDisplay);
    m_fPingSent = Now();
}

bool CWindowAnswerWatch::IsOurs(Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool ours = false;
    // Xlib returns format-32 properties as an array of long, which is why the pid is read as an
    // unsigned long.
    if (XGetWindowProperty(m_pDisplay, window, m_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1)
        ours = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == m_nPid;
    if (data)
        XFree(data);
    return ours;
}

std::string CWindowAnswerWatch::Title(Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length is given in 32-bit units, so up to 4096 bytes of title are read; for this 8-bit
    // property, count is in bytes.
    if (XGetWindowProperty(m_pDisplay, window, m_name, 0, 1024, False, m_utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data)
        title.assign(reinterpret_cast<char*>(data), count);
    if (data)
        XFree(data);
    return title;
}

void CWindowAnswerWatch::End()
{
    // A pid of zero or less means nothing is running, so the destructor's call after an explicit
    // End does nothing.
    if (m_nPid <= 0)
        return;
    ::kill(m_nPid, SIGTERM);
    const double begun = Now();
    int status = 0;
    // waitpid with WNOHANG returns 0 while the child still lives; it is checked every 5 ms.
    while (::waitpid(m_nPid, &status, WNOHANG) == 0)
    {
        if (Now() - begun > 30)
        {
            std::fprintf(stderr, "process %d did not end; killed\n", static_cast<int>(m_nPid));
            ::kill(m_nPid, SIGKILL);
            ::waitpid(m_nPid, &status, 0);
            break;
        }
        timespec pause{0, 5000000};
        nanosleep(&pause, nullptr);
    }
    m_nPid = -1;
}
