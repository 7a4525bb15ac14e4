#pragma once
#include <wx/string.h>

#include <functional>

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

    // Handles events until done() holds, at most timeoutMs; what it found.
    // A window shows some changes only once it is painted, as a person sees
    // them.
    static bool YieldUntil(const std::function<bool()>& done, int timeoutMs = 5000);

    // Where a wx assertion goes: a test failure at the assertion's place.
    static void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
        const wxString& msg);
};
