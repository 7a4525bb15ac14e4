/*
 * Serves SOLID, TRACE and 3DFACE from one schema holding an AcDbTrace part and an AcDbFace part.
 * Corner fields are declared once in AcDbTrace, and corner() moves them into AcDbFace when the DXF
 * type is 3DFACE. SOLID and TRACE corners lie in the normal's plane and go through toWorld. A
 * 3DFACE's corners are already in world coordinates, and its normal is the Z axis. transformBy
 * writes each transformed corner back and, for the planar kinds only, the new normal when it
 * changed.
 */
#include <acdb/AcDbSolid.h>

#include <acdb/AcDbGeomExtents.h>
#include <acdb/AcDbOcsTransform.h>

namespace
{
constexpr std::string_view kTrace = "AcDbTrace";
constexpr std::string_view kFace = "AcDbFace";
using F = AcDbField;

// A 3DFACE's part holds the same corners; a corner field reaches it there.
constexpr AcDbField kFields[] = {
    {kTrace, "corner1", 10, F::kPoint, {}, F::kNew},
    {kTrace, "corner2", 11, F::kPoint, {}, F::kNew},
    {kTrace, "corner3", 12, F::kPoint, {}, F::kNew},
    {kTrace, "corner4", 13, F::kPoint, {}, F::kNew},
    {kTrace, "thickness", 39, F::kReal},
    {kTrace, "normal", 210, F::kPoint, {0, 0, 1}},
    {kFace, "faceCorner1", 10, F::kPoint},
    {kFace, "faceCorner2", 11, F::kPoint},
    {kFace, "faceCorner3", 12, F::kPoint},
    {kFace, "faceCorner4", 13, F::kPoint},
    {kFace, "invisibleEdges", 70, F::kInt},
};

constexpr AcDbSchema kSchema(kFields);

// Built at compile time, so corner(i) is one array read; index 0 is corner1 (code 10).
constexpr AcDbFieldRef kCorners[] = {kSchema.Field("corner1"), kSchema.Field("corner2"), kSchema.Field("corner3"),
                                     kSchema.Field("corner4")};
}

const AcDbSchema& AcDbSolid::schema()
{
    return kSchema;
}

void AcDbSolid::newTags(NewTags& tags) const
{
    // The type marker comes first, then the tags every entity carries, then occurrence 0 of the
    // AcDbTrace part.
    tags.emplace_back(0, L"SOLID");
    AcDbEntity::newTags(tags);
    kSchema.AddNew(tags, kTrace, 0);
}

AcDbFieldRef AcDbSolid::corner(int index) const
{
    // The index is not checked here; every caller shown passes 0 to 3.
    return kCorners[index].in(isFace() ? kFace : kTrace);
}

AcGeVector3d AcDbSolid::normal() const
{
    return isFace() ? AcGeVector3d::kZAxis : extrusion(kSchema.Field("normal"));
}

AcGeMatrix3d AcDbSolid::toWorld() const
{
    return isFace() ? AcGeMatrix3d() : AcGeMatrix3d::planeToWorld(normal());
}

Acad::ErrorStatus AcDbSolid::getPointAt(int index, AcGePoint3d& point) const
{
    if (index < 0 || index > 3)
        return Acad::eInvalidIndex;
    // A triangle leaves its fourth corner out: it repeats the third.
    AcDbFieldRef field = corner(index);
    // A triangle stored with three corner tags answers corner index 3 with corner3's point.
    point = getPoint(fields().Has(field) ? field : corner(2));
    point.transformBy(toWorld());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Built from the normal before any change, so solid corners are mapped out of the old plane.
    AcDbOcsTransform t(xform, normal());
    for (int corner = 0; corner < 4; ++corner)
    {
        AcDbFieldRef field = this->corner(corner);
        // A missing fourth corner stays missing rather than being written as a copy of the third.
        if (!fields().Has(field))
            continue;
        AcGePoint3d p = getPoint(field);
        // Face corners are world points and take xform directly; solid corners go through the
        // plane transform.
        AcGePoint3d q = isFace() ? p.transformBy(xform) : t.point(p);
        if (Acad::ErrorStatus es = putPoint(field, q); es != Acad::eOk)
            return es;
    }
    // The normal is written only when it changed, and its status is the result.
    if (!isFace() && !t.newNormal().isEqualTo(normal()))
        return putPoint(kSchema.Field("normal"), AcGePoint3d(t.newNormal().x, t.newNormal().y, t.newNormal().z));
    return Acad::eOk;
}

void AcDbSolid::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    for (int corner = 0; corner < 4; ++corner)
    {
        AcGePoint3d p;
        // Indexes 0 to 3 always succeed, so the status is not checked; each point is already in
        // world coordinates.
        getPointAt(corner, p);
        AcDbGeomExtents::AddPoint(extents, xform, p);
    }
}
