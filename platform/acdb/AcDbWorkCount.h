#pragma once
#include <cstdint>

// Inner steps of work that grow with a drawing's size, counted per thread:
// knots and control points that curves' points are found from, names of
// table records read. A test bounds what a command does with a hostile
// drawing by these, not by a clock. It lives in the drawing database's
// shared library, so the database, the render engine and the host add to
// one count.
class AcDbWorkCount
{
public:
    enum Kind { kCurveSteps, kRecordNames, kKindCount };

    static void Add(Kind kind, uint64_t steps = 1);
    static uint64_t Get(Kind kind);
    static void Reset();

private:
    static thread_local uint64_t s_steps[kKindCount];
};
