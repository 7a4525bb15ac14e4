#pragma once
#include <text/CQEXFunctionEntry.h>

#include <span>

// The rebar functions of the expression language, over a rebar table with
// its default settings built for each call. Every function but strd first
// refuses a diameter that is not standard, then a grade outside 1 to 4.
class CQEXSteelFunctions
{
public:
    virtual ~CQEXSteelFunctions() = default;

    static std::span<const CQEXFunctionEntry> GetTable();
};
