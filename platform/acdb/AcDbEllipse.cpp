#include <acdb/AcDbEllipse.h>

#include <acdb/AcDbGeomExtents.h>

#include <cmath>
#include <numbers>

namespace
{
const std::string_view kSub = "AcDbEllipse";
const double kTolerance = 1e-9;

AcGePoint3d AsPoint(const AcGeVector3d& v)
{
    return {v.x, v.y, v.z};
}
}

void AcDbEllipse::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"ELLIPSE");
    AcDbEntity::newTags(tags);
    tags.emplace_back(100, L"AcDbEllipse");
    addPoint(tags, 10, AcGePoint3d());
    addPoint(tags, 11, AcGePoint3d(1, 0, 0));
    addPoint(tags, 210, AcGePoint3d(0, 0, 1));
    tags.emplace_back(40, L"1.0");
    tags.emplace_back(41, L"0.0");
    tags.emplace_back(42, realText(2.0 * std::numbers::pi));
}

AcGePoint3d AcDbEllipse::center() const { return getPoint(10, kSub); }

AcGeVector3d AcDbEllipse::majorAxis() const
{
    AcGePoint3d p = getPoint(11, kSub, AcGePoint3d(1, 0, 0));
    return {p.x, p.y, p.z};
}

AcGeVector3d AcDbEllipse::minorAxis() const
{
    return normal().crossProduct(majorAxis()) * radiusRatio();
}

double AcDbEllipse::radiusRatio() const { return getReal(40, kSub, 1.0); }
double AcDbEllipse::startParam() const { return getReal(41, kSub, 0.0); }
double AcDbEllipse::endParam() const { return getReal(42, kSub, 2.0 * std::numbers::pi); }

Acad::ErrorStatus AcDbEllipse::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    AcGeVector3d major = majorAxis(), minor = minorAxis();
    major.transformBy(xform);
    minor.transformBy(xform);
    double a = major.length(), b = minor.length();
    if (a == 0 || b == 0 || std::fabs(major.dotProduct(minor)) > kTolerance * a * b || b > a * (1 + kTolerance))
        return Acad::eCannotScaleNonUniformly;
    AcGePoint3d c = center();
    putPoint(10, kSub, c.transformBy(xform));
    putPoint(11, kSub, AsPoint(major));
    putPoint(210, kSub, AsPoint(major.crossProduct(minor).normal()));
    return putReal(40, kSub, std::min(1.0, b / a));
}

void AcDbEllipse::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    double start = startParam(), end = endParam();
    const double turn = 2.0 * std::numbers::pi;
    if (end < start)
        end += turn * std::ceil((start - end) / turn);
    AcDbGeomExtents::AddEllipticArc(extents, xform, center(), majorAxis(), minorAxis(), start, end);
}
