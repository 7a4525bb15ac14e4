/*
 * Returns the current host's services through its context.
 */
#include <cadhost/AcDbHostApplicationServices.h>

#include <cadhost/CHostContext.h>

AcDbHostApplicationServices* acdbHostApplicationServices()
{
    return CHostContext::CurrentPart(&CHostContext::GetServices);
}
