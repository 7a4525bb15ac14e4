#include <acdb/AcDbLayerTableRecord.h>

#include <cstdlib>

namespace
{
const std::string_view kSub = "AcDbLayerTableRecord";
const long long kFrozen = 1;
const long long kLocked = 4;
}

void AcDbLayerTableRecord::newTags(NewTags& tags) const
{
    AcDbSymbolTableRecord::newTags(tags);
    tags.emplace_back(62, L"7");
    tags.emplace_back(6, L"Continuous");
}

int AcDbLayerTableRecord::colorIndex() const
{
    return std::abs(static_cast<int>(getInt(62, kSub, 7)));
}

Acad::ErrorStatus AcDbLayerTableRecord::setColorIndex(int color)
{
    if (color < 1 || color > 255)
        return Acad::eInvalidInput;
    return putInt(62, kSub, isOff() ? -color : color);
}

bool AcDbLayerTableRecord::isOff() const
{
    return getInt(62, kSub, 7) < 0;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsOff(bool off)
{
    int color = colorIndex();
    return putInt(62, kSub, off ? -color : color);
}

bool AcDbLayerTableRecord::isFrozen() const
{
    return (getInt(70, kSub, 0) & kFrozen) != 0;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen)
{
    return putFlag(70, kSub, kFrozen, frozen);
}

bool AcDbLayerTableRecord::isLocked() const
{
    return (getInt(70, kSub, 0) & kLocked) != 0;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsLocked(bool locked)
{
    return putFlag(70, kSub, kLocked, locked);
}

bool AcDbLayerTableRecord::isPlottable() const
{
    return getInt(290, kSub, 1) != 0;
}

Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plottable)
{
    return putInt(290, kSub, plottable ? 1 : 0);
}

std::wstring AcDbLayerTableRecord::linetype() const
{
    return getString(6, kSub, L"Continuous");
}

int AcDbLayerTableRecord::lineWeight() const
{
    return static_cast<int>(getInt(370, kSub, kLnWtByLwDefault));
}

Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(int weight)
{
    return putInt(370, kSub, weight);
}
