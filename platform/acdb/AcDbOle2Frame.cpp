/*
 * Describes an OLE2FRAME's fields by DXF group code and reads its two stored corners. Extents use
 * only those corners, each mapped by the caller's transform.
 */
#include <acdb/AcDbOle2Frame.h>

#include <acdb/AcDbGeomExtents.h>

namespace
{
constexpr std::string_view kSub = "AcDbOle2Frame";
using F = AcDbField;

// Each entry gives the subclass, field name, DXF group code and value kind, plus a default where
// one follows.
constexpr AcDbField kFields[] = {
    {kSub, "version", 70, F::kInt, 2},
    {kSub, "program", 3, F::kText},
    {kSub, "upperLeft", 10, F::kPoint},
    {kSub, "lowerRight", 11, F::kPoint},
    {kSub, "objectType", 71, F::kInt},
    {kSub, "tileMode", 72, F::kInt},
    {kSub, "dataLength", 90, F::kInt},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbOle2Frame::schema()
{
    return kSchema;
}

AcGePoint3d AcDbOle2Frame::upperLeft() const { return getPoint(kSchema.Field("upperLeft")); }
AcGePoint3d AcDbOle2Frame::lowerRight() const { return getPoint(kSchema.Field("lowerRight")); }

void AcDbOle2Frame::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    AcDbGeomExtents::AddPoint(extents, xform, upperLeft());
    AcDbGeomExtents::AddPoint(extents, xform, lowerRight());
}
