/*
 * Keeps one counter per kind for each thread, so Reset and Get see only the calling thread's
 * counts.
 */
#include <acdb/AcDbWorkCount.h>

#include <algorithm>
#include <iterator>

thread_local uint64_t AcDbWorkCount::s_steps[kKindCount] = {};

void AcDbWorkCount::Add(Kind kind, uint64_t steps)
{
    s_steps[kind] += steps;
}

uint64_t AcDbWorkCount::Get(Kind kind)
{
    return s_steps[kind];
}

void AcDbWorkCount::Reset()
{
    std::fill(std::begin(s_steps), std::end(s_steps), 0);
}
