/*
 * Reads and writes a layer's colour, state flags, plot flag, linetype and lineweight as fields of
 * its record. The colour field carries two facts at once: its magnitude is the colour index and
 * its sign is the on/off state. Each setter of one of them rewrites the field and keeps the other.
 */
#include <acdb/AcDbLayerTableRecord.h>

#include <cstdlib>

namespace
{
constexpr std::string_view kSub = "AcDbLayerTableRecord";
using F = AcDbField;
using Record = AcDbSymbolTableRecord;

constexpr AcDbField kFields[] = {
    Record::NameRow(kSub),
    Record::FlagsRow(kSub),
    // Negative while the layer is off.
    {kSub, "color", 62, F::kInt, 7, F::kNew},
    {kSub, "trueColor", 420, F::kInt},
    {kSub, "linetype", 6, F::kText, L"Continuous", F::kNew, 0, F::kLinetype},
    {kSub, "plottable", 290, F::kInt, 1},
    {kSub, "lineWeight", 370, F::kInt, AcDbLayerTableRecord::kLnWtByLwDefault},
    {kSub, "plotStyle", 390, F::kHandle},
    {kSub, "material", 347, F::kHandle},
};

constexpr std::string_view kTypes[] = {"LAYER"};
constexpr AcDbSchema kSchema(kFields, kTypes);
const long long kFrozen = 1;
const long long kLocked = 4;
}

const AcDbSchema& AcDbLayerTableRecord::schema()
{
    return kSchema;
}

const AcDbSchema& AcDbLayerTableRecord::newSchema() const
{
    return kSchema;
}

int AcDbLayerTableRecord::colorIndex() const
{
    // A stored -5 reads as colour 5 on a layer that is off.
    return std::abs(static_cast<int>(getInt(kSchema.Field("color"))));
}

Acad::ErrorStatus AcDbLayerTableRecord::setColorIndex(int color)
{
    // Only indices 1 to 255 are taken; the sign then follows the current state, so setting 3 on an
    // off layer stores -3.
    if (color < 1 || color > 255)
        return Acad::eInvalidInput;
    return putInt(kSchema.Field("color"), isOff() ? -color : color);
}

bool AcDbLayerTableRecord::isOff() const
{
    return getInt(kSchema.Field("color")) < 0;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsOff(bool off)
{
    // The magnitude is read first so that switching the state keeps the colour: with off false, -5
    // becomes 5.
    int color = colorIndex();
    return putInt(kSchema.Field("color"), off ? -color : color);
}

bool AcDbLayerTableRecord::isFrozen() const
{
    return (getInt(kSchema.Field("flags")) & kFrozen) != 0;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen)
{
    // Frozen is bit 1 of the flags field and locked is bit 4.
    return putFlag(kSchema.Field("flags"), kFrozen, frozen);
}

bool AcDbLayerTableRecord::isLocked() const
{
    return (getInt(kSchema.Field("flags")) & kLocked) != 0;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsLocked(bool locked)
{
    return putFlag(kSchema.Field("flags"), kLocked, locked);
}

bool AcDbLayerTableRecord::isPlottable() const
{
    // Any non-zero value counts as plottable; the field's schema default is 1.
    return getInt(kSchema.Field("plottable")) != 0;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plottable)
{
    return putInt(kSchema.Field("plottable"), plottable ? 1 : 0);
}

std::wstring AcDbLayerTableRecord::linetype() const
{
    return getString(kSchema.Field("linetype"));
}

int AcDbLayerTableRecord::lineWeight() const
{
    return static_cast<int>(getInt(kSchema.Field("lineWeight")));
}

Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(int weight)
{
    return putInt(kSchema.Field("lineWeight"), weight);
}
