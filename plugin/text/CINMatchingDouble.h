#pragma once
#include <text/CINMatchingBase.h>

// The numeric match rules for double properties, compared exactly.
class CINMatchingDouble : public CINMatchingBase
{
public:
    virtual ~CINMatchingDouble() = default;

    // 1 for a match, 0 for none; r serves codes 1 to 10, lo and hi 11 to 18.
    static int IsMatch(double x, double r, double lo, double hi, int code);
    static int IsInRange(double x, double lo, double hi, int code);
};
