/*
 * Evaluates a NURBS curve: evalPoint finds the knot span that holds the parameter by binary search
 * in spanAt, then evalOnSpan runs de Boor's rule on that span's degree+1 weighted control points
 * in homogeneous form and divides by the blended weight. samplePoints walks the spans in order and
 * calls evalOnSpan directly, so it skips the search. Every evaluation adds its work to m_nSteps,
 * which is mutable so that const calls can count.
 */
#include <base/AcGeNurbCurve3d.h>

#include <algorithm>
#include <array>
#include <bit>

AcGeNurbCurve3d::AcGeNurbCurve3d(int degree, std::vector<double> knots, std::vector<AcGePoint3d> points,
                                 std::vector<double> weights)
    : m_degree(degree), m_knots(std::move(knots)), m_points(std::move(points)), m_weights(std::move(weights))
{
    // A weight list of any other length, an empty one included, makes every weight 1, so the curve
    // is evaluated as non-rational.
    if (m_weights.size() != m_points.size())
        m_weights.assign(m_points.size(), 1.0);
}

bool AcGeNurbCurve3d::isValid() const
{
    return m_degree >= 1 && m_degree <= kMaxDegree && m_points.size() > static_cast<size_t>(m_degree) &&
           m_knots.size() == m_points.size() + m_degree + 1 && std::is_sorted(m_knots.begin(), m_knots.end()) &&
           startParam() < endParam() &&
           std::all_of(m_weights.begin(), m_weights.end(), [](double w) { return w > 0; });
}

size_t AcGeNurbCurve3d::spanAt(double t) const
{
    // Only knots degree+1 to n-1 of n points are searched, and the count of those not above t is
    // the span, 0 to spanCount()-1; with degree 3 and 10 points, 6 knots are searched at a cost of
    // bit_width(6) = 3 steps.
    auto first = m_knots.begin() + m_degree + 1, last = m_knots.begin() + static_cast<long>(m_points.size());
    m_nSteps += std::bit_width(static_cast<size_t>(last - first));
    return static_cast<size_t>(std::upper_bound(first, last, t) - first);
}

AcGePoint3d AcGeNurbCurve3d::evalPoint(double t) const
{
    return evalOnSpan(spanAt(t), t);
}

AcGePoint3d AcGeNurbCurve3d::evalOnSpan(size_t span, double t) const
{
    m_nSteps += m_degree + 1;
    const size_t k = span + m_degree;
    // The buffer has room for kMaxDegree+1 homogeneous points, so evaluation relies on the degree
    // bound that isValid checks.
    std::array<double, 4 * (kMaxDegree + 1)> d;
    for (int j = 0; j <= m_degree; ++j)
    {
        const AcGePoint3d& q = m_points[k - m_degree + j];
        double w = m_weights[k - m_degree + j];
        d[4 * j] = q.x * w;
        d[4 * j + 1] = q.y * w;
        d[4 * j + 2] = q.z * w;
        d[4 * j + 3] = w;
    }
    for (int r = 1; r <= m_degree; ++r)
        for (int j = m_degree; j >= r; --j)
        {
            double lo = m_knots[k - m_degree + j], hi = m_knots[k + 1 + j - r];
            // A repeated knot makes hi equal lo, and a is taken as 0 there instead of dividing by
            // zero.
            double a = hi == lo ? 0.0 : (t - lo) / (hi - lo);
            for (int c = 0; c < 4; ++c)
                d[4 * j + c] = (1.0 - a) * d[4 * (j - 1) + c] + a * d[4 * j + c];
        }
    double w = d[4 * m_degree + 3];
    return {d[4 * m_degree] / w, d[4 * m_degree + 1] / w, d[4 * m_degree + 2] / w};
}

std::vector<AcGePoint3d> AcGeNurbCurve3d::samplePoints(int pieces, size_t stride) const
{
    std::vector<AcGePoint3d> points;
    size_t taken = 0;
    for (size_t span = 0; span < spanCount(); ++span)
    {
        double a = knotAt(m_degree + span), b = knotAt(m_degree + span + 1);
        // The || skips the increment for empty spans, so taken counts only non-empty spans; a
        // stride of 0 acts as 1.
        if (b <= a || taken++ % std::max<size_t>(1, stride) != 0)
            continue;
        for (int i = 0; i < pieces; ++i)
            points.push_back(evalOnSpan(span, a + (b - a) * i / pieces));
    }
    // Each span gives its start and interior samples but never its end, so the curve's end point
    // is added once here: 3 spans of 4 pieces give 13 points.
    points.push_back(evalOnSpan(spanCount() - 1, endParam()));
    return points;
}
