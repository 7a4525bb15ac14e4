/*
 * Pins down CMOTGeom's small numeric helpers: turning reals into text, equality within a
 * tolerance, midpoints, axis differences and the degree-to-radian factor.
 */
#include <framework/CMOTGeom.h>

#include <gtest/gtest.h>

namespace
{
TEST(MOTGeomTest, FormatReal)
{
    const struct
    {
        double value;
        const wchar_t* text;
    } cases[] = {{385, L"385"}, {277.5, L"277.5"}, {100, L"100"}, {0, L"0"},
                 {0.12345678, L"0.1234568"}, {-0.00000004, L"-0"}};
    // Values are rounded to seven decimals and trailing zeros are dropped, so 0.12345678 becomes
    // 0.1234568 and -0.00000004 rounds to zero yet keeps its sign.
    for (const auto& c : cases)
        EXPECT_EQ(CMOTGeom::FormatReal(c.value), c.text) << c.value;
}

TEST(MOTGeomTest, IsEqualIsStrict)
{
    const double tol = 0.5;
    // A difference exactly equal to the tolerance does not count as equal; only a smaller one,
    // such as 0.25 here, does.
    EXPECT_FALSE(CMOTGeom::IsEqual(1.0, 1.5, tol));
    EXPECT_TRUE(CMOTGeom::IsEqual(1.0, 1.25, tol));
    EXPECT_TRUE(CMOTGeom::IsEqual(-1.0, -1.0, 0.00001));
}

TEST(MOTGeomTest, PointsAndAngles)
{
    const AcGePoint3d p(1, 2, 3), q(5, -2, 4);
    const AcGePoint3d mid = CMOTGeom::MidPoint(p, q);
    EXPECT_EQ(mid.x, 3.0);
    EXPECT_EQ(mid.y, 0.0);
    EXPECT_EQ(mid.z, 3.5);
    EXPECT_EQ(CMOTGeom::DeltaX(p, q), 4.0);
    EXPECT_EQ(CMOTGeom::DeltaY(p, q), -4.0);
    // The expected value is 90 × 3.1415926535 / 180, so the conversion uses pi cut to ten
    // decimals.
    EXPECT_DOUBLE_EQ(CMOTGeom::DegreeToRadian(90), 1.57079632675);
}
}
