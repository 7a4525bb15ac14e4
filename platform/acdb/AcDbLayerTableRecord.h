#pragma once
#include <acdb/AcDbSymbolTableRecord.h>

// A layer. Its colour is stored negative while the layer is off, so the
// colour index and the on/off state are read and set apart from each other.
class AcDbLayerTableRecord : public AcDbSymbolTableRecord
{
public:
    // The lineweight a layer has when it takes the drawing's default.
    static constexpr int kLnWtByLwDefault = -3;

    int colorIndex() const;
    Acad::ErrorStatus setColorIndex(int color);
    bool isOff() const;
    Acad::ErrorStatus setIsOff(bool off);
    bool isFrozen() const;
    Acad::ErrorStatus setIsFrozen(bool frozen);
    bool isLocked() const;
    Acad::ErrorStatus setIsLocked(bool locked);
    bool isPlottable() const;
    Acad::ErrorStatus setIsPlottable(bool plottable);
    std::wstring linetype() const;
    int lineWeight() const;
    Acad::ErrorStatus setLineWeight(int weight);

    static const AcDbSchema& schema();

protected:
    const AcDbSchema& newSchema() const override;
};
