/*
 * Checks the index-text writers and the number formatting and parsing helpers of CQEXString, then
 * the CMOTGetIndexString wrapper that picks a writer by style code. The writers take a 0-based
 * index and write index + 1. That lets one table drive every writer through a single parameterised
 * test by function pointer.
 */
#include <text/CMOTGetIndexString.h>
#include <text/CQEXString.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
std::wstring Repeat(const wchar_t* piece, int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

struct IndexCase
{
    // Each static writer fits this signature, so the table can mix them.
    std::wstring (*m_pfnWrite)(int index, int flag);
    int m_nIndex;
    int m_nFlag;   // upper, capital or width
    std::wstring m_strText;
};

// Letter names count in base 26 with no zero: 26 singles, 676 pairs and 17576 triples make 18278
// names, so index 18277 is ZZZ and 18278 is empty. Numbers keep all their digits past the width
// (999 gives 1000), end at index 10000 and ignore negative widths. Roman text repeats Ⅹ for each
// ten and adds one character for the rest, so 98 writes nine Ⅹ then Ⅸ. Chinese text drops 一 before
// 十 below twenty but keeps it after 百.
const IndexCase kIndexCases[] = {
    {CQEXString::GetAlpha, -1, 1, L""},
    {CQEXString::GetAlpha, 0, 1, L"A"},
    {CQEXString::GetAlpha, 0, 0, L"a"},
    {CQEXString::GetAlpha, 25, 1, L"Z"},
    {CQEXString::GetAlpha, 26, 1, L"AA"},
    {CQEXString::GetAlpha, 27, 1, L"AB"},
    {CQEXString::GetAlpha, 51, 1, L"AZ"},
    {CQEXString::GetAlpha, 52, 1, L"BA"},
    {CQEXString::GetAlpha, 701, 1, L"ZZ"},
    {CQEXString::GetAlpha, 702, 1, L"AAA"},
    {CQEXString::GetAlpha, 18277, 1, L"ZZZ"},
    {CQEXString::GetAlpha, 18277, 0, L"zzz"},
    {CQEXString::GetAlpha, 18278, 1, L""},

    {CQEXString::GetNumber, 0, 3, L"001"},
    {CQEXString::GetNumber, 9, 3, L"010"},
    {CQEXString::GetNumber, 999, 3, L"1000"},
    {CQEXString::GetNumber, 10000, 0, L"10001"},
    {CQEXString::GetNumber, 10001, 5, L""},
    {CQEXString::GetNumber, -1, 2, L"00"},
    {CQEXString::GetNumber, 6, -4, L"7"},
    {CQEXString::GetNumber, 0, CQEXString::MaxWidth + 1, L""},

    {CQEXString::GetRomanNum, 0, 1, L"Ⅰ"},
    {CQEXString::GetRomanNum, 9, 0, L"ⅹ"},
    {CQEXString::GetRomanNum, 10, 1, L"ⅩⅠ"},
    {CQEXString::GetRomanNum, 11, 1, L"ⅩⅡ"},
    {CQEXString::GetRomanNum, 13, 1, L"ⅩⅣ"},
    {CQEXString::GetRomanNum, 19, 1, L"ⅩⅩ"},
    {CQEXString::GetRomanNum, 39, 0, L"ⅹⅹⅹⅹ"},
    {CQEXString::GetRomanNum, 98, 1, Repeat(L"Ⅹ", 9) + L"Ⅸ"},
    {CQEXString::GetRomanNum, 1000, 1, Repeat(L"Ⅹ", 100) + L"Ⅰ"},
    {CQEXString::GetRomanNum, 1001, 1, L""},
    {CQEXString::GetRomanNum, -1, 1, L""},

    {CQEXString::GetChineseNumber, 0, 0, L"一"},
    {CQEXString::GetChineseNumber, 9, 0, L"十"},
    {CQEXString::GetChineseNumber, 10, 0, L"十一"},
    {CQEXString::GetChineseNumber, 18, 0, L"十九"},
    {CQEXString::GetChineseNumber, 19, 0, L"二十"},
    {CQEXString::GetChineseNumber, 20, 0, L"二十一"},
    {CQEXString::GetChineseNumber, 98, 0, L"九十九"},
    {CQEXString::GetChineseNumber, 99, 0, L"一百"},
    {CQEXString::GetChineseNumber, 100, 0, L"一百零一"},
    {CQEXString::GetChineseNumber, 109, 0, L"一百一十"},
    {CQEXString::GetChineseNumber, 114, 0, L"一百一十五"},
    {CQEXString::GetChineseNumber, 998, 0, L"九百九十九"},
    {CQEXString::GetChineseNumber, 0, 1, L"壹"},
    {CQEXString::GetChineseNumber, 9, 1, L"拾"},
    {CQEXString::GetChineseNumber, 10, 1, L"拾壹"},
    {CQEXString::GetChineseNumber, 18, 1, L"拾玖"},
    {CQEXString::GetChineseNumber, 19, 1, L"贰拾"},
    {CQEXString::GetChineseNumber, 20, 1, L"贰拾壹"},
    {CQEXString::GetChineseNumber, 99, 1, L"壹佰"},
    {CQEXString::GetChineseNumber, 100, 1, L"壹佰零壹"},
    {CQEXString::GetChineseNumber, 109, 1, L"壹佰壹拾"},
    // The tables have no thousand; these two get the numeral's own word.
    {CQEXString::GetChineseNumber, 999, 0, L"一千"},
    {CQEXString::GetChineseNumber, 1000, 0, L"一千零一"},
    {CQEXString::GetChineseNumber, 1000, 1, L"壹仟零壹"},
    {CQEXString::GetChineseNumber, 1001, 0, L""},
    {CQEXString::GetChineseNumber, -1, 0, L""},
};

class IndexTextTest : public ::testing::TestWithParam<IndexCase>
{
};

TEST_P(IndexTextTest, WritesIndexPlusOne)
{
    const IndexCase& row = GetParam();
    EXPECT_EQ(row.m_pfnWrite(row.m_nIndex, row.m_nFlag), row.m_strText);
}

INSTANTIATE_TEST_SUITE_P(Table, IndexTextTest, ::testing::ValuesIn(kIndexCases));

TEST(CQEXString, WidestPaddingIsWritten)
{
    // The widest allowed padding still works: MaxWidth - 1 zeros ahead of the 1.
    std::wstring text = CQEXString::GetNumber(0, CQEXString::MaxWidth);
    EXPECT_EQ(text, std::wstring(CQEXString::MaxWidth - 1, L'0') + L"1");
}

TEST(CQEXString, DefineString)
{
    const struct
    {
        int m_nIndex;
        const wchar_t* m_szList;
        const wchar_t* m_szText;
    } rows[] = {
        {0, L"a,b,c", L"a"}, {2, L"a,b,c", L"c"}, {3, L"a,b,c", L""},  {1, L"a,,c", L""},
        {0, L"abc", L"abc"}, {1, L"abc", L""},    {-1, L"a,b", L""},   {1, L" a , b ", L" b "},
    };
    // Items are split at commas and kept as written. Spaces stay; an empty item or an index past
    // the end gives empty text; text without commas is item 0.
    for (const auto& row : rows)
        EXPECT_EQ(CQEXString::GetDefineString(row.m_nIndex, row.m_szList), row.m_szText)
            << row.m_nIndex << " of " << ::testing::PrintToString(std::wstring(row.m_szList));
}

TEST(CQEXString, NumberTexts)
{
    const struct
    {
        double m_dValue;
        int m_nDigits;
        const wchar_t* m_szText;
    } doubles[] = {
        {2.5, 3, L"2.500"},    {2.5, -3, L"2.5"},  {2.0, -3, L"2"},   {3.14159, -2, L"3.14"},
        {100.0, -2, L"100"},   {1.0, 0, L"1"},     {1.0, -1, L"1"},   {0.0, -3, L"0"},
        {12.3456, 12, L"12.3456000000"},           {2.5, 0, L"3"},    {0.125, 2, L"0.13"},
        {-2.5, 0, L"-3"},      {1.0 / 3, -7, L"0.3333333"},           {100.0, 0, L"100"},
        {1.5, INT_MIN, L"1.5"},
    };
    // Positive digits fix the number of decimals. Negative digits give at most that many, with
    // trailing zeros dropped, and 0 rounds to a whole number. Halves round away from zero (2.5
    // gives 3, -2.5 gives -3, 0.125 gives 0.13). Twelve digits are cut to ten.
    for (const auto& row : doubles)
        EXPECT_EQ(CQEXString::GetDoubleString(row.m_dValue, row.m_nDigits), row.m_szText)
            << row.m_dValue << " with " << row.m_nDigits;

    const struct
    {
        double m_dValue;
        int m_nMin;
        int m_nMax;
        const wchar_t* m_szText;
    } ranges[] = {
        {5.0, 2, 3, L"5.00"},  {0.12345, 0, 2, L"0.12"}, {1.5, 3, 1, L"1.500"}, {100.0, 0, 0, L"100"},
        {10.0, 1, 3, L"10.0"}, {20.0, 0, 2, L"20"},      {0.125, 0, -2, L"0.13"}, {7.0, 1, 0, L"7.0"},
    };
    // The minimum wins over a smaller maximum: 1.5 with 3..1 gives 1.500. A maximum of -2 acts
    // like 2: 0.125 gives 0.13.
    for (const auto& row : ranges)
        EXPECT_EQ(CQEXString::GetFDoubleString(row.m_dValue, row.m_nMin, row.m_nMax), row.m_szText)
            << row.m_dValue << " with " << row.m_nMin << ".." << row.m_nMax;

    std::wstring padded = CQEXString::GetFDoubleString(1.0, INT_MAX, 0);
    // An INT_MAX minimum is cut to MaxDigits zeros.
    EXPECT_EQ(padded, L"1." + std::wstring(CQEXString::MaxDigits, L'0'));
}

TEST(CQEXString, RoundingAndReading)
{
    // Halves round away from zero, and a negative digit count behaves like the positive one.
    EXPECT_DOUBLE_EQ(CQEXString::FormatDoublePrev(2.346, 2), 2.35);
    EXPECT_DOUBLE_EQ(CQEXString::FormatDoublePrev(2.25, 1), 2.3);
    EXPECT_DOUBLE_EQ(CQEXString::FormatDoublePrev(-2.25, -1), -2.3);
    EXPECT_EQ(CQEXString::GetFIntValue(L"-12", 1), 12);
    EXPECT_EQ(CQEXString::GetFIntValue(L"-12", 0), -12);
    // With the absolute-value flag, the lowest int has no positive counterpart and gives INT_MAX.
    EXPECT_EQ(CQEXString::GetFIntValue(L"-2147483648", 1), INT_MAX);
    // A leading letter gives 0, while trailing units after the number are ignored.
    EXPECT_EQ(CQEXString::GetFIntValue(L"x1", 0), 0);
    EXPECT_DOUBLE_EQ(CQEXString::GetFDoubleValue(L"a1.5", 0), 0.0);
    EXPECT_DOUBLE_EQ(CQEXString::GetFDoubleValue(L"-1.5mm", 1), 1.5);
    EXPECT_EQ(CQEXString::GetFIntString(-42), L"-42");
}

TEST(CMOTGetIndexString, StyleCodes)
{
    const struct
    {
        int m_nStyle;
        int m_nNumber;
        const wchar_t* m_szText;
    } rows[] = {
        {1, 12, L"012"}, {2, 12, L"ⅩⅡ"}, {3, 12, L"ⅹⅱ"}, {4, 12, L"拾贰"},
        {5, 12, L"十二"}, {6, 12, L"L"},  {7, 12, L"l"},  {6, 28, L"AB"},
    };
    // Styles 1 to 7 give padded numbers, upper and lower Roman, financial and plain Chinese, and
    // upper and lower letters. The number is passed 0-based, and the width 3 shows in style 1's
    // 012.
    CMOTGetIndexString writer;
    for (const auto& row : rows)
    {
        std::wstring text;
        EXPECT_TRUE(writer.GetIndexString(row.m_nStyle, row.m_nNumber - 1, 3, text));
        EXPECT_EQ(text, row.m_szText) << "style " << row.m_nStyle;
    }
    // Unknown styles return false and leave the output text as it was.
    for (int style : {0, 8, -1})
    {
        std::wstring text = L"kept";
        EXPECT_FALSE(writer.GetIndexString(style, 0, 3, text));
        EXPECT_EQ(text, L"kept");
    }
}

// The members give the same text as the matching CQEXString calls; GetUpperAlpha and GetLowerAlpha
// take only the index.
TEST(CMOTGetIndexString, MembersFollowCQEXString)
{
    CMOTGetIndexString writer;
    EXPECT_EQ(writer.GetUpperAlpha(26), L"AA");
    EXPECT_EQ(writer.GetLowerAlpha(26), L"aa");
    EXPECT_EQ(writer.GetAlpha(0, 1), L"A");
    EXPECT_EQ(writer.GetNumber(6, 3), L"007");
    EXPECT_EQ(writer.GetRomanNum(3, 1), L"Ⅳ");
    EXPECT_EQ(writer.GetChineseNumber(19, 0), L"二十");
    EXPECT_EQ(writer.GetDefineString(1, L"x,y"), L"y");
}
}
