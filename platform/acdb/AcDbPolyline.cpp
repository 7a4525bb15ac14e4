#include "AcDbPolyline.h"

#include "AcDbGeomExtents.h"
#include "AcDbOcsTransform.h"
#include "CDxfObject.h"

namespace
{
const std::string_view kSub = "AcDbPolyline";
}

void AcDbPolyline::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"LWPOLYLINE");
    AcDbEntity::newTags(tags);
    tags.emplace_back(100, L"AcDbPolyline");
    tags.emplace_back(90, L"0");
    tags.emplace_back(70, L"0");
}

std::vector<size_t> AcDbPolyline::vertexTags() const
{
    return fields().FindAll(10, kSub);
}

// A vertex's values run from its x to the next vertex (or the extrusion).
size_t AcDbPolyline::vertexEnd(size_t x) const
{
    const CDxfObject* obj = tags();
    size_t end = x + 1;
    while (end < obj->GetCount())
    {
        int code = obj->GetCode(end);
        if (code != 20 && code != 40 && code != 41 && code != 42 && code != 91)
            break;
        ++end;
    }
    return end;
}

unsigned int AcDbPolyline::numVerts() const
{
    return static_cast<unsigned int>(vertexTags().size());
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const
{
    std::vector<size_t> vertices = vertexTags();
    if (index >= vertices.size())
        return Acad::eInvalidIndex;
    const CDxfObject* obj = tags();
    size_t x = vertices[index];
    size_t y = obj->Find(20, x + 1, vertexEnd(x));
    point = AcGePoint2d(obj->GetReal(x), y == CDxfObject::npos ? 0.0 : obj->GetReal(y));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& point) const
{
    AcGePoint2d p;
    if (Acad::ErrorStatus es = getPointAt(index, p); es != Acad::eOk)
        return es;
    point = AcGePoint3d(p.x, p.y, elevation());
    point.transformBy(AcGeMatrix3d::planeToWorld(normal()));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const
{
    std::vector<size_t> vertices = vertexTags();
    if (index >= vertices.size())
        return Acad::eInvalidIndex;
    size_t b = tags()->Find(42, vertices[index] + 1, vertexEnd(vertices[index]));
    bulge = b == CDxfObject::npos ? 0.0 : tags()->GetReal(b);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& point)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    std::vector<size_t> vertices = vertexTags();
    if (index >= vertices.size())
        return Acad::eInvalidIndex;
    CDxfObject* obj = tags();
    size_t x = vertices[index];
    size_t y = obj->Find(20, x + 1, vertexEnd(x));
    if (y == CDxfObject::npos && obj->InsertTag(x + 1, 20))
        y = x + 1;
    return obj->SetReal(x, point.x) && obj->SetReal(y, point.y) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    std::vector<size_t> vertices = vertexTags();
    if (index >= vertices.size())
        return Acad::eInvalidIndex;
    CDxfObject* obj = tags();
    size_t end = vertexEnd(vertices[index]);
    size_t b = obj->Find(42, vertices[index] + 1, end);
    if (b == CDxfObject::npos)
    {
        // The bulge follows the widths, before a vertex id.
        b = obj->Find(91, vertices[index] + 1, end);
        b = b == CDxfObject::npos ? end : b;
        if (!obj->InsertTag(b, 42))
            return Acad::eInvalidInput;
    }
    return obj->SetReal(b, bulge) ? Acad::eOk : Acad::eInvalidInput;
}

bool AcDbPolyline::isClosed() const
{
    return (getInt(70, kSub, 0) & 1) != 0;
}

Acad::ErrorStatus AcDbPolyline::setClosed(bool closed)
{
    return putFlag(70, kSub, 1, closed);
}

double AcDbPolyline::elevation() const
{
    return getReal(38, kSub, 0.0);
}

Acad::ErrorStatus AcDbPolyline::setElevation(double elevation)
{
    return putReal(38, kSub, elevation);
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    AcDbOcsTransform t(xform, normal());
    unsigned int count = numVerts();
    bool arcs = false;
    for (unsigned int i = 0; i < count; ++i)
    {
        double bulge = 0;
        getBulgeAt(i, bulge);
        arcs = arcs || bulge != 0.0;
    }
    if (arcs && !t.isUniform())
        return Acad::eCannotScaleNonUniformly;
    double z = elevation();
    for (unsigned int i = 0; i < count; ++i)
    {
        AcGePoint2d p;
        getPointAt(i, p);
        AcGePoint3d q = t.point(AcGePoint3d(p.x, p.y, z));
        setPointAt(i, AcGePoint2d(q.x, q.y));
        if (i + 1 == count)
            z = q.z;
        double bulge = 0;
        if (t.isMirrored() && getBulgeAt(i, bulge) == Acad::eOk && bulge != 0.0)
            setBulgeAt(i, -bulge);
    }
    if (count > 0 && (z != 0.0 || fields().Has(38, kSub)))
        setElevation(z);
    if (!t.newNormal().isEqualTo(normal()))
        return putPoint(210, kSub, AcGePoint3d(t.newNormal().x, t.newNormal().y, t.newNormal().z));
    return Acad::eOk;
}

void AcDbPolyline::readVertices(std::vector<AcGePoint2d>& points, std::vector<double>& bulges) const
{
    const CDxfObject* obj = tags();
    for (size_t x : vertexTags())
    {
        size_t end = vertexEnd(x);
        size_t y = obj->Find(20, x + 1, end), b = obj->Find(42, x + 1, end);
        points.emplace_back(obj->GetReal(x), y == CDxfObject::npos ? 0.0 : obj->GetReal(y));
        bulges.push_back(b == CDxfObject::npos ? 0.0 : obj->GetReal(b));
    }
}

void AcDbPolyline::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    std::vector<AcGePoint2d> points;
    std::vector<double> bulges;
    readVertices(points, bulges);
    AcGeMatrix3d toWorld = xform * AcGeMatrix3d::planeToWorld(normal());
    double z = elevation();
    size_t count = points.size();
    for (size_t i = 0; i < count; ++i)
    {
        const AcGePoint2d& a = points[i];
        if (i + 1 == count && !isClosed())
        {
            AcDbGeomExtents::AddPoint(extents, toWorld, AcGePoint3d(a.x, a.y, z));
            break;
        }
        const AcGePoint2d& b = points[(i + 1) % count];
        AcDbGeomExtents::AddBulge(extents, toWorld, AcGePoint3d(a.x, a.y, z), AcGePoint3d(b.x, b.y, z), bulges[i]);
    }
}
