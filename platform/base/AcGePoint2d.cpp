/*
 * Gives the distance and tolerance equality of 2D points, with std::hypot avoiding overflow of the
 * squared differences.
 */
#include <base/AcGePoint2d.h>

#include <cmath>

double AcGePoint2d::distanceTo(const AcGePoint2d& p) const
{
    return std::hypot(x - p.x, y - p.y);
}

bool AcGePoint2d::isEqualTo(const AcGePoint2d& p, double tol) const
{
    return distanceTo(p) <= tol;
}
