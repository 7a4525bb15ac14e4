/*
 * Gives vector arithmetic: length, dot and cross products, normalization, the tolerance tests and
 * the linear part of a matrix transform.
 */
#include <base/AcGeVector3d.h>

#include <base/AcGeMatrix3d.h>

#include <cmath>

const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);
// The additive identity: the zero vector.
const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);

double AcGeVector3d::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

double AcGeVector3d::dotProduct(const AcGeVector3d& v) const
{
    return x * v.x + y * v.y + z * v.z;
}

AcGeVector3d AcGeVector3d::crossProduct(const AcGeVector3d& v) const
{
    // The cross product is right-handed: kXAxis crossed with kYAxis gives (0*0-0*1, 0*0-1*0,
    // 1*1-0*0) = kZAxis.
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

AcGeVector3d AcGeVector3d::normal() const
{
    AcGeVector3d v = *this;
    return v.normalize();
}

AcGeVector3d& AcGeVector3d::normalize()
{
    double len = length();
    // Guards the division: with length 0 the components stay as they are.
    if (len > 0.0)
    {
        x /= len;
        y /= len;
        z /= len;
    }
    return *this;
}

bool AcGeVector3d::isZeroLength(double tol) const
{
    // The test is inclusive, so a vector exactly tol long counts as zero.
    return length() <= tol;
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, double tol) const
{
    // Compares the length of the difference, not each component on its own.
    return (*this - v).length() <= tol;
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m)
{
    const auto& e = m.entry;
    // Uses only the upper-left 3x3 block and builds the result in a temporary, so later rows still
    // read the old x and y.
    AcGeVector3d v(e[0][0] * x + e[0][1] * y + e[0][2] * z,
                   e[1][0] * x + e[1][1] * y + e[1][2] * z,
                   e[2][0] * x + e[2][1] * y + e[2][2] * z);
    *this = v;
    return *this;
}
