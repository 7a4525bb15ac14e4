#pragma once
#include <acdb/AcDbEntity.h>

#include <vector>

// A NURBS curve in world coordinates: degree, knots, control points with
// their weights, and the fit points it was drawn through.
class AcDbSpline : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    int degree() const;
    bool isRational() const;
    bool isClosed() const;
    std::vector<double> knots() const;
    std::vector<AcGePoint3d> controlPoints() const;
    std::vector<double> weights() const;
    std::vector<AcGePoint3d> fitPoints() const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // The curve's own box; a spline known only by fit points is boxed by
    // them.
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

private:
    Acad::ErrorStatus transformPoints(const AcDbFieldRef& field, const AcGeMatrix3d& xform, bool asVectors);
};
