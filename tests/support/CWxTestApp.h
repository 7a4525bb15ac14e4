#pragma once
#include <wx/string.h>

// Starts wxWidgets once for a test program that shows windows; link it into
// gui tests. The display is the one the tests run under (Xvfb in CI).
// Every wx assertion fails the test that is running (or the program, when
// none is): wx's own checks catch misuse our code would otherwise hide.
class CWxTestApp
{
public:
    // Called by the test environment; fails the program when there is no display.
    static void Start();
    static void Stop();

    // Where a wx assertion goes: a test failure at the assertion's place.
    static void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
        const wxString& msg);
};
