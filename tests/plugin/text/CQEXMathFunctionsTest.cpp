/*
 * Tests the math and logic functions with a parameterised table that gives each formula's code,
 * output, type and error text, together with a few direct tests. The direct tests check rand
 * against a seeded generator, reuse of a named cell, the factorial helper, and the function
 * table's names. The table covers degree-based trigonometry, rounding, integer limits, and
 * malformed argument lists.
 */
#include "CAnalyseCase.h"
#include <base/CCrtRand.h>
#include <text/CQEXBaseStringAnalyse.h>
#include <text/CQEXMathFunctions.h>
#include <base/CStrUtil.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
const int I = CQEXOperateVar::TypeInt;
const int R = CQEXOperateVar::TypeDouble;
const int B = CQEXOperateVar::TypeBool;

// Shared by every tan row because each of them must give the same message.
const wchar_t* const kTanText = L"tan函数的参数不能为κπ＋π/2";

// tan is refused at 90, 270, -90 and 450 degrees. int cuts toward zero while floor rounds down.
// round sends halves away from zero, so 2.5 gives 3 and -2.5 gives -3. mod takes the sign of the
// dividend and reads 7.9 as 7. fact gives 1 for any argument up to 1 and refuses 13, because 13!
// exceeds a 32-bit int. An empty argument is rejected, a text argument is read by its leading
// number ("3,5" reads as 3), and blanks join digits ("2 3" gives 23).
const CAnalyseCase kFunctionCases[] = {
    // Logical.
    {L"if(1, 2.5, 3)", 0, L"2.5", R, L""},
    {L"if(0, 2.5, 3)", 0, L"3", I, L""},
    {L"true()", 0, L"TRUE", B, L""},
    {L"false()", 0, L"FALSE", B, L""},
    {L"not(0)", 0, L"TRUE", B, L""},
    {L"not(\"1\")", 0, L"FALSE", B, L""},
    {L"true(1)", 3, L"", 0, L"函数true的形参个数应该为0个,当前指定的个数是1"},
    // Angles in degrees with the ten-decimal pi.
    {L"pi()", 0, L"3.1415927", R, L""},
    {L"pi(1)", 3, L"", 0, L"函数pi的形参个数应该为0个,当前指定的个数是1"},
    {L"radians(180)", 0, L"3.1415927", R, L""},
    {L"degrees(3.1415926535)", 0, L"180", R, L""},
    {L"sin(30)", 0, L"0.5", R, L""},
    {L"cos(60)", 0, L"0.5", R, L""},
    {L"tan(45)", 0, L"1", R, L""},
    {L"tan(90)", 4, L"", 0, kTanText},
    {L"tan(270)", 4, L"", 0, kTanText},
    {L"tan(-90)", 4, L"", 0, kTanText},
    {L"tan(450)", 4, L"", 0, kTanText},
    {L"asin(1)", 0, L"90", R, L""},
    {L"acos(-1)", 0, L"180", R, L""},
    {L"atan(1)", 0, L"45", R, L""},
    {L"asin(1.5)", 4, L"", 0, L"asin函数的参数必须位于区间[-1,1]"},
    {L"acos(-2)", 4, L"", 0, L"acos函数的参数必须位于区间[-1,1]"},
    // Numeric.
    {L"abs(-2)", 0, L"2", R, L""},
    {L"sqrt(16)", 0, L"4", R, L""},
    {L"sqrt(-1)", 4, L"", 0, L"sqrt函数的参数必须大于或等于0"},
    {L"pow2(3)", 0, L"9", R, L""},
    {L"pow3(2)", 0, L"8", R, L""},
    {L"pow(2,10)", 0, L"1024", R, L""},
    {L"pow(2)", 3, L"", 0, L"函数pow的形参个数应该为2个,当前指定的个数是1"},
    {L"area(1)", 0, L"3.1415927", R, L""},
    {L"int(-2.7)", 0, L"-2", R, L""},
    {L"int(2.7)", 0, L"2", R, L""},
    {L"floor(-2.7)", 0, L"-3", R, L""},
    {L"ceil(2.1)", 0, L"3", R, L""},
    {L"exp(0)", 0, L"1", R, L""},
    {L"log(0)", 4, L"", 0, L"log函数的参数必须大于0"},
    {L"log10(100)", 0, L"2", R, L""},
    {L"log10(-1)", 4, L"", 0, L"log10函数的参数必须大于0"},
    {L"fact(5)", 0, L"120", I, L""},
    {L"fact(0)", 0, L"1", I, L""},
    {L"fact(-3)", 0, L"1", I, L""},
    {L"fact(12)", 0, L"479001600", I, L""},
    {L"mod(7,3)", 0, L"1", I, L""},
    {L"mod(-7,3)", 0, L"-1", I, L""},
    {L"mod(7.9,2)", 0, L"1", I, L""},
    {L"mod(5,0)", 4, L"", 0, L"mod函数除数不得为0"},
    {L"round(2.346,2)", 0, L"2.35", R, L""},
    {L"round(2.5,0)", 0, L"3", R, L""},
    {L"round(1.5,-1)", 4, L"", 0, L"round函数小数位数不能为负数"},
    {L"trunc(2.349,2)", 0, L"2.34", R, L""},
    {L"trunc(1.5,-1)", 4, L"", 0, L"trunc函数小数位数不能为负数"},
    {L"sign(0)", 0, L"0", I, L""},
    {L"sign(-0.1)", 0, L"-1", I, L""},
    {L"sign(3)", 0, L"1", I, L""},
    {L"max()", 3, L"", 0, L"函数max的形参个数至少1个,当前指定的个数是0个"},
    {L"max(3)", 0, L"3", R, L""},
    {L"max(1,5,2)", 0, L"5", R, L""},
    {L"min(3,1,2)", 0, L"1", R, L""},
    {L"average(1,2)", 0, L"1.5", R, L""},
    {L"rand(1)", 3, L"", 0, L"函数rand的形参个数应该为0个,当前指定的个数是1"},
    // Names and argument lists.
    {L"foo(1)", 2, L"", 0, L"函数foo不存在"},
    {L"Foo(1)", 2, L"", 0, L"函数foo不存在"},
    {L"sinx(1)", 2, L"", 0, L"函数sinx不存在"},
    {L"round(,2)", 4, L"", 0, L"函数round参数错误"},
    {L"Round(2,)", 4, L"", 0, L"函数Round参数错误"},
    {L"max(1,,2)", 6, L"", 0, L"常量或变量为空错误"},
    {L"max(\"3,5\",2)", 0, L"3", R, L""},
    {L"max(1,2 3)", 0, L"23", R, L""},
    {L"max(1,(2)", 6, L"", 0, L"变量或常量max(1,2错误"},
    // Beyond the 32-bit range and the other limits the language leaves open.
    {L"fact(13)", 4, L"", 0, L"fact函数的参数不能大于12"},
    {L"mod(-2147483648.0,-1)", 0, L"0", I, L""},
    {L"int(3000000000.7)", 0, L"3000000000", R, L""},
    {L"round(3000000000.4,0)", 0, L"3000000000", R, L""},
    {L"round(-2.5,0)", 0, L"-3", R, L""},
    {L"round(-2.4,0)", 0, L"-2", R, L""},
    {L"round(2.5,400)", 0, L"2.5", R, L""},
    {L"trunc(-2.7,0)", 0, L"-2", R, L""},
};

