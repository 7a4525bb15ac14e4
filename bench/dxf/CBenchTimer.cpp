/*
 * Static helpers for the whole-process benchmarks: best-of timing, pinning to one core, the load
 * average and option reading, sharing no state.
 */
#include "CBenchTimer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sched.h>
#include <vector>

double CBenchTimer::Best(const std::function<bool()>& run, int runs)
{
    // With runs of 0 this starting value is what comes back.
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
    {
        auto start = std::chrono::steady_clock::now();
        if (!run())
            return -1;
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void CBenchTimer::PinToOneCore()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // sched_getcpu gives -1 on failure, and core 0 is then used instead.
    CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &set);
    sched_setaffinity(0, sizeof set, &set);
}

double CBenchTimer::LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    // Stays -1 when /proc/loadavg cannot be opened.
    double load = -1;
    in >> load;
    return load;
}

void CBenchTimer::ReadOptions(int argc, char** argv, int& runs, std::string& only)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    runs = 3;
    // Options are read in pairs, so a trailing option without a value is ignored.
    for (size_t i = 0; i + 1 < args.size(); i += 2)
        if (args[i] == "--runs")
            runs = std::max(1, std::atoi(args[i + 1].c_str()));
        else if (args[i] == "--only")
            only = args[i + 1];
}
