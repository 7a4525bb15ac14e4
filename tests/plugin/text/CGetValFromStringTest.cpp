/*
 * Runs the expression calculator through a table of formulas and their result codes, then checks
 * its length limit per part, that SetVariables replaces the whole set, and the error texts and
 * boxes tied to each code. Each table row uses a fresh calculator holding RI=12, FC=20, FI=3 and
 * IC=9.
 */
#include <text/CGetValFromString.h>
#include "CMessageRecorder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
struct CalCase
{
    const wchar_t* m_szExpression;
    int m_nCode;
    double m_dValue;   // checked only on success
};

std::ostream& operator<<(std::ostream& os, const CalCase& row)
{
    return os << ::testing::PrintToString(std::wstring(row.m_szExpression));
}

// Rows worth tracing: "2^3^2" is (2^3)^2 = 64. "30,30" is 30 + 30/60 = 30.5, "10,20,36" is 10 +
// 20/60 + 36/3600 ≈ 10.343333, and a fourth part is rejected. Trigonometry takes degrees. "2*-5"
// has two signs in a row (-2), while a sign at the start or inside brackets is accepted.
const CalCase kCalCases[] = {
    {L"   ", -13, 0},
    {L"", -13, 0},
    {L"1 + 2", 0, 3},
    {L"-5", 0, -5},
    {L"+5", 0, 5},
    {L"(-5)*2", 0, -10},
    {L"-(5)", 0, -5},
    {L"2*-5", -2, 0},
    {L"1+", -2, 0},
    {L"*2", -2, 0},
    {L"2^10", 0, 1024},
    {L"2^0.5", 0, 1.414214},
    {L"2^3^2", 0, 64},
    {L"8/4/2", 0, 1},
    {L"1+2*3", 0, 7},
    {L"1/3*3", 0, 0.999999},
    {L"1e2+1", 0, 101},
    {L"sin(30)", 0, 0.5},
    {L"SIN(30)", 0, 0.5},
    {L"sqrt(sin(30)*8)", 0, 2},
    {L"tan(90)", -9, 0},
    {L"tan(270)", -9, 0},
    {L"tan(45)", 0, 1},
    {L"sqrt(-1)", -9, 0},
    {L"acos(2)", -9, 0},
    {L"acos(0)", 0, 1.570796},
    {L"area(1)", 0, 3.1415},
    {L"int(-2.7)", 0, -2},
    {L"floor(-2.7)", 0, -3},
    {L"fabs(-2)", 0, 2},
    {L"pow2(3)+pow3(2)", 0, 17},
    {L"30,30", 0, 30.5},
    {L"10,20,36", 0, 10.343333},
    {L"10,20,36,1", -5, 0},
    {L"dtor(180)", 0, 3.141593},
    {L"rtod(dtor(90))", 0, 89.999981},
    {L"(1)2", -10, 0},
    {L"1(2)", -8, 0},
    {L"foo(2)", -8, 0},
    {L"(1+2", -1, 0},
    {L")1(", -1, 0},
    {L"1+[2]", -12, 0},
    {L"{1}", -12, 0},
    {L"1a", -5, 0},
    {L"1.2.3", -5, 0},
    {L"5/0", -7, 0},
    {L"5/(1-1)", -7, 0},
    // Variables: names are case-sensitive.
    {L"RI+1", 0, 13},
    {L"ri+1", -4, 0},
    {L"(FC-FI)*2", 0, 34},
    {L"sqrt(IC)", 0, 3},
    {L"RI/8", 0, 1.5},
    {L"20/3", 0, 6.666667},
};

class CalculatorTest : public ::testing::TestWithParam<CalCase>
{
};

