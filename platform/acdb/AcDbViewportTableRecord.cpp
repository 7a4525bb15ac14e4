#include <acdb/AcDbViewportTableRecord.h>

namespace
{
const std::string_view kSub = "AcDbViewportTableRecord";
}

AcGePoint2d AcDbViewportTableRecord::centerPoint() const
{
    AcGePoint3d center = getPoint(12, kSub);
    return {center.x, center.y};
}

Acad::ErrorStatus AcDbViewportTableRecord::setCenterPoint(const AcGePoint2d& center)
{
    return putPoint(12, kSub, AcGePoint3d(center.x, center.y, 0.0), false);
}

double AcDbViewportTableRecord::height() const
{
    return getReal(40, kSub, 0.0);
}

Acad::ErrorStatus AcDbViewportTableRecord::setHeight(double height)
{
    if (!(height > 0.0))
        return Acad::eInvalidInput;
    return putReal(40, kSub, height);
}
