/*
 * Builds the rebar table from a built-in row list and answers size, mass, link, hook-increase and
 * bend-decrease queries. Answers come either from that table (grid mode) or from formulas, chosen
 * by m_nFormulaMode. Construction sets the default settings, then fills m_arrSteel with one
 * CSteelProperty per row, each with four grade entries. Hook and bend queries take the angle's
 * magnitude, check its range, optionally snap it to a standard angle, then dispatch. Grid queries
 * read the table at a standard angle and use fixed-radius formulas between standard angles. Inner
 * and outer sizes come straight from the built-in rows, while mass and grid lookups use the
 * object's copy.
 */
#include <text/CQEXSteelPropInfo.h>

#include <text/CQEXString.h>

#include <cmath>

namespace
{
// One row of the built-in table: sizes, mass, then the grade values the table
// holds; every field that the row leaves out is -1.
struct CSteelRow
{
    double d, outer, inner, area, mass;
    double g0Hook90, g0Hook135, g0Hook180, g0Bend90;
    double g1Hook90, g1Hook135, g2Hook90, g2Hook135;
    double bend45, bend90, largeBend90;   // grades 1 and 2; the large bend for all four
};

// Rows are in ascending diameter order, which GetSteelRadioList relies on to stop at the first
// diameter above its range.
constexpr CSteelRow kSteelRows[] = {
    {6, 6.75, 5.75, 0.283, 0.222, -1, -1, -1, -1, 6.6, 4.7, 6.7, 5.1, 0.3, 0.8, 2.7},
    {7, 7.75, 6.75, 0.385, 0.302, -1, -1, -1, -1, 7.7, 5.5, 7.8, 6.0, 0.3, 0.9, 3.2},
    {8, 9.0, 7.5, 0.503, 0.395, 8.4, 5.5, 5.0, 0.6, 8.7, 6.3, 9.0, 6.9, 0.4, 1.0, 3.6},
    {9, 10.0, 8.5, 0.636, 0.499, 9.5, 6.2, 5.6, 0.7, 9.8, 7.1, 10.1, 7.7, 0.4, 1.2, 4.1},
    {10, 11.3, 9.3, 0.785, 0.617, 10.5, 6.9, 6.3, 0.8, 10.9, 7.9, 11.2, 8.6, 0.5, 1.3, 4.5},
    {12, 13.0, 11.0, 1.131, 0.888, 12.6, 8.2, 7.5, 0.9, 13.1, 9.5, 13.5, 10.3, 0.5, 1.5, 5.4},
    {14, 15.5, 13.0, 1.539, 1.21, 14.7, 9.6, 8.8, 1.1, 15.3, 11.0, 15.7, 12.0, 0.6, 1.8, 6.3},
    {16, 17.5, 15.0, 2.011, 1.58, 16.8, 11.0, 10.0, 1.2, 17.5, 12.6, 17.9, 13.7, 0.7, 2.1, 7.2},
    {18, 20.0, 17.0, 2.545, 2.0, 18.9, 12.4, 11.3, 1.4, 19.7, 14.2, 20.2, 15.4, 0.8, 2.3, 8.1},
    {20, 22.0, 19.0, 3.142, 2.47, 21.0, 13.7, 12.5, 1.5, 21.9, 15.8, 22.4, 17.1, 0.9, 2.6, 9.0},
    {22, 24.0, 21.0, 3.801, 2.98, -1, -1, -1, -1, 24.0, 17.4, 24.7, 18.9, 1.0, 2.8, 9.9},
    {25, 27.0, 24.0, 4.909, 3.85, -1, -1, -1, -1, 27.3, 19.7, 28.0, 21.4, 1.1, 3.2, 11.3},
    {28, 30.0, 26.5, 6.158, 4.83, -1, -1, -1, -1, 30.6, 22.1, 31.4, 24.0, 1.3, 3.6, 12.6},
    {32, 34.5, 30.5, 8.042, 6.31, -1, -1, -1, -1, 35.0, 25.2, 35.9, 27.4, 1.4, 4.1, 14.4},
    {36, 39.5, 34.5, 10.179, 7.99, -1, -1, -1, -1, 39.3, 28.4, 40.4, 30.9, 1.6, 4.6, 16.2},
    {40, 43.5, 38.5, 12.566, 9.87, -1, -1, -1, -1, 43.7, 31.6, 44.8, 34.3, 1.8, 5.2, 18.0},
    {50, 53.5, 48.5, 19.635, 15.413, -1, -1, -1, -1, 54.7, 39.5, 56.1, 42.9, 2.3, 6.5, 22.5},
};

constexpr double kHookAngles[] = {90.0, 135.0, 180.0};
constexpr double kBendAngles[] = {45.0, 90.0};

// The table's hook values at the standard angles: which grades hold one, the
// bend radius (in d) of their arc, and the straight length (in d) after it.
struct CHookRule
{
    double angle;
    // A pointer to the grade entry's member that holds this angle's hook value, read with .* in
    // GetIncreaseByGrid.
    double CSteelStandAddDec::*field;
    int grades;                  // grades 0 .. grades-1 hold a value
    double arcFactor[3];         // radius times the angle in radians, per grade
    double straight;
};

// Each arc factor is a grade's bend radius times the angle in radians; for example, grade 0 at 90
// degrees is 1.75 × π/2 ≈ 2.749, with the 1.75 of kHookRadius[0].
constexpr CHookRule kHookRules[] = {
    {90.0, &CSteelStandAddDec::m_dHook90, 3, {2.7488935718125003, 3.926990816875, 4.71238898025}, 10.0},
    {135.0, &CSteelStandAddDec::m_dHook135, 3, {4.12334035771875, 5.8904862253125, 7.068583470375}, 5.0},
    {180.0, &CSteelStandAddDec::m_dHook180, 1, {5.4977871436250005, 0.0, 0.0}, 3.0},
};

// Bend radius (in d) of the table's hooks of grades 0, 1 and 2, for angles
// between the standard ones.
constexpr double kHookRadius[] = {1.75, 2.5, 3.0};

// A linear search by exact diameter, so only the seventeen listed diameters match, and any other
// gives null.
const CSteelRow* FindRow(int d)
{
    for (const CSteelRow& row : kSteelRows)
        if (row.d == d)
            return &row;
    return nullptr;
}

// Uses exact equality, so 90.5 is not standard and goes on to snapping.
bool IsStandard(double angle, std::span<const double> standards)
{
    for (double standard : standards)
        if (angle == standard)
            return true;
    return false;
}
}

