/*
 * Stores a POINT entity as schema fields. A new point's tags take the position given at
 * construction. After that, position, transformBy and addExtents all work through the stored
 * position field.
 */
#include <acdb/AcDbPoint.h>

#include <acdb/AcDbGeomExtents.h>

namespace
{
constexpr std::string_view kSub = "AcDbPoint";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "position", 10, F::kPoint, {}, F::kNew},
    {kSub, "thickness", 39, F::kReal},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
    {kSub, "xAxisAngle", 50, F::kReal},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbPoint::schema()
{
    return kSchema;
}

void AcDbPoint::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"POINT");
    AcDbEntity::newTags(tags);
    // m_newPosition is read only here, when tags are first made; later reads go to the stored
    // field.
    kSchema.AddNew(tags, {{kSchema.Field("position"), m_newPosition}});
}

AcGePoint3d AcDbPoint::position() const { return getPoint(kSchema.Field("position")); }
Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& p) { return putPoint(kSchema.Field("position"), p); }

Acad::ErrorStatus AcDbPoint::transformBy(const AcGeMatrix3d& xform)
{
    AcGePoint3d p = position();
    // The moved position is written back, and setPosition's status becomes the result.
    return setPosition(p.transformBy(xform));
}

void AcDbPoint::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    // The extents are just the stored position mapped by xform.
    AcDbGeomExtents::AddPoint(extents, xform, position());
}
