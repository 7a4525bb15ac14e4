// Prints the text the clipboard holds (its UTF-8 form), as a person pastes
// it: a test copies a box's selectable text to it and reads the words the
// box shows. Exits 1 when nobody owns the clipboard or nothing comes
// within 5 s. Usage: runvale_clipboard_text
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "RUNVALE_CLIPBOARD_TEXT", False);
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XFlush(display);
    for (int tick = 0; tick < 50; ++tick)
    {
        while (XPending(display))
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionNotify)
                continue;
            if (event.xselection.property == None)
                return 1;
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(display, window, property, 0, 1L << 24, False, AnyPropertyType, &type, &format, &count,
                               &after, &data);
            if (data)
            {
                std::fwrite(data, 1, count, stdout);
                XFree(data);
            }
            XCloseDisplay(display);
            return 0;
        }
        usleep(100000);
    }
    return 1;
}
