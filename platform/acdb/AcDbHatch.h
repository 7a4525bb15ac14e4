#pragma once
#include <acdb/AcDbEntity.h>

#include <string>

// A hatch: a pattern or a solid fill inside boundary paths in its plane's
// object coordinate system at one elevation. Its extents are those of its
// boundary paths (polylines with bulges, lines, arcs, elliptic arcs and
// splines).
class AcDbHatch : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    std::wstring patternName() const;
    bool isSolidFill() const;
    int numLoops() const;
    double elevation() const;
    AcGeVector3d normal() const;

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
