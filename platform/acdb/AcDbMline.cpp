/*
 * Finds the points a multiline's elements pass through by walking its tags after the AcDbMline
 * subclass marker, and boxes the multiline by those points rather than by its vertices alone.
 */
#include <acdb/AcDbMline.h>

#include <acdb/AcDbGeomExtents.h>
#include <acdb/AcDbTags.h>
#include <dxf/CDxfObject.h>

// Each vertex (11) gives its miter (13); each element's parameters follow
// (74 counts them) and the first is its distance along the miter.
std::vector<AcGePoint3d> AcDbMline::elementPoints() const
{
    std::vector<AcGePoint3d> points, vertices;
    const CDxfObject& obj = *tags();
    const AcDbTags all = fields();
    AcGePoint3d vertex;
    AcGeVector3d miter;
    const size_t start = obj.FindSubclass("AcDbMline");
    // With no AcDbMline marker the end is 0, so nothing is read and the result is empty.
    for (size_t i = start, end = start == CDxfObject::npos ? 0 : obj.GetXDataStart(); i < end; ++i)
    {
        const int code = obj.GetCode(i);
        if (code == 11)
        {
            vertex = all.PointAt(i);
            vertices.push_back(vertex);
            // The miter resets at each vertex, so a vertex without a 13 puts its elements on the
            // vertex itself.
            miter = AcGeVector3d();
        }
        else if (code == 13 && !vertices.empty())
        {
            const AcGePoint3d m = all.PointAt(i);
            miter = AcGeVector3d(m.x, m.y, m.z);
        }
        else if (code == 74 && !vertices.empty() && obj.GetInt(i) > 0 && i + 1 < end && obj.GetCode(i + 1) == 41)
            points.push_back(vertex + miter * obj.GetReal(i + 1));
    }
    return points.empty() ? vertices : points;
}

void AcDbMline::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    AcDbGeomExtents::AddPoints(extents, xform, elementPoints());
}
