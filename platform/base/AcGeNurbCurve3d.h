#pragma once
#include <base/AcGePoint3d.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// A NURBS curve: degree, knots as stored, control points and their weights
// (none for a curve that is not rational). Points come by de Boor's rule on
// homogeneous points, on the knot span that holds the parameter (found by
// bisection), so a point costs the same on a curve of any length.
class AcGeNurbCurve3d
{
public:
    AcGeNurbCurve3d(int degree, std::vector<double> knots, std::vector<AcGePoint3d> points,
                    std::vector<double> weights);

    // Degrees past this are refused: the work per point grows with its
    // square, and no drawing program makes them.
    static constexpr int kMaxDegree = 25;

    // A degree from 1 to the bound, as many knots as points plus the order,
    // knots not decreasing over a span of some length, weights positive.
    bool isValid() const;
    double startParam() const { return m_knots[m_degree]; }
    double endParam() const { return m_knots[m_points.size()]; }
    size_t spanCount() const { return m_points.size() - m_degree; }
    double knotAt(size_t i) const { return m_knots[i]; }
    int degree() const { return m_degree; }
    AcGePoint3d evalPoint(double t) const;
    // The point at t computed on span number span (0 to spanCount() - 1),
    // whatever span t lies in: for walking a curve span by span.
    AcGePoint3d evalOnSpan(size_t span, double t) const;
    // The span whose knots hold t; the first or last one past the ends.
    size_t spanAt(double t) const;
    // The curve as chords, each non-empty span cut into pieces parts; with
    // a stride past 1 only every stride-th non-empty span's start is taken
    // (one chord over several spans), for curves of more spans than a
    // picture can show.
    std::vector<AcGePoint3d> samplePoints(int pieces, size_t stride = 1) const;
    // The knots and control points that points were found from so far: the
    // work done, for tests to bound.
    uint64_t steps() const { return m_nSteps; }

private:
    int m_degree;
    std::vector<double> m_knots;
    std::vector<AcGePoint3d> m_points;
    std::vector<double> m_weights;
    mutable uint64_t m_nSteps = 0;
};
