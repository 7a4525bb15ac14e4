/*
 * Declares the 3D point: subtracting two points gives an AcGeVector3d, adding or subtracting a
 * vector moves the point, and transformBy applies a matrix including its translation.
 */
#pragma once
#include <base/AcGeTol.h>
#include <base/AcGeVector3d.h>

// Declared only, because transformBy takes it by reference.
class AcGeMatrix3d;

// A 3D point. Equality is AutoCAD's point comparison: the distance between
// the points is within the equal-point tolerance.
class AcGePoint3d
{
public:
    AcGePoint3d() = default;
    AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const AcGePoint3d kOrigin;

    double distanceTo(const AcGePoint3d& p) const;
    bool isEqualTo(const AcGePoint3d& p, double tol = AcGeTol::kEqualPoint) const;
    AcGePoint3d& transformBy(const AcGeMatrix3d& m);

    AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    // == and != use the same tolerance test, so exactly one of them holds for any pair, though
    // equality is not transitive.
    bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }

    // The fields default to 0, so a default-built point is the origin.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
