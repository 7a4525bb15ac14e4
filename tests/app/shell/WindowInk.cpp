// Reads what a window shows, as a person sees it: the share of its pixels
// that are dark (text, lines) and its most common colour (its face), so a
// test tells a painted window from one left blank or showing what was
// beneath it. Usage: runvale_window_ink [--mapped] <window id> [x y width
// height]; prints "<dark share> <face as rrggbb> <checksum>" of the window
// or of that rectangle of it (y below 0 counts from its foot, a width of 0
// is its whole width), the checksum telling one picture from another.
// --mapped takes window ids separated by commas, waits for the first of
// them to be mapped and reads it at that moment, before its program has had
// the time to answer the exposure; it prints that window's id first. A
// window destroyed meanwhile is let go. --bands prints instead how many
// bands of rows holding dark pixels, apart from each other, it shows: the
// lines of text of a box, and the row of its buttons. --seams prints where
// the first list header from the top of the window parts its columns: the x
// of each upright line that meets the header's foot line, then the x just
// past that foot line's end (the list's right edge).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

// The first window of the list that is mapped, waiting up to a minute for
// one when told to; 0 when none is.
Window FirstMapped(Display* display, const char* list, bool wait, XWindowAttributes& attributes)
{
    std::vector<Window> windows;
    std::istringstream ids(list);
    for (std::string id; std::getline(ids, id, ',');)
        windows.push_back(std::strtoul(id.c_str(), nullptr, 0));
    XSetErrorHandler(IgnoreError);
    for (int tries = 0; tries <= 60000 && !windows.empty(); ++tries)
    {
        for (auto it = windows.begin(); it != windows.end();)
        {
            if (!XGetWindowAttributes(display, *it, &attributes))
            {
                it = windows.erase(it);
                continue;
            }
            if (attributes.map_state == IsViewable)
                return *it;
            ++it;
        }
        if (!wait)
            break;
        usleep(1000);
    }
    return 0;
}

unsigned long Pixel(XImage* image, int x, int y)
{
    return XGetPixel(image, x, y) & 0xffffff;
}

// A list's header: a line of one colour across a third of the image at
// least, met from above by upright lines of its colour at least 12 pixels
// tall, two or more, that stand apart from their sides. Prints their x and
// the x past the foot line's end; false when no such header shows.
bool PrintSeams(XImage* image)
{
    constexpr int kTall = 12;
    for (int y = kTall; y < image->height; ++y)
    {
        for (int x = 0; x < image->width;)
        {
            const unsigned long line = Pixel(image, x, y);
            int end = x + 1;
            while (end < image->width && Pixel(image, end, y) == line)
                ++end;
            if ((end - x) * 3 >= image->width)
            {
                std::vector<int> found;
                for (int at = x + 1; at < end; ++at)
                {
                    bool upright = true;
                    for (int up = 1; up <= kTall && upright; ++up)
                        upright = Pixel(image, at, y - up) == line && Pixel(image, at - 1, y - up) != line &&
                                  (at + 1 == image->width || Pixel(image, at + 1, y - up) != line);
                    if (upright)
                        found.push_back(at);
                }
                if (found.size() >= 2)
                {
                    for (int at : found)
                        std::printf("%d ", at);
                    std::printf("%d\n", end);
                    return true;
                }
            }
            x = end;
        }
    }
    return false;
}
}

int main(int argc, char** argv)
{
    const bool waitMapped = argc > 1 && std::strcmp(argv[1], "--mapped") == 0;
    if (waitMapped)
    {
        --argc;
        ++argv;
    }
    const bool bands = argc > 1 && std::strcmp(argv[1], "--bands") == 0;
    if (bands)
    {
        --argc;
        ++argv;
    }
    const bool seams = argc > 1 && std::strcmp(argv[1], "--seams") == 0;
    if (seams)
    {
        --argc;
        ++argv;
    }
    if (argc != 2 && argc != 6)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    XWindowAttributes attributes;
    const Window window = FirstMapped(display, argv[1], waitMapped, attributes);
    if (!window)
        return 1;
    int left = 0, top = 0, width = attributes.width, height = attributes.height;
    if (argc == 6)
    {
        left = std::atoi(argv[2]);
        top = std::atoi(argv[3]);
        width = std::atoi(argv[4]);
        height = std::atoi(argv[5]);
        if (top < 0)
            top += attributes.height;
        if (width == 0)
            width = attributes.width - left;
        if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > attributes.width ||
            top + height > attributes.height)
            return 2;
    }
    XImage* image = XGetImage(display, window, left, top, width, height, AllPlanes, ZPixmap);
    if (!image)
        return 1;
    if (seams)
    {
        const bool found = PrintSeams(image);
        XDestroyImage(image);
        XCloseDisplay(display);
        return found ? 0 : 1;
    }
    std::map<unsigned long, long> counts;
    long dark = 0;
    int bandCount = 0;
    bool inBand = false;
    unsigned long long checksum = 14695981039346656037ull;
    for (int y = 0; y < image->height; ++y)
    {
        const long darkBefore = dark;
        for (int x = 0; x < image->width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
            ++counts[pixel];
            checksum = (checksum ^ pixel) * 1099511628211ull;
            const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
            if (r * 3 + g * 6 + b < 80 * 10)
                ++dark;
        }
        const bool darkRow = dark > darkBefore;
        bandCount += darkRow && !inBand;
        inBand = darkRow;
    }
    if (bands)
    {
        std::printf("%d\n", bandCount);
        XDestroyImage(image);
        XCloseDisplay(display);
        return 0;
    }
    auto face = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > face->second)
            face = it;
    if (waitMapped)
        std::printf("%lu ", window);
    std::printf("%.4f %06lx %016llx\n", static_cast<double>(dark) / (image->width * image->height), face->first,
                checksum);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
