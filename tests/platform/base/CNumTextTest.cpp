/*
 * Checks number conversions that ignore the process locale: fixed and trimmed decimal formatting,
 * reading the leading decimal number of a wide string together with the count of characters used,
 * and clamping integer conversions. One table of parse cases is shared by the ParseDouble,
 * ParseFinite and locale tests.
 */
#include <base/CNumText.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <string>

TEST(CNumTextTest, FormatFixedRoundsExactTiesAwayFromZero)
{
    struct Case
    {
        double value;
        int precision;
        std::wstring want;
    } cases[] = {
        {2.5, 0, L"3"},       {0.125, 2, L"0.13"},   {-2.5, 0, L"-3"},     {0.5, 0, L"1"},
        {1.5, 0, L"2"},       {-0.5, 0, L"-1"},      {9.5, 0, L"10"},      {99.95, 1, L"100.0"},
        {0.375, 2, L"0.38"},  {-0.125, 2, L"-0.13"}, {999.5, 0, L"1000"},  {0.0625, 3, L"0.063"},
        // Not exact ties: the binary value decides, as correctly rounded printf does.
        {0.15, 1, L"0.1"},    {0.35, 1, L"0.3"},     {2.675, 2, L"2.67"},  {1.005, 2, L"1.00"},
        {2.4999999999999996, 0, L"2"},
        // Ordinary values and limits.
        {3.14159, 2, L"3.14"}, {0.0, 3, L"0.000"},   {-0.0, 1, L"-0.0"},   {-0.001, 2, L"-0.00"},
        {1e21, 0, L"1000000000000000000000"},        {2.5, -4, L"3"},
        {NAN, 2, L"0.00"},
    };
    // Only exact binary ties round away from zero; 2.675 is stored a little below itself and so
    // gives 2.67. A negative precision acts as zero, and NaN prints as zero.
    for (const Case& c : cases)
        EXPECT_EQ(CNumText::FormatFixed(c.value, c.precision), c.want) << c.value << " %." << c.precision;
    EXPECT_EQ(CNumText::FormatFixed(INFINITY, 0), CNumText::FormatFixed(DBL_MAX, 0));
    EXPECT_EQ(CNumText::FormatFixed(-INFINITY, 0).substr(0, 5), L"-1797");
    // Infinity prints as DBL_MAX does; a precision above 340 is cut to 340, so 1.0 gives "1." and
    // 340 zeros, 342 characters.
    EXPECT_EQ(CNumText::FormatFixed(1.0, 1000).size(), 342u);   // precision capped at 340
}

TEST(CNumTextTest, FormatRealIsTrimmedSevenDecimals)
{
    struct Case
    {
        double value;
        std::wstring want;
    } cases[] = {
        {2.5, L"2.5"},          {3.0, L"3"},          {100.0, L"100"},         {0.0, L"0"},
        {1.0 / 3.0, L"0.3333333"}, {0.00000001, L"0"}, {-0.25, L"-0.25"},       {385, L"385"},
        {277.5, L"277.5"},      {0.12345678, L"0.1234568"}, {-0.00000004, L"-0"},
        {0.00390625, L"0.0039063"},   // an exact tie at the seventh decimal goes away from zero
        {1e7, L"10000000"},
    };
    // Seven decimals are printed, then trailing zeros and a bare point are dropped; -0.00000004
    // rounds to "-0" and keeps its sign, while 1e-8 gives "0".
    for (const Case& c : cases)
        EXPECT_EQ(CNumText::FormatReal(c.value), c.want) << c.value;
}

namespace
{
struct ParseCase
{
    std::wstring text;
    double value;
    size_t used;
};

// Each case gives the value and the number of characters consumed, leading white space included:
// seven white-space characters plus "-2.25e1" make 14. An exponent without digits, a hex prefix or
// a comma ends the read before it; overflow clamps to plus or minus DBL_MAX and underflow to 0,
// and the whole number still counts as used, as the 404- and 17-character cases show.
const ParseCase kParseCases[] = {
    {L"1.5", 1.5, 3},          {L"  \t\n\v\f\r-2.25e1xyz", -22.5, 14},
    {L"+7", 7, 2},             {L"1e", 1, 1},             {L"1e+", 1, 1},
    {L"1E-2", 0.01, 4},        {L".5", 0.5, 2},           {L"5.", 5, 2},
    {L"-.e1", 0, 0},           {L".", 0, 0},              {L"-", 0, 0},
    {L"", 0, 0},               {L"abc", 0, 0},            {L"inf", 0, 0},
    {L"nan", 0, 0},            {L"-infinity", 0, 0},      {L"0x1p3", 0, 1},
    {L"1,5", 1, 1},            {L"1e999", DBL_MAX, 5},    {L"-1e999", -DBL_MAX, 6},
    {L"1e-999", 0, 6},         {L"\u3000" L"1", 0, 0},    // U+3000 is not C-locale white space
    {L"\uFF11", 0, 0},         // a fullwidth digit is not a digit
    {L"12\uFF13", 12, 2},      {L"1" + std::wstring(400, L'0') + L"e-1", DBL_MAX, 404},
    {L"0.1e1000000000000", DBL_MAX, 17},
};

void ExpectParses()
{
    for (const ParseCase& c : kParseCases)
    {
        // used starts at 99 to show that every call writes it, even when nothing is read.
        size_t used = 99;
        EXPECT_EQ(CNumText::ParseDouble(c.text, used), c.value) << "'" << testing::PrintToString(c.text) << "'";
        EXPECT_EQ(used, c.used) << testing::PrintToString(c.text);
        EXPECT_EQ(CNumText::ParseDouble(c.text), c.value);
    }
}
}

