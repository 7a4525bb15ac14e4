/*
 * Lists the section object's fields as rows of one schema and reads its two point lists through
 * it. Each kSchema.Field lookup is consteval, so a name missing from kFields fails to compile
 * rather than at run time. The object's box is the box of both lists.
 */
#include <acdb/AcDbSection.h>

#include <acdb/AcDbGeomExtents.h>

namespace
{
constexpr std::string_view kSub = "AcDbSection";
using F = AcDbField;

// Rows keep the order AutoCAD writes them in; verticalDirection is the only row given a default,
// the Z axis.
constexpr AcDbField kFields[] = {
    {kSub, "state", 90, F::kInt},
    {kSub, "flags", 91, F::kInt},
    {kSub, "name", 1, F::kText},
    {kSub, "verticalDirection", 10, F::kPoint, {0, 0, 1}},
    {kSub, "topHeight", 40, F::kReal},
    {kSub, "bottomHeight", 41, F::kReal},
    {kSub, "indicatorTransparency", 70, F::kInt},
    {kSub, "indicatorColor", 63, F::kInt},
    {kSub, "vertexCount", 92, F::kInt},
    {kSub, "vertex", 11, F::kPoint},
    {kSub, "backLineVertexCount", 93, F::kInt},
    {kSub, "backLineVertex", 12, F::kPoint},
    {kSub, "geometrySettings", 360, F::kHandle},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbSection::schema()
{
    return kSchema;
}

std::vector<AcGePoint3d> AcDbSection::vertices() const { return fields().PointsOf(kSchema.Field("vertex")); }

std::vector<AcGePoint3d> AcDbSection::backLineVertices() const
{
    return fields().PointsOf(kSchema.Field("backLineVertex"));
}

void AcDbSection::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    // Both lists count, so the box holds the back line as well as the cutting line.
    AcDbGeomExtents::AddPoints(extents, xform, vertices());
    AcDbGeomExtents::AddPoints(extents, xform, backLineVertices());
}
