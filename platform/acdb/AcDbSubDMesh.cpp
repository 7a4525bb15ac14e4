/*
 * Reads a MESH's vertices through its schema and boxes the mesh by those vertices alone, without
 * subdividing.
 */
#include <acdb/AcDbSubDMesh.h>

#include <acdb/AcDbGeomExtents.h>

namespace
{
constexpr std::string_view kSub = "AcDbSubDMesh";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "version", 71, F::kInt, 2},
    {kSub, "blendCrease", 72, F::kInt},
    {kSub, "subdivisionLevel", 91, F::kInt},
    {kSub, "vertexCount", 92, F::kInt},
    {kSub, "vertex", 10, F::kPoint},
    {kSub, "faceListSize", 93, F::kInt},
    {kSub, "edgeCount", 94, F::kInt},
    {kSub, "creaseCount", 95, F::kInt},
    {kSub, "crease", 140, F::kReal},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbSubDMesh::schema()
{
    return kSchema;
}

std::vector<AcGePoint3d> AcDbSubDMesh::vertices() const { return fields().PointsOf(kSchema.Field("vertex")); }

void AcDbSubDMesh::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    // Only the control vertices are added, in world coordinates, under the caller's transform.
    AcDbGeomExtents::AddPoints(extents, xform, vertices());
}
