#include <acdb/AcDbPoint.h>

#include <acdb/AcDbGeomExtents.h>

namespace
{
const std::string_view kSub = "AcDbPoint";
}

void AcDbPoint::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"POINT");
    AcDbEntity::newTags(tags);
    tags.emplace_back(100, L"AcDbPoint");
    addPoint(tags, 10, m_newPosition);
}

AcGePoint3d AcDbPoint::position() const { return getPoint(10, kSub); }
Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& p) { return putPoint(10, kSub, p); }

Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& xform)
{
    AcGePoint3d p = position();
    return setPosition(p.transformBy(xform));
}

void AcDbPoint::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    AcDbGeomExtents::AddPoint(extents, xform, position());
}
