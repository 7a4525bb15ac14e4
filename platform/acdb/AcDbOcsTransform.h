#pragma once
#include <base/AcGeMatrix3d.h>

// A transform seen from a planar entity's object coordinate system: the new
// extrusion (the transformed plane's normal on the same side as before),
// points and directions from the old system to the new one, and how lengths
// in the plane scale. A mirror keeps the extrusion's side and reports itself
// instead, so that polylines keep their +Z extrusion as AutoCAD's mirror
// leaves them.
class AcDbOcsTransform
{
public:
    AcDbOcsTransform(const AcGeMatrix3d& xform, const AcGeVector3d& normal);

    const AcGeVector3d& newNormal() const { return m_normal; }
    AcGePoint3d point(const AcGePoint3d& ocs) const;
    // The angle, in the new system, of a direction given by its angle in the
    // old one.
    double angle(double radians) const;
    // Factor of lengths along the old x and y axes.
    double scaleX() const;
    double scaleY() const;
    // Lengths scale alike in every direction of the plane.
    bool isUniform() const;
    bool isMirrored() const;
    // A direction of the old system, in the new one.
    AcGeVector3d vector(const AcGeVector3d& ocs) const;

private:
    AcGeMatrix3d m_xform;
    AcGeMatrix3d m_from;    // old OCS to world
    AcGeMatrix3d m_toNew;   // world to new OCS
    AcGeVector3d m_normal;
};
