#include <acdb/AcDbViewport.h>

#include <acdb/AcDbGeomExtents.h>

namespace
{
constexpr std::string_view kSub = "AcDbViewport";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "center", 10, F::kPoint},
    {kSub, "width", 40, F::kReal},
    {kSub, "height", 41, F::kReal},
    {kSub, "status", 68, F::kInt, 1},
    {kSub, "number", 69, F::kInt},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbViewport::schema()
{
    return kSchema;
}

AcGePoint3d AcDbViewport::centerPoint() const { return getPoint(kSchema.Field("center")); }
double AcDbViewport::width() const { return getReal(kSchema.Field("width")); }
double AcDbViewport::height() const { return getReal(kSchema.Field("height")); }
int AcDbViewport::number() const { return static_cast<int>(getInt(kSchema.Field("number"))); }
bool AcDbViewport::isOn() const { return getInt(kSchema.Field("status")) != 0; }

void AcDbViewport::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    if (!isOn())
        return;
    AcGePoint3d c = centerPoint();
    double w = width() / 2, h = height() / 2;
    for (auto [dx, dy] : {std::pair{-w, -h}, std::pair{w, -h}, std::pair{w, h}, std::pair{-w, h}})
        AcDbGeomExtents::AddPoint(extents, xform, AcGePoint3d(c.x + dx, c.y + dy, c.z));
}
