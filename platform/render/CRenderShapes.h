#pragma once
#include <acdb/AcDbHatch.h>
#include <base/AcGePoint3d.h>

#include <string>
#include <utility>
#include <vector>

class AcDbCircle;
class AcDbEllipse;
class AcDbHeavyPolyline;
class AcDbPolyline;
class AcDbSolid;
class AcDbSpline;

// The outlines of the curved and filled kinds in world coordinates, curves
// as chords, for the walker to hand on.
class CRenderShapes
{
public:
    virtual ~CRenderShapes() = default;

    // Chords of the arc from start to end (radians, counter-clockwise),
    // x mirrored by -1 for an arc whose plane faces down.
    static void AddArc(std::vector<AcGePoint3d>& points, const AcGePoint3d& center, double radius, double start,
                       double end, double mirror);
    // The arc of a bulge from one vertex to the next, its ends left out.
    static void AddBulge(std::vector<AcGePoint3d>& points, const AcGePoint3d& from, const AcGePoint3d& to,
                         double bulge);
    static std::vector<AcGePoint3d> Polyline(const AcDbPolyline& polyline);
    static std::vector<AcGePoint3d> Polyline(const AcDbHeavyPolyline& polyline);
    // The outline of each segment that has a width, where its centre line
    // is drawn, its width running from the start width to the end width.
    static std::vector<std::vector<AcGePoint3d>> WideSegments(const AcDbPolyline& polyline);
    static std::vector<std::vector<AcGePoint3d>> WideSegments(const AcDbHeavyPolyline& polyline);
    static std::vector<AcGePoint3d> Curve(const AcDbCircle& circle);
    static std::vector<AcGePoint3d> Ellipse(const AcDbEllipse& ellipse);
    // The curve through its control points, or through its fit points when
    // it has none; empty when neither gives a curve (a bad degree or knot
    // vector), which is left out.
    static std::vector<AcGePoint3d> Spline(const AcDbSpline& spline);
    // The boundary paths that bound a hatch's area under its style, as
    // closed outlines in its plane, to be filled by the even-odd rule.
    static std::vector<std::vector<AcGePoint3d>> HatchLoops(const AcDbHatch& hatch);
    // The corners in the order they are filled: 1, 2, 4, 3.
    static std::vector<AcGePoint3d> Solid(const AcDbSolid& solid);

    // Curves are drawn as chords of at most this angle (radians).
    static constexpr double kChordAngle = 3.14159265358979323846 / 90.0;

    // A spline is drawn with at most this many chords.
    static constexpr int kMaxSplineChords = 200000;

private:
    // The end angle brought into the turn after start (a whole turn when
    // they meet).
    static double EndAfter(double start, double end);
    // Chords of center + cos t * u + sin t * v from t0 to t1.
    static void AddEllipticArc(std::vector<AcGePoint3d>& points, const AcGePoint3d& center, const AcGeVector3d& u,
                               const AcGeVector3d& v, double t0, double t1);
    static std::vector<AcGePoint3d> Nurbs(int degree, const std::vector<double>& knots,
                                          const std::vector<AcGePoint3d>& points, const std::vector<double>& weights);
    // A smooth curve through the points (centripetal Catmull-Rom).
    static std::vector<AcGePoint3d> ThroughPoints(const std::vector<AcGePoint3d>& points, bool closed);
    // A segment's start and end widths.
    using Widths = std::pair<double, double>;
    static std::vector<std::vector<AcGePoint3d>> WideSegments(const std::vector<AcGePoint3d>& vertices,
                                                              const std::vector<double>& bulges,
                                                              const std::vector<Widths>& widths, bool closed,
                                                              const AcGeVector3d& normal);
    static void HeavyVertices(const AcDbHeavyPolyline& polyline, std::vector<AcGePoint3d>& vertices,
                              std::vector<double>& bulges, std::vector<Widths>& widths);
    // Vertices with the bulge of the segment each starts.
    static std::vector<AcGePoint3d> WithBulges(const std::vector<AcGePoint3d>& vertices,
                                               const std::vector<double>& bulges, bool closed);
};
