/*
 * Reads a HELIX's axis from its own fields on top of the spline it extends, and bounds it by that
 * spline's control points.
 */
#include <acdb/AcDbHelix.h>

#include <acdb/AcDbGeomExtents.h>

namespace
{
constexpr std::string_view kSub = "AcDbHelix";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "majorVersion", 90, F::kInt},
    {kSub, "maintenanceVersion", 91, F::kInt},
    {kSub, "axisPoint", 10, F::kPoint},
    {kSub, "startPoint", 11, F::kPoint},
    {kSub, "axisVector", 12, F::kPoint, {0, 0, 1}},
    {kSub, "radius", 40, F::kReal},
    {kSub, "turns", 41, F::kReal},
    {kSub, "turnHeight", 42, F::kReal},
    {kSub, "twist", 290, F::kInt},
    {kSub, "constraint", 280, F::kInt},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbHelix::schema()
{
    return kSchema;
}

AcGePoint3d AcDbHelix::axisPoint() const { return getPoint(kSchema.Field("axisPoint")); }

AcGeVector3d AcDbHelix::axisVector() const
{
    // The axis direction is stored as a point, with (0, 0, 1) as its default, and is recast as a
    // vector.
    const AcGePoint3d v = getPoint(kSchema.Field("axisVector"));
    return AcGeVector3d(v.x, v.y, v.z);
}

Acad::ErrorStatus AcDbHelix::transformBy(const AcGeMatrix3d& xform)
{
    // Calls AcDbEntity's version directly, without going through AcDbSpline.
    return AcDbEntity::transformBy(xform);
}

void AcDbHelix::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    AcDbGeomExtents::AddPoints(extents, xform, controlPoints());
}
