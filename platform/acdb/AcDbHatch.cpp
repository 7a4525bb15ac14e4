/*
 * Turns a HATCH's tags into boundary loops, pattern lines and a box. read finds the numLoops tag,
 * bounds reading by the AcDbHatch subclass span, and walks each path with BoundaryReader, which
 * advances only over the expected code. Polyline paths become bulge edges and edge paths become
 * lines, elliptic arcs and splines, all in the hatch plane at its elevation. Pattern lines follow
 * the loops in the same tag stream. addExtents maps the loops through planeToWorld and xform into
 * the AcDbGeomExtents functions.
 */
#include <acdb/AcDbHatch.h>

#include <acdb/AcDbGeomExtents.h>
#include <dxf/CDxfObject.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace
{
constexpr std::string_view kSub = "AcDbHatch";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "elevationPoint", 10, F::kPoint},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
    {kSub, "patternName", 2, F::kText},
    {kSub, "solidFill", 70, F::kInt},
    {kSub, "associative", 71, F::kInt},
    // The boundary paths follow the count, each in the layout the reader
    // below walks.
    {kSub, "numLoops", 91, F::kInt},
    {kSub, "style", 75, F::kInt},
};

constexpr AcDbSchema kSchema(kFields);
const double kDegree = std::numbers::pi / 180.0;

// Reads the boundary tags in order; a value whose code is not next counts
// as absent.
class BoundaryReader
{
public:
    BoundaryReader(const CDxfObject& obj, size_t pos, size_t end) : m_obj(obj), m_pos(pos), m_end(end) {}

    // A missing code gives 0 and leaves the position where it is, so an omitted optional tag does
    // not shift the reads after it.
    bool AtCode(int code) const { return m_pos < m_end && m_obj.GetCode(m_pos) == code; }
    double Real(int code) { return AtCode(code) ? m_obj.GetReal(m_pos++) : 0.0; }
    long long Int(int code) { return AtCode(code) ? m_obj.GetInt(m_pos++) : 0; }
    AcGePoint3d Point(int code, double z)
    {
        // x is read before y, since each Real advances the position.
        double x = Real(code);
        return {x, Real(code + 10), z};
    }
    void Skip() { ++m_pos; }

private:
    const CDxfObject& m_obj;
    size_t m_pos;
    size_t m_end;
};

using Edge = AcDbHatch::Edge;

void ReadPolylinePath(BoundaryReader& in, AcDbHatch::Loop& loop, double z)
{
    // 72 says whether vertices carry bulges; 73 is read past.
    bool bulges = in.Int(72) != 0;
    in.Int(73);
    long long count = in.Int(93);
    std::vector<AcGePoint3d> points;
    std::vector<double> bulge;
    for (long long i = 0; i < count && in.AtCode(10); ++i)
    {
        points.push_back(in.Point(10, z));
        // A vertex gets its bulge only when bulges are on and a 42 follows; otherwise 0.
        bulge.push_back(bulges && in.AtCode(42) ? in.Real(42) : 0.0);
    }
    for (size_t i = 0; i < points.size(); ++i)
    {
        Edge edge;
        edge.kind = Edge::kBulge;
        edge.from = points[i];
        // Every vertex gets an edge to the next and the last one back to the first, so a
        // one-vertex path yields one zero-length edge.
        edge.to = points[(i + 1) % points.size()];
        edge.bulge = bulge[i];
        loop.push_back(std::move(edge));
    }
}

// Clockwise edges store their angles as 360 minus the counter-clockwise ones.
void CounterClockwise(BoundaryReader& in, double& start, double& end, bool& clockwise)
{
    start = in.Real(50);
    end = in.Real(51);
    // 73 is 0 for a clockwise edge. Example: clockwise 30..90 becomes 270..330.
    clockwise = in.Int(73) == 0;
    if (clockwise)
    {
        double s = 360.0 - end;
        end = 360.0 - start;
        start = s;
    }
    if (end < start)
        end += 360.0 * std::ceil((start - end) / 360.0);
    end = std::min(end, start + 360.0);
}

