#include <acdb/AcDbVertex.h>

#include <dxf/CDxfObject.h>

namespace
{
constexpr std::string_view kVertex = "AcDbVertex";
constexpr std::string_view k2d = "AcDb2dVertex";
constexpr std::string_view k3d = "AcDb3dPolylineVertex";
using F = AcDbField;

// A field reaches the part the vertex has (see subclass()); the other kinds
// keep no order of their own.
constexpr AcDbField kFields[] = {
    {k2d, "position", 10, F::kPoint},
    {k2d, "startWidth", 40, F::kReal},
    {k2d, "endWidth", 41, F::kReal},
    {k2d, "bulge", 42, F::kReal},
    {k2d, "flags", 70, F::kInt},
    {k2d, "tangent", 50, F::kReal},
    {k3d, "position3d", 10, F::kPoint},
    {k3d, "flags3d", 70, F::kInt},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbVertex::schema()
{
    return kSchema;
}

// The position sits in the vertex's second subclass, whose name depends on
// the polyline's kind; the last span holds it in every kind.
std::string_view AcDbVertex::subclass() const
{
    for (std::string_view name : {k2d, k3d, std::string_view("AcDbPolyFaceMeshVertex"),
                                  std::string_view("AcDbPolygonMeshVertex"), std::string_view("AcDbFaceRecord")})
        if (fields().Has(kSchema.Field("position").in(name)) && tags()->FindSubclass(name) != AcDbTags::npos)
            return name;
    return kVertex;
}

AcGePoint3d AcDbVertex::position() const { return getPoint(kSchema.Field("position").in(subclass())); }
Acad::ErrorStatus AcDbVertex::setPosition(const AcGePoint3d& p)
{
    return putPoint(kSchema.Field("position").in(subclass()), p);
}
double AcDbVertex::bulge() const { return getReal(kSchema.Field("bulge").in(subclass())); }
double AcDbVertex::startWidth(double otherwise) const
{
    return getReal(kSchema.Field("startWidth").in(subclass()), otherwise);
}
double AcDbVertex::endWidth(double otherwise) const
{
    return getReal(kSchema.Field("endWidth").in(subclass()), otherwise);
}
int AcDbVertex::vertexFlags() const { return static_cast<int>(getInt(kSchema.Field("flags").in(subclass()))); }
