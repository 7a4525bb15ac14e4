#include <acdb/AcDbViewport.h>

#include <acdb/AcDbGeomExtents.h>

namespace
{
const std::string_view kSub = "AcDbViewport";
}

AcGePoint3d AcDbViewport::centerPoint() const { return getPoint(10, kSub); }
double AcDbViewport::width() const { return getReal(40, kSub, 0.0); }
double AcDbViewport::height() const { return getReal(41, kSub, 0.0); }
int AcDbViewport::number() const { return static_cast<int>(getInt(69, kSub, 0)); }
bool AcDbViewport::isOn() const { return getInt(68, kSub, 1) != 0; }

void AcDbViewport::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    if (!isOn())
        return;
    AcGePoint3d c = centerPoint();
    double w = width() / 2, h = height() / 2;
    for (auto [dx, dy] : {std::pair{-w, -h}, std::pair{w, -h}, std::pair{w, h}, std::pair{-w, h}})
        AcDbGeomExtents::AddPoint(extents, xform, AcGePoint3d(c.x + dx, c.y + dy, c.z));
}
