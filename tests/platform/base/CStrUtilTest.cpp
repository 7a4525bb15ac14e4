/*
 * Pins down the wide-string helpers case by case. Each test builds a table of calls with their
 * expected answers and checks them in a loop that names a failing row by its index or character.
 * The tables fix the edge behaviour the helpers keep: positions out of range clamp or answer -1,
 * replacement scans left to right, trimming and case rules use fixed ASCII-centred sets, and
 * Format takes printf-style templates while surviving missing, surplus or mismatched arguments.
 */
#include <base/CStrUtil.h>

#include <gtest/gtest.h>

TEST(CStrUtilTest, LeftRightMidClampToTheText)
{
    // s has five wide characters, two of them CJK, so Left(s, 2) is those two. A negative count
    // gives empty text. A negative start counts as 0, so Mid(s, -2, 2) still takes two. A start at
    // or past the end (5, 99) gives empty text.
    const std::wstring s = L"图框ABC";
    struct Case
    {
        std::wstring got, want;
    } cases[] = {
        {CStrUtil::Left(s, 2), L"图框"},     {CStrUtil::Left(s, 99), s},
        {CStrUtil::Left(s, -1), L""},        {CStrUtil::Right(s, 2), L"BC"},
        {CStrUtil::Right(s, 99), s},         {CStrUtil::Right(s, -3), L""},
        {CStrUtil::Mid(s, 1), L"框ABC"},     {CStrUtil::Mid(s, -5), s},
        {CStrUtil::Mid(s, 5), L""},          {CStrUtil::Mid(s, 99), L""},
        {CStrUtil::Mid(s, 1, 2), L"框A"},    {CStrUtil::Mid(s, -2, 2), L"图框"},
        {CStrUtil::Mid(s, 3, 99), L"BC"},    {CStrUtil::Mid(s, 2, -1), L""},
        {CStrUtil::Mid(s, 99, 2), L""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(CStrUtilTest, FindAnswersMinusOneWhenThereIsNoMatch)
{
    const std::wstring s = L"abcabc";
    EXPECT_EQ(CStrUtil::Find(s, L"bc"), 1);
    EXPECT_EQ(CStrUtil::Find(s, L"bc", 2), 4);
    EXPECT_EQ(CStrUtil::Find(s, L"bc", 5), -1);
    // An empty needle answers -1 even at 0. Unlike Mid, a start past the end (7) or a negative one
    // (-3) is not clamped but answers -1.
    EXPECT_EQ(CStrUtil::Find(s, L"", 0), -1);
    EXPECT_EQ(CStrUtil::Find(s, L"a", 7), -1);
    EXPECT_EQ(CStrUtil::Find(s, L"a", -3), -1);
    EXPECT_EQ(CStrUtil::Find(s, L'c', 3), 5);
    EXPECT_EQ(CStrUtil::Find(s, L'c', 6), -1);
    EXPECT_EQ(CStrUtil::Find(s, L'x'), -1);
    EXPECT_EQ(CStrUtil::ReverseFind(s, L'a'), 3);
    EXPECT_EQ(CStrUtil::ReverseFind(s, L'x'), -1);
    // The first position holding any listed character: the c at 2. An empty list matches nothing.
    EXPECT_EQ(CStrUtil::FindOneOf(s, L"xc"), 2);
    EXPECT_EQ(CStrUtil::FindOneOf(s, L""), -1);
}

TEST(CStrUtilTest, ReplaceGoesLeftToRightWithoutOverlap)
{
    struct Case
    {
        std::wstring s, from, to, want;
        int count;
    } cases[] = {
        {L"aaaa", L"aa", L"b", L"bb", 2},
        {L"aaa", L"aa", L"a", L"aa", 1},
        {L"abab", L"ab", L"abab", L"abababab", 2},   // the replacement is not searched again
        {L"图框图", L"图", L"", L"框", 2},
        {L"abc", L"", L"x", L"abc", 0},
        {L"abc", L"d", L"x", L"abc", 0},
    };
    // Each case is copied because Replace changes c.s in place and returns the count. In 'aaa' the
    // scan resumes after the first 'aa', so the last 'a' makes no overlapping second match.
    for (Case c : cases)
    {
        EXPECT_EQ(CStrUtil::Replace(c.s, c.from, c.to), c.count);
        EXPECT_EQ(c.s, c.want);
    }
    std::wstring s = L"a.b.c";
    // The one-character forms also work in place and return how many were replaced or removed: two
    // dots, then two slashes.
    EXPECT_EQ(CStrUtil::Replace(s, L'.', L'/'), 2);
    EXPECT_EQ(s, L"a/b/c");
    EXPECT_EQ(CStrUtil::Remove(s, L'/'), 2);
    EXPECT_EQ(s, L"abc");
}

TEST(CStrUtilTest, TrimUsesTheFixedWhiteSpaceList)
{
    // The first row shows the fixed list: ASCII space, tab, CR, LF, VT, FF, U+3000 and U+00A0 are
    // stripped, and all of them go.
    struct Case
    {
        std::wstring s, both, left, right;
    } cases[] = {
        {L" \t\r\n\v\f\u3000\u00A0x y\u3000 ", L"x y", L"x y\u3000 ", L" \t\r\n\v\f\u3000\u00A0x y"},
        {L"\u2003x\u200B", L"\u2003x\u200B", L"\u2003x\u200B", L"\u2003x\u200B"},   // not in the list
        {L"  ", L"", L"", L""},
    };
    for (const Case& c : cases)
    {
        // Each trim gets its own copy of the input, so the three checks cannot affect one another.
        std::wstring both = c.s, left = c.s, right = c.s;
        EXPECT_EQ(CStrUtil::Trim(both), c.both);
        EXPECT_EQ(CStrUtil::TrimLeft(left), c.left);
        EXPECT_EQ(CStrUtil::TrimRight(right), c.right);
    }
    std::wstring s = L"**图*x**";
    // With a given set, any run of its characters is stripped from each end. On the right '**',
    // 'x' and '*' all go until the scan reaches 图.
    EXPECT_EQ(CStrUtil::Trim(s, L"*x"), L"图");
}

TEST(CStrUtilTest, CaseIsAsciiOnly)
{
    // Only a–z and A–Z change case, so é, ß, É, Σ and CJK pass through and EqualNoCase finds é and
    // É different.
    EXPECT_EQ(CStrUtil::Upper(L"abz图éß"), L"ABZ图éß");
    EXPECT_EQ(CStrUtil::Lower(L"ABZ图ÉΣ"), L"abz图ÉΣ");
    EXPECT_EQ(CStrUtil::CompareNoCase(L"Qut_Plthtk", L"QUT_PLTHTK"), 0);
    EXPECT_LT(CStrUtil::CompareNoCase(L"a", L"B"), 0);
    EXPECT_GT(CStrUtil::CompareNoCase(L"ab", L"A"), 0);
    EXPECT_FALSE(CStrUtil::EqualNoCase(L"é", L"É"));
    // Compare goes by code value, not locale: 'B' (0x42) sorts before 'a' (0x61), and 图 sorts
    // after 'A'.
    EXPECT_LT(CStrUtil::Compare(L"B", L"a"), 0);
    EXPECT_EQ(CStrUtil::Compare(L"图", L"图"), 0);
    EXPECT_GT(CStrUtil::Compare(L"图", L"A"), 0);
}

TEST(CStrUtilTest, LettersAndDigitsAreAsciiOnly)
{
    struct Case
    {
        wchar_t c;
        bool digit;
        bool letter;
        int hex;
    };
    // HexValue gives 0–15 only for 0–9, a–f and A–F, and -1 for letters past f. The neighbours of
    // each ASCII range (/ : @ [ ` {) and the full-width, Arabic-Indic and accented forms count as
    // neither digit nor letter.
    const Case cases[] = {
        {L'0', true, false, 0},     {L'9', true, false, 9},     {L'a', false, true, 10},   {L'F', false, true, 15},
        {L'g', false, true, -1},    {L'Z', false, true, -1},    {L'/', false, false, -1},  {L':', false, false, -1},
        {L'@', false, false, -1},   {L'[', false, false, -1},   {L'`', false, false, -1},  {L'{', false, false, -1},
        {L'０', false, false, -1},  {L'Ａ', false, false, -1},  {L'图', false, false, -1}, {L'é', false, false, -1},
        {L'\u0663', false, false, -1}, {static_cast<wchar_t>(static_cast<char>(0xB0)), false, false, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CStrUtil::IsDigit(c.c), c.digit) << static_cast<int>(c.c);
        EXPECT_EQ(CStrUtil::IsLetter(c.c), c.letter) << static_cast<int>(c.c);
        EXPECT_EQ(CStrUtil::HexValue(c.c), c.hex) << static_cast<int>(c.c);
    }
}

TEST(CStrUtilTest, FormatFollowsPrintf)
{
    struct Case
    {
        // The rounding rows expect halves to go up: 2.5 → 3, 0.125 → 0.13, and '%.*f' with
        // precision 1 of 0.25 → 0.3. %d of 0xFFFFFFFFu reads the 32 bits as signed (-1), %u of -1
        // reads them as unsigned, and %c accepts a code (65 → A).
        std::wstring got, want;
    } cases[] = {
        {CStrUtil::Format(L"%s=%d", L"命令", 42), L"命令=42"},
        {CStrUtil::Format(L"[%-4s][%4s][%.1s]", L"图", std::wstring(L"ab"), L"xyz"), L"[图   ][  ab][x]"},
        {CStrUtil::Format(L"%05.2f|%.0f|%.2f|%f", 3.14159, 2.5, 0.125, -1.5), L"03.14|3|0.13|-1.500000"},
        {CStrUtil::Format(L"%+d % d %05d %-5d| %.3d", 7, 7, -42, 3, 5), L"+7  7 -0042 3    | 005"},
        {CStrUtil::Format(L"%x %X %#x %o %u", 255, 255, 255, 8, -1), L"ff FF 0xff 10 4294967295"},
        {CStrUtil::Format(L"%lld %I64u", -5000000000LL, 5000000000ULL), L"-5000000000 5000000000"},
        {CStrUtil::Format(L"%d", 0xFFFFFFFFu), L"-1"},
        {CStrUtil::Format(L"%c%c", L'图', 65), L"图A"},
        {CStrUtil::Format(L"%*d|%-*d|%.*f", 4, 1, 3, 2, 1, 0.25), L"   1|2  |0.3"},
        {CStrUtil::Format(L"%e %G %g", 12345.678, 0.00001, 100.0), L"1.234568e+04 1E-05 100"},
        {CStrUtil::Format(L"100%% %d%%", 5), L"100% 5%"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(CStrUtilTest, FormatSurvivesBadTemplates)
{
    struct Case
    {
        // %n prints nothing yet consumes the 1, so %d prints 2. The table expects an infinite
        // value to print as digits starting 1797. 1e300 under a huge %g precision gives exactly
        // 301 characters: its integer digits with no fraction.
        std::wstring got, want;
    } cases[] = {
        {CStrUtil::Format(L"a%sb%dc"), L"abc"},                 // missing arguments format as empty
        {CStrUtil::Format(L"%d,%d", 1), L"1,"},
        {CStrUtil::Format(L"%d", 1, 2, 3), L"1"},                // surplus ones are ignored
        {CStrUtil::Format(L"%*d", 5), L""},                      // '*' took the only argument
        {CStrUtil::Format(L"50%"), L"50%"},                      // a lone '%' at the end
        {CStrUtil::Format(L"%y %d", 3), L"%y 3"},                // unknown conversion stays as written
        {CStrUtil::Format(L"%s|%d", 12, L"x"), L"12|0"},         // mismatched kinds
        {CStrUtil::Format(L"%n%d", 1, 2), L"2"},
        {CStrUtil::Format(L"%f %e", 1.0 / 0.0, 0.0 / 0.0).substr(0, 4), L"1797"},
        {CStrUtil::Format(L"%99999999d", 1).size() > 0 ? L"ok" : L"", L"ok"},
        {CStrUtil::Format(L"%.100000e", 1.0).substr(0, 6), L"1.0000"},   // precision capped, no garbage
        {CStrUtil::Format(L"%.100000g", 1e300).size() == 301 ? L"ok" : L"", L"ok"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}
