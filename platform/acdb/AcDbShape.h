#pragma once
#include <acdb/AcDbEntity.h>

// A SHAPE: a glyph of a shape file, size high, laid from its insertion
// point in the plane of its extrusion.
class AcDbShape : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    AcGeVector3d normal() const;

    // The shape file is not read: the box is the square of its size (its
    // width scaled) from the insertion point, turned by its rotation, as
    // a glyph drawn to the shape's size lies there.
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
