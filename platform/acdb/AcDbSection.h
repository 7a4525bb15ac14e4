#pragma once
#include <acdb/AcDbEntity.h>

#include <vector>

// A SECTIONOBJECT: the plane a section cuts along, drawn through its
// vertices, with the back line behind it.
class AcDbSection : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    std::vector<AcGePoint3d> vertices() const;
    std::vector<AcGePoint3d> backLineVertices() const;

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
