#include <base/CCrtRand.h>

#include <cstdint>

namespace
{
// The one state of the generator, as the C runtime keeps it per process.
std::uint32_t g_crtRandState = 1;
}

int CCrtRand::Rand()
{
    g_crtRandState = g_crtRandState * 214013u + 2531011u;
    return static_cast<int>((g_crtRandState >> 16) & 0x7FFFu);
}

void CCrtRand::Seed(unsigned seed)
{
    g_crtRandState = seed;
}
