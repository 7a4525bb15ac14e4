#include <cadhost/AcRx.h>

// Linked into every plug-in, so each module carries its own answer: the host
// asks the module itself, not whatever library it happens to link.
extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion()
{
    return AcRx::kApiVersion;
}
