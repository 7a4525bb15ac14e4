/*
 * Turns a hatch pattern's families of parallel lines into stroke polylines clipped to the boundary
 * loops. For each family, Crossings finds every line index k whose distance across, base + k *
 * step, falls within the boundary's extent, and collects each line's crossings with every loop
 * edge as sorted distances along that line. PatternStrokes pairs those crossings into inside
 * stretches and hands each stretch to Dash, which lays the family's dashes from the line's own
 * origin. Three budgets, for lines, crossings and pieces, are shared by all families of one call
 * and are charged before the work is done; when any runs out, strokes is cleared and the result is
 * false.
 */
#include <render/CRenderHatch.h>

#include <render/CRenderDashes.h>

#include <algorithm>
#include <cmath>

namespace
{
// Only x and y take part, so distances are measured in the hatch's plane and z never shifts them.
double Dot(const AcGePoint3d& p, const AcGeVector3d& v)
{
    return p.x * v.x + p.y * v.y;
}
}

bool CRenderHatch::Crossings(const std::vector<std::vector<AcGePoint3d>>& loops, const AcDbHatch::PatternLine& line,
                             long long& first, std::vector<std::vector<double>>& crossings, double& lineBudget,
                             double& crossingBudget)
{
    // Along is the lines' direction and across is its left normal. Step is the offset projected on
    // across, the spacing between neighbouring lines; the offset's part along the lines only
    // slides the dashes. For example, angle 0 with offset (1, 2) gives across (0, 1) and step 2.
    const AcGeVector3d along(std::cos(line.angle), std::sin(line.angle), 0.0);
    const AcGeVector3d across(-along.y, along.x, 0.0);
    const double step = line.offset.x * across.x + line.offset.y * across.y;
    // Low and high stay infinite when the loops hold no points.
    double low = INFINITY, high = -INFINITY;
    for (const auto& loop : loops)
        for (const AcGePoint3d& p : loop)
        {
            low = std::min(low, Dot(p, across));
            high = std::max(high, Dot(p, across));
        }
    const double base = Dot(line.base, across);
    // Lines that fall on one another draw nothing a single one would not.
    if (!(std::fabs(step) > 0.0) || !std::isfinite(low) || !std::isfinite(high) || !std::isfinite(base))
        return std::fabs(step) == 0.0 || !std::isfinite(low);
    // Dividing by a negative step swaps the ends, so min and max keep k0 at or below k1. For
    // example, base 0, step 2, low -3 and high 5 give -1.5 and 2.5, so k0 is -1 and k1 is 2: four
    // lines.
    double k0 = std::ceil(std::min((low - base) / step, (high - base) / step));
    double k1 = std::floor(std::max((low - base) / step, (high - base) / step));
    // The lines are charged before any list is allocated, so a huge range fails before assign. In
    // the example above, 4 is subtracted.
    lineBudget -= std::max(0.0, k1 - k0 + 1.0);
    if (lineBudget < 0.0)
        return false;
    first = static_cast<long long>(k0);
    // There is one list per line, at index k - k0.
    crossings.assign(static_cast<size_t>(std::max(0.0, k1 - k0 + 1.0)), {});
    // Line k starts at base + k * offset, so its origin also moves along the line when the offset
    // has a part that way.
    const AcGeVector3d shift = line.offset;
    for (const auto& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i)
        {
            const AcGePoint3d& p = loop[i];
            // The modulo wraps the last point back to the first, so each loop is closed without a
            // repeated point.
            const AcGePoint3d& q = loop[(i + 1) % loop.size()];
            // Line k crosses the edge where its distance across is
            // base + k * step; an end exactly on a line counts on one side
            // only, so a vertex is crossed once.
            const double sp = (Dot(p, across) - base) / step, sq = (Dot(q, across) - base) / step;
            const double kLow = std::max(k0, std::floor(std::min(sp, sq)) + 1.0);
            const double kHigh = std::min(k1, std::floor(std::max(sp, sq)));
            if (kHigh < kLow)
                continue;
            // Crossings are charged before their points are computed.
            crossingBudget -= kHigh - kLow + 1.0;
            if (crossingBudget < 0.0)
                return false;
            for (double k = kLow; k <= kHigh; ++k)
            {
                // F is the fraction of the way from p to q at which line k's across value is
                // reached.
                const double f = (k - sp) / (sq - sp);
                const AcGePoint3d at(p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f, 0.0);
                const AcGePoint3d origin = line.base + shift * k;
                // The distance is taken from line k's own origin, so that Dash can start the
                // pattern there.
                crossings[static_cast<size_t>(k - k0)].push_back(Dot(at, along) - Dot(origin, along));
            }
        }
    // Once sorted, entries 0 and 1, 2 and 3, and so on bound the inside stretches by the even-odd
    // rule.
    for (auto& distances : crossings)
        std::sort(distances.begin(), distances.end());
    return true;
}

