/*
 * Turns drawing entities into lists of points in world coordinates: arcs, circles, ellipses,
 * polylines with bulges, the outlines of wide polyline segments, splines, hatch boundary loops and
 * solids. Curves become chords, arcs no more than kChordAngle apart and splines in a bounded
 * number of samples. A bulge is turned into an arc through AddBulge and AddArc, which polylines,
 * wide segments and hatch edges all share. A negative normal z flips bulge signs, or x about a
 * centre, so arcs turn the right way in world coordinates. HeavyVertices reads an old-style
 * polyline's vertices once for both its centre line and its wide segments.
 */
#include <render/CRenderShapes.h>

#include <acdb/AcDbArc.h>
#include <acdb/AcDbEllipse.h>
#include <acdb/AcDbHeavyPolyline.h>
#include <acdb/AcDbPolyline.h>
#include <acdb/AcDbSolid.h>
#include <acdb/AcDbSpline.h>
#include <acdb/AcDbVertex.h>
#include <acdb/AcDbWorkCount.h>
#include <base/AcGeNurbCurve3d.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
}

// Stored angles may be anything a file holds: the end is brought within a
// turn after the start by a remainder, never by adding turns one by one.
double CRenderShapes::EndAfter(double start, double end)
{
    // Non-finite angles give a zero sweep, which AddArc draws as one degenerate chord.
    if (!std::isfinite(start) || !std::isfinite(end))
        return start;
    // Fmod keeps the sign of end - start, so adding one turn to a remainder of zero or less puts
    // the sweep in (0, 2π]. Equal angles make a full circle, and start 0 with end -π/2 gives 3π/2.
    double sweep = std::fmod(end - start, kTwoPi);
    if (sweep <= 0.0)
        sweep += kTwoPi;
    return start + sweep;
}

void CRenderShapes::AddArc(std::vector<AcGePoint3d>& points, const AcGePoint3d& center, double radius, double start,
                           double end, double mirror)
{
    end = EndAfter(start, end);
    // There is at least one chord, and each spans no more than kChordAngle. The k <= chords loop
    // emits chords + 1 points, both ends included.
    const int chords = std::max(1, static_cast<int>(std::ceil((end - start) / kChordAngle)));
    for (int k = 0; k <= chords; ++k)
    {
        const double angle = start + (end - start) * k / chords;
        // Mirror scales only the x offset from the centre, reflecting the arc about the vertical
        // line through the centre.
        points.emplace_back(center.x + mirror * radius * std::cos(angle), center.y + radius * std::sin(angle),
                            center.z);
    }
}

void CRenderShapes::AddBulge(std::vector<AcGePoint3d>& points, const AcGePoint3d& from, const AcGePoint3d& to,
                             double bulge)
{
    // A bulge is the tangent of a quarter of the arc's sweep, so bulge 1 gives π, a half circle,
    // and a negative bulge turns clockwise.
    const double sweep = 4.0 * std::atan(bulge);
    const AcGePoint3d middle((from.x + to.x) / 2, (from.y + to.y) / 2, from.z);
    // The centre lies this many chord lengths along the chord's left normal from its midpoint.
    // Bulge 1 gives 0, the midpoint itself. A bulge of 0 would divide by zero, and every caller
    // tests for it first.
    const double offset = (1.0 - bulge * bulge) / (4.0 * bulge);   // towards the centre, in chords
    const AcGePoint3d center(middle.x - (to.y - from.y) * offset, middle.y + (to.x - from.x) * offset, from.z);
    const double radius = std::hypot(from.x - center.x, from.y - center.y);
    const double start = std::atan2(from.y - center.y, from.x - center.x);
    std::vector<AcGePoint3d> arc;
    // AddArc needs an increasing sweep, so a clockwise one is built the other way and then
    // reversed.
    AddArc(arc, center, radius, std::min(start, start + sweep), std::max(start, start + sweep), 1.0);
    if (sweep < 0)
        std::reverse(arc.begin(), arc.end());
    // The end points are left out because callers add the vertices themselves. Only the inner
    // points are inserted, and none for a single chord.
    if (arc.size() > 2)
        points.insert(points.end(), arc.begin() + 1, arc.end() - 1);
}

