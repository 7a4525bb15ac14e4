/*
 * Exercises the geometry types: tolerant point and vector comparison, extents that start inverted
 * and grow by points, matrix construction, composition order and inversion, the frame built from a
 * plane normal, and NURBS evaluation and validation. Moved takes its point by value, so the
 * caller's point stays as it was. ExpectPoint compares within a tolerance and prints both points
 * on failure. The tests share no state.
 */
#include <base/AcDbExtents.h>
#include <base/AcGeMatrix3d.h>
#include <base/AcGeNurbCurve3d.h>
#include <base/AcGePoint2d.h>
#include <base/AcGePoint3d.h>
#include <base/AcGeVector3d.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// acos(0) is a quarter turn, pi/2, computed at start-up rather than written out.
const double kHalfPi = std::acos(0.0);

AcGePoint3d Moved(AcGePoint3d p, const AcGeMatrix3d& m)
{
    return p.transformBy(m);
}

void ExpectPoint(const AcGePoint3d& got, const AcGePoint3d& want, double tol = 1e-9)
{
    EXPECT_TRUE(got.isEqualTo(want, tol)) << "(" << got.x << ", " << got.y << ", " << got.z << ") vs ("
                                            << want.x << ", " << want.y << ", " << want.z << ")";
}
}

TEST(GeometryTest, PointsCompareWithTheEqualPointTolerance)
{
    // The default tolerance lies between 5e-11, which counts as equal, and 2e-10, which does not,
    // for both 3D and 2D points.
    EXPECT_TRUE(AcGePoint3d(1, 2, 3) == AcGePoint3d(1 + 5e-11, 2, 3));
    EXPECT_TRUE(AcGePoint3d(1, 2, 3) != AcGePoint3d(1 + 1e-9, 2, 3));
    EXPECT_TRUE(AcGePoint2d(0, 0) == AcGePoint2d(5e-11, 5e-11));
    EXPECT_FALSE(AcGePoint2d(0, 0) == AcGePoint2d(0, 2e-10));
    EXPECT_DOUBLE_EQ(AcGePoint3d(1, 2, 3).distanceTo(AcGePoint3d(4, 6, 3)), 5.0);
    // The vector named kIdentity is the zero vector, as this check shows.
    EXPECT_TRUE(AcGeVector3d::kIdentity.isZeroLength());
    // Normalizing a zero vector gives exact zeros back, since the tolerance here is 0.0.
    EXPECT_TRUE(AcGeVector3d(0, 0, 0).normal().isZeroLength(0.0));
    // (0,3,4) has length 5, so its unit vector is (0,0.6,0.8).
    EXPECT_TRUE(AcGeVector3d(0, 3, 4).normal() == AcGeVector3d(0, 0.6, 0.8));
    EXPECT_TRUE(AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kYAxis) == AcGeVector3d::kZAxis);
}

TEST(GeometryTest, ExtentsStartEmptyAndGrowByPoints)
{
    AcDbExtents ext;
    // A fresh extents holds min at +1e20 and max at -1e20 on every axis, so the first added point
    // replaces both corners, and min above max reads as empty.
    EXPECT_TRUE(ext.isEmpty());
    EXPECT_EQ(ext.minPoint().x, 1e20);
    EXPECT_EQ(ext.minPoint().z, 1e20);
    EXPECT_EQ(ext.maxPoint().y, -1e20);
    EXPECT_FALSE(ext.contains(AcGePoint3d::kOrigin));

    ext.addPoint(AcGePoint3d(3, -1, 2));
    EXPECT_FALSE(ext.isEmpty());
    ExpectPoint(ext.minPoint(), AcGePoint3d(3, -1, 2));
    ExpectPoint(ext.maxPoint(), AcGePoint3d(3, -1, 2));
    ext.addPoint(AcGePoint3d(-2, 5, 2));
    ExpectPoint(ext.minPoint(), AcGePoint3d(-2, -1, 2));
    ExpectPoint(ext.maxPoint(), AcGePoint3d(3, 5, 2));
    EXPECT_TRUE(ext.contains(AcGePoint3d(0, 0, 2)));
    // 3+5e-11 lies within the point tolerance of the max x of 3, so contains is tolerant, while
    // 3.001 is outside.
    EXPECT_TRUE(ext.contains(AcGePoint3d(3 + 5e-11, 0, 2)));
    EXPECT_FALSE(ext.contains(AcGePoint3d(3.001, 0, 2)));

    AcDbExtents other;
    ext.addExt(other);   // an empty extents adds nothing
    ExpectPoint(ext.minPoint(), AcGePoint3d(-2, -1, 2));
    other.addPoint(AcGePoint3d(10, 10, -1));
    ext.addExt(other);
    ExpectPoint(ext.minPoint(), AcGePoint3d(-2, -1, -1));
    ExpectPoint(ext.maxPoint(), AcGePoint3d(10, 10, 2));
    // Min above max on x alone makes the box empty even though y and z are in order.
    EXPECT_TRUE(AcDbExtents(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 1)).isEmpty()) << "inverted";
}

