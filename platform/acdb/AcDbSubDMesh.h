#pragma once
#include <acdb/AcDbEntity.h>

#include <vector>

// A MESH: vertices in world coordinates and the faces and edges between
// them, smoothed by its level of subdivision.
class AcDbSubDMesh : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    std::vector<AcGePoint3d> vertices() const;

    // The box of its vertices: a smoothed mesh lies within them.
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
