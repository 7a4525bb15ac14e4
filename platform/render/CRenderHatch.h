#pragma once
#include <acdb/AcDbHatch.h>

#include <vector>

// A pattern hatch's lines inside its boundary, in the hatch's plane: each
// family of parallel lines cut where it crosses the boundary paths (inside
// by the even-odd rule), then dashed from the line's own origin.
class CRenderHatch
{
public:
    virtual ~CRenderHatch() = default;

    // false, with nothing in strokes, when the pattern is so dense against
    // the boundary that drawing it would pass a bound below: a hostile or
    // absurdly scaled pattern must not take the time or the memory.
    static bool PatternStrokes(const std::vector<std::vector<AcGePoint3d>>& loops,
                               const std::vector<AcDbHatch::PatternLine>& lines,
                               std::vector<std::vector<AcGePoint3d>>& strokes);

    // Lines of all families crossing the boundary.
    static constexpr double kMaxLines = 50000.0;
    // Crossings of a line and a boundary edge.
    static constexpr double kMaxCrossings = 2000000.0;
    // Dashes, gaps and dots laid along the lines.
    static constexpr double kMaxPieces = 2000000.0;

private:
    // Where the lines of one family cross the boundary: for each line, from
    // the first, the distances along it from its origin, sorted.
    static bool Crossings(const std::vector<std::vector<AcGePoint3d>>& loops, const AcDbHatch::PatternLine& line,
                          long long& first, std::vector<std::vector<double>>& crossings, double& lineBudget,
                          double& crossingBudget);
    // The dashes of one inside stretch [from, to] of a line whose pattern
    // starts at origin.
    static void Dash(const AcGePoint3d& origin, const AcGeVector3d& along, double from, double to,
                     const std::vector<double>& dashes, std::vector<std::vector<AcGePoint3d>>& strokes);
};
