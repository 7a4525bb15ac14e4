#include <acdb/AcDbRasterImage.h>

#include <acdb/AcDbGeomExtents.h>

namespace
{
constexpr std::string_view kSub = "AcDbRasterImage";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "position", 10, F::kPoint},
    {kSub, "pixelAcross", 11, F::kPoint},
    {kSub, "pixelUp", 12, F::kPoint},
    {kSub, "pixels", 13, F::kPoint},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbRasterImage::schema()
{
    return kSchema;
}

void AcDbRasterImage::getVertices(AcGePoint3d corners[4]) const
{
    const AcGePoint3d origin = getPoint(kSchema.Field("position"));
    const AcGePoint3d across = getPoint(kSchema.Field("pixelAcross"));
    const AcGePoint3d up = getPoint(kSchema.Field("pixelUp"));
    const AcGePoint3d pixels = getPoint(kSchema.Field("pixels"));
    const AcGeVector3d u = AcGeVector3d(across.x, across.y, across.z) * pixels.x;
    const AcGeVector3d v = AcGeVector3d(up.x, up.y, up.z) * pixels.y;
    corners[0] = origin;
    corners[1] = origin + u;
    corners[2] = origin + u + v;
    corners[3] = origin + v;
}

void AcDbRasterImage::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    AcGePoint3d corners[4];
    getVertices(corners);
    for (const AcGePoint3d& corner : corners)
        AcDbGeomExtents::AddPoint(extents, xform, corner);
}
