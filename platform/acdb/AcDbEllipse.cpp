/*
 * Keeps an ellipse in schema fields whose defaults describe a full turn (0 to 2π) with ratio 1, a
 * major axis along +X and a normal along +Z, and derives the minor axis from the normal, the major
 * axis and the ratio. transformBy maps both axes and rewrites the fields only when the result is
 * still an ellipse with major at least as long as minor. addExtents unrolls the parameter range
 * before handing the arc to the shared extents routine.
 */
#include <acdb/AcDbEllipse.h>

#include <acdb/AcDbGeomExtents.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr std::string_view kSub = "AcDbEllipse";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "center", 10, F::kPoint, {}, F::kNew},
    {kSub, "majorAxis", 11, F::kPoint, {1, 0, 0}, F::kNew},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}, F::kNew},
    {kSub, "radiusRatio", 40, F::kReal, 1.0, F::kNew},
    {kSub, "startParam", 41, F::kReal, 0.0, F::kNew},
    {kSub, "endParam", 42, F::kReal, 2.0 * std::numbers::pi, F::kNew},
};

constexpr AcDbSchema kSchema(kFields);
const double kTolerance = 1e-9;

AcGePoint3d AsPoint(const AcGeVector3d& v)
{
    return {v.x, v.y, v.z};
}
}

const AcDbSchema& AcDbEllipse::schema()
{
    return kSchema;
}

void AcDbEllipse::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"ELLIPSE");
    AcDbEntity::newTags(tags);
    kSchema.AddNew(tags);
}

AcGeVector3d AcDbEllipse::normal() const { return extrusion(kSchema.Field("normal")); }
AcGePoint3d AcDbEllipse::center() const { return getPoint(kSchema.Field("center")); }

AcGeVector3d AcDbEllipse::majorAxis() const
{
    // The major axis is stored in a point field holding the vector from the centre.
    AcGePoint3d p = getPoint(kSchema.Field("majorAxis"));
    return {p.x, p.y, p.z};
}

AcGeVector3d AcDbEllipse::minorAxis() const
{
    // normal × major has the major axis's length when the two are perpendicular, so scaling by the
    // ratio gives the minor axis; e.g. major (2,0,0), normal (0,0,1) and ratio 0.5 give (0,1,0).
    return normal().crossProduct(majorAxis()) * radiusRatio();
}

double AcDbEllipse::radiusRatio() const { return getReal(kSchema.Field("radiusRatio")); }
double AcDbEllipse::startParam() const { return getReal(kSchema.Field("startParam")); }
double AcDbEllipse::endParam() const { return getReal(kSchema.Field("endParam")); }

Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    AcGeVector3d major = majorAxis(), minor = minorAxis();
    major.transformBy(xform);
    minor.transformBy(xform);
    double a = major.length(), b = minor.length();
    // Refused when an axis collapses, when the mapped axes are no longer perpendicular within a
    // relative 1e-9, or when the minor axis outgrows the major. For example, scaling y by 3 turns
    // major (2,0,0) and minor (0,1,0) into a = 2 and b = 3. The fields are untouched on refusal.
    if (a == 0 || b == 0 || std::fabs(major.dotProduct(minor)) > kTolerance * a * b || b > a * (1 + kTolerance))
        return Acad::eCannotScaleNonUniformly;
    AcGePoint3d c = center();
    putPoint(kSchema.Field("center"), c.transformBy(xform));
    putPoint(kSchema.Field("majorAxis"), AsPoint(major));
    // The normal is rebuilt from the mapped axes, so under a mirror it flips and minorAxis() still
    // points along the mapped minor axis.
    putPoint(kSchema.Field("normal"), AsPoint(major.crossProduct(minor).normal()));
    // min clamps the ratio to 1 for a minor axis up to 1e-9 longer than the major.
    return putReal(kSchema.Field("radiusRatio"), std::min(1.0, b / a));
}

void AcDbEllipse::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    double start = startParam(), end = endParam();
    const double turn = 2.0 * std::numbers::pi;
    // An end below the start is raised by whole turns until it reaches the start; e.g. start 5 and
    // end 1 give ceil(4/2π) = 1 turn, so end ≈ 7.28.
    if (end < start)
        end += turn * std::ceil((start - end) / turn);
    AcDbGeomExtents::AddEllipticArc(extents, xform, center(), majorAxis(), minorAxis(), start, end);
}
