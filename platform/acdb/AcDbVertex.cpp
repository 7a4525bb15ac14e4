#include <acdb/AcDbVertex.h>

#include <dxf/CDxfObject.h>

namespace
{
const std::string_view kVertex = "AcDbVertex";
}

// The position sits in the vertex's second subclass, whose name depends on
// the polyline's kind; the last span holds it in every kind.
std::string_view AcDbVertex::subclass() const
{
    for (std::string_view name : {"AcDb2dVertex", "AcDb3dPolylineVertex", "AcDbPolyFaceMeshVertex",
                                  "AcDbPolygonMeshVertex", "AcDbFaceRecord"})
        if (fields().Has(10, name) && tags()->FindSubclass(name) != AcDbTags::npos)
            return name;
    return kVertex;
}

AcGePoint3d AcDbVertex::position() const { return getPoint(10, subclass()); }
Acad::ErrorStatus AcDbVertex::setPosition(const AcGePoint3d& p) { return putPoint(10, subclass(), p); }
double AcDbVertex::bulge() const { return getReal(42, subclass(), 0.0); }
int AcDbVertex::vertexFlags() const { return static_cast<int>(getInt(70, subclass(), 0)); }
