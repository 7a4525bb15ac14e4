/*
 * Reads IMAGE and WIPEOUT tags through a table of fields and derives their outlines from them.
 * getVertices spans the whole picture from the insertion point, the per-pixel vectors and the
 * pixel counts. clipBoundary maps an IMAGE's clip vertices from pixel coordinates to world
 * coordinates. addExtents boxes the clip outline when there is one and the four corners otherwise.
 */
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
    {kSub, "displayFlags", 70, F::kInt},
    {kSub, "clipping", 280, F::kInt},
    {kSub, "clipType", 71, F::kInt, 1},
    {kSub, "clipVertexCount", 91, F::kInt},
    {kSub, "clipVertex", 14, F::kPoint2d},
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
    // pixelAcross is one pixel's vector, so it is scaled by the pixel count. Example: across (0.1,
    // 0, 0) with 640 pixels gives u = (64, 0, 0).
    const AcGeVector3d u = AcGeVector3d(across.x, across.y, across.z) * pixels.x;
    const AcGeVector3d v = AcGeVector3d(up.x, up.y, up.z) * pixels.y;
    corners[0] = origin;
    corners[1] = origin + u;
    corners[2] = origin + u + v;
    corners[3] = origin + v;
}

// Clip vertices are in pixels from the centre of the top left pixel, y
// running down; a rectangle is given by two opposite corners.
std::vector<AcGePoint3d> AcDbRasterImage::clipBoundary() const
{
    // A WIPEOUT never has a clip boundary here, even with clipping set.
    if (dxfName() != "IMAGE" || getInt(kSchema.Field("clipping")) == 0)
        return {};
    const std::vector<AcGePoint3d> pixels = fields().PointsOf(kSchema.Field("clipVertex"));
    if (pixels.size() < 2)
        return {};
    const AcGePoint3d origin = getPoint(kSchema.Field("position"));
    const AcGePoint3d across = getPoint(kSchema.Field("pixelAcross"));
    const AcGePoint3d up = getPoint(kSchema.Field("pixelUp"));
    const double height = getPoint(kSchema.Field("pixels")).y;
    const AcGeVector3d u(across.x, across.y, across.z);
    const AcGeVector3d v(up.x, up.y, up.z);
    std::vector<AcGePoint3d> boundary;
    // The half pixel moves from a pixel's centre to its outer corner, and y is flipped to run up.
    // Example: with a height of 480, pixel (0, 0) lands at origin + 0.5u + 479.5v.
    auto add = [&](double x, double y) { boundary.push_back(origin + u * (x + 0.5) + v * (height - y - 0.5)); };
    for (const AcGePoint3d& p : pixels)
        add(p.x, p.y);
    // Two vertices are opposite corners of a rectangle, so the other two corners are added.
    if (pixels.size() == 2)
    {
        add(pixels[0].x, pixels[1].y);
        add(pixels[1].x, pixels[0].y);
    }
    return boundary;
}

void AcDbRasterImage::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    std::vector<AcGePoint3d> points = clipBoundary();
    // An IMAGE with no clip outline, and any WIPEOUT, is boxed by all four corners.
    if (points.empty())
    {
        AcGePoint3d corners[4];
        getVertices(corners);
        points.assign(corners, corners + 4);
    }
    AcDbGeomExtents::AddPoints(extents, xform, points);
}
