/*
 * Gives the 3D point's distance, its tolerance equality and its affine transformation by an
 * AcGeMatrix3d.
 */
#include <base/AcGePoint3d.h>

#include <base/AcGeMatrix3d.h>

#include <cmath>

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

double AcGePoint3d::distanceTo(const AcGePoint3d& p) const
{
    return (*this - p).length();
}

bool AcGePoint3d::isEqualTo(const AcGePoint3d& p, double tol) const
{
    return distanceTo(p) <= tol;
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m)
{
    const auto& e = m.entry;
    // Applies the top three rows with the translation column and ignores the bottom row; the
    // result goes into a temporary so that x and y are not overwritten before later rows read
    // them.
    AcGePoint3d p(e[0][0] * x + e[0][1] * y + e[0][2] * z + e[0][3],
                  e[1][0] * x + e[1][1] * y + e[1][2] * z + e[1][3],
                  e[2][0] * x + e[2][1] * y + e[2][2] * z + e[2][3]);
    *this = p;
    return *this;
}
