#pragma once
#include <base/AcGePoint3d.h>

#include <cstddef>
#include <vector>

// A NURBS curve: degree, knots as stored, control points and their weights
// (none for a curve that is not rational). Points come by de Boor's rule on
// homogeneous points.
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
    // The curve as chords, each non-empty span cut into pieces parts.
    std::vector<AcGePoint3d> samplePoints(int pieces) const;

private:
    int m_degree;
    std::vector<double> m_knots;
    std::vector<AcGePoint3d> m_points;
    std::vector<double> m_weights;
};
