#pragma once
#include <base/AcDbExtents.h>
#include <base/AcGeNurbCurve3d.h>

#include <cstddef>
#include <vector>

// The box of one NURBS curve, in work that grows with its spans, never with
// their square. Every non-empty span is sampled (up to kSamplesPerSpan
// parts, fewer when the curve has so many spans that kMaxSamples would be
// passed, never fewer than two); the samples that are local extremes of a
// coordinate are candidates, and the kMaxRefined best of each coordinate
// and direction are refined to the curve's true extreme unless the span's
// control points (which hold the span, weights being positive) show that
// it cannot widen the box. So the box is the curve's, not its control
// polygon's, for any curve of fewer extremes than that.
class AcDbNurbsExtents
{
public:
    static constexpr int kSamplesPerSpan = 12;
    static constexpr size_t kMaxSamples = 1 << 18;
    static constexpr size_t kMaxRefined = 64;

    // points: the control points, already where the box is wanted.
    AcDbNurbsExtents(const AcGeNurbCurve3d& curve, const std::vector<AcGePoint3d>& points);

    void AddTo(AcDbExtents& ext) const;

private:
    // A parameter bracket [lo, hi] on one span around a sample that was a
    // local extreme of one coordinate, and the sample's value there (negated
    // for minima, so the best is always the largest).
    struct Candidate
    {
        double value;
        size_t span;
        double lo;
        double hi;
        bool operator>(const Candidate& other) const { return value > other.value; }
    };
    using Best = std::vector<Candidate>;  // a heap of the kMaxRefined largest, least on top

    int SamplesPerSpan() const;
    void SampleSpan(size_t span, int samples, AcDbExtents& ext, Best (&best)[3][2]) const;
    static void Keep(Best& best, const Candidate& candidate);
    void Refine(AcDbExtents& ext, int axis, bool maximum, Best& best) const;
    // Whether the span's control points reach past the box on the axis.
    bool MayWiden(const AcDbExtents& ext, size_t span, int axis, bool maximum) const;
    double Extreme(size_t span, int axis, bool maximum, double lo, double hi) const;

    const AcGeNurbCurve3d& m_curve;
    const std::vector<AcGePoint3d>& m_points;
};
