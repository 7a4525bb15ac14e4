#pragma once

// Starts wxWidgets once for a test program that shows windows; link it into
// gui tests. The display is the one the tests run under (Xvfb in CI).
class CWxTestApp
{
public:
    // Called by the test environment; fails the program when there is no display.
    static void Start();
    static void Stop();
};
