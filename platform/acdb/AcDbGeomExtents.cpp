#include <acdb/AcDbGeomExtents.h>

#include <base/AcGeNurbCurve3d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace
{
const double kTwoPi = 2.0 * std::numbers::pi;
const double kBulgeEpsilon = 1e-12;
const int kSamplesPerSpan = 12;
const int kRefineSteps = 64;

double Coord(const AcGePoint3d& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

double Coord(const AcGeVector3d& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Golden-section search for the extreme of f on [a, b].
double Refine(const std::function<double(double)>& f, double a, double b, bool maximum)
{
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double sign = maximum ? 1.0 : -1.0;
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double fc = sign * f(c), fd = sign * f(d);
    for (int i = 0; i < kRefineSteps && b - a > 0; ++i)
    {
        if (fc > fd)
        {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = sign * f(c);
        }
        else
        {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = sign * f(d);
        }
    }
    return (a + b) / 2.0;
}
}

void AcDbGeomExtents::AddPoint(AcDbExtents& ext, const AcGeMatrix3d& xform, const AcGePoint3d& p)
{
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
    if (std::fabs(bulge) < kBulgeEpsilon || length == 0.0)
    {
        AddPoint(ext, xform, from);
        AddPoint(ext, xform, to);
        return;
    }
    AcGeVector3d left(-chord.y / length, chord.x / length, 0.0);
    AcGePoint3d mid(from.x + chord.x / 2, from.y + chord.y / 2, from.z);
    AcGePoint3d center = mid + left * (length * (1.0 - bulge * bulge) / (4.0 * bulge));
    double radius = length * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    double sweep = 4.0 * std::atan(bulge);
    double start = std::atan2(from.y - center.y, from.x - center.x);
    double t0 = sweep > 0 ? start : start + sweep;
    AddEllipticArc(ext, xform, center, AcGeVector3d(radius, 0, 0), AcGeVector3d(0, radius, 0), t0,
                   t0 + std::fabs(sweep));
}

// Every span is sampled, and each sample that is a local extreme of a
// coordinate is refined to the curve's true extreme, so the box is the
// curve's, not its control polygon's.
void AcDbGeomExtents::AddNurbs(AcDbExtents& ext, const AcGeMatrix3d& xform, int degree,
                               const std::vector<double>& knots, const std::vector<AcGePoint3d>& points,
                               const std::vector<double>& weights)
{
    std::vector<AcGePoint3d> moved = points;
    for (AcGePoint3d& p : moved)
        p.transformBy(xform);
    AcGeNurbCurve3d curve(degree, knots, moved, weights);
    if (!curve.isValid())
    {
        AddPoints(ext, AcGeMatrix3d::kIdentity, moved);
        return;
    }
    for (size_t span = 0; span < curve.spanCount(); ++span)
    {
        double a = curve.knotAt(degree + span), b = curve.knotAt(degree + span + 1);
        if (b <= a)
            continue;
        std::vector<double> ts(kSamplesPerSpan + 1);
        for (int i = 0; i <= kSamplesPerSpan; ++i)
            ts[i] = a + (b - a) * i / kSamplesPerSpan;
        ts.back() = std::nextafter(b, a);
        ext.addPoint(curve.evalPoint(a));
        ext.addPoint(curve.evalPoint(ts.back()));
        for (int axis = 0; axis < 3; ++axis)
        {
            auto f = [&](double t) { return Coord(curve.evalPoint(t), axis); };
            std::vector<double> fs(ts.size());
            for (size_t i = 0; i < ts.size(); ++i)
                fs[i] = f(ts[i]);
            for (size_t i = 0; i < ts.size(); ++i)
            {
                size_t lo = i == 0 ? 0 : i - 1, hi = std::min(i + 1, ts.size() - 1);
                if (fs[i] >= fs[lo] && fs[i] >= fs[hi])
                    ext.addPoint(curve.evalPoint(Refine(f, ts[lo], ts[hi], true)));
                if (fs[i] <= fs[lo] && fs[i] <= fs[hi])
                    ext.addPoint(curve.evalPoint(Refine(f, ts[lo], ts[hi], false)));
            }
        }
    }
    ext.addPoint(curve.evalPoint(curve.endParam()));
}