CQEXSteelPropInfo::CQEXSteelPropInfo()
{
    InitParam();
    InitSteelProperty(m_arrSteel);
}

CQEXSteelPropInfo::~CQEXSteelPropInfo() = default;

void CQEXSteelPropInfo::InitParam()
{
    m_nIncreaseSnap = 0;
    m_nDecreaseSnap = 0;
    m_nIncreaseSnapMode = 1;
    m_nDecreaseSnapMode = 1;
    m_dStraightBelow135 = 7.0;
    m_dStraightAbove135 = 4.0;
    m_nRoundHeavyMass = 1;
    m_nFormulaMode = 0;
    m_nStepRound = 1;
    // These are the per-grade defaults, indexed 0 to 3: the plain 90-degree bend factor, the hook
    // bend factor, and the link factor used by link type 2.
    const double bend90[] = {2.5, 5.0, 5.0, 5.0};
    const double hookBend[] = {2.5, 4.0, 5.0, 5.0};
    const double linkGrade[] = {25.0, 30.0, 40.0, 45.0};
    for (int g = 0; g < CSteelProperty::GradeCount; ++g)
    {
        m_dBend90Factor[g] = bend90[g];
        m_dBendFactor[g] = 20.0;
        m_dHookBendFactor[g] = hookBend[g];
        m_dLinkGradeFactor[g] = linkGrade[g];
    }
    m_dHookStraight90 = 10.0;
    m_dHookStraight135 = 5.0;
    m_dHookStraight180 = 3.0;
    m_nLinkBase = 0;
    m_dLinkFactor0 = 10.0;
    m_dLinkFactor1 = 5.0;
}

