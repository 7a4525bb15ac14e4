/*
 * Cuts a polyline into the pieces a repeating dash pattern draws. It walks the segments with one
 * cursor into the pattern, so a dash or gap left unfinished at a vertex carries on into the next
 * segment.
 */
#include <render/CRenderDashes.h>

#include <cmath>

namespace
{
double Length(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

AcGePoint3d Along(const AcGePoint3d& a, const AcGePoint3d& b, double t)
{
    return AcGePoint3d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}
}

std::vector<std::vector<AcGePoint3d>> CRenderDashes::Split(const std::vector<AcGePoint3d>& points,
                                                           const std::vector<double>& pattern)
{
    double period = 0.0;
    for (double length : pattern)
        period += std::fabs(length);
    double total = 0.0;
    for (size_t k = 1; k < points.size(); ++k)
        total += Length(points[k - 1], points[k]);
    // Gaps count positive in the period. total / period x elements estimates the pieces; a zero or
    // NaN period also falls back to the whole stroke.
    if (pattern.empty() || !(period > 0.0) || total / period * static_cast<double>(pattern.size()) > kMaxPieces)
        return {points};
    std::vector<std::vector<AcGePoint3d>> pieces;
    size_t element = 0;
    double left = std::fabs(pattern[0]);   // of the current element
    bool drawing = pattern[0] >= 0.0;
    if (drawing)
        pieces.push_back({points.front()});
    for (size_t k = 1; k < points.size(); ++k)
    {
        const AcGePoint3d& from = points[k - 1];
        const AcGePoint3d& to = points[k];
        const double segment = Length(from, to);
        double done = 0.0;
        // The strict test carries a boundary that lands exactly on a vertex into the next segment,
        // and never divides by a zero segment. Pattern {5, -3} on a stroke of 10 gives pieces 0-5
        // and 8-10.
        while (segment - done > left)
        {
            done += left;
            const AcGePoint3d at = Along(from, to, done / segment);
            if (drawing)
                pieces.back().push_back(at);
            element = (element + 1) % pattern.size();
            left = std::fabs(pattern[element]);
            drawing = pattern[element] >= 0.0;
            if (drawing)
                pieces.push_back({at});
        }
        // The element's remainder carries over, so the pattern runs on through corners.
        left -= segment - done;
        if (drawing)
            pieces.back().push_back(to);
    }
    // A dot is a piece of one point: drawn as a stroke of no length.
    for (auto& piece : pieces)
        if (piece.size() == 1)
            piece.push_back(piece.front());
    return pieces;
}
