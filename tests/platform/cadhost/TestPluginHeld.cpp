// A plug-in whose state is a unique symbol, so that a module of it, once
// mapped, stays mapped until the host ends. Built twice: one that keeps a
// small state and refuses to start, and, with TEST_PLUGIN_HELD_MENDED, the
// same plug-in mended with a larger state, which starts and prints what its
// state held before it writes the whole of it.
#include <cadhost/AcRx.h>

#include <cstdio>
#include <cstring>

namespace
{
#ifdef TEST_PLUGIN_HELD_MENDED
constexpr std::size_t kStateSize = 1 << 22;
constexpr char kStateText[] = "MENDED";
#else
constexpr std::size_t kStateSize = 16;
constexpr char kStateText[] = "REFUSED";
#endif
}

struct __attribute__((visibility("default"))) TestHeldState
{
    static inline char text[kStateSize] = {};
};

extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion()
{
    return AcRx::kApiVersion;
}

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void*)
{
    if (message != AcRx::kInitAppMsg)
        return AcRx::kRetOK;
    std::printf("HELD STATE [%s]\n", TestHeldState::text);
    std::fflush(stdout);
    std::memset(TestHeldState::text, 'x', kStateSize - 1);
    std::memcpy(TestHeldState::text, kStateText, sizeof kStateText);
#ifdef TEST_PLUGIN_HELD_MENDED
    return AcRx::kRetOK;
#else
    return AcRx::kRetError;
#endif
}
