#include <acdb/AcDbMline.h>

#include <acdb/AcDbGeomExtents.h>
#include <dxf/CDxfObject.h>

namespace
{
// The point of an x tag followed by its y and z (each 0 when missing).
AcGePoint3d PointAt(const CDxfObject& obj, size_t x)
{
    AcGePoint3d p(obj.GetReal(x), 0, 0);
    const int code = obj.GetCode(x);
    if (x + 1 < obj.GetCount() && obj.GetCode(x + 1) == code + 10)
        p.y = obj.GetReal(x + 1);
    if (x + 2 < obj.GetCount() && obj.GetCode(x + 2) == code + 20)
        p.z = obj.GetReal(x + 2);
    return p;
}
}

// Each vertex (11) gives its miter (13); each element's parameters follow
// (74 counts them) and the first is its distance along the miter.
std::vector<AcGePoint3d> AcDbMline::elementPoints() const
{
    std::vector<AcGePoint3d> points, vertices;
    const CDxfObject& obj = *tags();
    AcGePoint3d vertex;
    AcGeVector3d miter;
    for (size_t i = 1, end = obj.GetXDataStart(); i < end; ++i)
    {
        const int code = obj.GetCode(i);
        if (code == 11)
        {
            vertex = PointAt(obj, i);
            vertices.push_back(vertex);
            miter = AcGeVector3d();
        }
        else if (code == 13 && !vertices.empty())
        {
            const AcGePoint3d m = PointAt(obj, i);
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
