/*
 * Stores a circle as CIRCLE tags: centre and radius in the object coordinate system of its normal,
 * with thickness and normal alongside. center and setCenter convert between that plane and world
 * coordinates. transformBy and addExtents go through the virtual sweep and setSweep. For a circle
 * these cover the whole turn and ignore new angles, so a subclass with a partial sweep reuses the
 * same transform and extents code.
 */
#include <acdb/AcDbCircle.h>

#include <acdb/AcDbGeomExtents.h>
#include <acdb/AcDbOcsTransform.h>

#include <numbers>

namespace
{
constexpr std::string_view kSub = "AcDbCircle";
using F = AcDbField;

// Centre and radius are marked kNew and filled from the constructor's values when a new circle's
// tags are built. The normal defaults to the Z axis.
constexpr AcDbField kFields[] = {
    {kSub, "thickness", 39, F::kReal},
    {kSub, "center", 10, F::kPoint, {}, F::kNew},
    {kSub, "radius", 40, F::kReal, {}, F::kNew},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbCircle::schema()
{
    return kSchema;
}

void AcDbCircle::newTags(NewTags& tags) const
{
    // The type tag comes first, then the entity's common tags, then the circle's own fields.
    tags.emplace_back(0, L"CIRCLE");
    AcDbEntity::newTags(tags);
    kSchema.AddNew(tags, {{kSchema.Field("center"), m_newCenter}, {kSchema.Field("radius"), m_dNewRadius}});
}

AcGeVector3d AcDbCircle::normal() const
{
    return extrusion(kSchema.Field("normal"));
}

AcGePoint3d AcDbCircle::ocsCenter() const
{
    return getPoint(kSchema.Field("center"));
}

AcGePoint3d AcDbCircle::center() const
{
    AcGePoint3d c = ocsCenter();
    return c.transformBy(AcGeMatrix3d::planeToWorld(normal()));
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& p)
{
    AcGePoint3d ocs = p;
    return putPoint(kSchema.Field("center"), ocs.transformBy(AcGeMatrix3d::planeToWorld(normal()).inverse()));
}

double AcDbCircle::radius() const
{
    return getReal(kSchema.Field("radius"));
}

Acad::ErrorStatus AcDbCircle::setRadius(double radius)
{
    // Zero and negative radii are refused: setRadius(0) returns eInvalidInput and leaves the
    // stored radius unchanged.
    return radius <= 0 ? Acad::eInvalidInput : putReal(kSchema.Field("radius"), radius);
}

void AcDbCircle::sweep(double& start, double& end) const
{
    start = 0.0;
    end = 2.0 * std::numbers::pi;
}

Acad::ErrorStatus AcDbCircle::setSweep(double, double)
{
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Only uniform scales keep a circle a circle, so a stretch is refused before any field
    // changes.
    AcDbOcsTransform t(xform, normal());
    if (!t.isUniform())
        return Acad::eCannotScaleNonUniformly;
    double start = 0, end = 0;
    sweep(start, end);
    // A mirror runs the arc the other way round.
    double newStart = t.isMirrored() ? t.angle(end) : t.angle(start);
    double newEnd = t.isMirrored() ? t.angle(start) : t.angle(end);
    AcGePoint3d c = t.point(ocsCenter());
    // scaleX is the uniform factor: radius 2 under a scale of 3 becomes 6.
    double r = radius() * t.scaleX();
    // The normal is written only when it changes. If that write fails, the method returns before
    // centre or radius move.
    if (!t.newNormal().isEqualTo(normal()))
        if (Acad::ErrorStatus es =
                putPoint(kSchema.Field("normal"), AcGePoint3d(t.newNormal().x, t.newNormal().y, t.newNormal().z));
            es != Acad::eOk)
            return es;
    putPoint(kSchema.Field("center"), c);
    putReal(kSchema.Field("radius"), r);
    return setSweep(newStart, newEnd);
}

void AcDbCircle::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    double start = 0, end = 0;
    sweep(start, end);
    double r = radius();
    // The arc is built in object coordinates and mapped by xform times the plane-to-world matrix,
    // so the box lands in xform's space.
    AcGeMatrix3d toWorld = xform * AcGeMatrix3d::planeToWorld(normal());
    AcDbGeomExtents::AddEllipticArc(extents, toWorld, ocsCenter(), AcGeVector3d(r, 0, 0), AcGeVector3d(0, r, 0),
                                    start, end);
}
