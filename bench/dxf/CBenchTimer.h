#pragma once
#include <functional>
#include <string>

// The timing rule of the whole-process benchmarks: each measure is the best
// of its runs, on the one core the benchmark was started on.
class CBenchTimer
{
public:
    // Seconds of the fastest of runs calls; -1 when a call fails.
    static double Best(const std::function<bool()>& run, int runs);
    static void PinToOneCore();
    // The machine's load over the last minute (/proc/loadavg), to print
    // beside each figure: a busy machine slows every measure but not alike.
    static double LoadAverage();
    // The options every whole-process benchmark takes: "--runs N" (the
    // runs each measure takes its best of, 3 by default) and "--only PART"
    // (one part alone, for a profiler).
    static void ReadOptions(int argc, char** argv, int& runs, std::string& only);
};
