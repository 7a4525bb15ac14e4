/*
 * Maps a planar entity's object coordinates through a world transform into the object system of
 * the transformed plane. The constructor fixes three matrices (old OCS to world, the transform,
 * and world to new OCS) and the new normal. point and vector chain the three matrices in that
 * order. angle, the scales and the uniform and mirror tests all push unit axes through vector.
 */
#include <acdb/AcDbOcsTransform.h>

#include <cmath>

namespace
{
const double kRelativeTolerance = 1e-9;

// The plane normal under a transform: the inverse transpose, so that a shear
// still gives the normal of the transformed plane.
AcGeVector3d TransformNormal(const AcGeMatrix3d& xform, const AcGeVector3d& n)
{
    // The normal is multiplied by the inverse's transpose, hence the swapped indexes below. For
    // example, scaling x by 2 turns normal (1,0,0) into (0.5,0,0), which normalizes back to
    // (1,0,0).
    AcGeMatrix3d inv = xform.inverse();
    AcGeVector3d out(inv(0, 0) * n.x + inv(1, 0) * n.y + inv(2, 0) * n.z,
                     inv(0, 1) * n.x + inv(1, 1) * n.y + inv(2, 1) * n.z,
                     inv(0, 2) * n.x + inv(1, 2) * n.y + inv(2, 2) * n.z);
    // A zero product keeps the old normal rather than normalizing a zero vector.
    return out.isZeroLength() ? n : out.normal();
}
}

AcDbOcsTransform::AcDbOcsTransform(const AcGeMatrix3d& xform, const AcGeVector3d& normal)
    : m_xform(xform), m_from(AcGeMatrix3d::planeToWorld(normal)), m_normal(TransformNormal(xform, normal))
{
    // This is set in the body because m_normal is declared after m_toNew, so it is not yet
    // initialized when the list would build m_toNew.
    m_toNew = AcGeMatrix3d::planeToWorld(m_normal).inverse();
}

AcGePoint3d AcDbOcsTransform::point(const AcGePoint3d& ocs) const
{
    AcGePoint3d p = ocs;
    return p.transformBy(m_from).transformBy(m_xform).transformBy(m_toNew);
}

AcGeVector3d AcDbOcsTransform::vector(const AcGeVector3d& ocs) const
{
    AcGeVector3d v = ocs;
    return v.transformBy(m_from).transformBy(m_xform).transformBy(m_toNew);
}

double AcDbOcsTransform::angle(double radians) const
{
    AcGeVector3d d = vector(AcGeVector3d(std::cos(radians), std::sin(radians), 0.0));
    return std::atan2(d.y, d.x);
}

double AcDbOcsTransform::scaleX() const
{
    return vector(AcGeVector3d::kXAxis).length();
}

double AcDbOcsTransform::scaleY() const
{
    return vector(AcGeVector3d::kYAxis).length();
}

bool AcDbOcsTransform::isUniform() const
{
    AcGeVector3d x = vector(AcGeVector3d::kXAxis), y = vector(AcGeVector3d::kYAxis);
    double sx = x.length(), sy = y.length();
    // Lengths must match within a tolerance relative to sx, and the axes must stay perpendicular;
    // a zero-length x axis is never uniform.
    return sx > 0 && std::fabs(sx - sy) <= kRelativeTolerance * sx &&
           std::fabs(x.dotProduct(y)) <= kRelativeTolerance * sx * sy;
}

bool AcDbOcsTransform::isMirrored() const
{
    AcGeVector3d x = vector(AcGeVector3d::kXAxis), y = vector(AcGeVector3d::kYAxis);
    // Sign of the z of the cross product of the mapped axes. Mapping x to (-1,0,0) and y to
    // (0,1,0) gives -1*1-0 = -1, a mirror.
    return x.x * y.y - x.y * y.x < 0;
}
