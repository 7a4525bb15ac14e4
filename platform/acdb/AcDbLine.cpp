#include <acdb/AcDbLine.h>

#include <acdb/AcDbGeomExtents.h>
namespace
{
const std::string_view kSub = "AcDbLine";
}

AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_newStart(start), m_newEnd(end)
{
}

void AcDbLine::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"LINE");
    AcDbEntity::newTags(tags);
    tags.emplace_back(100, L"AcDbLine");
    addPoint(tags, 10, m_newStart);
    addPoint(tags, 11, m_newEnd);
}

AcGePoint3d AcDbLine::startPoint() const { return getPoint(10, kSub); }
Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) { return putPoint(10, kSub, p); }
AcGePoint3d AcDbLine::endPoint() const { return getPoint(11, kSub); }
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) { return putPoint(11, kSub, p); }
double AcDbLine::thickness() const { return getReal(39, kSub, 0.0); }

Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& xform)
{
    AcGePoint3d start = startPoint(), end = endPoint();
    if (Acad::ErrorStatus es = setStartPoint(start.transformBy(xform)); es != Acad::eOk)
        return es;
    return setEndPoint(end.transformBy(xform));
}

void AcDbLine::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    AcDbGeomExtents::AddPoint(extents, xform, startPoint());
    AcDbGeomExtents::AddPoint(extents, xform, endPoint());
}