TEST(CNumTextTest, ParseDoubleReadsTheLeadingDecimalNumber)
{
    ExpectParses();
}

// ParseFinite reads what ParseDouble reads, and tells a leading number no
// double holds from one it does.
TEST(CNumTextTest, ParseFiniteTellsANumberBeyondADouble)
{
    for (const ParseCase& c : kParseCases)
    {
        double value = 99;
        size_t used = 99;
        const bool finite = CNumText::ParseFinite(c.text, value, used);
        EXPECT_EQ(value, c.value) << testing::PrintToString(c.text);
        EXPECT_EQ(used, c.used) << testing::PrintToString(c.text);
        // No table case parses to exactly DBL_MAX, so a magnitude of DBL_MAX here always means the
        // value was clamped.
        EXPECT_EQ(finite, std::fabs(c.value) != DBL_MAX) << testing::PrintToString(c.text);
    }
    struct Case
    {
        std::wstring text;
        bool finite;
    };
    // DBL_MAX written out in full is finite while 1.8e308 is not; underflow, and text that is not
    // a number such as inf or nan, count as finite.
    const Case cases[] = {
        {L"1.7976931348623157e308", true}, {L"1.8e308", false}, {L"-1.8e308", false}, {L"1e-400", true},
        {L"inf", true},                     {L"nan", true},      {L"abc", true},      {L"1e999xyz", false},
    };
    for (const Case& c : cases)
    {
        double value = 0;
        EXPECT_EQ(CNumText::ParseFinite(c.text, value), c.finite) << testing::PrintToString(c.text);
    }
}

TEST(CNumTextTest, NumbersIgnoreTheProcessLocale)
{
    std::string saved = std::setlocale(LC_ALL, nullptr);
    // This locale writes a decimal comma, so a locale-bound reader or printer would fail the cases
    // below; the test is skipped where the locale is missing.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    ExpectParses();
    EXPECT_EQ(CNumText::FormatFixed(1234.5, 1), L"1234.5");
    EXPECT_EQ(CNumText::FormatReal(0.25), L"0.25");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(CNumTextTest, IntegerConversionsClamp)
{
    struct Case
    {
        std::wstring text;
        int want;
    } cases[] = {
        {L" -42abc", -42}, {L"+17", 17},           {L"3.9", 3},       {L"x1", 0},
        {L"", 0},          {L"99999999999", INT_MAX}, {L"-99999999999999999999", INT_MIN},
        {L"2147483647", INT_MAX}, {L"-2147483648", INT_MIN},
    };
    // ParseInt reads an optional sign and digits and stops at '.', so "3.9" gives 3.
    for (const Case& c : cases)
        EXPECT_EQ(CNumText::ParseInt(c.text), c.want) << testing::PrintToString(c.text);

    // ToInt truncates toward zero and then clamps; 2147483647.9 truncates to INT_MAX itself, NaN
    // gives 0 and infinity clamps.
    EXPECT_EQ(CNumText::ToInt(2.9), 2);
    EXPECT_EQ(CNumText::ToInt(-2.9), -2);
    EXPECT_EQ(CNumText::ToInt(1e10), INT_MAX);
    EXPECT_EQ(CNumText::ToInt(-1e10), INT_MIN);
    EXPECT_EQ(CNumText::ToInt(NAN), 0);
    EXPECT_EQ(CNumText::ToInt(INFINITY), INT_MAX);
    EXPECT_EQ(CNumText::ToInt(2147483647.9), INT_MAX);
    EXPECT_EQ(CNumText::ToInt(-2147483648.9), INT_MIN);
    EXPECT_EQ(CNumText::ToInt64(1e19), LLONG_MAX);
    EXPECT_EQ(CNumText::ToInt64(-1e19), LLONG_MIN);
    EXPECT_EQ(CNumText::ToInt64(-9.5), -9);
    EXPECT_EQ(CNumText::ToInt64(NAN), 0);
}