class FunctionTest : public ::testing::TestWithParam<CAnalyseCase>
{
};

TEST_P(FunctionTest, GivesCodeOutputTypeAndError)
{
    // Uses the same ExpectAnalyse check as the language table, with one test per row.
    ExpectAnalyse(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, FunctionTest, ::testing::ValuesIn(kFunctionCases));

// rand() is the C runtime's generator over its whole range, 0 and 1
// included: 41 is its first value from seed 1.
TEST(CQEXMathFunctions, RandFollowsTheRuntimeGenerator)
{
    // Seeding first makes the value that rand() returns fixed; it is written as a real with seven
    // decimals.
    CCrtRand::Seed(1);
    CQEXBaseStringAnalyse analyse;
    analyse.SetInputString(L"rand()");
    ASSERT_EQ(analyse.DoAnalyse(), 0);
    EXPECT_EQ(analyse.GetOutputString(), L"0.0012513");
    EXPECT_EQ(analyse.GetOutputType(), CQEXOperateVar::TypeDouble);
}

// A cell that a formula names twice is still computed once.
TEST(CQEXMathFunctions, CellNamedTwiceIsEvaluatedOnce)
{
    CCrtRand::Seed(1);
    CQEXBaseStringAnalyse analyse;
    // SFV1 names the rand() cell, so the comparison reads that cell's value instead of drawing a
    // second number, and gives TRUE.
    analyse.SetInputString(L"rand()=SFV1");
    ASSERT_EQ(analyse.DoAnalyse(), 0);
    EXPECT_EQ(analyse.GetOutputString(), L"TRUE");
}

TEST(CQEXMathFunctions, FactorialBase)
{
    // The helper is called directly here, without the fact function's bound of 12.
    EXPECT_EQ(CQEXMathFunctions::Base_fact(1), 1);
    EXPECT_EQ(CQEXMathFunctions::Base_fact(6), 720);
    EXPECT_EQ(CQEXMathFunctions::Base_fact(2147483647), 2147483647);
}

TEST(CQEXMathFunctions, TableNamesAreUniqueAndLowerCase)
{
    // Formula names are lowered before lookup, as "Foo(1)" failing as "foo" shows, so every entry
    // must be lower case to be reachable and no name may appear twice.
    auto table = CQEXMathFunctions::GetTable();
    for (size_t i = 0; i < table.size(); ++i)
    {
        std::wstring name = table[i].m_szName;
        EXPECT_EQ(name, CStrUtil::Lower(name));
        for (size_t j = i + 1; j < table.size(); ++j)
            EXPECT_NE(name, table[j].m_szName);
    }
}
}
