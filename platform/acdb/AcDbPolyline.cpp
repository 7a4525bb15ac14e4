/*
 * Reads and edits an LWPOLYLINE directly in its tag list. Each vertex starts at an x tag,
 * optionally followed by y, widths, bulge and id tags, so methods find a vertex by its x index and
 * scan the tags after it. Missing y and bulge read as zero, and missing widths read as
 * constantWidth; setters insert missing tags. transformBy maps every vertex through
 * AcDbOcsTransform and corrects indexes as inserts shift the list.
 */
#include <acdb/AcDbPolyline.h>

#include <acdb/AcDbGeomExtents.h>
#include <acdb/AcDbOcsTransform.h>
#include <dxf/CDxfObject.h>

#include <algorithm>

namespace
{
constexpr std::string_view kSub = "AcDbPolyline";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "numVertices", 90, F::kInt, 0, F::kNew},
    {kSub, "flags", 70, F::kInt, 0, F::kNew},
    {kSub, "constantWidth", 43, F::kReal},
    {kSub, "elevation", 38, F::kReal},
    {kSub, "thickness", 39, F::kReal},
    // Each vertex repeats these, in this order.
    {kSub, "vertex", 10, F::kPoint2d},
    {kSub, "startWidth", 40, F::kReal},
    {kSub, "endWidth", 41, F::kReal},
    {kSub, "bulge", 42, F::kReal},
    {kSub, "vertexId", 91, F::kInt},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
};

constexpr AcDbSchema kSchema(kFields);

// The group code the vertex's second coordinate is stored under.
constexpr int kYCode = kSchema.Field("vertex").axis(1).code();
constexpr int kBulgeCode = kSchema.Field("bulge").code();

// What follows a vertex's x up to the next vertex.
constexpr int kVertexTail[] = {kYCode, kSchema.Field("startWidth").code(),
                               kSchema.Field("endWidth").code(), kBulgeCode,
                               kSchema.Field("vertexId").code()};

// A vertex's values run from its x to the next vertex (or the extrusion).
size_t VertexEnd(const CDxfObject& obj, size_t x)
{
    // Scanning stops at the first code outside kVertexTail. For example, x at 4 followed by y,
    // bulge and the next x at 7 gives an end of 7.
    size_t end = x + 1;
    while (end < obj.GetCount())
    {
        int code = obj.GetCode(end);
        if (std::find(std::begin(kVertexTail), std::end(kVertexTail), code) == std::end(kVertexTail))
            break;
        ++end;
    }
    return end;
}

double RealOrZero(const CDxfObject& obj, size_t i)
{
    // npos means the tag is absent, so an absent y or bulge reads as 0.0.
    return i == CDxfObject::npos ? 0.0 : obj.GetReal(i);
}
}

const AcDbSchema& AcDbPolyline::schema()
{
    return kSchema;
}

void AcDbPolyline::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"LWPOLYLINE");
    AcDbEntity::newTags(tags);
    kSchema.AddNew(tags);
}

AcGeVector3d AcDbPolyline::normal() const
{
    return extrusion(kSchema.Field("normal"));
}

AcDbPolyline::VertexTags AcDbPolyline::vertexAt(size_t x) const
{
    const CDxfObject& obj = *tags();
    size_t end = VertexEnd(obj, x);
    // The search is limited to [x+1, end), so a later vertex's y or bulge is never taken.
    return {x, obj.Find(kYCode, x + 1, end), obj.Find(kBulgeCode, x + 1, end)};
}

std::vector<AcDbPolyline::VertexTags> AcDbPolyline::indexVertices() const
{
    std::vector<VertexTags> vertices;
    // FindAll returns x indexes in tag order, so entry i is vertex i.
    for (size_t x : fields().FindAll(kSchema.Field("vertex")))
        vertices.push_back(vertexAt(x));
    return vertices;
}

