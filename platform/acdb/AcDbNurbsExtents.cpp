/*
 * Boxes a NURBS curve in two passes. SampleSpan evaluates each non-empty span at evenly spaced
 * parameters, adds every sample to the box and keeps, per axis and direction, a bounded heap of
 * brackets around sampled local extremes. Refine then searches the best brackets by golden section
 * and adds the extreme it finds. The box must be fully sampled before refining, since MayWiden
 * skips spans whose control points cannot pass it.
 */
#include <acdb/AcDbNurbsExtents.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
const int kRefineSteps = 64;

double Coord(const AcGePoint3d& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}
}

AcDbNurbsExtents::AcDbNurbsExtents(const AcGeNurbCurve3d& curve, const std::vector<AcGePoint3d>& points)
    : m_curve(curve), m_points(points)
{
}

int AcDbNurbsExtents::SamplesPerSpan() const
{
    size_t spans = 0;
    for (size_t span = 0; span < m_curve.spanCount(); ++span)
        if (m_curve.knotAt(m_curve.degree() + span + 1) > m_curve.knotAt(m_curve.degree() + span))
            ++spans;
    // Spans of zero length are not counted. One span gives 12 samples; 30000 give 262144/30000 =
    // 8; 200000 give 1, raised to 2.
    return static_cast<int>(std::clamp<size_t>(kMaxSamples / std::max<size_t>(1, spans), 2, kSamplesPerSpan));
}

void AcDbNurbsExtents::AddTo(AcDbExtents& ext) const
{
    const int samples = SamplesPerSpan();
    Best best[3][2];
    for (size_t span = 0; span < m_curve.spanCount(); ++span)
        SampleSpan(span, samples, ext, best);
    // SampleSpan stops just short of each span's end, so the curve's very end is added here.
    ext.addPoint(m_curve.evalOnSpan(m_curve.spanCount() - 1, m_curve.endParam()));
    for (int axis = 0; axis < 3; ++axis)
        for (bool maximum : {true, false})
            Refine(ext, axis, maximum, best[axis][maximum]);
}

// The span's samples go into the box; its local extremes become candidates.
// The last sample stays just inside the span, so that it is this span's.
void AcDbNurbsExtents::SampleSpan(size_t span, int samples, AcDbExtents& ext, Best (&best)[3][2]) const
{
    const int degree = m_curve.degree();
    const double a = m_curve.knotAt(degree + span), b = m_curve.knotAt(degree + span + 1);
    if (b <= a)
        return;
    std::vector<double> ts(samples + 1);
    std::vector<AcGePoint3d> points(samples + 1);
    for (int i = 0; i <= samples; ++i)
    {
        // The last sample is the largest double below b.
        ts[i] = i == samples ? std::nextafter(b, a) : a + (b - a) * i / samples;
        points[i] = m_curve.evalOnSpan(span, ts[i]);
        ext.addPoint(points[i]);
    }
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i <= samples; ++i)
        {
            // End samples compare with themselves on one side, and plateaus count, so an extreme
            // at a span's edge is still a candidate bracketed by its one neighbour.
            const int lo = std::max(0, i - 1), hi = std::min(samples, i + 1);
            const double v = Coord(points[i], axis);
            if (v >= Coord(points[lo], axis) && v >= Coord(points[hi], axis))
                Keep(best[axis][true], {v, span, ts[lo], ts[hi]});
            if (v <= Coord(points[lo], axis) && v <= Coord(points[hi], axis))
                Keep(best[axis][false], {-v, span, ts[lo], ts[hi]});
        }
}

void AcDbNurbsExtents::Keep(Best& best, const Candidate& candidate)
{
    // The heap's front is its smallest; when full, a candidate no larger than it is dropped, ties
    // included.
    if (best.size() == kMaxRefined && !(candidate > best.front()))
        return;
    if (best.size() == kMaxRefined)
    {
        std::pop_heap(best.begin(), best.end(), std::greater<Candidate>());
        best.pop_back();
    }
    best.push_back(candidate);
    std::push_heap(best.begin(), best.end(), std::greater<Candidate>());
}

void AcDbNurbsExtents::Refine(AcDbExtents& ext, int axis, bool maximum, Best& best) const
{
    // Sorted largest first, so the farthest extremes widen the box early and MayWiden can skip
    // more of the rest; best is no longer a heap afterwards.
    std::sort_heap(best.begin(), best.end(), std::greater<Candidate>());
    for (const Candidate& candidate : best)
        if (MayWiden(ext, candidate.span, axis, maximum))
            ext.addPoint(m_curve.evalOnSpan(candidate.span,
                                            Extreme(candidate.span, axis, maximum, candidate.lo, candidate.hi)));
}

bool AcDbNurbsExtents::MayWiden(const AcDbExtents& ext, size_t span, int axis, bool maximum) const
{
    const double bound = maximum ? Coord(ext.maxPoint(), axis) : Coord(ext.minPoint(), axis);
    for (int j = 0; j <= m_curve.degree(); ++j)
    {
        // Span s is governed by control points s to s plus degree.
        const double v = Coord(m_points[span + j], axis);
        if (maximum ? v > bound : v < bound)
            return true;
    }
    return false;
}

// Golden-section search for the extreme of the coordinate on [lo, hi].
double AcDbNurbsExtents::Extreme(size_t span, int axis, bool maximum, double lo, double hi) const
{
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    const double sign = maximum ? 1.0 : -1.0;
    auto f = [&](double t) { return sign * Coord(m_curve.evalOnSpan(span, t), axis); };
    double a = lo, b = hi;
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double fc = f(c), fd = f(d);
    // Each step keeps 0.618 of the bracket; 64 steps leave about 4e-14 of it.
    for (int i = 0; i < kRefineSteps && b - a > 0; ++i)
    {
        if (fc > fd)
        {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = f(c);
        }
        else
        {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = f(d);
        }
    }
    return (a + b) / 2.0;
}
