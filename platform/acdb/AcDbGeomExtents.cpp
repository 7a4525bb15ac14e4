/*
 * Computes exact world boxes of curves. Each function transforms its geometry by xform and adds
 * points to the box: points one by one, and elliptic arcs by their endpoints and per-axis
 * extremes. Bulge segments become circular arcs passed to AddEllipticArc, and NURBS curves go
 * through AcDbNurbsExtents on their moved control points.
 */
#include <acdb/AcDbGeomExtents.h>

#include <acdb/AcDbNurbsExtents.h>
#include <acdb/AcDbWorkCount.h>
#include <base/AcGeNurbCurve3d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
const double kTwoPi = 2.0 * std::numbers::pi;
const double kBulgeEpsilon = 1e-12;

double Coord(const AcGeVector3d& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
}

void AcDbGeomExtents::AddPoint(AcDbExtents& ext, const AcGeMatrix3d& xform, const AcGePoint3d& p)
{
    // Works on a copy, since transformBy changes the point it is called on.
    AcGePoint3d q = p;
    ext.addPoint(q.transformBy(xform));
}

void AcDbGeomExtents::AddPoints(AcDbExtents& ext, const AcGeMatrix3d& xform, const std::vector<AcGePoint3d>& points)
{
    for (const AcGePoint3d& p : points)
        AddPoint(ext, xform, p);
}

void AcDbGeomExtents::AddEllipticArc(AcDbExtents& ext, const AcGeMatrix3d& xform, const AcGePoint3d& center,
                                     const AcGeVector3d& u, const AcGeVector3d& v, double t0, double t1)
{
    AcGePoint3d c = center;
    c.transformBy(xform);
    AcGeVector3d a = u, b = v;
    a.transformBy(xform);
    b.transformBy(xform);
    auto at = [&](double t) { return c + a * std::cos(t) + b * std::sin(t); };
    bool whole = t1 - t0 >= kTwoPi;
    if (!whole)
    {
        ext.addPoint(at(t0));
        ext.addPoint(at(t1));
    }
    // On each axis c + a cos t + b sin t is extreme where its derivative vanishes, at atan2(b, a)
    // and half a turn later; each is shifted into [t0, t0 + 2 pi) and kept if within the arc.
    // Example: unit circle, t0 = 0, t1 = pi/2 keeps the extremes at 0 and pi/2, not those at pi
    // and 3pi/2.
    for (int axis = 0; axis < 3; ++axis)
    {
        double base = std::atan2(Coord(b, axis), Coord(a, axis));
        for (double t : {base, base + std::numbers::pi})
        {
            double inRange = t0 + std::fmod(std::fmod(t - t0, kTwoPi) + kTwoPi, kTwoPi);
            if (whole || inRange <= t1)
                ext.addPoint(at(inRange));
        }
    }
}

void AcDbGeomExtents::AddBulge(AcDbExtents& ext, const AcGeMatrix3d& xform, const AcGePoint3d& from,
                               const AcGePoint3d& to, double bulge)
{
    AcGeVector3d chord = to - from;
    double length = chord.length();
    // A tiny bulge or a zero-length chord is boxed as a straight segment.
    if (std::fabs(bulge) < kBulgeEpsilon || length == 0.0)
    {
        AddPoint(ext, xform, from);
        AddPoint(ext, xform, to);
        return;
    }
    AcGeVector3d left(-chord.y / length, chord.x / length, 0.0);
    AcGePoint3d mid(from.x + chord.x / 2, from.y + chord.y / 2, from.z);
    // Bulge is tan(sweep/4). Example: from (0,0) to (2,0) with bulge 1 gives length 2, center
    // (1,0), radius 1, sweep pi and start pi, so the arc runs pi..2pi and reaches y = -1.
    AcGePoint3d center = mid + left * (length * (1.0 - bulge * bulge) / (4.0 * bulge));
    double radius = length * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    double sweep = 4.0 * std::atan(bulge);
    double start = std::atan2(from.y - center.y, from.x - center.x);
    // A negative bulge runs clockwise, so the same arc is walked counter-clockwise from its other
    // end.
    double t0 = sweep > 0 ? start : start + sweep;
    AddEllipticArc(ext, xform, center, AcGeVector3d(radius, 0, 0), AcGeVector3d(0, radius, 0), t0,
                   t0 + std::fabs(sweep));
}

void AcDbGeomExtents::AddNurbs(AcDbExtents& ext, const AcGeMatrix3d& xform, int degree,
                               const std::vector<double>& knots, const std::vector<AcGePoint3d>& points,
                               const std::vector<double>& weights)
{
    // Control points are transformed before the curve is built, so the box is then taken with the
    // identity.
    std::vector<AcGePoint3d> moved = points;
    for (AcGePoint3d& p : moved)
        p.transformBy(xform);
    AcGeNurbCurve3d curve(degree, knots, moved, weights);
    if (!curve.isValid())
    {
        // An invalid curve falls back to the box of its transformed control points.
        AddPoints(ext, AcGeMatrix3d::kIdentity, moved);
        return;
    }
    AcDbNurbsExtents(curve, moved).AddTo(ext);
    AcDbWorkCount::Add(AcDbWorkCount::kCurveSteps, curve.steps());
}
