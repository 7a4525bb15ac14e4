#pragma once
#include <wx/gdicmn.h>

#include <string>

class wxWindow;

// Pictures of the virtual display kept with the test output (the build's
// tests/app/shell/screenshots), read back by Pillow.
class CScreenShot
{
public:
    // Lets pending painting happen.
    static void Settle(int rounds = 10);
    // The screen's rectangle as a PNG named name; its path.
    static std::string Save(const wxRect& screen, const std::string& name);
    // window as it shows on screen.
    static std::string Save(wxWindow& window, const std::string& name);
    // What script prints, run by Pillow with `im` the picture png as RGB.
    static std::string Probe(const std::string& png, const std::string& script);
};