void CRenderHatch::Dash(const AcGePoint3d& origin, const AcGeVector3d& along, double from, double to,
                        const std::vector<double>& dashes, std::vector<std::vector<AcGePoint3d>>& strokes)
{
    // The period is the sum of the absolute dash lengths; it is empty or zero for a solid line,
    // which then gives one straight stroke.
    double period = 0.0;
    for (double length : dashes)
        period += std::fabs(length);
    if (dashes.empty() || !(period > 0.0))
    {
        strokes.push_back({origin + along * from, origin + along * to});
        return;
    }
    // The pattern is laid from a whole number of periods before the
    // stretch, so that every line's dashes line up with its origin, and the
    // part before the stretch is cut off.
    const double start = std::floor(from / period) * period;
    for (auto& piece : CRenderDashes::Split({origin + along * start, origin + along * to}, dashes))
    {
        // A piece ending before from lies wholly outside the stretch and is dropped; a piece that
        // starts before from is cut to begin at from.
        const double last = Dot(piece.back(), along) - Dot(origin, along);
        if (last < from)
            continue;
        if (Dot(piece.front(), along) - Dot(origin, along) < from)
            piece.front() = origin + along * from;
        strokes.push_back(std::move(piece));
    }
}

bool CRenderHatch::PatternStrokes(const std::vector<std::vector<AcGePoint3d>>& loops,
                                  const std::vector<AcDbHatch::PatternLine>& lines,
                                  std::vector<std::vector<AcGePoint3d>>& strokes)
{
    // Strokes is cleared both on entry and on every failure, so false always comes with an empty
    // result.
    strokes.clear();
    // The budgets are shared across all families, so the bounds hold for the whole hatch and not
    // for each line.
    double lineBudget = kMaxLines, crossingBudget = kMaxCrossings, pieceBudget = kMaxPieces;
    for (const AcDbHatch::PatternLine& line : lines)
    {
        long long first = 0;
        std::vector<std::vector<double>> crossings;
        if (!Crossings(loops, line, first, crossings, lineBudget, crossingBudget))
        {
            strokes.clear();
            return false;
        }
        double period = 0.0;
        for (double length : line.dashes)
            period += std::fabs(length);
        const AcGeVector3d along(std::cos(line.angle), std::sin(line.angle), 0.0);
        for (size_t k = 0; k < crossings.size(); ++k)
        {
            // Line index first + k matches the origin that Crossings measured from.
            const AcGePoint3d origin = line.base + line.offset * static_cast<double>(first + static_cast<long long>(k));
            // Pairs are taken two at a time, so an odd last crossing is left without a partner.
            for (size_t i = 0; i + 1 < crossings[k].size(); i += 2)
            {
                const double from = crossings[k][i], to = crossings[k][i + 1];
                // A dashed stretch is charged its whole periods plus two more for the partial ones
                // at either end, times the pieces per period. For example, a length of 10, period
                // 4 and 3 dashes cost (2.5 + 2) * 3 = 13.5. A solid stretch costs 1.
                pieceBudget -= period > 0.0 ? ((to - from) / period + 2.0) * static_cast<double>(line.dashes.size()) : 1.0;
                // Written as a negated test so that a budget that is not a number also fails.
                if (!(pieceBudget >= 0.0))
                {
                    strokes.clear();
                    return false;
                }
                Dash(origin, along, from, to, line.dashes, strokes);
            }
        }
    }
    return true;
}
