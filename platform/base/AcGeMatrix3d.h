#pragma once
#include <base/AcGePoint3d.h>
#include <base/AcGeVector3d.h>

// A 4x4 affine transform acting on column vectors: p' = M * p.
class AcGeMatrix3d
{
public:
    AcGeMatrix3d();   // identity

    static const AcGeMatrix3d kIdentity;

    static AcGeMatrix3d translation(const AcGeVector3d& v);
    // Uniform or per-axis scaling about a point.
    static AcGeMatrix3d scaling(double s, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d scaling(double sx, double sy, double sz,
                                const AcGePoint3d& center = AcGePoint3d::kOrigin);
    // Rotation by angle (radians, counter-clockwise looking down the axis).
    static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                                 const AcGePoint3d& center = AcGePoint3d::kOrigin);
    // Maps the coordinate system (origin, x, y, z) "from" onto "to".
    static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                      const AcGeVector3d& fromY, const AcGeVector3d& fromZ,
                                      const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                      const AcGeVector3d& toY, const AcGeVector3d& toZ);
    // Object coordinate system of an extrusion direction (DXF arbitrary axis
    // algorithm) to world coordinates.
    static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);

    AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
    AcGeMatrix3d& preMultBy(const AcGeMatrix3d& m);    // this = m * this
    AcGeMatrix3d& postMultBy(const AcGeMatrix3d& m);   // this = this * m
    // False (and the matrix unchanged) when it is singular.
    bool invert();
    AcGeMatrix3d inverse() const;   // identity when singular
    double det() const;
    bool isEqualTo(const AcGeMatrix3d& m, double tol = AcGeTol::kEqualVector) const;

    double operator()(int row, int col) const { return entry[row][col]; }
    double& operator()(int row, int col) { return entry[row][col]; }

    double entry[4][4];
};
