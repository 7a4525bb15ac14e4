#pragma once
#include <base/AcDbExtents.h>
#include <base/AcGeMatrix3d.h>

#include <vector>

// Exact boxes of the curves entities are made of, after a transform: points,
// elliptic arcs (circles, arcs, ellipses and polyline bulges are all
// c + cos t * u + sin t * v), and NURBS curves. Transforms are affine, so an
// arc under a non-uniform scale is still an elliptic arc and a NURBS curve
// still the curve of its transformed control points.
class AcDbGeomExtents
{
public:
    static void AddPoint(AcDbExtents& ext, const AcGeMatrix3d& xform, const AcGePoint3d& p);
    // The arc from parameter t0 to t1 (t1 >= t0; 2 pi or more is whole).
    static void AddEllipticArc(AcDbExtents& ext, const AcGeMatrix3d& xform, const AcGePoint3d& center,
                               const AcGeVector3d& u, const AcGeVector3d& v, double t0, double t1);
    // A polyline segment in its plane (x, y, elevation as z) with a bulge.
    static void AddBulge(AcDbExtents& ext, const AcGeMatrix3d& xform, const AcGePoint3d& from,
                         const AcGePoint3d& to, double bulge);
    // Knots as stored; weights empty for a non-rational curve.
    static void AddNurbs(AcDbExtents& ext, const AcGeMatrix3d& xform, int degree, const std::vector<double>& knots,
                         const std::vector<AcGePoint3d>& points, const std::vector<double>& weights);
    // The box of points, transformed one by one.
    static void AddPoints(AcDbExtents& ext, const AcGeMatrix3d& xform, const std::vector<AcGePoint3d>& points);
};
