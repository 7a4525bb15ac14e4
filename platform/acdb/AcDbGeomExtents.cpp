#include <acdb/AcDbGeomExtents.h>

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

// Point of a NURBS curve at t (de Boor on homogeneous points).
class NurbsCurve
{
public:
    NurbsCurve(int degree, const std::vector<double>& knots, std::vector<AcGePoint3d> points,
               const std::vector<double>& weights)
        : m_p(degree), m_knots(knots), m_points(std::move(points)), m_weights(weights)
    {
        if (m_weights.size() != m_points.size())
            m_weights.assign(m_points.size(), 1.0);
    }

    bool IsValid() const
    {
        return m_p >= 1 && !m_points.empty() && m_knots.size() == m_points.size() + m_p + 1 &&
               std::is_sorted(m_knots.begin(), m_knots.end()) && Begin() < End() &&
               std::all_of(m_weights.begin(), m_weights.end(), [](double w) { return w > 0; });
    }
    double Begin() const { return m_knots[m_p]; }
    double End() const { return m_knots[m_points.size()]; }
    size_t SpanCount() const { return m_points.size() - m_p; }
    double Knot(size_t i) const { return m_knots[i]; }
    int Degree() const { return m_p; }

    AcGePoint3d At(double t) const
    {
        size_t k = m_p;
        while (k + 1 < m_points.size() && t >= m_knots[k + 1])
            ++k;
        std::vector<double> d(4 * (m_p + 1));
        for (int j = 0; j <= m_p; ++j)
        {
            const AcGePoint3d& q = m_points[k - m_p + j];
            double w = m_weights[k - m_p + j];
            d[4 * j] = q.x * w;
            d[4 * j + 1] = q.y * w;
            d[4 * j + 2] = q.z * w;
            d[4 * j + 3] = w;
        }
        for (int r = 1; r <= m_p; ++r)
            for (int j = m_p; j >= r; --j)
            {
                double lo = m_knots[k - m_p + j], hi = m_knots[k + 1 + j - r];
                double a = hi == lo ? 0.0 : (t - lo) / (hi - lo);
                for (int c = 0; c < 4; ++c)
                    d[4 * j + c] = (1.0 - a) * d[4 * (j - 1) + c] + a * d[4 * j + c];
            }
        double w = d[4 * m_p + 3];
        return {d[4 * m_p] / w, d[4 * m_p + 1] / w, d[4 * m_p + 2] / w};
    }

private:
    int m_p;
    const std::vector<double>& m_knots;
    std::vector<AcGePoint3d> m_points;
    std::vector<double> m_weights;
};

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
    NurbsCurve curve(degree, knots, moved, weights);
    if (!curve.IsValid())
    {
        AddPoints(ext, AcGeMatrix3d::kIdentity, moved);
        return;
    }
    for (size_t span = 0; span < curve.SpanCount(); ++span)
    {
        double a = curve.Knot(degree + span), b = curve.Knot(degree + span + 1);
        if (b <= a)
            continue;
        std::vector<double> ts(kSamplesPerSpan + 1);
        for (int i = 0; i <= kSamplesPerSpan; ++i)
            ts[i] = a + (b - a) * i / kSamplesPerSpan;
        ts.back() = std::nextafter(b, a);
        ext.addPoint(curve.At(a));
        ext.addPoint(curve.At(ts.back()));
        for (int axis = 0; axis < 3; ++axis)
        {
            auto f = [&](double t) { return Coord(curve.At(t), axis); };
            std::vector<double> fs(ts.size());
            for (size_t i = 0; i < ts.size(); ++i)
                fs[i] = f(ts[i]);
            for (size_t i = 0; i < ts.size(); ++i)
            {
                size_t lo = i == 0 ? 0 : i - 1, hi = std::min(i + 1, ts.size() - 1);
                if (fs[i] >= fs[lo] && fs[i] >= fs[hi])
                    ext.addPoint(curve.At(Refine(f, ts[lo], ts[hi], true)));
                if (fs[i] <= fs[lo] && fs[i] <= fs[hi])
                    ext.addPoint(curve.At(Refine(f, ts[lo], ts[hi], false)));
            }
        }
    }
    ext.addPoint(curve.At(curve.End()));
}
