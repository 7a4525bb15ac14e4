// Pings a window as a window manager does (_NET_WM_PING through
// WM_PROTOCOLS) and waits for its program's answer on the root window, as
// a desktop checks that a window still answers before it calls it not
// responding. Usage: runvale_window_ping <window id> <milliseconds>;
// prints the milliseconds the answer took and ends with 0, or prints
// "no answer" and ends with 1 once the time given has passed.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const long bound = std::atol(argv[2]);
    const Window root = DefaultRootWindow(display);
    // The answer goes to the root window for whoever listens there.
    XSelectInput(display, root, SubstructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    const long stamp = 4711;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    };
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    for (;;)
    {
        while (XPending(display))
        {
            XEvent answer;
            XNextEvent(display, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols &&
                static_cast<Atom>(answer.xclient.data.l[0]) == ping && answer.xclient.data.l[1] == stamp &&
                static_cast<Window>(answer.xclient.data.l[2]) == window)
            {
                std::printf("%ld\n", elapsed());
                return 0;
            }
        }
        const long left = bound - elapsed();
        if (left <= 0)
        {
            std::printf("no answer\n");
            return 1;
        }
        pollfd watched = {ConnectionNumber(display), POLLIN, 0};
        poll(&watched, 1, static_cast<int>(left));
    }
}
