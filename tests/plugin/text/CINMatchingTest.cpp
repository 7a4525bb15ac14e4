/*
 * Pins down the match rules shared by the integer, real and text matchers, and the code lists that
 * map dialog positions to rule codes. Number rows are checked through both IsMatch functions, and
 * the range codes through IsInRange as well. Text rows go through CINMatchingString::IsMatch,
 * while wildcard matching and pattern splitting are tested on their own.
 */
#include <shared/CINMatchingCode.h>
#include <text/CINMatchingDouble.h>
#include <text/CINMatchingInt.h>
#include <text/CINMatchingString.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
// Range rules over lo 1 and hi 5, and the comparisons against r 3; the
// integer and the real rules must agree on every row.
struct NumberCase
{
    // The rule code: 1–6 and 10 compare the value with r, 11–18 test it against the range.
    int m_nCode;
    int m_nValue;
    // 1 when the value should match, else 0.
    int m_nMatch;
};

// With r 3, lo 1 and hi 5 the rows read: 1 equal, 2 not equal, 3 greater, 4 at least, 5 less, 6 at
// most, 10 same absolute value; 11 inside [1,5] and 12 outside it, 13 inside [1,5) and 14 outside,
// 15 inside (1,5] and 16 outside, 17 inside (1,5) and 18 outside.
const NumberCase kNumberCases[] = {
    {1, 3, 1},   {1, 4, 0},   {2, 3, 0},   {2, 4, 1},   {3, 4, 1},   {3, 3, 0},
    {4, 3, 1},   {4, 2, 0},   {5, 2, 1},   {5, 3, 0},   {6, 3, 1},   {6, 4, 0},
    {10, -3, 1}, {10, 3, 1},  {10, -4, 0},
    {11, 1, 1},  {11, 3, 1},  {11, 5, 1},  {11, 0, 0},  {11, 6, 0},
    {12, 1, 0},  {12, 3, 0},  {12, 5, 0},  {12, 0, 1},  {12, 6, 1},
    {13, 1, 1},  {13, 5, 0},  {14, 1, 0},  {14, 5, 1},
    {15, 1, 0},  {15, 5, 1},  {16, 1, 1},  {16, 5, 0},
    {17, 1, 0},  {17, 5, 0},  {17, 3, 1},  {18, 1, 1},  {18, 5, 1},  {18, 3, 0},
    // Codes outside the lists match nothing.
    {0, 3, 0},   {7, 3, 0},   {9, 3, 0},   {19, 3, 0},  {21, 3, 0},  {-1, 3, 0},
};

class NumberRuleTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberRuleTest, IntAndRealAgree)
{
    const NumberCase& row = GetParam();
    EXPECT_EQ(CINMatchingInt::IsMatch(row.m_nValue, 3, 1, 5, row.m_nCode), row.m_nMatch);
    EXPECT_EQ(CINMatchingDouble::IsMatch(row.m_nValue, 3.0, 1.0, 5.0, row.m_nCode), row.m_nMatch);
    // Only the range codes go to IsInRange; a comparison code such as 1 gives 0 there.
    if (row.m_nCode >= 11 && row.m_nCode <= 18)
    {
        EXPECT_EQ(CINMatchingInt::IsInRange(row.m_nValue, 1, 5, row.m_nCode), row.m_nMatch);
        EXPECT_EQ(CINMatchingDouble::IsInRange(row.m_nValue, 1.0, 5.0, row.m_nCode), row.m_nMatch);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NumberRuleTest, ::testing::ValuesIn(kNumberCases));

TEST(CINMatchingDouble, ComparesExactly)
{
    EXPECT_EQ(CINMatchingDouble::IsMatch(2.5, 2.5, 0, 0, 1), 1);
    // There is no tolerance: a difference of 1e-7 already fails.
    EXPECT_EQ(CINMatchingDouble::IsMatch(2.5000001, 2.5, 0, 0, 1), 0);
    EXPECT_EQ(CINMatchingDouble::IsMatch(-2.5, 2.5, 0, 0, 10), 1);
    // INT_MIN does not count as the absolute match of INT_MAX.
    EXPECT_EQ(CINMatchingInt::IsMatch(INT_MIN, INT_MAX, 0, 0, 10), 0);
    EXPECT_EQ(CINMatchingInt::IsInRange(3, 1, 5, 1), 0);
}

struct TextCase
{
    const wchar_t* m_szText;
    const wchar_t* m_szPattern;
    // 0 compares ignoring case, 1 compares exactly.
    int m_nCase;
    int m_nCode;
    int m_nMatch;
};

// Text codes 1–6 compare by character order as for numbers ("B" is below "a" unless case is
// ignored). 21 is starts with and 22 does not, 23 is ends with and 24 does not, 25 fits the
// wildcard pattern and 26 does not, 27 contains and 28 does not. An empty pattern is contained in
// any text.
const TextCase kTextCases[] = {
    {L"abc", L"ABC", 0, 1, 1},       {L"abc", L"ABC", 1, 1, 0},      {L"abc", L"ABC", 1, 2, 1},
    {L"abd", L"abc", 1, 3, 1},       {L"abc", L"abc", 1, 3, 0},      {L"abc", L"abc", 1, 4, 1},
    {L"abb", L"abc", 1, 4, 0},       {L"abb", L"abc", 1, 5, 1},      {L"abc", L"abc", 1, 6, 1},
    {L"abd", L"abc", 1, 6, 0},       {L"B", L"a", 1, 3, 0},          {L"B", L"a", 0, 3, 1},
    {L"图纸2", L"图纸1", 1, 3, 1},
    {L"ABCD", L"ABC", 1, 21, 1},     {L"AB", L"ABC", 1, 21, 0},      {L"ABC", L"ABC", 1, 21, 1},
    {L"AB", L"ABC", 1, 22, 1},       {L"abcd", L"ABC", 0, 22, 0},
    {L"TXT.SHX", L".SHX", 1, 23, 1}, {L"txt.shx", L".SHX", 0, 23, 1}, {L"SHX", L".SHX", 1, 23, 0},
    {L"TXT.SHX", L".SHX", 1, 24, 0},
    {L"TXT.SHX", L"*.SHX", 1, 25, 1}, {L"TXT.SHP", L"*.SHX", 1, 26, 1},
    {L"TXT.SHX", L"XT.S", 1, 27, 1}, {L"abc", L"", 1, 27, 1},        {L"", L"", 1, 27, 1},
    {L"abc", L"", 1, 28, 0},         {L"abc", L"d", 1, 28, 1},       {L"abc", L"B", 0, 27, 1},
    // Codes outside the text list match nothing, whatever the case flag.
    {L"abc", L"abc", 1, 0, 0},       {L"abc", L"abc", 1, 10, 0},     {L"abc", L"abc", 1, 29, 0},
    {L"abc", L"abc", 0, 7, 0},
};

class TextRuleTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TextRuleTest, Matches)
{
    const TextCase& row = GetParam();
    EXPECT_EQ(CINMatchingString::IsMatch(row.m_szText, row.m_szPattern, row.m_nCase, row.m_nCode),
              row.m_nMatch)
        << ::testing::PrintToString(std::wstring(row.m_szText)) << " code " << row.m_nCode;
}

INSTANTIATE_TEST_SUITE_P(Table, TextRuleTest, ::testing::ValuesIn(kTextCases));

