#pragma once
#include <acdb/AcDbEntity.h>

#include <vector>

// A LEADER: a line (or spline) through its vertices to an arrowhead; its
// annotation is an entity of its own.
class AcDbLeader : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    // The vertices in world coordinates.
    std::vector<AcGePoint3d> vertices() const;

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
