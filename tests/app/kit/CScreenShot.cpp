/*
 * Lets a GUI test drive the wx event loop until painting and window placement settle, then reads
 * what the X server holds on screen. Whole rectangles are saved as PNG files by a Python Pillow
 * command, single pixels are read through an Xlib connection of this process's own, and Probe runs
 * a Python script on a saved picture. Save and Pixels call Settle before reading, while PixelsNow
 * only flushes the toolkit's connection with XSync, so a test chooses whether pending events run
 * first.
 */
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <filesystem>

namespace
{
// One colour of a true-colour pixel as 0–255.
unsigned Channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    // Finds the lowest set bit of the mask; the check above rules out a zero mask, so this loop
    // always ends.
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    // top is the channel's largest raw value, so scaling by 255 / top maps it to 0–255: a 5-bit
    // red mask 0xF800 gives shift 11 and top 31, so raw 31 becomes 255 and raw 16 becomes 131.
    const unsigned long top = mask >> shift;
    return unsigned(((pixel & mask) >> shift) * 255 / top);
}
}

void CScreenShot::Settle(int rounds)
{
    for (int i = 0; i < rounds; ++i)
    {
        wxTheApp->Yield(true);
        // Idle time deletes the windows destroyed meanwhile, so a test's
        // picture never shows an earlier test's window.
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
}

void CScreenShot::SettlePlaced(wxWindow& top)
{
    wxPoint last = top.ClientToScreen(wxPoint());
    // Ends after five rounds in a row with the client origin unchanged, or after 200 rounds (at
    // least two seconds of 10 ms sleeps) if the window keeps moving.
    for (int still = 0, round = 0; still < 5 && round < 200; ++round)
    {
        Settle(1);
        const wxPoint now = top.ClientToScreen(wxPoint());
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

bool CScreenShot::WaitFor(const std::function<bool()>& done, int ms)
{
    // done is checked before each 10 ms step and once more after the time is up, so a condition
    // that comes true during the last step still counts.
    for (int waited = 0; waited < ms; waited += 10)
    {
        if (done())
            return true;
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return done();
}

std::string CScreenShot::Save(const wxRect& screen, const std::string& name)
{
    // Taken from the X server by Pillow, apart from the toolkit that drew it.
    std::filesystem::create_directories(RUNVALE_SHOT_DIR);
    const std::string path = std::string(RUNVALE_SHOT_DIR) + "/" + name + ".png";
    // Pillow's bbox takes right and bottom as exclusive edges, hence the +1 on wxRect's inclusive
    // GetRight and GetBottom: a 100 x 50 rectangle at (10, 20) becomes (10, 20, 110, 70).
    CTestEnv::CommandOutput("/usr/bin/python3 -c 'from PIL import ImageGrab; ImageGrab.grab(bbox=(" +
                            std::to_string(screen.x) + "," + std::to_string(screen.y) + "," +
                            std::to_string(screen.GetRight() + 1) + "," + std::to_string(screen.GetBottom() + 1) +
                            "), xdisplay=None).save(\"" + path + "\")'");
    return path;
}

std::string CScreenShot::Save(wxWindow& window, const std::string& name)
{
    // The top-level window is raised and repainted before the wait, so no other window covers the
    // region when the picture is taken.
    wxGetTopLevelParent(&window)->Raise();
    window.Update();
    Settle();
    return Save(window.GetScreenRect(), name);
}

std::vector<unsigned> CScreenShot::Pixels(const std::vector<wxPoint>& screen)
{
    // As long as a picture waits: the toolkit reaches the server a frame late.
    Settle();
    return PixelsNow(screen);
}

std::vector<unsigned> CScreenShot::PixelsNow(const std::vector<wxPoint>& screen)
{
    // What the toolkit sent has reached the server; nothing more is handled.
    if (auto* own = static_cast<Display*>(wxGetDisplay()))
        XSync(own, False);
    std::vector<unsigned> rgb;
    // A connection of its own: the toolkit's screen reads keep an old copy.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::vector<unsigned>(screen.size(), 0xFFFFFFFF);
    for (const wxPoint& point : screen)
    {
        XImage* image = XGetImage(display, DefaultRootWindow(display), point.x, point.y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
        {
            rgb.push_back(0xFFFFFFFF);
            continue;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        // The three channels, each scaled to 0–255, are packed as 0xRRGGBB.
        rgb.push_back((Channel(pixel, image->red_mask) << 16) | (Channel(pixel, image->green_mask) << 8) |
                      Channel(pixel, image->blue_mask));
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return rgb;
}

wxPoint CScreenShot::ServerPosition(wxWindow& top)
{
    GdkWindow* gdk = gtk_widget_get_window(static_cast<GtkWidget*>(top.GetHandle()));
    auto* own = static_cast<Display*>(wxGetDisplay());
    if (!gdk || !own)
        return wxDefaultPosition;
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translating the window's origin (0, 0) into root-window coordinates gives its place as the
    // server holds it, not as the toolkit last heard it.
    XTranslateCoordinates(own, GDK_WINDOW_XID(gdk), DefaultRootWindow(own), 0, 0, &x, &y, &child);
    return wxPoint(x, y);
}

std::string CScreenShot::Probe(const std::string& png, const std::string& script)
{
    const std::string folder = CTestEnv::NewFolder("probe");
    // The caller's script runs after lines that open the PNG named as the first argument as im,
    // converted to RGB.
    CTestEnv::WriteFile(folder + "/probe.py", "import sys\nfrom PIL import Image\n"
                                              "im = Image.open(sys.argv[1]).convert('RGB')\n" + script);
    return CTestEnv::CommandOutput("/usr/bin/python3 " + folder + "/probe.py '" + png + "'");
}
