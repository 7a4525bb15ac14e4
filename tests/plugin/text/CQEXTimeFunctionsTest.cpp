/*
 * Checks the time functions of the formula analyser: table rows go through ExpectAnalyse, and two
 * clock tests call CQEXBaseStringAnalyse through Evaluate. Negative timestamps give 0 from year,
 * month, day and week, but -1 from hour, minute and second. week counts Sunday as 1 and Saturday
 * as 7. timeformat gives empty text for an unknown conversion, an empty format, a negative time,
 * or output over 127 characters.
 */
#include "CAnalyseCase.h"
#include <base/CNumText.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
const int T = CQEXOperateVar::TypeString;
const int I = CQEXOperateVar::TypeInt;

// 2008-05-17 08:00:00 UTC, a Saturday; the test main pins TZ to UTC.
const CAnalyseCase kTimeCases[] = {
    {L"year(1211011200)", 0, L"2008", I, L""},
    {L"year(\"1211011200\")", 0, L"2008", I, L""},
    {L"month(1211011200)", 0, L"5", I, L""},
    {L"day(1211011200)", 0, L"17", I, L""},
    {L"hour(1211011200)", 0, L"8", I, L""},
    {L"minute(1211011290)", 0, L"1", I, L""},
    {L"second(1211011290)", 0, L"30", I, L""},
    {L"week(1211011200)", 0, L"7", I, L""},
    {L"week(1211068800)", 0, L"1", I, L""},   // the Sunday after
    {L"year(-1)", 0, L"0", I, L""},
    {L"month(-1)", 0, L"0", I, L""},
    {L"day(-1)", 0, L"0", I, L""},
    {L"week(-1)", 0, L"0", I, L""},
    {L"hour(-1)", 0, L"-1", I, L""},
    {L"minute(-1)", 0, L"-1", I, L""},
    {L"second(-1)", 0, L"-1", I, L""},
    {L"timeformat(1211011200, \"%Y-%m-%d\")", 0, L"\"2008-05-17\"", T, L""},
    {L"timeformat(1211011200, \"%Y年%m月%d日 %A %H:%M:%S %%\")", 0,
     L"\"2008年05月17日 Saturday 08:00:00 %\"", T, L""},
    {L"timeformat(1211011200, \"%Q\")", 0, L"\"\"", T, L""},
    {L"timeformat(1211011200, \"\")", 0, L"\"\"", T, L""},
    {L"timeformat(-1, \"%Y\")", 0, L"\"\"", T, L""},
    // 31 years and three letters are 127 characters; one more is too many.
    {L"len(timeformat(1211011200, rept(\"%Y\", 31)&\"abc\"))", 0, L"127", I, L""},
    {L"timeformat(1211011200, rept(\"%Y\", 31)&\"abcd\")", 0, L"\"\"", T, L""},
    {L"year()", 3, L"", 0, L"函数year的形参个数应该为1个,当前指定的个数是0"},
    {L"curtime(1)", 3, L"", 0, L"函数curtime的形参个数应该为0个,当前指定的个数是1"},
};

class CQEXTimeFunctionsTest : public ::testing::TestWithParam<CAnalyseCase>
{
};

TEST_P(CQEXTimeFunctionsTest, Evaluates)
{
    ExpectAnalyse(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, CQEXTimeFunctionsTest, ::testing::ValuesIn(kTimeCases));

// Maps any nonzero DoAnalyse result to the text "failed".
std::wstring Evaluate(const std::wstring& formula)
{
    CQEXBaseStringAnalyse analyse;
    analyse.SetInputString(formula);
    return analyse.DoAnalyse() == 0 ? analyse.GetOutputString() : L"failed";
}

TEST(CQEXTimeFunctionsClockTest, CurrentTimeAndItsParts)
{
    // Two readings of the system clock bracket curtime, so its value must fall between them.
    const long long before = std::time(nullptr);
    const long long now = CNumText::ParseInt(Evaluate(L"curtime()"));
    const long long after = std::time(nullptr);
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    std::tm parts = {};
    const std::time_t t = static_cast<std::time_t>(now);
    // gmtime_r gives the UTC calendar, which matches the analyser while TZ stays pinned to UTC.
    gmtime_r(&t, &parts);
    EXPECT_EQ(Evaluate(L"year(" + std::to_wstring(now) + L")"), std::to_wstring(parts.tm_year + 1900));
}

// Calendar parts follow the process's zone.
TEST(CQEXTimeFunctionsClockTest, LocalTimeOfTz)
{
    // TZ is set back to UTC before the checks so later tests keep the pinned zone. In UTC+8 the
    // 08:00 UTC time reads as hour 16, and the zone name as CST.
    setenv("TZ", "Asia/Shanghai", 1);
    const std::wstring hour = Evaluate(L"hour(1211011200)");
    const std::wstring text = Evaluate(L"timeformat(1211011200, \"%H %Z\")");
    setenv("TZ", "UTC", 1);
    EXPECT_EQ(hour, L"16");
    EXPECT_EQ(text, L"\"16 CST\"");
}
}