void CQEXSteelPropInfo::InitSteelProperty(std::vector<CSteelProperty>& table) const
{
    for (const CSteelRow& row : kSteelRows)
    {
        CSteelProperty property;
        property.InitParam(row.d, row.outer, row.inner, row.area, row.mass);
        // Grade 0 gets no 45-degree bend, grades 1 and 2 share the row's bend values and get no
        // 180-degree hook, and grade 3 gets only the large 90-degree bend; -1 fills every missing
        // value.
        property.m_arrGrade[0].InitParam(row.g0Hook90, row.g0Hook135, row.g0Hook180, -1.0,
                                         row.g0Bend90, row.largeBend90);
        property.m_arrGrade[1].InitParam(row.g1Hook90, row.g1Hook135, -1.0, row.bend45, row.bend90,
                                         row.largeBend90);
        property.m_arrGrade[2].InitParam(row.g2Hook90, row.g2Hook135, -1.0, row.bend45, row.bend90,
                                         row.largeBend90);
        property.m_arrGrade[3].InitParam(-1.0, -1.0, -1.0, -1.0, -1.0, row.largeBend90);
        table.push_back(property);
    }
}

const CSteelProperty* CQEXSteelPropInfo::GetProperty(const int& d) const
{
    // Diameters match within 0.01 of the stored double; a diameter not in the table gives null,
    // which the grid and mass lookups turn into 0.
    for (const CSteelProperty& property : m_arrSteel)
        if (std::fabs(property.m_dDiameter - d) <= 0.01)
            return &property;
    return nullptr;
}

int CQEXSteelPropInfo::IsStandRadio(int d) const
{
    return FindRow(d) ? 1 : 0;
}

double CQEXSteelPropInfo::GetIntRadio(const int& d) const
{
    const CSteelRow* row = FindRow(d);
    // A diameter not in the rows gives 0.0, not an error, so callers that need to tell the
    // difference check IsStandRadio first.
    return row ? row->inner : 0.0;
}

double CQEXSteelPropInfo::GetOutRadio(const int& d) const
{
    const CSteelRow* row = FindRow(d);
    return row ? row->outer : 0.0;
}

bool CQEXSteelPropInfo::IsGrade(int g)
{
    return g >= 0 && g < CSteelProperty::GradeCount;
}

double CQEXSteelPropInfo::Round(double value, int digits)
{
    return CQEXString::FormatDoublePrev(value, digits);
}

double CQEXSteelPropInfo::StepRound(double value) const
{
    // With step rounding on, intermediate values in units of d are rounded to two decimals before
    // they are scaled by d/10.
    return m_nStepRound ? Round(value, 2) : value;
}

double CQEXSteelPropInfo::GetDensity(const int& d)
{
    double mass = 0.0;
    // Formula mode computes the mass from the diameter alone with no table lookup, so any diameter
    // gives a value; for example, d = 10 gives 10 × 616.54 / 10000 ≈ 0.617.
    if (m_nFormulaMode)
        mass = d * (61.6537558249375 * d) / 10000.0;
    else if (const CSteelProperty* property = GetProperty(d))
        mass = property->m_dMass;
    // Only diameters of 15 and above are rounded, to two decimals, and only while
    // m_nRoundHeavyMass is set. A table diameter missing outside formula mode gives 0.
    return m_nRoundHeavyMass && d >= 15 ? Round(mass, 2) : mass;
}

int CQEXSteelPropInfo::GetSteelRadioList(std::vector<int>& list, int g)
{
    struct Range
    {
        double min, max;
    };
    // These are the diameter ranges for grades 0 to 3, and any other grade uses 6 to 40. The 0.2
    // margins absorb double error; for example, grade 0 lists 8, 9, 10, 12, 14, 16, 18 and 20,
    // then stops at 22.
    const Range ranges[] = {{8, 20}, {6, 50}, {6, 50}, {8, 40}};
    const Range range = IsGrade(g) ? ranges[g] : Range{6, 40};
    list.clear();
    for (const CSteelProperty& property : m_arrSteel)
    {
        if (property.m_dDiameter < range.min - 0.2)
            continue;
        if (property.m_dDiameter > range.max + 0.2)
            break;
        list.push_back(static_cast<int>(property.m_dDiameter));
    }
    return static_cast<int>(list.size());
}

double CQEXSteelPropInfo::GetSteelLink(int g, int d, int type) const
{
    // Types 0 and 2 pick their own factors and any other type uses m_dLinkFactor1; type 2 with a
    // grade outside 0 to 3 gives 0.
    double factor = m_dLinkFactor1;
    if (type == 0)
        factor = m_dLinkFactor0;
    else if (type == 2)
        factor = IsGrade(g) ? m_dLinkGradeFactor[g] : 0.0;
    double base = 1.0;
    // Grade 0 always measures from the outer diameter. Otherwise m_nLinkBase picks nominal (0),
    // outer (1) or inner (2), and any other base keeps 1. For example, grade 1, d = 10, type 0,
    // base 0 gives 10 × 10 / 10 = 10.
    if (g == 0 || m_nLinkBase == 1)
        base = GetOutRadio(d);
    else if (m_nLinkBase == 0)
        base = d;
    else if (m_nLinkBase == 2)
        base = GetIntRadio(d);
    return factor * base / 10.0;
}