TEST(GeometryTest, ExtentsTransformToTheBoxOfTheirCorners)
{
    AcDbExtents ext(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 0));
    // A quarter turn about Z sends corner (2,1) to (-1,2), so the box of the four turned corners
    // is (-1,0) to (0,2).
    ext.transformBy(AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kZAxis));
    ExpectPoint(ext.minPoint(), AcGePoint3d(-1, 0, 0));
    ExpectPoint(ext.maxPoint(), AcGePoint3d(0, 2, 0));

    AcDbExtents square(AcGePoint3d(-1, -1, 0), AcGePoint3d(1, 1, 0));
    // At 45 degrees, corner (1,-1) goes to (√2,0) and (1,1) to (0,√2), so the new box reaches √2
    // on both axes and is larger than the square.
    square.transformBy(AcGeMatrix3d::rotation(kHalfPi / 2, AcGeVector3d::kZAxis));
    ExpectPoint(square.maxPoint(), AcGePoint3d(std::sqrt(2.0), std::sqrt(2.0), 0));

    AcDbExtents empty;
    // Transforming an empty box keeps its sentinels instead of shifting 1e20 by 5.
    empty.transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 5, 5)));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.minPoint().x, 1e20);
}

TEST(GeometryTest, RotationScalingAndTranslation)
{
    ExpectPoint(Moved(AcGePoint3d(1, 0, 0), AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kZAxis)),
                AcGePoint3d(0, 1, 0));
    // About a center, and about an axis that is not unit length.
    ExpectPoint(Moved(AcGePoint3d(2, 1, 5), AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d(0, 0, 7),
                                                                   AcGePoint3d(1, 1, 0))),
                AcGePoint3d(1, 2, 5));
    // A quarter turn about X takes +Y to +Z by the right-hand rule.
    ExpectPoint(Moved(AcGePoint3d(0, 1, 0), AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kXAxis)),
                AcGePoint3d(0, 0, 1));
    // (3,3,3) is 2 from the center (1,1,1) on each axis; doubled that is 4, giving (5,5,5).
    ExpectPoint(Moved(AcGePoint3d(3, 3, 3), AcGeMatrix3d::scaling(2, AcGePoint3d(1, 1, 1))),
                AcGePoint3d(5, 5, 5));
    ExpectPoint(Moved(AcGePoint3d(1, 1, 1), AcGeMatrix3d::scaling(2, 3, 4)), AcGePoint3d(2, 3, 4));

    // p' = M * p: the right-hand matrix acts first.
    AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)) *
                     AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kZAxis);
    // The point is first turned to (0,1,0) and then shifted 10 along X; the other order would give
    // (0,11,0).
    ExpectPoint(Moved(AcGePoint3d(1, 0, 0), m), AcGePoint3d(10, 1, 0));
    AcGeMatrix3d pre = AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kZAxis);
    // preMultBy puts its argument on the left and postMultBy on the right, so both rebuilds must
    // equal m.
    pre.preMultBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
    EXPECT_TRUE(pre.isEqualTo(m));
    AcGeMatrix3d post = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
    post.postMultBy(AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kZAxis));
    EXPECT_TRUE(post.isEqualTo(m));

    AcGeVector3d v(1, 0, 0);
    v.transformBy(m);   // a direction does not move
    // Only the rotation reaches the vector; the translation of 10 leaves it at (0,1,0).
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 1, 0), 1e-12));
}

