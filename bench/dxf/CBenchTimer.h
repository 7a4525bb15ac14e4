#pragma once
#include <functional>

// The timing rule of the whole-process benchmarks: each measure is the best
// of its runs, on the one core the benchmark was started on.
class CBenchTimer
{
public:
    // Seconds of the fastest of runs calls; -1 when a call fails.
    static double Best(const std::function<bool()>& run, int runs);
    static void PinToOneCore();
};
