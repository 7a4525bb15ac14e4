// The box of a NURBS curve against a dense reference: degrees 1 to 5,
// clamped, uniform (unclamped) and repeated inner knots, rational weights,
// a transform that turns and stretches, and curves of more extremes than
// the box refines one by one. The box must hold every point of the curve
// and lie within a sampling error of the densest picture of it.
#include <acdb/AcDbGeomExtents.h>
#include <acdb/AcDbNurbsExtents.h>
#include <base/AcGeNurbCurve3d.h>
#include <acdb/AcDbWorkCount.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
enum class Knots { kClamped, kUniform, kRepeated };

struct Case
{
    const char* name;
    int degree;
    int points;
    Knots knots;
    bool rational;
    bool turned;
};

std::vector<double> KnotVector(int degree, int points, Knots kind)
{
    std::vector<double> knots;
    const int count = points + degree + 1;
    for (int i = 0; i < count; ++i)
        knots.push_back(kind == Knots::kUniform ? i : std::clamp(i - degree, 0, points - degree));
    if (kind == Knots::kRepeated && points - degree >= 2)
        knots[degree + 1] = knots[degree + 2] = (knots[degree + 1] + knots[degree + 2]) / 2;
    std::sort(knots.begin(), knots.end());
    return knots;
}

// A wave whose crests differ in height, with some scatter in z.
std::vector<AcGePoint3d> ControlPoints(int points, std::mt19937& rng)
{
    std::uniform_real_distribution<double> scatter(-3, 3);
    std::vector<AcGePoint3d> control;
    for (int i = 0; i < points; ++i)
        control.emplace_back(i * 2.0 + scatter(rng), (i % 2 ? 10 : -10) + 4 * scatter(rng), scatter(rng));
    return control;
}

AcGeMatrix3d Transform(bool turned)
{
    if (!turned)
        return AcGeMatrix3d::kIdentity;
    return AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis, AcGePoint3d(3, 4, 0)) *
           AcGeMatrix3d::scaling(3.0, 1.0, 0.25);
}

// Every span's points at many even steps, the span's end included.
AcDbExtents Dense(const AcGeNurbCurve3d& curve, int perSpan)
{
    AcDbExtents ext;
    for (size_t span = 0; span < curve.spanCount(); ++span)
    {
        double a = curve.knotAt(curve.degree() + span), b = curve.knotAt(curve.degree() + span + 1);
        for (int i = 0; b > a && i <= perSpan; ++i)
            ext.addPoint(curve.evalPoint(i == perSpan ? std::nextafter(b, a) : a + (b - a) * i / perSpan));
    }
    ext.addPoint(curve.evalPoint(curve.endParam()));
    return ext;
}

double Coord(const AcGePoint3d& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}
}

TEST(CAcDbNurbsExtents, BoxHoldsTheCurveAndNoMore)
{
    const Case cases[] = {
        {"line pieces", 1, 7, Knots::kClamped, false, false},
        {"quadratic", 2, 8, Knots::kClamped, false, false},
        {"cubic", 3, 10, Knots::kClamped, false, false},
        {"cubic turned", 3, 10, Knots::kClamped, false, true},
        {"quartic", 4, 11, Knots::kClamped, false, false},
        {"quintic", 5, 12, Knots::kClamped, false, false},
        {"cubic unclamped", 3, 9, Knots::kUniform, false, false},
        {"quintic unclamped", 5, 12, Knots::kUniform, false, true},
        {"cubic repeated knot", 3, 9, Knots::kRepeated, false, false},
        {"quadratic rational", 2, 8, Knots::kClamped, true, false},
        {"cubic rational unclamped", 3, 9, Knots::kUniform, true, true},
        {"quartic rational repeated", 4, 10, Knots::kRepeated, true, false},
        // More crests than the box refines one by one.
        {"cubic of many crests", 3, 1500, Knots::kClamped, false, false},
        {"quadratic rational of many crests", 2, 1500, Knots::kUniform, true, true},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<AcGePoint3d> control = ControlPoints(c.points, rng);
        std::vector<double> weights;
        std::uniform_real_distribution<double> weight(0.2, 5.0);
        for (int i = 0; c.rational && i < c.points; ++i)
            weights.push_back(weight(rng));
        std::vector<double> knots = KnotVector(c.degree, c.points, c.knots);
        AcGeMatrix3d xform = Transform(c.turned);
        std::vector<AcGePoint3d> moved = control;
        for (AcGePoint3d& p : moved)
            p.transformBy(xform);
        AcGeNurbCurve3d curve(c.degree, knots, moved, weights);
        ASSERT_TRUE(curve.isValid());
        AcDbExtents reference = Dense(curve, c.points > 100 ? 400 : 5000);
        AcDbExtents box;
        AcDbGeomExtents::AddNurbs(box, xform, c.degree, knots, control, weights);
        const double size = reference.minPoint().distanceTo(reference.maxPoint());
        for (int axis = 0; axis < 3; ++axis)
        {
            SCOPED_TRACE(axis);
            const double low = Coord(box.minPoint(), axis), high = Coord(box.maxPoint(), axis);
            const double refLow = Coord(reference.minPoint(), axis), refHigh = Coord(reference.maxPoint(), axis);
            EXPECT_LE(low, refLow + 1e-9 * size);
            EXPECT_GE(high, refHigh - 1e-9 * size);
            EXPECT_GE(low, refLow - 1e-6 * size);
            EXPECT_LE(high, refHigh + 1e-6 * size);
        }
    }
}

// The work of a box grows with the spans, not their square: a few dozen
// knots and control points touched for each control point.
TEST(CAcDbNurbsExtents, WorkGrowsWithTheSpans)
{
    std::mt19937 rng(11);
    for (int points : {1000, 20000})
    {
        std::vector<AcGePoint3d> control = ControlPoints(points, rng);
        std::vector<double> knots = KnotVector(3, points, Knots::kClamped);
        AcDbWorkCount::Reset();
        AcDbExtents box;
        AcDbGeomExtents::AddNurbs(box, AcGeMatrix3d::kIdentity, 3, knots, control, {});
        EXPECT_LE(AcDbWorkCount::Get(AcDbWorkCount::kCurveSteps), 60u * points + 100000u) << points;
        EXPECT_FALSE(box.isEmpty());
    }
}
