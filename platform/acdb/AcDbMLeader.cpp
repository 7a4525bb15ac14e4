#include <acdb/AcDbMLeader.h>

#include <acdb/AcDbGeomExtents.h>
#include <acdb/AcDbTags.h>
#include <dxf/CDxfObject.h>

// The context data (300 "CONTEXT_DATA{" to its 301) holds points at 10, the
// text's location at 12 and the block's at 15; outside it, and at 11, 13
// and 16 inside it, the same codes are vectors and scales.
std::vector<AcGePoint3d> AcDbMLeader::placementPoints() const
{
    std::vector<AcGePoint3d> points;
    const CDxfObject& obj = *tags();
    const AcDbTags all = fields();
    const size_t start = obj.FindValue(300, "CONTEXT_DATA{");
    const size_t end = start == CDxfObject::npos ? 0 : obj.Find(301, start + 1);
    for (size_t i = start + 1; end != CDxfObject::npos && i < end; ++i)
        if (obj.GetCode(i) == 10 || obj.GetCode(i) == 12 || obj.GetCode(i) == 15)
            points.push_back(all.PointAt(i));
    return points;
}

void AcDbMLeader::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    AcDbGeomExtents::AddPoints(extents, xform, placementPoints());
}
