// Compiled as a plug-in source is: it must not compile, because the host's
// internals are not part of what a plug-in sees. The test that builds it
// passes only on the missing header.
#include <cadhost/AcEdApi.h>
#include <cadhost/CHostEditor.h>

int PluginWrongInclude()
{
    return RTNORM;
}
