/*
 * Runs a call and reports only what a CAutoException from it carries, its code or its message;
 * other exceptions pass through to the test.
 */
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

std::wstring CCallCode::Reason(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const CAutoException& e)
    {
        return e.GetMessage();
    }
    return {};
}
