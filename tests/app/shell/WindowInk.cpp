// Reads what a window shows, as a person sees it: the share of its pixels
// that are dark (text, lines) and its most common colour (its face), so a
// test tells a painted window from one left blank or showing what was
// beneath it. Usage: runvale_window_ink <window id>; prints
// "<dark share> <face as rrggbb>".
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <map>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return 1;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return 1;
    std::map<unsigned long, long> counts;
    long dark = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
            ++counts[pixel];
            const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
            if (r * 3 + g * 6 + b < 80 * 10)
                ++dark;
        }
    auto face = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > face->second)
            face = it;
    std::printf("%.4f %06lx\n", static_cast<double>(dark) / (image->width * image->height), face->first);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
