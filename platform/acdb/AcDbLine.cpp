/*
 * Gives a LINE its start and end points, reads and moves them through its fields, and bounds it by
 * them. A line made in code writes its tags through newTags() from the two points given to the
 * constructor.
 */
#include <acdb/AcDbLine.h>

#include <acdb/AcDbGeomExtents.h>
namespace
{
constexpr std::string_view kSub = "AcDbLine";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "thickness", 39, F::kReal},
    {kSub, "start", 10, F::kPoint, {}, F::kNew},
    {kSub, "end", 11, F::kPoint, {}, F::kNew},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbLine::schema()
{
    return kSchema;
}

AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_newStart(start), m_newEnd(end)
{
}

void AcDbLine::newTags(NewTags& tags) const
{
    // The entity type tag comes first, then the common entity tags, then this part's fields with
    // the new start and end filled in.
    tags.emplace_back(0, L"LINE");
    AcDbEntity::newTags(tags);
    kSchema.AddNew(tags, {{kSchema.Field("start"), m_newStart}, {kSchema.Field("end"), m_newEnd}});
}

AcGePoint3d AcDbLine::startPoint() const { return getPoint(kSchema.Field("start")); }
Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) { return putPoint(kSchema.Field("start"), p); }
AcGePoint3d AcDbLine::endPoint() const { return getPoint(kSchema.Field("end")); }
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) { return putPoint(kSchema.Field("end"), p); }
AcGeVector3d AcDbLine::normal() const { return extrusion(kSchema.Field("normal")); }
double AcDbLine::thickness() const { return getReal(kSchema.Field("thickness")); }

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& xform)
{
    AcGePoint3d start = startPoint(), end = endPoint();
    // If the start point cannot be written, the end is left as it was and the error is returned.
    if (Acad::ErrorStatus es = setStartPoint(start.transformBy(xform)); es != Acad::eOk)
        return es;
    return setEndPoint(end.transformBy(xform));
}

void AcDbLine::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    // The box spans the two endpoints only.
    AcDbGeomExtents::AddPoint(extents, xform, startPoint());
    AcDbGeomExtents::AddPoint(extents, xform, endPoint());
}
