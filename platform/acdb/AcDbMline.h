#pragma once
#include <acdb/AcDbEntity.h>

#include <vector>

// A multiline (MLINE): parallel lines along its vertices, each element
// drawn at its own distance from the vertex along the vertex's miter.
class AcDbMline : public AcDbEntity
{
public:
    // The points the elements pass through at every vertex, in world
    // coordinates; the vertices themselves when no element says where.
    std::vector<AcGePoint3d> elementPoints() const;

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
