/*
 * Checks the steel property object: its diameter table, per-grade hook and bend values, masses,
 * diameter lists and link lengths, and the public switch fields that change them. Most tests build
 * a default object and set one switch before calling, so each switch is seen on its own.
 * CSteelProbe exposes the protected row lookup and the fixed-radius rules so they can be checked
 * apart from the public calls that choose between them. ExpectHooks and ExpectBends run case lists
 * through GetIncrease and GetDecrease and print each row's inputs when a check fails.
 */
#include <text/CQEXSteelPropInfo.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Reaches the protected rules that the public calls choose between.
class CSteelProbe : public CQEXSteelPropInfo
{
public:
    using CQEXSteelPropInfo::GetDecreaseByGrid;
    using CQEXSteelPropInfo::GetIncreaseByGrid;
    using CQEXSteelPropInfo::GetProperty;
};

// g and d go as the first two arguments of GetIncrease, then the angle; result is the value
// expected back.
struct CHookCase
{
    int g, d;
    double angle, result;
};

struct CBendCase
{
    int g, d;
    double angle;
    // Passed as the fourth argument of GetDecrease; in the tables 1 selects the large-bend value,
    // 9.0 for d 20.
    int large;
    double result;
};

void ExpectHooks(const CQEXSteelPropInfo& info, std::initializer_list<CHookCase> cases)
{
    for (const CHookCase& c : cases)
        EXPECT_DOUBLE_EQ(info.GetIncrease(c.g, c.d, c.angle), c.result)
            << "g " << c.g << " d " << c.d << " angle " << c.angle;
}

void ExpectBends(const CQEXSteelPropInfo& info, std::initializer_list<CBendCase> cases)
{
    for (const CBendCase& c : cases)
        EXPECT_DOUBLE_EQ(info.GetDecrease(c.g, c.d, c.angle, c.large), c.result)
            << "g " << c.g << " d " << c.d << " angle " << c.angle << " large " << c.large;
}
}

TEST(CQEXSteelPropInfoTest, StandardDiametersAndSizes)
{
    CQEXSteelPropInfo info;
    // Seventeen rows. A diameter outside them, such as 11, gets 0 from both radius lookups rather
    // than an error.
    EXPECT_EQ(info.m_arrSteel.size(), 17u);
    for (int d : {6, 7, 8, 10, 22, 25, 50})
        EXPECT_EQ(info.IsStandRadio(d), 1) << d;
    for (int d : {11, 24, 30, 0, -6})
        EXPECT_EQ(info.IsStandRadio(d), 0) << d;
    EXPECT_DOUBLE_EQ(info.GetOutRadio(25), 27.0);
    EXPECT_DOUBLE_EQ(info.GetIntRadio(25), 24.0);
    EXPECT_DOUBLE_EQ(info.GetIntRadio(11), 0.0);
    EXPECT_DOUBLE_EQ(info.GetOutRadio(11), 0.0);
    // The standard diameters are the built-in ones, whatever the object's copy says.
    info.m_arrSteel[0].m_dDiameter = 11.0;
    info.m_arrSteel[0].m_dOuter = 99.0;
    EXPECT_EQ(info.IsStandRadio(6), 1);
    EXPECT_EQ(info.IsStandRadio(11), 0);
    EXPECT_DOUBLE_EQ(info.GetOutRadio(6), 6.75);
}