TEST(GeometryTest, InverseUndoesAndSingularMatricesAreRefused)
{
    AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(1e6, -2e6, 3)) *
                     AcGeMatrix3d::rotation(0.3, AcGeVector3d(1, 2, 3), AcGePoint3d(4, 5, 6)) *
                     AcGeMatrix3d::scaling(0.001, 2, 5);
    // Rotation and translation have determinant 1, so det is the scale product 0.001 × 2 × 5 =
    // 0.01.
    EXPECT_NEAR(m.det(), 0.01, 1e-12);
    AcGeMatrix3d inv = m.inverse();
    EXPECT_TRUE((m * inv).isEqualTo(AcGeMatrix3d::kIdentity, 1e-9));
    // Coordinates near 1e6 carry about 1e-10 of rounding, which the 1/0.001
    // scale of the way back magnifies a thousand times.
    ExpectPoint(Moved(Moved(AcGePoint3d(7, -8, 9), m), inv), AcGePoint3d(7, -8, 9), 1e-6);

    AcGeMatrix3d flat = AcGeMatrix3d::scaling(1, 1, 0);
    AcGeMatrix3d before = flat;
    // invert reports failure on a singular matrix and leaves it exactly as it was, while inverse
    // returns the identity instead.
    EXPECT_FALSE(flat.invert());
    EXPECT_TRUE(flat.isEqualTo(before, 0.0)) << "unchanged";
    EXPECT_TRUE(flat.inverse().isEqualTo(AcGeMatrix3d::kIdentity, 0.0));
    EXPECT_EQ(flat.det(), 0.0);
    EXPECT_DOUBLE_EQ(AcGeMatrix3d::scaling(2, 3, 4).det(), 24.0);
}

