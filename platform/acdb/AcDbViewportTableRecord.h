#pragma once
#include <acdb/AcDbSymbolTableRecord.h>
#include <base/AcGePoint2d.h>

// A viewport configuration of model space (*ACTIVE is the one shown): where
// its view is centred and how high it is, in display coordinates.
class AcDbViewportTableRecord : public AcDbSymbolTableRecord
{
public:
    AcGePoint2d centerPoint() const;
    Acad::ErrorStatus setCenterPoint(const AcGePoint2d& center);
    double height() const;
    // eInvalidInput for a height that is not above zero.
    Acad::ErrorStatus setHeight(double height);

    static const AcDbSchema& schema();

protected:
    const AcDbSchema& newSchema() const override;
};
