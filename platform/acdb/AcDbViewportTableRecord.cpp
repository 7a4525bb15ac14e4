/*
 * Reads and writes where a model-space viewport configuration's view is centred and how high it
 * is, through a constexpr schema of its one subclass. The same table serves as the static schema
 * and as the schema a new record is built with. Each setter writes through the base class and
 * passes on its status.
 */
#include <acdb/AcDbViewportTableRecord.h>

namespace
{
constexpr std::string_view kSub = "AcDbViewportTableRecord";
using F = AcDbField;
using Record = AcDbSymbolTableRecord;

// Display coordinates, but for the view's direction and target.
constexpr AcDbField kFields[] = {
    Record::NameRow(kSub),
    Record::FlagsRow(kSub),
    {kSub, "lowerLeft", 10, F::kPoint2d},
    {kSub, "upperRight", 11, F::kPoint2d},
    {kSub, "center", 12, F::kPoint2d},
    {kSub, "snapBase", 13, F::kPoint2d},
    {kSub, "snapSpacing", 14, F::kPoint2d},
    {kSub, "gridSpacing", 15, F::kPoint2d},
    {kSub, "viewDirection", 16, F::kPoint},
    {kSub, "target", 17, F::kPoint},
    {kSub, "height", 40, F::kReal},
    {kSub, "aspectRatio", 41, F::kReal},
    {kSub, "lensLength", 42, F::kReal},
    {kSub, "frontClip", 43, F::kReal},
    {kSub, "backClip", 44, F::kReal},
    {kSub, "snapRotation", 50, F::kReal},
    {kSub, "twist", 51, F::kReal},
};

constexpr std::string_view kTypes[] = {"VPORT"};
constexpr AcDbSchema kSchema(kFields, kTypes);
}

const AcDbSchema& AcDbViewportTableRecord::schema()
{
    return kSchema;
}

const AcDbSchema& AcDbViewportTableRecord::newSchema() const
{
    return kSchema;
}

AcGePoint2d AcDbViewportTableRecord::centerPoint() const
{
    // The centre is a 2D field read as a 3D point; its z is dropped.
    AcGePoint3d center = getPoint(kSchema.Field("center"));
    return {center.x, center.y};
}

Acad::ErrorStatus AcDbViewportTableRecord::setCenterPoint(const AcGePoint2d& center)
{
    // The 2D centre is written with z 0, which centerPoint drops again on reading.
    return putPoint(kSchema.Field("center"), AcGePoint3d(center.x, center.y, 0.0));
}

double AcDbViewportTableRecord::height() const
{
    return getReal(kSchema.Field("height"));
}

Acad::ErrorStatus AcDbViewportTableRecord::setHeight(double height)
{
    // The test is written as "not above zero", so NaN is refused along with zero and negative
    // heights, and nothing is written in those cases.
    if (!(height > 0.0))
        return Acad::eInvalidInput;
    return putReal(kSchema.Field("height"), height);
}
