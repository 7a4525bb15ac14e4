// The program's start as a person meets it: `runvale /Embedding`, started
// as automation starts it, until its main window is mapped and answers
// (its plug-in loaded in the host it starts, as at every start), against a
// minimal wxWidgets program with a menu bar and a list control
// (bench_start_minimal, built beside this one) started and watched the same
// way. The two start in turn, each round the other first; each start with
// the machine's load, then the minimum and the median of each and the
// ratio of the program to the minimal one (goal: at most 1.3). Needs a
// display (xvfb-run; a window manager such as openbox in it makes it the
// person's display). Pin it to two cores for steady figures:
// `taskset -c 6,7 bench_start`.
// Usage: bench_start [rounds]
#include "CBenchFigure.h"
#include "CBenchProgram.h"
#include "CWindowAnswerWatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr double kGoal = 1.3;

// The main window's title holds the untitled list's name; the host's notice
// shown while it starts has none.
const std::string kProgramTitle = "- [";
const std::string kMinimalTitle = "bench_start_minimal";

bool Measure(CWindowAnswerWatch& watch, const std::vector<std::string>& argv, const std::string& title,
             CBenchFigure& figure)
{
    const double took = watch.Start(argv, title);
    watch.End();
    if (took < 0)
    {
        std::fprintf(stderr, "%s did not answer within a minute\n", argv[0].c_str());
        return false;
    }
    figure.Add(took);
    return true;
}
}

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    CWindowAnswerWatch watch;
    if (!watch.IsOpen())
    {
        std::fputs("no display\n", stderr);
        return 1;
    }
    CBenchProgram world("rvstart", CADHOST, RUNVALE2007);
    const std::vector<std::string> program = {RUNVALE, "/Embedding"};
    const std::vector<std::string> minimal = {MINIMAL};
    CBenchFigure start, reference;
    for (int round = 0; round < rounds; ++round)
    {
        const bool programFirst = round % 2 == 1;
        for (int k = 0; k < 2; ++k)
        {
            const bool ok = (k == 0) == programFirst ? Measure(watch, program, kProgramTitle, start)
                                                     : Measure(watch, minimal, kMinimalTitle, reference);
            if (!ok)
                return 1;
        }
        std::printf("round %d: runvale /Embedding %7.1f ms (load %.2f), minimal wx %7.1f ms (load %.2f)\n",
                    round + 1, start.Value(round) * 1000, start.Load(round), reference.Value(round) * 1000,
                    reference.Load(round));
    }
    std::printf("%d rounds, load now %.2f            minimum     median\n", rounds, CBenchFigure::LoadAverage());
    std::printf("runvale /Embedding ms        %9.1f  %9.1f\n", start.Min() * 1000, start.Median() * 1000);
    std::printf("minimal wx program ms        %9.1f  %9.1f\n", reference.Min() * 1000, reference.Median() * 1000);
    const double median = start.Median() / reference.Median();
    std::printf("runvale / minimal     median %5.2f  minimum %5.2f  (goal at most %.1f): %s\n", median,
                start.Min() / reference.Min(), kGoal, median <= kGoal ? "MET" : "MISSED");
    return 0;
}
