/*
 * Starts wxWidgets once around a whole gtest run: a global environment, registered during static
 * initialisation, calls Start before the first test and Stop after the last, while wx assertions
 * are routed to OnAssert and reported as gtest failures at the asserting file and line.
 */
#include "CWxTestApp.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

namespace
{
class CWxEnvironment : public testing::Environment
{
public:
    void SetUp() override { CWxTestApp::Start(); }
    void TearDown() override { CWxTestApp::Stop(); }
};

// Registered before main runs, so every gui test program gets it by linking.
testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new CWxEnvironment);
}

void CWxTestApp::OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
    const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion \"" << cond.utf8_str().data() << "\" in " << func.utf8_str().data() << ": "
        << msg.utf8_str().data();
}

void CWxTestApp::Start()
{
    // Static so the argument storage outlives Start, since wxEntryStart takes argc by reference
    // and wx keeps the arguments.
    static int argc = 1;
    static char name[] = "runvale-test";
    static char* argv[] = {name, nullptr};
    wxSetAssertHandler(&CWxTestApp::OnAssert);
    wxApp::SetInstance(new wxApp());
    // A failed start or OnInit exits the whole program, since no gui test could run.
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fputs("wxWidgets cannot start: no display?\n", stderr);
        std::exit(1);
    }
}

void CWxTestApp::Stop()
{
    wxTheApp->OnExit();
    wxEntryCleanup();
}