TEST(GeometryTest, PlaneToWorldIsTheArbitraryAxisAlgorithm)
{
    // Extrusion (0,0,-1), as mirrored entities carry it: OCS X is world -X.
    AcGeMatrix3d m = AcGeMatrix3d::planeToWorld(AcGeVector3d(0, 0, -1));
    // For normal (0,0,-1) the axes are X=(-1,0,0), Y=(0,1,0) and Z=(0,0,-1), so (1,2,3) maps to
    // (-1,2,-3).
    ExpectPoint(Moved(AcGePoint3d(1, 2, 3), m), AcGePoint3d(-1, 2, -3));

    // Away from the Z axis the X axis comes from world Z x N.
    AcGeVector3d n(1, 1, 1);
    AcGeMatrix3d g = AcGeMatrix3d::planeToWorld(n);
    double r2 = std::sqrt(0.5);
    // Z × (1,1,1) is (-1,1,0), normalized to (-√½,√½,0), which is where the local X axis lands.
    ExpectPoint(Moved(AcGePoint3d(1, 0, 0), g), AcGePoint3d(-r2, r2, 0));
    ExpectPoint(Moved(AcGePoint3d(0, 0, 1), g), AcGePoint3d::kOrigin + n.normal());
    // Determinant 1 shows a pure rotation: the normal's length of √3 adds no scale.
    EXPECT_NEAR(g.det(), 1.0, 1e-12);

    // Just inside the 1/64 limit the X axis comes from world Y x N.
    AcGeMatrix3d near = AcGeMatrix3d::planeToWorld(AcGeVector3d(0.01, 0, 1));
    // Both x and y of the normal (0.01 and 0) are below 1/64 ≈ 0.0156, so the Y-axis rule applies.
    AcGeVector3d x(1, 0, 0);
    x.transformBy(near);
    EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kYAxis.crossProduct(AcGeVector3d(0.01, 0, 1)).normal(), 1e-12));
    // The normal Z gives the identity frame.
    EXPECT_TRUE(AcGeMatrix3d::planeToWorld(AcGeVector3d::kZAxis).isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST(GeometryTest, AlignCoordSysMapsOneSystemOntoAnother)
{
    // Maps origin (1,1,0) with the world axes onto origin (10,0,0) with X along world Y and Y
    // along world -X: a quarter turn followed by a shift.
    AcGeMatrix3d m = AcGeMatrix3d::alignCoordSys(
        AcGePoint3d(1, 1, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
        AcGePoint3d(10, 0, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
    ExpectPoint(Moved(AcGePoint3d(1, 1, 0), m), AcGePoint3d(10, 0, 0));
    ExpectPoint(Moved(AcGePoint3d(2, 1, 0), m), AcGePoint3d(10, 1, 0));
    // (1,2,5) is 1 along the source Y and 5 along Z; source Y maps to -X, so the point lands at
    // (9,0,5).
    ExpectPoint(Moved(AcGePoint3d(1, 2, 5), m), AcGePoint3d(9, 0, 5));
}

// A quadratic Bezier as a NURBS curve peaks at half its control point; a
// rational quadratic with weights 1, cos 45, 1 is a quarter of a circle.
// Bad degrees and knot vectors give no curve.
TEST(GeometryTest, NurbsCurvesEvaluateByTheirKnotsAndWeights)
{
    // Knots 0,0,0,1,1,1 with three points and no weights make a plain quadratic Bezier; at t=0.5
    // the basis values are 1/4, 1/2, 1/4, so y is 10/2 = 5.
    AcGeNurbCurve3d bezier(2, {0, 0, 0, 1, 1, 1}, {AcGePoint3d(0, 0, 0), AcGePoint3d(5, 10, 0), AcGePoint3d(10, 0, 0)},
                           {});
    ASSERT_TRUE(bezier.isValid());
    ExpectPoint(bezier.evalPoint(0.5), AcGePoint3d(5, 5, 0));
    ExpectPoint(bezier.evalPoint(1.0), AcGePoint3d(10, 0, 0));
    // samplePoints(4) returns 5 points, both ends included; the second is at t=0.25, where the
    // values 9/16, 6/16, 1/16 give (2.5,3.75,0).
    const std::vector<AcGePoint3d> samples = bezier.samplePoints(4);
    ASSERT_EQ(samples.size(), 5u);
    ExpectPoint(samples[1], AcGePoint3d(2.5, 3.75, 0));

    // A weight of √½ on the middle point pulls the curve onto the unit circle, so every sampled t
    // lies at distance 1 from the origin.
    AcGeNurbCurve3d quarter(2, {0, 0, 0, 1, 1, 1}, {AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0)},
                            {1, std::sqrt(0.5), 1});
    for (double t : {0.1, 0.3, 0.5, 0.9})
        EXPECT_NEAR(AcGePoint3d::kOrigin.distanceTo(quarter.evalPoint(t)), 1.0, 1e-12) << t;

    const std::vector<AcGePoint3d> three = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)};
    EXPECT_FALSE(AcGeNurbCurve3d(2, {0, 0, 0, 1, 1}, three, {}).isValid());           // a knot short
    EXPECT_FALSE(AcGeNurbCurve3d(2, {0, 0, 1, 0, 1, 1}, three, {}).isValid());        // decreasing
    EXPECT_FALSE(AcGeNurbCurve3d(2, {0, 0, 0, 0, 0, 0}, three, {}).isValid());        // no span
    // Degree 0 is refused.
    EXPECT_FALSE(AcGeNurbCurve3d(0, {0, 1, 2, 3}, three, {}).isValid());
    // A negative weight is refused.
    EXPECT_FALSE(AcGeNurbCurve3d(2, {0, 0, 0, 1, 1, 1}, three, {1, -1, 1}).isValid());
    std::vector<AcGePoint3d> many(40, AcGePoint3d(0, 0, 0));
    // 40 points at degree kMaxDegree+1 need 40 + kMaxDegree + 2 knots, so the count is right and
    // the only fault is the degree above the limit.
    std::vector<double> knots(40 + AcGeNurbCurve3d::kMaxDegree + 2);
    for (size_t i = 0; i < knots.size(); ++i)
        knots[i] = static_cast<double>(i);
    EXPECT_FALSE(AcGeNurbCurve3d(AcGeNurbCurve3d::kMaxDegree + 1, knots, many, {}).isValid());
}
