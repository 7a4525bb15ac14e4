/*
 * Builds and removes the world one whole-process benchmark runs in. The constructor makes a folder
 * under /tmp and sets the registry and temporary-folder variables before anything below writes the
 * registry. It then installs and registers the host and stores the install location and start-up
 * settings. The destructor deletes the folder and ignores errors.
 */
#include "CBenchProgram.h"

#include <base/CFilePath.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>
#include <shell/CRunvaleApp.h>
#include <kit/CSystemParam.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

CBenchProgram::CBenchProgram(const char* stem, const char* cadhost, const char* plugIn)
{
    std::string pattern = std::string("/tmp/") + stem + "-XXXXXX";
    // mkdtemp rewrites the six X's in place, so pattern then names the folder it created; without
    // that folder nothing after it can work, hence the abort.
    if (!::mkdtemp(pattern.data()))
        std::abort();
    m_strFolder = pattern;
    ::setenv("RUNVALE_REGISTRY", (m_strFolder + "/registry.db").c_str(), 1);
    ::setenv("RUNVALE_TMPDIR", (m_strFolder + "/tmp").c_str(), 1);
    const std::string install = m_strFolder + "/install";
    fs::create_directories(install);
    fs::create_symlink(cadhost, install + "/cadhost");
    fs::copy_file(plugIn, install + "/Runvale2007.arx");
    // The install path is single-quoted for the shell, and any non-zero exit from the registration
    // aborts the benchmark.
    if (std::system(("'" + install + "/cadhost' --register R17.0 >/dev/null").c_str()) != 0)
        std::abort();
    const std::wstring location = CFilePath::FromNative(install);
    CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"Location",
                                 CQEXRegeditBase::TypeString, &location, TRUE);
    CSystemParam param;
    param.SetAutoCADSelUI(1);
    param.SetCADVersion(4);
    param.SetStartupTip(0);
    param.SetBackUp(0);
    param.SetQuitSave(1);
}

CBenchProgram::~CBenchProgram()
{
    std::error_code ec;
    fs::remove_all(m_strFolder, ec);
}

void CBenchProgram::Answering(wxWindow& frame)
{
    // Yields until the frame is on screen and no event is waiting; it sleeps only when the queue
    // is empty, so a busy queue drains without delay.
    while (!frame.IsShownOnScreen() || wxTheApp->Pending())
    {
        wxTheApp->Yield(true);
        if (!wxTheApp->Pending())
            wxMilliSleep(1);
    }
    wxTheApp->Yield(true);
}

int CBenchProgram::OnDisplay(char* program, const std::function<int(CRunvaleApp&)>& run)
{
    int wxArgc = 1;
    char* wxArgv[] = {program, nullptr};
    auto* app = new CRunvaleApp;
    wxApp::SetInstance(app);
    if (!wxEntryStart(wxArgc, wxArgv))
    {
        std::fputs("no display\n", stderr);
        return 1;
    }
    // run is called between wxEntryStart and wxEntryCleanup, so the application is initialised for
    // its whole call.
    const int rc = run(*app);
    wxEntryCleanup();
    return rc;
}
