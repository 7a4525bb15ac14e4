/*
 * Declares a 3D vector with value arithmetic, tolerance comparison and unit axis constants;
 * transformBy and normalize change the vector in place and return it for chaining, while normal()
 * returns a changed copy.
 */
#pragma once
#include <base/AcGeTol.h>

// Declared only, because transformBy takes it by reference.
class AcGeMatrix3d;

class AcGeVector3d
{
public:
    AcGeVector3d() = default;
    AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const AcGeVector3d kXAxis, kYAxis, kZAxis, kIdentity;

    double length() const;
    double dotProduct(const AcGeVector3d& v) const;
    AcGeVector3d crossProduct(const AcGeVector3d& v) const;
    // A zero vector stays zero.
    AcGeVector3d normal() const;
    AcGeVector3d& normalize();
    bool isZeroLength(double tol = AcGeTol::kEqualVector) const;
    bool isEqualTo(const AcGeVector3d& v, double tol = AcGeTol::kEqualVector) const;
    AcGeVector3d& transformBy(const AcGeMatrix3d& m);   // ignores translation

    AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-() const { return {-x, -y, -z}; }
    AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    // Equality is within a tolerance, so two vectors that are each within kEqualVector of a third
    // need not equal each other.
    bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }

    // The components default to 0, so a default-built vector is the zero vector.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
