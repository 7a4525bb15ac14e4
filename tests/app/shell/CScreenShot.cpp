/*
 * Takes pictures of the test display for pixel checks. Settle pumps the wx event loop so pending
 * paints and deferred window deletions finish; Save grabs a screen rectangle into a PNG through
 * Pillow run by python3; Probe runs a short Pillow script over a saved PNG and returns its output.
 * Saving a window raises and repaints it before grabbing its screen rectangle.
 */
#include "CScreenShot.h"
#include "CTestEnv.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <filesystem>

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

std::string CScreenShot::Save(const wxRect& screen, const std::string& name)
{
    // Taken from the X server by Pillow, apart from the toolkit that drew it.
    std::filesystem::create_directories(RUNVALE_SHOT_DIR);
    const std::string path = std::string(RUNVALE_SHOT_DIR) + "/" + name + ".png";
    // Pillow's bbox takes right and bottom as exclusive, hence the +1: a rect at x 10 and width
    // 100 has GetRight 109 and is grabbed from 10 to 110.
    CTestEnv::CommandOutput("/usr/bin/python3 -c 'from PIL import ImageGrab; ImageGrab.grab(bbox=(" +
                            std::to_string(screen.x) + "," + std::to_string(screen.y) + "," +
                            std::to_string(screen.GetRight() + 1) + "," + std::to_string(screen.GetBottom() + 1) +
                            "), xdisplay=None).save(\"" + path + "\")'");
    return path;
}

std::string CScreenShot::Save(wxWindow& window, const std::string& name)
{
    wxGetTopLevelParent(&window)->Raise();
    window.Update();
    Settle();
    return Save(window.GetScreenRect(), name);
}

std::string CScreenShot::Probe(const std::string& png, const std::string& script)
{
    const std::string folder = CTestEnv::NewFolder("probe");
    CTestEnv::WriteFile(folder + "/probe.py", "import sys\nfrom PIL import Image\n"
                                              "im = Image.open(sys.argv[1]).convert('RGB')\n" + script);
    return CTestEnv::CommandOutput("/usr/bin/python3 " + folder + "/probe.py '" + png + "'");
}
