#pragma once
#include <acdb/AcDbEntity.h>

// An OLE2FRAME: an embedded object's picture, shown in the rectangle of
// its two corners.
class AcDbOle2Frame : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    AcGePoint3d upperLeft() const;
    AcGePoint3d lowerRight() const;

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
