#pragma once
#include <acdb/AcDbEntity.h>

// An IMAGE or WIPEOUT: a picture of so many pixels laid from its insertion
// point (the outer corner of its first pixel) along one vector per pixel
// across and one up.
class AcDbRasterImage : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    // The four corners of the whole picture, in world coordinates.
    void getVertices(AcGePoint3d corners[4]) const;

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
