#pragma once
#include <text/CINMatchingBase.h>

// The numeric match rules for int properties.
class CINMatchingInt : public CINMatchingBase
{
public:
    virtual ~CINMatchingInt() = default;

    // 1 for a match, 0 for none; r serves codes 1 to 10, lo and hi 11 to 18.
    static int IsMatch(int x, int r, int lo, int hi, int code);
    static int IsInRange(int x, int lo, int hi, int code);
};