TEST(CQEXSteelPropInfoTest, RowsHoldTheirGradeValues)
{
    CSteelProbe info;
    const CSteelProperty* row = info.GetProperty(16);
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->m_dArea, 2.011);
    const CSteelStandAddDec& g0 = row->m_arrGrade[0];
    EXPECT_DOUBLE_EQ(g0.m_dHook180, 10.0);
    EXPECT_DOUBLE_EQ(g0.m_dBend45, -1.0);
    EXPECT_DOUBLE_EQ(g0.m_dBend90, 1.2);
    EXPECT_DOUBLE_EQ(row->m_arrGrade[2].m_dHook135, 13.7);
    EXPECT_DOUBLE_EQ(row->m_arrGrade[2].m_dHook180, -1.0);
    const CSteelStandAddDec& g3 = row->m_arrGrade[3];
    EXPECT_DOUBLE_EQ(g3.m_dLargeBend90, 7.2);
    EXPECT_DOUBLE_EQ(g3.m_dBend90, -1.0);
    // Lookup is by exact diameter: 15 falls between the rows for 14 and 16 and gets no row.
    EXPECT_EQ(info.GetProperty(15), nullptr);
}

TEST(CQEXSteelPropInfoTest, MassByTableAndByFormula)
{
    CQEXSteelPropInfo info;
    EXPECT_DOUBLE_EQ(info.GetDensity(10), 0.617);
    EXPECT_DOUBLE_EQ(info.GetDensity(14), 1.21);
    EXPECT_DOUBLE_EQ(info.GetDensity(50), 15.41);   // rounded from d 15 on
    EXPECT_DOUBLE_EQ(info.GetDensity(11), 0.0);
    // With rounding off, d 50 keeps its third decimal. With rounding on and formula mode set, d 16
    // gives 16 x 61.65... x 16 / 10000, about 1.578, shown as 1.58. d 10, below 15, stays
    // unrounded.
    info.m_nRoundHeavyMass = 0;
    EXPECT_DOUBLE_EQ(info.GetDensity(50), 15.413);
    info.m_nRoundHeavyMass = 1;
    info.m_nFormulaMode = 1;
    EXPECT_DOUBLE_EQ(info.GetDensity(16), 1.58);
    EXPECT_DOUBLE_EQ(info.GetDensity(10), 10 * (61.6537558249375 * 10) / 10000);
    EXPECT_DOUBLE_EQ(info.GetDensity(11), 11 * (61.6537558249375 * 11) / 10000);
}

TEST(CQEXSteelPropInfoTest, DiameterListsByGrade)
{
    CQEXSteelPropInfo info;
    std::vector<int> list = {1, 2};
    // The list is refilled, not appended to: the earlier 1 and 2 are gone, and the return value is
    // the new size.
    EXPECT_EQ(info.GetSteelRadioList(list, 0), 8);
    EXPECT_EQ(list, (std::vector<int>{8, 9, 10, 12, 14, 16, 18, 20}));
    EXPECT_EQ(info.GetSteelRadioList(list, 1), 17);
    EXPECT_EQ(info.GetSteelRadioList(list, 2), 17);
    EXPECT_EQ(info.GetSteelRadioList(list, 3), 14);
    EXPECT_EQ(list.front(), 8);
    EXPECT_EQ(list.back(), 40);
    // Grade 7 is outside 0 to 3, yet it still yields a list, running from 6 to 40.
    EXPECT_EQ(info.GetSteelRadioList(list, 7), 16);
    EXPECT_EQ(list.front(), 6);
    EXPECT_EQ(list.back(), 40);
}

TEST(CQEXSteelPropInfoTest, LinkLength)
{
    CQEXSteelPropInfo info;
    EXPECT_DOUBLE_EQ(info.GetSteelLink(1, 20, 2), 60.0);
    EXPECT_DOUBLE_EQ(info.GetSteelLink(0, 20, 0), 22.0);   // grade 0 always on the outer diameter
    EXPECT_DOUBLE_EQ(info.GetSteelLink(3, 20, 2), 90.0);
    // A third argument of 9 gives the same 10 as 1; grade 5 gives 0.
    EXPECT_DOUBLE_EQ(info.GetSteelLink(1, 20, 1), 10.0);
    EXPECT_DOUBLE_EQ(info.GetSteelLink(1, 20, 9), 10.0);
    EXPECT_DOUBLE_EQ(info.GetSteelLink(5, 20, 2), 0.0);
    // m_nLinkBase changes the result for third argument 0. Values 1 and 2 give 22 and 19 for d 20,
    // the same +2 and -1 offsets that GetOutRadio and GetIntRadio show for 25.
    info.m_nLinkBase = 1;
    EXPECT_DOUBLE_EQ(info.GetSteelLink(1, 20, 0), 22.0);
    info.m_nLinkBase = 2;
    EXPECT_DOUBLE_EQ(info.GetSteelLink(1, 20, 0), 19.0);
    info.m_nLinkBase = 3;
    EXPECT_DOUBLE_EQ(info.GetSteelLink(1, 20, 0), 1.0);
}