std::vector<AcGePoint3d> CRenderShapes::WithBulges(const std::vector<AcGePoint3d>& vertices,
                                                   const std::vector<double>& bulges, bool closed)
{
    std::vector<AcGePoint3d> points;
    const size_t count = vertices.size();
    for (size_t k = 0; k < count; ++k)
    {
        points.push_back(vertices[k]);
        // Bulges is indexed alongside vertices. An open polyline's last bulge has no following
        // vertex and is ignored; a closed one's arcs back to the first vertex.
        if ((closed || k + 1 < count) && bulges[k] != 0.0)
            AddBulge(points, vertices[k], vertices[(k + 1) % count], bulges[k]);
    }
    return points;
}

// Points are in world coordinates, where a mirrored polyline's arcs turn the
// other way.
std::vector<AcGePoint3d> CRenderShapes::Polyline(const AcDbPolyline& polyline)
{
    // Mirroring flips the sign of each bulge, while the points are used as getPointAt gives them.
    const double mirror = polyline.normal().z < 0 ? -1.0 : 1.0;
    std::vector<AcGePoint3d> vertices;
    std::vector<double> bulges;
    for (unsigned int k = 0; k < polyline.numVerts(); ++k)
    {
        AcGePoint3d point;
        double bulge = 0.0;
        polyline.getPointAt(k, point);
        polyline.getBulgeAt(k, bulge);
        vertices.push_back(point);
        bulges.push_back(bulge * mirror);
    }
    return WithBulges(vertices, bulges, polyline.isClosed());
}

// Each point of a segment's centre line moves half the width there to
// either side, across the line in the plane of the normal.
std::vector<std::vector<AcGePoint3d>> CRenderShapes::WideSegments(const std::vector<AcGePoint3d>& vertices,
                                                                  const std::vector<double>& bulges,
                                                                  const std::vector<Widths>& widths, bool closed,
                                                                  const AcGeVector3d& normal)
{
    std::vector<std::vector<AcGePoint3d>> outlines;
    const size_t count = vertices.size();
    // An open polyline has count - 1 segments, a closed one count, the last running back to vertex
    // 0.
    for (size_t k = 0; k + (closed ? 0 : 1) < count; ++k)
    {
        const auto [startWidth, endWidth] = widths[k];
        // A segment is skipped unless one of its widths is positive; widths that are not numbers
        // skip it too.
        if (!(startWidth > 0.0) && !(endWidth > 0.0))
            continue;
        const AcGePoint3d& from = vertices[k];
        const AcGePoint3d& to = vertices[(k + 1) % count];
        std::vector<AcGePoint3d> line = {from};
        if (bulges[k] != 0.0)
            AddBulge(line, from, to, bulges[k]);
        line.push_back(to);
        std::vector<double> along(line.size(), 0.0);
        // Along holds the distance run so far along the sampled centre line, so the width tapers
        // by length, not by point count.
        for (size_t i = 1; i < line.size(); ++i)
            along[i] = along[i - 1] + line[i].distanceTo(line[i - 1]);
        std::vector<AcGePoint3d> left, right;
        for (size_t i = 0; i < line.size(); ++i)
        {
            // The direction runs from the previous point to the next one, falling back to the
            // point itself at either end.
            const AcGeVector3d direction = line[std::min(i + 1, line.size() - 1)] - line[i == 0 ? 0 : i - 1];
            AcGeVector3d across = normal.crossProduct(direction);
            // A point where the direction is zero, or parallel to the normal, has no across
            // direction and is left out of both sides.
            if (across.isZeroLength())
                continue;
            const double t = along.back() > 0.0 ? along[i] / along.back() : 0.0;
            // The width is interpolated by distance: start 2 and end 4, halfway along, give 3, or
            // 1.5 to each side.
            across = across.normal() * ((startWidth + (endWidth - startWidth) * t) / 2.0);
            left.push_back(line[i] + across);
            right.push_back(line[i] - across);
        }
        // The left side followed by the right side reversed walks round the segment's outline;
        // fewer than three points enclose nothing.
        left.insert(left.end(), right.rbegin(), right.rend());
        if (left.size() > 2)
            outlines.push_back(std::move(left));
    }
    return outlines;
}

