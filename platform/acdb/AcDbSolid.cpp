#include <acdb/AcDbSolid.h>

#include <acdb/AcDbGeomExtents.h>
#include <acdb/AcDbOcsTransform.h>

void AcDbSolid::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"SOLID");
    AcDbEntity::newTags(tags);
    tags.emplace_back(100, L"AcDbTrace");
    for (int corner = 0; corner < 4; ++corner)
        addPoint(tags, 10 + corner, AcGePoint3d());
}

AcGeVector3d AcDbSolid::normal() const
{
    return isFace() ? AcGeVector3d::kZAxis : extrusion("AcDbTrace");
}

AcGeMatrix3d AcDbSolid::toWorld() const
{
    return isFace() ? AcGeMatrix3d() : AcGeMatrix3d::planeToWorld(normal());
}

Acad::ErrorStatus AcDbSolid::getPointAt(int index, AcGePoint3d& point) const
{
    if (index < 0 || index > 3)
        return Acad::eInvalidIndex;
    // A triangle leaves its fourth corner out: it repeats the third.
    int code = fields().Has(10 + index, subclass()) ? 10 + index : 12;
    point = getPoint(code, subclass());
    point.transformBy(toWorld());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    AcDbOcsTransform t(xform, normal());
    for (int corner = 0; corner < 4; ++corner)
    {
        if (!fields().Has(10 + corner, subclass()))
            continue;
        AcGePoint3d p = getPoint(10 + corner, subclass());
        AcGePoint3d q = isFace() ? p.transformBy(xform) : t.point(p);
        if (Acad::ErrorStatus es = putPoint(10 + corner, subclass(), q); es != Acad::eOk)
            return es;
    }
    if (!isFace() && !t.newNormal().isEqualTo(normal()))
        return putPoint(210, subclass(), AcGePoint3d(t.newNormal().x, t.newNormal().y, t.newNormal().z));
    return Acad::eOk;
}

void AcDbSolid::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    for (int corner = 0; corner < 4; ++corner)
    {
        AcGePoint3d p;
        getPointAt(corner, p);
        AcDbGeomExtents::AddPoint(extents, xform, p);
    }
}
