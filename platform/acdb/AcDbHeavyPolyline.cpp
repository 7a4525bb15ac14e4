/*
 * Reads a POLYLINE's header fields and bounds the polyline by its VERTEX children. Each header
 * read first asks subclass() which subclass marker the tags carry, and addresses the field within
 * that part, so a 2D and a 3D polyline share one set of accessors. The flag word decides the kind:
 * bit 8 for 3D, 16 for a polygon mesh, 64 for a polyface mesh, and none of these for a 2D
 * polyline. Vertices are not fields of the polyline; they are the child stubs of its stub, reached
 * by vertexIterator() and by addExtents().
 */
#include <acdb/AcDbHeavyPolyline.h>

#include <acdb/AcDbGeomExtents.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbVertex.h>
#include <dxf/CDxfObject.h>

#include <vector>

namespace
{
constexpr std::string_view k2d = "AcDb2dPolyline";
constexpr std::string_view k3d = "AcDb3dPolyline";
using F = AcDbField;

// The polyline's part is named after its kind; a field reaches the part the
// object has. Meshes keep no order of their own.
constexpr AcDbField kFields[] = {
    {k2d, "attributesFollow", 66, F::kInt},
    {k2d, "elevationPoint", 10, F::kPoint},
    {k2d, "thickness", 39, F::kReal},
    {k2d, "flags", 70, F::kInt},
    {k2d, "startWidth", 40, F::kReal},
    {k2d, "endWidth", 41, F::kReal},
    {k2d, "meshM", 71, F::kInt},
    {k2d, "meshN", 72, F::kInt},
    {k2d, "smoothM", 73, F::kInt},
    {k2d, "smoothN", 74, F::kInt},
    {k2d, "curveType", 75, F::kInt},
    {k2d, "normal", 210, F::kPoint, {0, 0, 1}},
    {k3d, "attributesFollow3d", 66, F::kInt},
    {k3d, "elevationPoint3d", 10, F::kPoint},
    {k3d, "flags3d", 70, F::kInt},
    {k3d, "meshM3d", 71, F::kInt},
    {k3d, "meshN3d", 72, F::kInt},
    {k3d, "smoothM3d", 73, F::kInt},
    {k3d, "smoothN3d", 74, F::kInt},
    {k3d, "curveType3d", 75, F::kInt},
};

constexpr AcDbSchema kSchema(kFields);

const int kClosed = 1;
const int k3dPolyline = 8;
const int kPolygonMesh = 16;
const int kPolyfaceMesh = 64;
}

const AcDbSchema& AcDbHeavyPolyline::schema()
{
    return kSchema;
}

std::string_view AcDbHeavyPolyline::subclass() const
{
    // The first marker found wins, in this order; a polyline with none of them is read as 2D.
    for (std::string_view name : {"AcDb2dPolyline", "AcDb3dPolyline", "AcDbPolygonMesh", "AcDbPolyFaceMesh"})
        if (tags()->FindSubclass(name) != AcDbTags::npos)
            return name;
    return k2d;
}

AcGeVector3d AcDbHeavyPolyline::normal() const
{
    return extrusion(kSchema.Field("normal").in(subclass()));
}

int AcDbHeavyPolyline::polylineFlags() const { return static_cast<int>(getInt(kSchema.Field("flags").in(subclass()))); }
bool AcDbHeavyPolyline::isClosed() const { return (polylineFlags() & kClosed) != 0; }
bool AcDbHeavyPolyline::is3d() const { return (polylineFlags() & k3dPolyline) != 0; }
bool AcDbHeavyPolyline::isPolygonMesh() const { return (polylineFlags() & kPolygonMesh) != 0; }
bool AcDbHeavyPolyline::isPolyfaceMesh() const { return (polylineFlags() & kPolyfaceMesh) != 0; }
// Only the z of the elevation point counts; a 2D polyline's vertices all lie at this height in its
// plane.
double AcDbHeavyPolyline::elevation() const { return getReal(kSchema.Field("elevationPoint").axis(2).in(subclass())); }
double AcDbHeavyPolyline::defaultStartWidth() const { return getReal(kSchema.Field("startWidth").in(subclass())); }
double AcDbHeavyPolyline::defaultEndWidth() const { return getReal(kSchema.Field("endWidth").in(subclass())); }

std::unique_ptr<AcDbObjectIterator> AcDbHeavyPolyline::vertexIterator() const
{
    // With no stub there are no children, so the iterator walks nothing.
    std::vector<AcDbStub*> vertices = stub() ? stub()->Children() : std::vector<AcDbStub*>();
    return std::make_unique<AcDbObjectIterator>(std::move(vertices), std::vector<std::wstring>(), true);
}

Acad::ErrorStatus AcDbHeavyPolyline::transformBy(const AcGeMatrix3d&)
{
    return Acad::eNotImplemented;
}

void AcDbHeavyPolyline::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    if (!stub())
        return;
    // Only a 2D polyline has an object coordinate system and bulges; the other kinds keep world
    // points.
    bool planar = !is3d() && !isPolygonMesh() && !isPolyfaceMesh();
    std::vector<AcGePoint3d> points;
    std::vector<double> bulges;
    for (AcDbStub* child : stub()->Children())
    {
        auto* vertex = dynamic_cast<AcDbVertex*>(child->GetObject());
        if (!vertex || child->IsErased())
            continue;
        int flags = vertex->vertexFlags();
        // Spline frame points and polyface face records are not drawn.
        if ((flags & AcDbVertex::kSplineFrame) ||
            (isPolyfaceMesh() && (flags & AcDbVertex::kPolyfaceMesh) == 0))
            continue;
        AcGePoint3d p = vertex->position();
        // A 2D vertex's own z is replaced by the polyline's elevation, so every point lies in one
        // plane.
        if (planar)
            p.z = elevation();
        points.push_back(p);
        bulges.push_back(planar ? vertex->bulge() : 0.0);
    }
    // Planar points go from the polyline's plane to the world and then through xform; world points
    // take xform alone.
    AcGeMatrix3d toWorld = planar ? xform * AcGeMatrix3d::planeToWorld(normal()) : xform;
    // A lone vertex has no segment, so it is boxed as a point, as is every point of a non-planar
    // set.
    if (!planar || points.size() < 2)
    {
        AcDbGeomExtents::AddPoints(extents, toWorld, points);
        return;
    }
    // A closed polyline adds the segment back to the first vertex: 4 vertices give 3 segments when
    // open and 4 when closed, the last joining points[3] to points[0] through the modulo, with the
    // fourth vertex's bulge.
    size_t segments = isClosed() ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i)
        AcDbGeomExtents::AddBulge(extents, toWorld, points[i], points[(i + 1) % points.size()], bulges[i]);
}