std::vector<std::vector<AcGePoint3d>> CRenderShapes::WideSegments(const AcDbPolyline& polyline)
{
    const double mirror = polyline.normal().z < 0 ? -1.0 : 1.0;
    std::vector<AcGePoint3d> vertices(polyline.numVerts());
    std::vector<double> bulges(vertices.size(), 0.0);
    std::vector<Widths> widths(vertices.size());
    for (unsigned int k = 0; k < vertices.size(); ++k)
    {
        polyline.getPointAt(k, vertices[k]);
        polyline.getBulgeAt(k, bulges[k]);
        // As in Polyline, mirroring flips the bulges, and the widths are read as stored.
        bulges[k] *= mirror;
        polyline.getWidthsAt(k, widths[k].first, widths[k].second);
    }
    return WideSegments(vertices, bulges, widths, polyline.isClosed(), polyline.normal());
}

// A flat polyline's vertices lie in its plane, mirrored when its normal
// is; a 3D one's and a mesh's have no bulges.
void CRenderShapes::HeavyVertices(const AcDbHeavyPolyline& polyline, std::vector<AcGePoint3d>& vertices,
                                  std::vector<double>& bulges, std::vector<Widths>& widths)
{
    // Only a flat polyline carries bulges and widths; 3D polylines and meshes get zeros for both,
    // and no mirroring.
    const bool flat = !polyline.is3d() && !polyline.isPolygonMesh() && !polyline.isPolyfaceMesh();
    const double mirror = flat && polyline.normal().z < 0 ? -1.0 : 1.0;
    for (std::unique_ptr<AcDbObjectIterator> it = polyline.vertexIterator(); it && !it->done(); it->step())
    {
        AcDbVertex* vertex = nullptr;
        // A vertex that cannot be opened is skipped entirely, so the three lists stay the same
        // length.
        if (acdbOpenObject(vertex, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        AcGePoint3d point = vertex->position();
        point.x *= mirror;
        vertices.push_back(point);
        bulges.push_back(flat ? vertex->bulge() * mirror : 0.0);
        // Each vertex's widths are read given the polyline's default start and end widths.
        widths.emplace_back(flat ? vertex->startWidth(polyline.defaultStartWidth()) : 0.0,
                            flat ? vertex->endWidth(polyline.defaultEndWidth()) : 0.0);
        // Each vertex opened is closed before the next step.
        vertex->close();
    }
}

std::vector<std::vector<AcGePoint3d>> CRenderShapes::WideSegments(const AcDbHeavyPolyline& polyline)
{
    std::vector<AcGePoint3d> vertices;
    std::vector<double> bulges;
    std::vector<Widths> widths;
    HeavyVertices(polyline, vertices, bulges, widths);
    // The outlines are built across the z axis, in the plane where the vertices were read.
    return WideSegments(vertices, bulges, widths, polyline.isClosed(), AcGeVector3d::kZAxis);
}

std::vector<AcGePoint3d> CRenderShapes::Polyline(const AcDbHeavyPolyline& polyline)
{
    std::vector<AcGePoint3d> vertices;
    std::vector<double> bulges;
    std::vector<Widths> widths;
    HeavyVertices(polyline, vertices, bulges, widths);
    return WithBulges(vertices, bulges, polyline.isClosed());
}

std::vector<AcGePoint3d> CRenderShapes::Curve(const AcDbCircle& circle)
{
    const double mirror = circle.normal().z < 0 ? -1.0 : 1.0;
    std::vector<AcGePoint3d> points;
    // An arc is drawn from its own angles; a plain circle is a full turn from 0, which EndAfter
    // keeps at 2π.
    if (const auto* arc = dynamic_cast<const AcDbArc*>(&circle))
        AddArc(points, arc->center(), arc->radius(), arc->startAngle(), arc->endAngle(), mirror);
    else
        AddArc(points, circle.center(), circle.radius(), 0.0, kTwoPi, mirror);
    return points;
}

void CRenderShapes::AddEllipticArc(std::vector<AcGePoint3d>& points, const AcGePoint3d& center,
                                   const AcGeVector3d& u, const AcGeVector3d& v, double t0, double t1)
{
    // The chord count is based on at most one turn. A sweep of zero or less still gives one chord,
    // that is, two points.
    const int chords = std::max(1, static_cast<int>(std::ceil(std::min(t1 - t0, kTwoPi) / kChordAngle)));
    for (int k = 0; k <= chords; ++k)
    {
        const double t = t0 + (t1 - t0) * k / chords;
        points.push_back(center + u * std::cos(t) + v * std::sin(t));
    }
}

std::vector<AcGePoint3d> CRenderShapes::Ellipse(const AcDbEllipse& ellipse)
{
    const double start = ellipse.startParam();
    // The end parameter is brought within one turn after the start, the same way as an arc's
    // angles.
    const double end = EndAfter(start, ellipse.endParam());
    std::vector<AcGePoint3d> points;
    AddEllipticArc(points, ellipse.center(), ellipse.majorAxis(), ellipse.minorAxis(), start, end);
    return points;
}

std::vector<AcGePoint3d> CRenderShapes::Nurbs(int degree, const std::vector<double>& knots,
                                              const std::vector<AcGePoint3d>& points,
                                              const std::vector<double>& weights)
{
    AcGeNurbCurve3d curve(degree, knots, points, weights);
    // A curve the NURBS class finds invalid yields no points.
    if (!curve.isValid())
        return {};
    const size_t spans = curve.spanCount();
    // Samples per span shrink as spans grow, from 16 down to 1, keeping the total near
    // kMaxSplineChords. The second value is spans divided by kMaxSplineChords rounded up, which is
    // 1 for any spline of at most that many spans.
    const int pieces = static_cast<int>(std::clamp<size_t>(kMaxSplineChords / spans, 1, 16));
    std::vector<AcGePoint3d> chords = curve.samplePoints(pieces, (spans + kMaxSplineChords - 1) / kMaxSplineChords);
    // The curve's evaluation steps are recorded in the shared work count.
    AcDbWorkCount::Add(AcDbWorkCount::kCurveSteps, curve.steps());
    return chords;
}

std::vector<AcGePoint3d> CRenderShapes::ThroughPoints(const std::vector<AcGePoint3d>& points, bool closed)
{
    const size_t count = points.size();
    // Fewer than three fit points are returned as they are, which draws them as straight lines.
    if (count < 3)
        return points;
    const int pieces = static_cast<int>(std::clamp<size_t>(kMaxSplineChords / count, 1, 16));
    auto at = [&](long long i) {
        if (closed)
            return points[static_cast<size_t>((i % static_cast<long long>(count) + count) % count)];
        // Past the ends, the end points mirrored keep the curve straight there.
        if (i < 0)
            return points[0] + (points[0] - points[1]);
        if (i >= static_cast<long long>(count))
            return points[count - 1] + (points[count - 1] - points[count - 2]);
        return points[static_cast<size_t>(i)];
    };
    // Knot spacing is the square root of the distance between points, the centripetal
    // parametrisation; the floor keeps coincident points from dividing by zero.
    auto knot = [](const AcGePoint3d& a, const AcGePoint3d& b) { return std::max(1e-12, std::sqrt((b - a).length())); };
    std::vector<AcGePoint3d> curve;
    const long long segments = static_cast<long long>(closed ? count : count - 1);
    for (long long i = 0; i < segments; ++i)
    {
        // Each segment from p1 to p2 is a Catmull-Rom piece evaluated by the Barry-Goldman pyramid
        // of linear blends over knots 0, t1, t2 and t3.
        const AcGePoint3d p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const double t1 = knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
        for (int k = 0; k < pieces; ++k)
        {
            // The parameter runs from t1 up to but not including t2, so each segment gives pieces
            // points, starting at p1.
            const double t = t1 + (t2 - t1) * k / pieces;
            auto mix = [](const AcGePoint3d& a, const AcGePoint3d& b, double ta, double tb, double tt) {
                return a + (b - a) * ((tt - ta) / (tb - ta));
            };
            const AcGePoint3d a1 = mix(p0, p1, 0, t1, t), a2 = mix(p1, p2, t1, t2, t), a3 = mix(p2, p3, t2, t3, t);
            const AcGePoint3d b1 = mix(a1, a2, 0, t2, t), b2 = mix(a2, a3, t1, t3, t);
            curve.push_back(mix(b1, b2, t1, t2, t));
        }
    }
    // The final point closes the curve. For example, four open points with pieces p give 3p + 1
    // points.
    curve.push_back(closed ? points.front() : points.back());
    return curve;
}

std::vector<AcGePoint3d> CRenderShapes::Spline(const AcDbSpline& spline)
{
    const std::vector<AcGePoint3d> control = spline.controlPoints();
    // Control points, when present, take precedence over fit points; weights are passed only for a
    // rational spline.
    if (!control.empty())
        return Nurbs(spline.degree(), spline.knots(), control,
                     spline.isRational() ? spline.weights() : std::vector<double>());
    return ThroughPoints(spline.fitPoints(), spline.isClosed());
}

std::vector<std::vector<AcGePoint3d>> CRenderShapes::HatchLoops(const AcDbHatch& hatch)
{
    std::vector<int> types;
    // Types gets one flag word per path, in the order of the paths.
    const std::vector<AcDbHatch::Loop> paths = hatch.loops(&types);
    int wanted = hatch.hatchedPathTypes();
    // A drawing whose paths carry none of the flags the style asks for
    // (written by a program that leaves them 0) keeps every path, as it
    // was drawn before it had a style.
    if (std::none_of(types.begin(), types.end(), [wanted](int type) { return (type & wanted) != 0; }))
        wanted = 0;
    std::vector<std::vector<AcGePoint3d>> loops;
    for (size_t k = 0; k < paths.size(); ++k)
    {
        // When wanted is 0, every path is kept.
        if (wanted && !(types[k] & wanted))
            continue;
        // Each kept path gets its own loop, even when none of its edges yields points.
        std::vector<AcGePoint3d>& loop = loops.emplace_back();
        for (const AcDbHatch::Edge& edge : paths[k])
        {
            std::vector<AcGePoint3d> points;
            switch (edge.kind)
            {
            case AcDbHatch::Edge::kLine: points = {edge.from, edge.to}; break;
            case AcDbHatch::Edge::kBulge:
                points.push_back(edge.from);
                if (edge.bulge != 0.0)
                    AddBulge(points, edge.from, edge.to, edge.bulge);
                points.push_back(edge.to);
                break;
            case AcDbHatch::Edge::kEllipticArc:
                // Elliptic edges are sampled from t0 to t1 and reversed when the edge runs
                // clockwise.
                AddEllipticArc(points, edge.center, edge.u, edge.v, edge.t0, edge.t1);
                if (edge.clockwise)
                    std::reverse(points.begin(), points.end());
                break;
            case AcDbHatch::Edge::kSpline: points = Nurbs(edge.degree, edge.knots, edge.points, edge.weights); break;
            }
            // An edge starting where the last one ended adds its end only.
            if (!loop.empty() && !points.empty() && loop.back().isEqualTo(points.front()))
                loop.insert(loop.end(), points.begin() + 1, points.end());
            else
                loop.insert(loop.end(), points.begin(), points.end());
        }
        // A loop is taken as closed, so a last point equal to the first is dropped.
        if (loop.size() > 1 && loop.front().isEqualTo(loop.back()))
            loop.pop_back();
    }
    return loops;
}

std::vector<AcGePoint3d> CRenderShapes::Solid(const AcDbSolid& solid)
{
    std::vector<AcGePoint3d> corners(4);
    for (int k = 0; k < 4; ++k)
        solid.getPointAt(k, corners[static_cast<size_t>(k)]);
    // The corners are reordered 0, 1, 3, 2 because a solid stores its third and fourth corners
    // crosswise; this order walks round the quadrilateral.
    return {corners[0], corners[1], corners[3], corners[2]};
}
