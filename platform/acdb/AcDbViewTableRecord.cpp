#include <acdb/AcDbViewTableRecord.h>

namespace
{
const std::string_view kSub = "AcDbViewTableRecord";
}

AcGePoint2d AcDbViewTableRecord::centerPoint() const
{
    AcGePoint3d center = getPoint(10, kSub);
    return {center.x, center.y};
}

AcGePoint3d AcDbViewTableRecord::target() const
{
    return getPoint(12, kSub);
}

double AcDbViewTableRecord::height() const
{
    return getReal(40, kSub, 0.0);
}

double AcDbViewTableRecord::width() const
{
    return getReal(41, kSub, 0.0);
}
