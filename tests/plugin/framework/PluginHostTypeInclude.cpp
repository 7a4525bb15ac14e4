// Compiled as a plug-in source is: the host types that the plug-in's
// interface names only by declaration (the document's picker) must not be
// reachable either. The test that builds it passes only on the missing
// header.
#include <cadhost/AcApDocument.h>
#include <cadhost/CHostPicker.h>

int PluginHostTypeInclude()
{
    return 0;
}