// The standard angle an angle between them is taken as: the one below
// (modes 0, 3), the nearer one with ties going down (1), the one above
// (2, 4); any other mode keeps the angle.
double CQEXSteelPropInfo::SnapAngle(double angle, std::span<const double> standards, int mode)
{
    // upper stops at the first standard above the angle, and an angle at or past the last standard
    // leaves it on the last index. For example, a hook of 100 degrees gives below 90 and above
    // 135, and mode 1 picks 90 because 35 is not less than 10.
    size_t upper = 0;
    while (upper < standards.size() && standards[upper] <= angle)
        ++upper;
    if (upper == standards.size())
        --upper;
    // An angle below the first standard, such as a 30-degree bend, becomes that standard in every
    // mode from 0 to 4, including the round-down modes.
    if (upper == 0)
        return (mode >= 0 && mode <= 4) ? standards[0] : angle;
    const double above = standards[upper];
    const double below = standards[upper - 1];
    switch (mode)
    {
    case 0:
    case 3: return below;
    case 1: return std::fabs(above - angle) < std::fabs(angle - below) ? above : below;
    case 2:
    case 4: return above;
    default: return angle;
    }
}

double CQEXSteelPropInfo::SnapIncrease(double angle) const
{
    // Snapping is off by default (m_nIncreaseSnap is 0), and a standard angle is never moved.
    if (!m_nIncreaseSnap || IsStandard(angle, kHookAngles))
        return angle;
    return SnapAngle(angle, kHookAngles, m_nIncreaseSnapMode);
}

double CQEXSteelPropInfo::SnapDecrease(double angle) const
{
    if (!m_nDecreaseSnap || IsStandard(angle, kBendAngles))
        return angle;
    return SnapAngle(angle, kBendAngles, m_nDecreaseSnapMode);
}

double CQEXSteelPropInfo::GetIncrease(int g, int d, double angle, double* arc, double* straight) const
{
    double a = std::fabs(angle);
    // Only magnitudes from 90 to 180 degrees make a hook; outside that range the result is 0 and
    // arc and straight are left untouched.
    if (a < 90.0 || a > 180.0)
        return 0.0;
    a = SnapIncrease(a);
    return m_nFormulaMode ? GetIncreaseByFormula(g, d, a, arc, straight)
                          : GetIncreaseByGrid(g, d, a, arc, straight);
}

double CQEXSteelPropInfo::GetIncreaseByFormula(int g, int d, double angle, double* arc,
                                               double* straight) const
{
    // The bend radius in units of d is half the hook bend factor plus one half; for example, grade
    // 0 with the default 2.5 gives r = 1.75.
    const double k = IsGrade(g) ? m_dHookBendFactor[g] : 0.0;
    const double r = 0.5 * k + 0.5;
    // Angles between the standard ones take their straight length from the below-135 or above-135
    // settings.
    double length = angle < 135.0 ? m_dStraightBelow135 : m_dStraightAbove135;
    if (angle == 90.0)
        length = m_dHookStraight90;
    else if (angle == 135.0)
        length = m_dHookStraight135;
    else if (angle == 180.0)
        length = m_dHookStraight180;
    const double theta = angle * Pi / 180.0;
    if (straight)
        *straight = d * length / 10.0;
    if (arc)
        *arc = d * r * theta / 10.0;
    // For example, 90 degrees at grade 0 gives 10 + 1.75 × 1.5708 − 2.25 ≈ 10.499, which step
    // rounding makes 10.50, and d = 10 then gives 10.5.
    const double v = StepRound(length + r * theta - (r + 0.5));
    return Round(d / 10.0 * v, 1);
}

