#pragma once

// The C runtime's pseudo-random generator as the system relies on it: the
// classic linear congruential one, seeded with 1 and never reseeded by the
// system, so a run gives the same sequence wherever it runs. glibc's rand()
// is a different generator, hence this one.
class CCrtRand
{
public:
    virtual ~CCrtRand() = default;

    // Next value, 0 to 32767.
    static int Rand();
    static void Seed(unsigned seed);
};
