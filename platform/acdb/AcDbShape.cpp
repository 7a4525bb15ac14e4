/*
 * Boxes a SHAPE without reading its shape file. It builds the four corners of the glyph's cell
 * from position, size, width factor and rotation, all read through the schema. It then maps them
 * from the plane of the shape's normal into world coordinates before applying the caller's
 * transform.
 */
#include <acdb/AcDbShape.h>

#include <acdb/AcDbGeomExtents.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr std::string_view kSub = "AcDbShape";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "thickness", 39, F::kReal},
    {kSub, "position", 10, F::kPoint},
    {kSub, "size", 40, F::kReal},
    {kSub, "name", 2, F::kText},
    {kSub, "rotation", 50, F::kReal},
    {kSub, "widthFactor", 41, F::kReal, 1.0},
    {kSub, "oblique", 51, F::kReal},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbShape::schema()
{
    return kSchema;
}

AcGeVector3d AcDbShape::normal() const
{
    return extrusion(kSchema.Field("normal"));
}

void AcDbShape::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    const AcGePoint3d at = getPoint(kSchema.Field("position"));
    const double size = getReal(kSchema.Field("size"));
    // The stored rotation is in degrees.
    const double angle = getReal(kSchema.Field("rotation")) * std::numbers::pi / 180.0;
    // For size 2, widthFactor 0.5 and rotation 90, across is (0,1,0) and up is (-2,0,0). The
    // corners are then at, at+(0,1), at+(-2,1) and at+(-2,0).
    const AcGeVector3d across = AcGeVector3d(std::cos(angle), std::sin(angle), 0) * (size * getReal(kSchema.Field("widthFactor")));
    const AcGeVector3d up = AcGeVector3d(-std::sin(angle), std::cos(angle), 0) * size;
    // The product applies planeToWorld first, since the corners are in the normal's plane, then
    // the caller's xform.
    const AcGeMatrix3d toWorld = xform * AcGeMatrix3d::planeToWorld(normal());
    AcDbGeomExtents::AddPoints(extents, toWorld, {at, at + across, at + across + up, at + up});
}
