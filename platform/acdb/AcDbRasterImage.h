#pragma once
#include <acdb/AcDbEntity.h>

#include <vector>

// An IMAGE or WIPEOUT: a picture of so many pixels laid from its insertion
// point (the outer corner of its first pixel) along one vector per pixel
// across and one up.
class AcDbRasterImage : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    // The four corners of the whole picture, in world coordinates.
    void getVertices(AcGePoint3d corners[4]) const;
    // The corners of the part of an IMAGE its clip boundary shows, in world
    // coordinates; empty when clipping is off or there is no boundary.
    std::vector<AcGePoint3d> clipBoundary() const;

    // An IMAGE clipped is boxed by its clip boundary, as only that part of
    // it is drawn.
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
