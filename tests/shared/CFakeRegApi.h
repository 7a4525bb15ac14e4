#pragma once
#include <registry/RegApi.h>

#include <deque>

// A registry that fails where a test tells it to, for the failure paths a
// real store cannot reach on purpose (a key that opens for writing but not
// for reading, a key created but then not openable). Linked instead of the
// store into its own test program.
class CFakeRegApi
{
public:
    // Results of the next RegOpenKeyEx calls, in order; when the queue is
    // empty, opens succeed.
    static std::deque<LONG>& OpenResults();
    static int& OpenCalls();
    static void Reset();
};