TEST(CQEXSteelPropInfoTest, HooksByTable)
{
    CQEXSteelPropInfo info;
    // -135 is read as 135. Angles 60 and 200 give 0, and so does the non-standard diameter 11.
    ExpectHooks(info, {
        {0, 10, 180, 6.3},
        {1, 10, 180, 0.0},
        {0, 6, 90, -1.0},
        {1, 16, -135, 12.6},
        {2, 16, 90, 17.9},
        {3, 16, 90, 0.0},
        {1, 16, 200, 0.0},
        {1, 16, 60, 0.0},
        {1, 11, 90, 0.0},
    });
    double arc = -5.0;
    double straight = -5.0;
    EXPECT_DOUBLE_EQ(info.GetIncrease(0, 10, 90, &arc, &straight), 10.5);
    EXPECT_DOUBLE_EQ(arc, 2.7488935718125003);
    EXPECT_DOUBLE_EQ(straight, 10.0);
    EXPECT_DOUBLE_EQ(info.GetIncrease(2, 20, 135, &arc, &straight), 17.1);
    EXPECT_DOUBLE_EQ(arc, 7.068583470375 * 2);
    EXPECT_DOUBLE_EQ(straight, 10.0);
    // A table zero also zeroes both outputs.
    EXPECT_DOUBLE_EQ(info.GetIncrease(1, 20, 180, &arc, &straight), 0.0);
    EXPECT_DOUBLE_EQ(arc, 0.0);
    EXPECT_DOUBLE_EQ(straight, 0.0);
    // Out of range: the outputs stay as they were.
    arc = straight = -5.0;
    EXPECT_DOUBLE_EQ(info.GetIncrease(0, 10, 60, &arc, &straight), 0.0);
    EXPECT_DOUBLE_EQ(info.GetIncrease(0, 11, 90, &arc, &straight), 0.0);
    EXPECT_DOUBLE_EQ(arc, -5.0);
    EXPECT_DOUBLE_EQ(straight, -5.0);
}

TEST(CQEXSteelPropInfoTest, HooksBetweenStandardAnglesUseTheFixedRadius)
{
    CSteelProbe info;
    double arc = 0.0;
    double straight = 0.0;
    // Between the standard angles the fixed-radius rule gives 13.4 from a 7.0 arc and an 11.2
    // straight part. GetIncrease returns the same value for 100.
    EXPECT_DOUBLE_EQ(info.GetIncreaseByGrid(1, 16, 100, &arc, &straight), 13.4);
    EXPECT_DOUBLE_EQ(arc, 7.0);
    EXPECT_DOUBLE_EQ(straight, 11.2);
    EXPECT_DOUBLE_EQ(info.GetIncrease(1, 16, 100, &arc, &straight), 13.4);
    // Grade 3 gives 0 but still reports the straight part; grade 4 zeroes both outputs.
    EXPECT_DOUBLE_EQ(info.GetIncreaseByGrid(3, 16, 100, &arc, &straight), 0.0);
    EXPECT_DOUBLE_EQ(arc, 0.0);
    EXPECT_DOUBLE_EQ(straight, 11.2);
    EXPECT_DOUBLE_EQ(info.GetIncreaseByGrid(4, 16, 100, &arc, &straight), 0.0);
    EXPECT_DOUBLE_EQ(arc, 0.0);
    EXPECT_DOUBLE_EQ(straight, 0.0);
}

