#include <acdb/AcDbHeavyPolyline.h>

#include <acdb/AcDbGeomExtents.h>
#include <acdb/AcDbStub.h>
#include <acdb/AcDbVertex.h>
#include <dxf/CDxfObject.h>

#include <vector>

namespace
{
const int kClosed = 1;
const int k3dPolyline = 8;
const int kPolygonMesh = 16;
const int kPolyfaceMesh = 64;
}

std::string_view AcDbHeavyPolyline::subclass() const
{
    for (std::string_view name : {"AcDb2dPolyline", "AcDb3dPolyline", "AcDbPolygonMesh", "AcDbPolyFaceMesh"})
        if (tags()->FindSubclass(name) != AcDbTags::npos)
            return name;
    return "AcDb2dPolyline";
}

int AcDbHeavyPolyline::polylineFlags() const { return static_cast<int>(getInt(70, subclass(), 0)); }
bool AcDbHeavyPolyline::isClosed() const { return (polylineFlags() & kClosed) != 0; }
bool AcDbHeavyPolyline::is3d() const { return (polylineFlags() & k3dPolyline) != 0; }
bool AcDbHeavyPolyline::isPolygonMesh() const { return (polylineFlags() & kPolygonMesh) != 0; }
bool AcDbHeavyPolyline::isPolyfaceMesh() const { return (polylineFlags() & kPolyfaceMesh) != 0; }
double AcDbHeavyPolyline::elevation() const { return getReal(30, subclass(), 0.0); }

std::unique_ptr<AcDbObjectIterator> AcDbHeavyPolyline::vertexIterator() const
{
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
        if (planar)
            p.z = elevation();
        points.push_back(p);
        bulges.push_back(planar ? vertex->bulge() : 0.0);
    }
    AcGeMatrix3d toWorld = planar ? xform * AcGeMatrix3d::planeToWorld(normal()) : xform;
    if (!planar || points.size() < 2)
    {
        AcDbGeomExtents::AddPoints(extents, toWorld, points);
        return;
    }
    size_t segments = isClosed() ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i)
        AcDbGeomExtents::AddBulge(extents, toWorld, points[i], points[(i + 1) % points.size()], bulges[i]);
}