void ReadSplineEdge(BoundaryReader& in, Edge& edge, double z)
{
    edge.kind = Edge::kSpline;
    edge.degree = static_cast<int>(in.Int(94));
    // 73 marks a rational curve; 74 is read past.
    bool rational = in.Int(73) != 0;
    in.Int(74);
    long long knotCount = in.Int(95), pointCount = in.Int(96);
    for (long long i = 0; i < knotCount && in.AtCode(40); ++i)
        edge.knots.push_back(in.Real(40));
    for (long long i = 0; i < pointCount && in.AtCode(10); ++i)
    {
        edge.points.push_back(in.Point(10, z));
        if (in.AtCode(42))
        {
            double weight = in.Real(42);
            // Weights are read past when the curve is not rational, so edge.weights stays empty.
            if (rational)
                edge.weights.push_back(weight);
        }
    }
    // Fit data (97 count, 11 points, 12 and 13 tangents) is read only to move past it.
    if (in.AtCode(97))
    {
        long long fits = in.Int(97);
        for (long long i = 0; i < fits && in.AtCode(11); ++i)
            in.Point(11, z);
        if (in.AtCode(12))
            in.Point(12, 0);
        if (in.AtCode(13))
            in.Point(13, 0);
    }
}

// An edge of a kind not known is read past and left out.
std::optional<Edge> ReadEdge(BoundaryReader& in, double z)
{
    Edge edge;
    // 72 gives the edge kind: 1 line, 2 circular arc, 3 elliptic arc, 4 spline.
    switch (in.Int(72))
    {
    case 1:
        edge.from = in.Point(10, z);
        edge.to = in.Point(11, z);
        break;
    case 2:
    {
        edge.kind = Edge::kEllipticArc;
        edge.center = in.Point(10, z);
        double r = in.Real(40), start = 0, end = 0;
        CounterClockwise(in, start, end, edge.clockwise);
        edge.u = AcGeVector3d(r, 0, 0);
        edge.v = AcGeVector3d(0, r, 0);
        edge.t0 = start * kDegree;
        edge.t1 = end * kDegree;
        break;
    }
    case 3:
    {
        edge.kind = Edge::kEllipticArc;
        edge.center = in.Point(10, z);
        AcGePoint3d m = in.Point(11, 0);
        double ratio = in.Real(40), start = 0, end = 0;
        CounterClockwise(in, start, end, edge.clockwise);
        // 11 is the major axis end relative to the center and 40 the minor-to-major ratio; v is u
        // turned a quarter turn and scaled by the ratio.
        edge.u = AcGeVector3d(m.x, m.y, 0);
        edge.v = AcGeVector3d(-m.y * ratio, m.x * ratio, 0);
        // Edge angles are true angles; the ellipse runs on parameters.
        auto param = [&](double degrees) {
            double a = degrees * kDegree;
            // A point at true angle a has tan t = tan a / ratio; e.g. ratio 0.5 at 45 degrees
            // gives t = atan 2, about 63.4 degrees. A zero ratio divides by 1 instead.
            return std::atan2(std::sin(a) / (ratio == 0 ? 1 : ratio), std::cos(a));
        };
        edge.t0 = param(start);
        edge.t1 = param(end);
        // A full turn in angles stays a full turn, which atan2 alone would fold to zero length.
        if (end - start >= 360.0)
            edge.t1 = edge.t0 + 2 * std::numbers::pi;
        // atan2 returns within half a turn of zero, so t1 is raised by whole turns to lie at or
        // after t0.
        if (edge.t1 < edge.t0)
            edge.t1 += 2 * std::numbers::pi * std::ceil((edge.t0 - edge.t1) / (2 * std::numbers::pi));
        break;
    }
    case 4: ReadSplineEdge(in, edge, z); break;
    default: return std::nullopt;
    }
    return edge;
}

void ReadPatternLines(BoundaryReader& in, std::vector<AcDbHatch::PatternLine>& lines)
{
    // 75, 76, 52, 41 and 77 are read past; each pattern line then gives its angle, base, offset
    // and dashes.
    in.Int(75);
    in.Int(76);
    in.Real(52);
    in.Real(41);
    in.Int(77);
    long long count = in.Int(78);
    for (long long i = 0; i < count && in.AtCode(53); ++i)
    {
        AcDbHatch::PatternLine line;
        line.angle = in.Real(53) * kDegree;
        // x is taken first so that 43 is read before 44; the order in which constructor arguments
        // are evaluated is not fixed.
        double x = in.Real(43);
        line.base = AcGePoint3d(x, in.Real(44), 0.0);
        x = in.Real(45);
        line.offset = AcGeVector3d(x, in.Real(46), 0.0);
        long long dashes = in.Int(79);
        for (long long k = 0; k < dashes && in.AtCode(49); ++k)
            line.dashes.push_back(in.Real(49));
        lines.push_back(std::move(line));
    }
}
}