TEST(CQEXSteelPropInfoTest, SnappingTakesTheStandardAngles)
{
    CQEXSteelPropInfo info;
    info.m_nIncreaseSnap = 1;
    // With snapping on and the default mode, results match the nearest standard angle, and a tie
    // goes to the lower one: 100 and 112.5 take the 90 value, and 160 takes the 180 value.
    ExpectHooks(info, {{1, 16, 100, 17.5}, {0, 10, 160, 6.3}, {1, 16, 112.5, 17.5}});
    info.m_nIncreaseSnapMode = 2;
    // Mode 2 takes the next angle up (100 gets the 135 value, 12.6); mode 0 takes the next one
    // down (170 gets 135).
    ExpectHooks(info, {{1, 16, 100, 12.6}});
    info.m_nIncreaseSnapMode = 0;
    ExpectHooks(info, {{1, 16, 170, 12.6}});
    info.m_nIncreaseSnapMode = 7;   // keeps the angle: the fixed-radius rule
    ExpectHooks(info, {{1, 16, 100, 13.4}});

    info.m_nDecreaseSnap = 1;
    // Bends snap the same way between 45 and 90: 60, 67.5 and 30 take the 45 value 0.9, and 70
    // takes the 90 value 2.6.
    ExpectBends(info, {{1, 20, 60, 0, 0.9}, {1, 20, 70, 0, 2.6}, {1, 20, 67.5, 0, 0.9},
                       {1, 20, 30, 0, 0.9}});
    info.m_nDecreaseSnapMode = 2;
    ExpectBends(info, {{1, 20, 60, 0, 2.6}});
    info.m_nDecreaseSnapMode = 0;
    ExpectBends(info, {{1, 20, 80, 0, 0.9}});
}

TEST(CQEXSteelPropInfoTest, BendsByTable)
{
    CQEXSteelPropInfo info;
    // Grade index 1 at 45 equals stde45(20, 2), and the large flag reproduces stde90m's 9 for
    // grades 2 and 3. Angles 0 and 95, grade 4 and diameter 11 all give 0.
    ExpectBends(info, {
        {1, 20, 45, 0, 0.9},
        {0, 20, 45, 0, -1.0},
        {2, 20, 90, 1, 9.0},
        {2, 20, 90, 0, 2.6},
        {0, 20, 90, 0, 1.5},
        {3, 20, 90, 0, -1.0},
        {3, 20, 90, 1, 9.0},
        {4, 20, 90, 1, 0.0},
        {1, 20, -45, 0, 0.9},
        {0, 20, 0, 0, 0.0},
        {0, 20, 95, 0, 0.0},
        {1, 11, 45, 0, 0.0},
        {7, 20, 60, 0, 2.3},   // between the standard angles: bend factor 20 for any grade
    });
}

TEST(CQEXSteelPropInfoTest, HooksAndBendsByFormula)
{
    CQEXSteelPropInfo info;
    info.m_nFormulaMode = 1;
    double arc = 0.0;
    double straight = 0.0;
    // Here the formula mode computes the arc as d x 1.75 x Pi / 10, about 11.0 for d 20.
    EXPECT_DOUBLE_EQ(info.GetIncrease(0, 20, 180, &arc, &straight), 12.5);
    EXPECT_DOUBLE_EQ(arc, 20 * 1.75 * CQEXSteelPropInfo::Pi / 10);
    EXPECT_DOUBLE_EQ(straight, 6.0);
    // Any diameter works without the table.
    EXPECT_DOUBLE_EQ(info.GetIncrease(0, 11, 180), 6.9);
    ExpectBends(info, {{0, 20, 90, 0, 1.5}, {1, 20, 45, 0, 0.9}, {9, 20, 45, 0, 0.0}});
}
