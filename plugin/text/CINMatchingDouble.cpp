/*
 * Forwards double properties to the numeric rule templates of CINMatchingBase, compared exactly.
 */
#include <text/CINMatchingDouble.h>

int CINMatchingDouble::IsMatch(double x, double r, double lo, double hi, int code)
{
    return IsNumberMatch(x, r, lo, hi, code);
}

int CINMatchingDouble::IsInRange(double x, double lo, double hi, int code)
{
    return IsNumberInRange(x, lo, hi, code);
}
