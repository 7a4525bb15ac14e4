#pragma once
#include <acdb/AcDbEntity.h>

// A viewport of a paper space: its rectangle on the paper. The viewport of
// the paper itself is number 1; a viewport switched off (status 0) has no
// extent.
class AcDbViewport : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    AcGePoint3d centerPoint() const;
    double width() const;
    double height() const;
    int number() const;
    bool isOn() const;

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