bool AcDbPolyline::findVertex(unsigned int index, VertexTags& vertex) const
{
    // Every call rescans all x tags; transformBy and addExtents index the vertices once instead.
    std::vector<size_t> xs = fields().FindAll(kSchema.Field("vertex"));
    if (index >= xs.size())
        return false;
    vertex = vertexAt(xs[index]);
    return true;
}

AcGePoint2d AcDbPolyline::pointOf(const VertexTags& vertex) const
{
    return AcGePoint2d(tags()->GetReal(vertex.x), RealOrZero(*tags(), vertex.y));
}

unsigned int AcDbPolyline::numVerts() const
{
    // This counts x tags, not the stored numVertices field.
    return static_cast<unsigned int>(fields().FindAll(kSchema.Field("vertex")).size());
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const
{
    VertexTags vertex;
    if (!findVertex(index, vertex))
        return Acad::eInvalidIndex;
    point = pointOf(vertex);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& point) const
{
    AcGePoint2d p;
    if (Acad::ErrorStatus es = getPointAt(index, p); es != Acad::eOk)
        return es;
    // The OCS point sits at the polyline's elevation and is carried to world by the normal's plane
    // matrix.
    point = AcGePoint3d(p.x, p.y, elevation());
    point.transformBy(AcGeMatrix3d::planeToWorld(normal()));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
    VertexTags vertex;
    if (!findVertex(index, vertex))
        return Acad::eInvalidIndex;
    const CDxfObject& obj = *tags();
    const size_t end = VertexEnd(obj, vertex.x);
    const double constant = getReal(kSchema.Field("constantWidth"));
    const size_t start = obj.Find(kSchema.Field("startWidth").code(), vertex.x + 1, end);
    const size_t finish = obj.Find(kSchema.Field("endWidth").code(), vertex.x + 1, end);
    // Each side falls back to constantWidth on its own, so a vertex with only an end width still
    // reads its start width as constantWidth.
    startWidth = start == CDxfObject::npos ? constant : obj.GetReal(start);
    endWidth = finish == CDxfObject::npos ? constant : obj.GetReal(finish);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const
{
    VertexTags vertex;
    if (!findVertex(index, vertex))
        return Acad::eInvalidIndex;
    bulge = RealOrZero(*tags(), vertex.bulge);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& point)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    VertexTags vertex;
    if (!findVertex(index, vertex))
        return Acad::eInvalidIndex;
    return putVertex(vertex, point);
}

Acad::ErrorStatus AcDbPolyline::putVertex(const VertexTags& vertex, const AcGePoint2d& point)
{
    CDxfObject* obj = tags();
    size_t y = vertex.y;
    // A missing y is inserted right after x, where VertexEnd and vertexAt expect it.
    if (y == CDxfObject::npos && obj->InsertTag(vertex.x + 1, kYCode))
        y = vertex.x + 1;
    // x is written first, and eOk needs both writes to succeed.
    return obj->SetReal(vertex.x, point.x) && obj->SetReal(y, point.y) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    VertexTags vertex;
    if (!findVertex(index, vertex))
        return Acad::eInvalidIndex;
    CDxfObject* obj = tags();
    size_t b = vertex.bulge;
    if (b == CDxfObject::npos)
    {
        // The bulge follows the widths, before a vertex id.
        size_t end = VertexEnd(*obj, vertex.x);
        // When no bulge exists, it goes before the vertex id or else at the vertex's end. For tags
        // x, y, 40, 41, 91 it lands where 91 was.
        b = obj->Find(kSchema.Field("vertexId").code(), vertex.x + 1, end);
        b = b == CDxfObject::npos ? end : b;
        if (!obj->InsertTag(b, kBulgeCode))
            return Acad::eInvalidInput;
    }
    return obj->SetReal(b, bulge) ? Acad::eOk : Acad::eInvalidInput;
}

bool AcDbPolyline::isClosed() const
{
    // Bit 1 of flags marks the polyline closed.
    return (getInt(kSchema.Field("flags")) & 1) != 0;
}

Acad::ErrorStatus AcDbPolyline::setClosed(bool closed)
{
    return putFlag(kSchema.Field("flags"), 1, closed);
}

double AcDbPolyline::elevation() const
{
    return getReal(kSchema.Field("elevation"));
}

Acad::ErrorStatus AcDbPolyline::setElevation(double elevation)
{
    return putReal(kSchema.Field("elevation"), elevation);
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // The transform is built from the current normal, before any tag changes.
    AcDbOcsTransform t(xform, normal());
    std::vector<VertexTags> vertices = indexVertices();
    CDxfObject* obj = tags();
    bool arcs = std::any_of(vertices.begin(), vertices.end(),
                            [&](const VertexTags& v) { return RealOrZero(*obj, v.bulge) != 0.0; });
    // An arc cannot follow a stretch in one direction, so this is refused before any tag is
    // touched.
    if (arcs && !t.isUniform())
        return Acad::eCannotScaleNonUniformly;
    double z = elevation(), lastZ = z;
    // A y inserted for a vertex moves the tags after it by one: the later
    // vertices' indexes shift, and each bulge is written before its point.
    size_t shift = 0;
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        // v is a copy that putVertex leaves unchanged, so v.y still reads npos after an insert,
        // and that is what counts the shift below.
        VertexTags v = vertices[i];
        v.x += shift;
        v.y = v.y == CDxfObject::npos ? v.y : v.y + shift;
        v.bulge = v.bulge == CDxfObject::npos ? v.bulge : v.bulge + shift;
        double bulge = RealOrZero(*obj, v.bulge);
        // A mirror reverses each arc's turning direction, so a bulge of 0.5 becomes -0.5.
        if (t.isMirrored() && bulge != 0.0)
            obj->SetReal(v.bulge, -bulge);
        AcGePoint2d p = pointOf(v);
        // Every vertex starts at the old elevation. The new OCS z of the last vertex becomes the
        // new elevation.
        AcGePoint3d q = t.point(AcGePoint3d(p.x, p.y, z));
        putVertex(v, AcGePoint2d(q.x, q.y));
        shift += v.y == CDxfObject::npos ? 1 : 0;
        if (i + 1 == vertices.size())
            lastZ = q.z;
    }
    // A zero elevation is written only if the field already exists, so no new zero tag is added.
    if (!vertices.empty() && (lastZ != 0.0 || fields().Has(kSchema.Field("elevation"))))
        setElevation(lastZ);
    // The normal is written only when it changes. A pure translation leaves it as it is and
    // returns eOk.
    if (!t.newNormal().isEqualTo(normal()))
        return putPoint(kSchema.Field("normal"), AcGePoint3d(t.newNormal().x, t.newNormal().y, t.newNormal().z));
    return Acad::eOk;
}

void AcDbPolyline::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    std::vector<VertexTags> vertices = indexVertices();
    std::vector<AcGePoint2d> points;
    points.reserve(vertices.size());
    for (const VertexTags& v : vertices)
        points.push_back(pointOf(v));
    // The OCS is carried to world, then through the caller's transform.
    AcGeMatrix3d toWorld = xform * AcGeMatrix3d::planeToWorld(normal());
    double z = elevation();
    size_t count = points.size();
    for (size_t i = 0; i < count; ++i)
    {
        const AcGePoint2d& a = points[i];
        // An open polyline's last vertex adds only its point. A closed one wraps to vertex 0 by
        // the modulo below.
        if (i + 1 == count && !isClosed())
        {
            AcDbGeomExtents::AddPoint(extents, toWorld, AcGePoint3d(a.x, a.y, z));
            break;
        }
        const AcGePoint2d& b = points[(i + 1) % count];
        // Each segment uses the bulge stored on its start vertex.
        AcDbGeomExtents::AddBulge(extents, toWorld, AcGePoint3d(a.x, a.y, z), AcGePoint3d(b.x, b.y, z),
                                  RealOrZero(*tags(), vertices[i].bulge));
    }
}
