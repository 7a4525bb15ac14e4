#include "CCallCode.h"

#include <automation/CAutoException.h>

int CCallCode::Of(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const CAutoException& e)
    {
        return e.GetCode();
    }
    return 0;
}
