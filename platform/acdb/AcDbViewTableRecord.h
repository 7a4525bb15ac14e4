#pragma once
#include <acdb/AcDbSymbolTableRecord.h>
#include <base/AcGePoint2d.h>

// A named view: the window of the drawing it shows, as its centre in
// display coordinates (relative to its target), its height and its width.
class AcDbViewTableRecord : public AcDbSymbolTableRecord
{
public:
    AcGePoint2d centerPoint() const;
    AcGePoint3d target() const;
    double height() const;
    double width() const;

    static const AcDbSchema& schema();

protected:
    const AcDbSchema& newSchema() const override;
};
