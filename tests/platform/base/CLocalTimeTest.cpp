/*
 * Checks that CLocalTime splits a time stamp into calendar fields in the zone named by TZ and
 * formats those fields with the standard conversions only, within a length bound.
 */
#include <base/CLocalTime.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace
{
// Restores the zone the test main pinned, whatever a test set.
class CLocalTimeTest : public testing::Test
{
protected:
    void TearDown() override
    {
        setenv("TZ", "UTC", 1);
    }
};

// Returns "-" when Split fails, so a failed split cannot pass for an empty formatted result.
std::wstring Format(long long t, const std::wstring& format, size_t maxChars = 127)
{
    std::tm parts = {};
    return CLocalTime::Split(t, parts) ? CLocalTime::Format(parts, format, maxChars) : L"-";
}
}

TEST_F(CLocalTimeTest, SplitsInTheZoneOfTz)
{
    std::tm parts = {};
    ASSERT_TRUE(CLocalTime::Split(1211011200, parts));   // 2008-05-17 08:00:00 UTC, a Saturday
    EXPECT_EQ(parts.tm_year + 1900, 2008);
    EXPECT_EQ(parts.tm_hour, 8);
    EXPECT_EQ(parts.tm_wday, 6);
    setenv("TZ", "Asia/Shanghai", 1);
    ASSERT_TRUE(CLocalTime::Split(1211011200, parts));
    // Shanghai is eight hours ahead of UTC, so 08:00 becomes 16:00; the stamp -1 is refused by
    // Split.
    EXPECT_EQ(parts.tm_hour, 16);
    EXPECT_FALSE(CLocalTime::Split(-1, parts));
    EXPECT_GT(CLocalTime::Now(), 1211011200);
}

TEST_F(CLocalTimeTest, FormatsStandardConversionsInTheCLocale)
{
    // The program may run in a user's locale; weekday names stay English.
    const char* old = std::setlocale(LC_ALL, "");
    struct Case
    {
        const wchar_t* format;
        const wchar_t* text;
    } cases[] = {
        {L"%Y-%m-%d %H:%M:%S", L"2008-05-17 08:00:00"},
        {L"%Y年%m月%d日", L"2008年05月17日"},
        {L"%A %a %B %b %p %j %y %%", L"Saturday Sat May May AM 138 08 %"},
        {L"%c|%x|%X|%Z", L"Sat May 17 08:00:00 2008|05/17/08|08:00:00|UTC"},
        {L"%U %W %w %I", L"19 19 6 08"},
        {L"plain", L"plain"},
        {L"", L""},
        {L"%e", L""},        // not among the standard conversions
        {L"%F", L""},
        {L"%Y%", L""},       // a lone percent sign at the end
        {L"%#d", L""},
    };
    // Day 138 for %j comes from January to April of leap year 2008 holding 121 days, plus 17.
    // Unknown conversions such as %e, %F, a flag, or a lone trailing percent make the whole result
    // empty instead of being copied through.
    for (const Case& c : cases)
        EXPECT_EQ(Format(1211011200, c.format), c.text) << testing::PrintToString(std::wstring(c.format));
    std::setlocale(LC_ALL, old ? old : "C");
}

TEST_F(CLocalTimeTest, ResultLongerThanTheBoundIsEmpty)
{
    const std::wstring four = L"%Y";
    std::wstring format;
    for (int i = 0; i < 31; ++i)
        format += four;   // 124 characters
    // 31 copies of "%Y" each give "2008", 124 characters; adding "abc" reaches 127, exactly the
    // bound, while "abcd" makes 128 and the result is empty.
    EXPECT_EQ(Format(1211011200, format).size(), 124u);
    EXPECT_EQ(Format(1211011200, format + L"abc").size(), 127u);
    EXPECT_EQ(Format(1211011200, format + L"abcd"), L"");
}