double CQEXSteelPropInfo::GetIncreaseByGrid(int g, int d, double angle, double* arc,
                                            double* straight) const
{
    const CSteelProperty* property = GetProperty(d);
    if (!property)
        return 0.0;
    // Snapping again changes nothing for an angle GetIncrease has already snapped, since standard
    // angles are left as they are.
    const double a = SnapIncrease(std::fabs(angle));
    for (const CHookRule& rule : kHookRules)
    {
        // Only an exact standard angle reads the table. A grade the rule holds no value for gives
        // 0 for the result, the arc and the straight length, while a held grade returns the table
        // value, which can be -1.
        if (a != rule.angle)
            continue;
        const bool held = g >= 0 && g < rule.grades;
        if (arc)
            *arc = held ? rule.arcFactor[g] * d / 10.0 : 0.0;
        if (straight)
            *straight = held ? rule.straight * d / 10.0 : 0.0;
        return held ? property->m_arrGrade[g].*rule.field : 0.0;
    }
    return HookByFixedRadius(g, d, a, arc, straight);
}

// Between the standard angles the table's hooks are computed with their own
// bend radius; grade 3 has no hook of its own but keeps the straight length.
double CQEXSteelPropInfo::HookByFixedRadius(int g, int d, double angle, double* arc,
                                            double* straight) const
{
    const double theta = angle * Pi / 180.0;
    double length = angle < 135.0 ? m_dStraightBelow135 : m_dStraightAbove135;
    double v = 0.0;
    double a = 0.0;
    // Grades 0 to 2 get a value and an arc. Grade 3 keeps both at 0 but still reports the straight
    // length, and grades outside 0 to 3 lose that too.
    if (g >= 0 && g < 3)
    {
        const double r = kHookRadius[g];
        v = StepRound(length + r * theta - (r + 0.5));
        a = StepRound(r * theta);
    }
    if (g < 0 || g > 3)
        length = 0.0;
    length = StepRound(length);
    if (arc)
        *arc = Round(d / 10.0 * a, 1);
    if (straight)
        *straight = Round(d / 10.0 * length, 1);
    return Round(d / 10.0 * v, 1);
}

double CQEXSteelPropInfo::GetDecrease(int g, int d, double angle, int large) const
{
    double a = std::fabs(angle);
    // Only bends above 0 and up to 90 degrees, of either sign, are taken; any other angle gives 0.
    if (a == 0.0 || a > 90.0)
        return 0.0;
    a = SnapDecrease(a);
    return m_nFormulaMode ? GetDecreaseByFormula(g, d, a, large) : GetDecreaseByGrid(g, d, a, large);
}

double CQEXSteelPropInfo::GetDecreaseByFormula(int g, int d, double angle, int large) const
{
    double k = 0.0;
    if (IsGrade(g))
        k = (angle == 90.0 && !large) ? m_dBend90Factor[g] : m_dBendFactor[g];
    const double r = 0.5 * k + 0.5;
    const double theta = std::fabs(angle) * Pi / 180.0;
    // This is the arc length less the two tangent lengths, taken as positive. For example, 90
    // degrees with r = 10.5 gives |16.493 − 21| = 4.507, which step rounding makes 4.51, and d =
    // 10 then gives 4.5.
    const double v = StepRound(std::fabs(r * theta - 2.0 * r * std::tan(theta / 2.0)));
    return Round(d / 10.0 * v, 1);
}

double CQEXSteelPropInfo::GetDecreaseByGrid(int g, int d, double angle, int large) const
{
    const CSteelProperty* property = GetProperty(d);
    if (!property)
        return 0.0;
    const double a = std::fabs(angle);
    if (a == 45.0 || a == 90.0)
    {
        if (!IsGrade(g))
            return 0.0;
        // A grade outside 0 to 3 gives 0, while a missing table value, such as grade 0's 45-degree
        // bend, answers the -1 stored there.
        const CSteelStandAddDec& grade = property->m_arrGrade[g];
        if (a == 45.0)
            return grade.m_dBend45;
        return large ? grade.m_dLargeBend90 : grade.m_dBend90;
    }
    // Between the standard angles: the formula with bend factor 20, whatever the grade.
    const double theta = a * Pi / 180.0;
    // With r = 10.5, 21 is twice the radius. For example, 60 degrees gives 21 × 0.5774 − 10.5 ×
    // 1.0472 ≈ 1.13, and d = 20 then gives 2.3.
    const double v = StepRound(21.0 * std::tan(theta / 2.0) - 10.5 * theta);
    return Round(d / 10.0 * v, 1);
}
