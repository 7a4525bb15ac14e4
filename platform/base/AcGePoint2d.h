/*
 * A plain 2D point whose == compares within AcGeTol::kEqualPoint, so equality is not transitive.
 */
#pragma once
#include <base/AcGeTol.h>

class AcGePoint2d
{
public:
    /* A default-built point is the origin. */
    AcGePoint2d() = default;
    AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    double distanceTo(const AcGePoint2d& p) const;
    bool isEqualTo(const AcGePoint2d& p, double tol = AcGeTol::kEqualPoint) const;
    bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }

    double x = 0.0;
    double y = 0.0;
};