TEST_P(CalculatorTest, GivesCodeAndValue)
{
    const CalCase& row = GetParam();
    CGetValFromString calculator;
    // A non-empty set returns 1; the names are case-sensitive, as the RI and ri rows show.
    ASSERT_EQ(calculator.SetVariables({{L"RI", 12}, {L"FC", 20}, {L"FI", 3}, {L"IC", 9}}), 1);
    double value = 0;
    ASSERT_EQ(calculator.GetValue(row.m_szExpression, value), row.m_nCode);
    if (row.m_nCode == 0)
    {
        // The comparison allows only a few ulps, so results come out rounded to six decimals:
        // 1/3*3 is 0.333333 × 3 = 0.999999, and rtod(dtor(90)) turns 1.570796 back into 89.999981.
        EXPECT_DOUBLE_EQ(value, row.m_dValue);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CalculatorTest, ::testing::ValuesIn(kCalCases));

TEST(CGetValFromString, BracketFreePartIsBounded)
{
    CGetValFromString calculator;
    std::wstring sum = L"1";
    // Adds "+1" until the length reaches MaxPartLength; the assert pins the result at 999
    // characters holding 500 ones.
    while (sum.size() < CGetValFromString::MaxPartLength)
        sum += L"+1";
    double value = 0;
    ASSERT_EQ(sum.size(), 999u);
    EXPECT_EQ(calculator.GetValue(sum, value), 0);
    EXPECT_DOUBLE_EQ(value, 500);
    // One more "+1" makes 1001 characters, which is over the limit.
    EXPECT_EQ(calculator.GetValue(sum + L"+1", value), CGetValFromString::ErrorTooLong);
    // Each bracket is a part of its own.
    EXPECT_EQ(calculator.GetValue(L"(" + sum + L")+(" + sum + L")", value), 0);
    EXPECT_DOUBLE_EQ(value, 1000);
    // The "0" a leading sign receives counts.
    std::wstring negative = L"-1";
    for (int i = 0; i < 498; ++i)
        negative += L"+1";
    ASSERT_EQ(negative.size(), 998u);
    EXPECT_EQ(calculator.GetValue(negative, value), 0);
    EXPECT_DOUBLE_EQ(value, 497);
    // The 998-character "-1+1…" becomes 999 characters with the added "0" and passes; the
    // 999-character "-11+1…" would become 1000 and is too long.
    EXPECT_EQ(calculator.GetValue(L"-1" + negative.substr(1), value), CGetValFromString::ErrorTooLong);
}

TEST(CGetValFromString, SetVariablesReplaces)
{
    CGetValFromString calculator;
    EXPECT_EQ(calculator.SetVariables({{L"A", 1}}), 1);
    // An empty set returns 0 and drops A, so A is then an unknown name (-4).
    EXPECT_EQ(calculator.SetVariables({}), 0);
    double value = 0;
    EXPECT_EQ(calculator.GetValue(L"A", value), -4);
}

TEST(CGetValFromString, ShowErrorShowsTheCodesText)
{
    CMessageRecorder recorder;
    CGetValFromString calculator;
    calculator.ShowError(-7, &recorder, L"计算");
    calculator.ShowError(-11, &recorder, L"计算");
    // A null window records nothing; the count of two shows that -11 still produced a box, with
    // empty text.
    calculator.ShowError(-3, nullptr, L"计算");
    ASSERT_EQ(recorder.m_arrBox.size(), 2u);
    EXPECT_EQ(recorder.m_arrBox[0].m_strText, L"除数为零错误");
    EXPECT_EQ(recorder.m_arrBox[0].m_strCaption, L"计算");
    EXPECT_EQ(recorder.m_arrBox[0].m_nType, CQEXMessageWnd::MbOk | CQEXMessageWnd::MbIconInformation);
    EXPECT_EQ(recorder.m_arrBox[1].m_strText, L"");
}

TEST(CGetValFromString, ErrorTexts)
{
    const struct
    {
        int m_nCode;
        const wchar_t* m_szText;
    } rows[] = {
        {-1, L"括号匹配错误"},
        {-2, L"计算符号连续错误，两个计算符号不能连续！"},
        {-3, L"表达式中无任何变量或常量"},
        {-4, L"不存在的变量名称"},
        {-5, L"常量错误"},
        {-6, L"内部计算错误"},
        {-7, L"除数为零错误"},
        {-8, L"使用了系统不支持的函数或两个数（函数）之间没有使用运算符号"},
        {-9, L"函数参数不正确:负数不能开方,反三角函数参数不正确等"},
        {-10, L"括号外面找不到计算符号"},
        {-11, L""},
        {-12, L"计算式不支持'[]'和'{}',请使用'()',可以嵌套"},
        {-13, L"表达式为空"},
        {0, L""},
    };
    // Codes -11 and 0 have no text.
    for (const auto& row : rows)
        EXPECT_EQ(CGetValFromString::GetErrorText(row.m_nCode), row.m_szText) << row.m_nCode;
}
}
