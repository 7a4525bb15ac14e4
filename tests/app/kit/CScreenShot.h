#pragma once
#include <wx/gdicmn.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;

// Pictures of the virtual display kept with the test output (a folder
// screenshots beside each test program in the build), read back by Pillow.
class CScreenShot
{
public:
    // Lets pending painting happen.
    static void Settle(int rounds = 10);
    // Lets the window manager place and frame top: waits until its client
    // area stops moving on the screen.
    static void SettlePlaced(wxWindow& top);
    // Lets events happen until done holds, at most ms; whether it held.
    static bool WaitFor(const std::function<bool()>& done, int ms = 3000);
    // The screen's rectangle as a PNG named name; its path.
    static std::string Save(const wxRect& screen, const std::string& name);
    // window as it shows on screen.
    static std::string Save(wxWindow& window, const std::string& name);
    // The RGB (0xRRGGBB) the X server holds at each screen point: read in
    // the process, so a test may look after every step without a picture.
    static std::vector<unsigned> Pixels(const std::vector<wxPoint>& screen);
    // The same without letting events happen first: what the screen holds
    // when the code under test returns.
    static std::vector<unsigned> PixelsNow(const std::vector<wxPoint>& screen);
    // Where the X server shows top's own window (inside the window
    // manager's frame): the toolkit's figure lags until the window
    // manager's word on the placing has been handled.
    static wxPoint ServerPosition(wxWindow& top);
    // What script prints, run by Pillow with `im` the picture png as RGB.
    static std::string Probe(const std::string& png, const std::string& script);
};
