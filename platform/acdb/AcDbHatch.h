#pragma once
#include <acdb/AcDbEntity.h>

#include <string>
#include <vector>

// A hatch: a pattern or a solid fill inside boundary paths in its plane's
// object coordinate system at one elevation. Its extents are those of its
// boundary paths (polylines with bulges, lines, arcs, elliptic arcs and
// splines).
class AcDbHatch : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    // One edge of a boundary path, in the hatch's plane (x, y, and the
    // elevation as z).
    struct Edge
    {
        enum Kind
        {
            kLine,          // from, to
            kBulge,         // from, to, bulge: a polyline path's segment
            kEllipticArc,   // center + cos t * u + sin t * v for t from t0 to t1
            kSpline         // degree, knots, points (control), weights
        };
        Kind kind = kLine;
        AcGePoint3d from, to;
        double bulge = 0.0;
        AcGePoint3d center;
        AcGeVector3d u, v;
        double t0 = 0.0, t1 = 0.0;
        bool clockwise = false;   // the path runs the arc from t1 back to t0
        int degree = 0;
        std::vector<double> knots, weights;
        std::vector<AcGePoint3d> points;
    };
    using Loop = std::vector<Edge>;
    // A family of parallel dashed lines of the pattern, as the hatch stores
    // it (its scale and angle applied): lines at angle (radians) through
    // base and every multiple of offset from it; dashes as a linetype's
    // (negative: a gap, zero: a dot), none for a solid line.
    struct PatternLine
    {
        double angle = 0.0;
        AcGePoint3d base;
        AcGeVector3d offset;
        std::vector<double> dashes;
    };

    // Boundary path type flags.
    static constexpr int kExternalPath = 1;
    static constexpr int kOutermostPath = 16;
    // Island detection: 0 normal (alternate areas), 1 outer (the outermost
    // area only), 2 ignore (the whole external area).
    int hatchStyle() const;
    // The type flags a path must carry to bound the hatch's area under its
    // style (external or outermost for outer, external for ignore); 0 when
    // every path does.
    int hatchedPathTypes() const;

    std::wstring patternName() const;
    bool isSolidFill() const;
    int numLoops() const;
    double elevation() const;
    AcGeVector3d normal() const;
    // The hatch's plane to the world.
    AcGeMatrix3d planeToWorld() const;
    // Boundary paths in the order stored, each edge in path order; with
    // types, each path's type flags beside it.
    std::vector<Loop> loops(std::vector<int>* types = nullptr) const;
    // Empty for a solid fill.
    std::vector<PatternLine> patternLines() const;

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

private:
    // The boundary paths and, when lines is given, the pattern after them.
    void read(std::vector<Loop>& loops, std::vector<int>* types, std::vector<PatternLine>* lines) const;
};