const AcDbSchema& AcDbHatch::schema()
{
    return kSchema;
}

AcGeVector3d AcDbHatch::normal() const { return extrusion(kSchema.Field("normal")); }
std::wstring AcDbHatch::patternName() const { return getString(kSchema.Field("patternName")); }
bool AcDbHatch::isSolidFill() const { return getInt(kSchema.Field("solidFill")) != 0; }
int AcDbHatch::numLoops() const { return static_cast<int>(getInt(kSchema.Field("numLoops"))); }
int AcDbHatch::hatchStyle() const { return static_cast<int>(getInt(kSchema.Field("style"))); }

int AcDbHatch::hatchedPathTypes() const
{
    // Style 1 hatches external and outermost paths, 2 external ones only, anything else none.
    switch (hatchStyle())
    {
    case 1: return kExternalPath | kOutermostPath;
    case 2: return kExternalPath;
    default: return 0;
    }
}

// The elevation is the third coordinate of the elevation point, code 30.
double AcDbHatch::elevation() const { return getReal(kSchema.Field("elevationPoint").axis(2)); }

AcGeMatrix3d AcDbHatch::planeToWorld() const
{
    return AcGeMatrix3d::planeToWorld(normal());
}

void AcDbHatch::read(std::vector<Loop>& loops, std::vector<int>* types, std::vector<PatternLine>* lines) const
{
    loops.clear();
    if (types)
        types->clear();
    size_t begin = 0, end = 0;
    size_t count = fields().Find(kSchema.Field("numLoops"));
    // Without a loop count or an AcDbHatch span nothing is read and loops stay empty.
    if (count == AcDbTags::npos || !fields().GetSpan(kSchema.Field("numLoops").subclass(), 0, begin, end))
        return;
    double z = elevation();
    BoundaryReader in(*tags(), count + 1, end);
    // Paths stop at the stated count or at the first tag that is not 92.
    for (int path = 0; path < numLoops() && in.AtCode(92); ++path)
    {
        Loop& loop = loops.emplace_back();
        long long flags = in.Int(92);
        if (types)
            types->push_back(static_cast<int>(flags));
        // Bit 2 of the path flags marks a polyline path.
        if (flags & 2)
            ReadPolylinePath(in, loop, z);
        else
        {
            long long edges = in.Int(93);
            for (long long e = 0; e < edges && in.AtCode(72); ++e)
                if (std::optional<Edge> edge = ReadEdge(in, z))
                    loop.push_back(std::move(*edge));
        }
        // Source boundary handles (97 count, one 330 each) are skipped.
        long long sources = in.Int(97);
        for (long long s = 0; s < sources && in.AtCode(330); ++s)
            in.Skip();
    }
    // Pattern lines are read from where the last path ended, and only for non-solid hatches.
    if (lines && !isSolidFill())
        ReadPatternLines(in, *lines);
}

std::vector<AcDbHatch::Loop> AcDbHatch::loops(std::vector<int>* types) const
{
    std::vector<Loop> result;
    read(result, types, nullptr);
    return result;
}

std::vector<AcDbHatch::PatternLine> AcDbHatch::patternLines() const
{
    // The loops are read too, because the pattern tags come after them.
    std::vector<Loop> loops;
    std::vector<PatternLine> lines;
    read(loops, nullptr, &lines);
    return lines;
}

void AcDbHatch::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    // Loops lie in the hatch plane; planeToWorld lifts them into world space and xform then places
    // them.
    AcGeMatrix3d toWorld = xform * planeToWorld();
    for (const Loop& loop : loops())
        for (const Edge& edge : loop)
            switch (edge.kind)
            {
            case Edge::kLine:
                AcDbGeomExtents::AddPoint(extents, toWorld, edge.from);
                AcDbGeomExtents::AddPoint(extents, toWorld, edge.to);
                break;
            case Edge::kBulge: AcDbGeomExtents::AddBulge(extents, toWorld, edge.from, edge.to, edge.bulge); break;
            case Edge::kEllipticArc:
                AcDbGeomExtents::AddEllipticArc(extents, toWorld, edge.center, edge.u, edge.v, edge.t0, edge.t1);
                break;
            case Edge::kSpline:
                AcDbGeomExtents::AddNurbs(extents, toWorld, edge.degree, edge.knots, edge.points, edge.weights);
                break;
            }
}
