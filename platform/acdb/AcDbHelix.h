#pragma once
#include <acdb/AcDbSpline.h>

// A HELIX: a spline (its AcDbSpline part) wound about an axis, with the
// axis, start point, radius and turns that made it.
class AcDbHelix : public AcDbSpline
{
public:
    static const AcDbSchema& schema();

    AcGePoint3d axisPoint() const;
    AcGeVector3d axisVector() const;

    // Only the spline would move, leaving the axis behind.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // AutoCAD boxes a helix by its spline's control points.
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
