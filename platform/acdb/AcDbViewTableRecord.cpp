/*
 * Reads a named view's window and target from its record through a constexpr schema that gives
 * each field of the one subclass its name, group code and value kind. Each getter looks its field
 * up by name and reads it through the base class. schema() and newSchema() return the same table,
 * so records are read and created with one layout.
 */
#include <acdb/AcDbViewTableRecord.h>

namespace
{
constexpr std::string_view kSub = "AcDbViewTableRecord";
using F = AcDbField;
using Record = AcDbSymbolTableRecord;

constexpr AcDbField kFields[] = {
    Record::NameRow(kSub),
    Record::FlagsRow(kSub),
    {kSub, "height", 40, F::kReal},
    {kSub, "center", 10, F::kPoint2d},
    {kSub, "width", 41, F::kReal},
    {kSub, "viewDirection", 11, F::kPoint},
    {kSub, "target", 12, F::kPoint},
};

constexpr std::string_view kTypes[] = {"VIEW"};
constexpr AcDbSchema kSchema(kFields, kTypes);
}

const AcDbSchema& AcDbViewTableRecord::schema()
{
    return kSchema;
}

const AcDbSchema& AcDbViewTableRecord::newSchema() const
{
    return kSchema;
}

AcGePoint2d AcDbViewTableRecord::centerPoint() const
{
    // The centre is stored as a 2D point but read through getPoint, so only its x and y are kept.
    AcGePoint3d center = getPoint(kSchema.Field("center"));
    return {center.x, center.y};
}

AcGePoint3d AcDbViewTableRecord::target() const
{
    return getPoint(kSchema.Field("target"));
}

double AcDbViewTableRecord::height() const
{
    return getReal(kSchema.Field("height"));
}

double AcDbViewTableRecord::width() const
{
    return getReal(kSchema.Field("width"));
}
