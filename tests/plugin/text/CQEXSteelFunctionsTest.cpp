/*
 * Runs each row of a table of steel-function formulas through ExpectAnalyse, one parameterised
 * test per row. A row holds the formula, an expected code, the expected output text and result
 * type, and the expected message. Success rows have code 0 and an empty message; error rows have
 * an empty output and type 0.
 */
#include "CAnalyseCase.h"

#include <gtest/gtest.h>

namespace
{
const int R = CQEXOperateVar::TypeDouble;
const int B = CQEXOperateVar::TypeBool;

const wchar_t* const kNotStandard = L"非标准钢筋直径";
const wchar_t* const kBadGrade = L"第二个参数钢筋等级必须为1～4";

// The grade argument here runs 1 to 4, where the property object's calls take 0 to 3: stin90(16,
// 3) gives 17.9, the same as GetIncrease with grade 2. Code 4 rows carry bad-value messages and
// code 3 rows the argument-count message.
const CAnalyseCase kSteelCases[] = {
    {L"strd(25)", 0, L"TRUE", B, L""},
    {L"strd(11)", 0, L"FALSE", B, L""},
    {L"strd(\"x\")", 0, L"FALSE", B, L""},
    {L"stir(25)", 0, L"24", R, L""},
    {L"stor(25)", 0, L"27", R, L""},
    {L"stor(6)", 0, L"6.75", R, L""},
    {L"stds(10)", 0, L"0.617", R, L""},
    {L"stds(50)", 0, L"15.41", R, L""},
    {L"stir(11)", 4, L"", 0, kNotStandard},
    {L"stor(11)", 4, L"", 0, kNotStandard},
    {L"stds(11)", 4, L"", 0, kNotStandard},
    {L"stin90(6, 1)", 0, L"-1", R, L""},
    {L"stin90(16, 3)", 0, L"17.9", R, L""},
    {L"stin90(16, 4)", 0, L"0", R, L""},
    {L"stin135(16, 2)", 0, L"12.6", R, L""},
    {L"stin180(10, 1)", 0, L"6.3", R, L""},
    {L"stin180(10, 2)", 0, L"0", R, L""},
    {L"stde45(20, 2)", 0, L"0.9", R, L""},
    {L"stde45(20, 1)", 0, L"-1", R, L""},
    {L"stde90(20, 3)", 0, L"2.6", R, L""},
    {L"stde90(20, 4)", 0, L"-1", R, L""},
    {L"stde90m(20, 3)", 0, L"9", R, L""},
    {L"stde90m(20, 4)", 0, L"9", R, L""},
    {L"stin90(25, 5)", 4, L"", 0, kBadGrade},
    {L"stin135(25, 0)", 4, L"", 0, kBadGrade},
    {L"stde90m(25, -1)", 4, L"", 0, kBadGrade},
    {L"stin90(11, 5)", 4, L"", 0, kNotStandard},   // the diameter is checked first
    {L"stde45(11, 1)", 4, L"", 0, kNotStandard},
    {L"stir(25, 1)", 3, L"", 0, L"函数stir的形参个数应该为1个,当前指定的个数是2"},
    {L"stin90(25)", 3, L"", 0, L"函数stin90的形参个数应该为2个,当前指定的个数是1"},
};

class CQEXSteelFunctionsTest : public ::testing::TestWithParam<CAnalyseCase>
{
};

TEST_P(CQEXSteelFunctionsTest, Evaluates)
{
    ExpectAnalyse(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, CQEXSteelFunctionsTest, ::testing::ValuesIn(kSteelCases));
}
