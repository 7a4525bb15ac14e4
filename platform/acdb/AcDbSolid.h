#pragma once
#include <acdb/AcDbEntity.h>

// A SOLID or TRACE (four corners in its plane's object coordinate system) or
// a 3DFACE (four corners in world coordinates).
class AcDbSolid : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    // The corner in world coordinates.
    Acad::ErrorStatus getPointAt(int index, AcGePoint3d& point) const;
    AcGeVector3d normal() const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

protected:
    void newTags(NewTags& tags) const override;

private:
    bool isFace() const { return dxfName() == "3DFACE"; }
    // The corner's field in this object's part.
    AcDbFieldRef corner(int index) const;
    AcGeMatrix3d toWorld() const;
};