TEST(CINMatchingString, Wildcards)
{
    const struct
    {
        const wchar_t* m_szText;
        const wchar_t* m_szPattern;
        int m_nMatch;
    } rows[] = {
        {L"TXT.SHX", L"*.SHX", 1}, {L"ABC", L"A*B*C", 1},   {L"AXXBXXC", L"A*B*C", 1},
        {L"ACB", L"A*B*C", 0},     {L"ABAB", L"AB*AB", 1},  {L"ABXAB", L"AB*AB", 1},
        {L"AB", L"AB*AB", 0},      {L"AAB", L"*B*A*", 0},   {L"", L"*", 1},
        {L"", L"", 1},             {L"abc", L"", 1},        {L"", L"X*", 0},
        {L"", L"**", 0},           {L"ABC", L"ABC", 1},     {L"ABCD", L"ABC", 0},
        {L"ABC", L"A***C", 1},     {L"A", L"A*A", 0},       {L"ABXB", L"*A*B", 1},
        {L"abc", L"A*", 0},
    };
    // A star stands for any run of characters and the pieces must appear in order without
    // overlapping: "ACB" fails "A*B*C", "A" fails "A*A", and "ABC" still fits "A***C".
    for (const auto& row : rows)
        EXPECT_EQ(CINMatchingString::IsWildcardMatch(row.m_szText, row.m_szPattern, 1), row.m_nMatch)
            << ::testing::PrintToString(std::wstring(row.m_szText)) << " against "
            << ::testing::PrintToString(std::wstring(row.m_szPattern));
    // With the flag 0 the same pattern ignores case.
    EXPECT_EQ(CINMatchingString::IsWildcardMatch(L"abc", L"A*", 0), 1);
}

TEST(CINMatchingString, SplitWildcardAppends)
{
    std::vector<std::wstring> pieces{L"kept"};
    // One piece per star-separated part, empty ones included, is appended after what the vector
    // already holds, and the return is the vector's new size: 1 + 4 = 5.
    EXPECT_EQ(CINMatchingString::SplitWildcard(L"*A**B", pieces), 5);
    EXPECT_EQ(pieces, (std::vector<std::wstring>{L"kept", L"", L"A", L"", L"B"}));
}

TEST(CINMatchingCode, ListsAndConversion)
{
    // Fifteen number codes and fourteen text codes, listed below in dialog order.
    ASSERT_EQ(CINMatchingCode::GetCount(FALSE), 15);
    ASSERT_EQ(CINMatchingCode::GetCount(TRUE), 14);
    const int numberCodes[] = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    const int textCodes[] = {1, 2, 3, 4, 5, 6, 27, 28, 21, 22, 23, 24, 25, 26};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(CINMatchingCode::GetCode(i, FALSE), numberCodes[i]);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(CINMatchingCode::GetCode(i, TRUE), textCodes[i]);
    EXPECT_EQ(CINMatchingCode::GetLabel(6, FALSE), L"绝对值等于");
    EXPECT_EQ(CINMatchingCode::GetLabel(14, FALSE), L"开开区间外");
    EXPECT_EQ(CINMatchingCode::GetLabel(6, TRUE), L"包含");
    EXPECT_EQ(CINMatchingCode::GetLabel(13, TRUE), L"排除通配符");
    // Past the last text position the label is empty.
    EXPECT_EQ(CINMatchingCode::GetLabel(14, TRUE), L"");

    const struct
    {
        int m_nValue;
        BOOL m_bText;
        BOOL m_bToIndex;
        int m_nResult;
    } rows[] = {
        {10, TRUE, TRUE, 0},   {27, FALSE, TRUE, 0}, {26, TRUE, TRUE, 13}, {18, FALSE, TRUE, 14},
        {13, TRUE, FALSE, 26}, {14, TRUE, FALSE, 1}, {-1, TRUE, FALSE, 1}, {-1, FALSE, FALSE, 1},
        {6, FALSE, FALSE, 10},
    };
    // Converting to a position gives 0 for a code not in that list (10 for text, 27 for numbers).
    // Converting to a code gives the first code, 1, for a position out of range, such as 14 for
    // text or -1.
    for (const auto& row : rows)
    {
        int value = row.m_nValue;
        CINMatchingCode::ConvertMatchCode(value, row.m_bText, row.m_bToIndex);
        EXPECT_EQ(value, row.m_nResult) << row.m_nValue;
    }
}
}
