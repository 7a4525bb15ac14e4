/*
 * Forwards int properties to the numeric rule templates shared in CINMatchingBase.
 */
#include <text/CINMatchingInt.h>

int CINMatchingInt::IsMatch(int x, int r, int lo, int hi, int code)
{
    return IsNumberMatch(x, r, lo, hi, code);
}

int CINMatchingInt::IsInRange(int x, int lo, int hi, int code)
{
    return IsNumberInRange(x, lo, hi, code);
}
