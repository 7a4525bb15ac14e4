/*
 * Checks AcDbTextCode::Length, which gives how many characters the control code starting at a
 * given position takes in a text of a given kind, and 0 where no code starts there. For example,
 * "%%c100" at 0 gives 3 for "%%c", and "%%132x" gives 5 for "%%132". Each kind recognises only its
 * own codes.
 */
#include <acdb/AcDbTextCode.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
struct Case
{
    const wchar_t* text;
    size_t at;
    AcDbTextCode::Kind kind;
    size_t length;
};

using K = AcDbTextCode;
// "{x}" gives 1 at both braces, while the same "\\P" at position 2 gives 0, because the P there is
// plain text.
const Case kCases[] = {
    {L"%%c100", 0, K::kText, 3},
    {L"%%132x", 0, K::kText, 5},
    {L"%%13", 0, K::kText, 0},          // two digits are no code
    {L"%%%", 0, K::kText, 0},
    {L"%%", 0, K::kText, 0},
    {L"a\\P", 1, K::kText, 0},          // single-line texts know only %%
    {L"a{b}", 1, K::kText, 0},
    {L"a\\Pb", 1, K::kMText, 2},
    {L"\\\\P", 0, K::kMText, 2},        // an escaped backslash, then a plain P
    {L"\\\\P", 2, K::kMText, 0},
    {L"\\A1;x", 0, K::kMText, 4},
    {L"\\H2.5;x", 0, K::kMText, 6},
    {L"\\fSimSun|b0|i0|c134|p2;", 0, K::kMText, 23},
    {L"\\S1/2;", 0, K::kMText, 6},
    {L"\\H2.5", 0, K::kMText, 5},       // a value without its ';' runs to the end
    {L"\\Z", 0, K::kMText, 0},
    {L"\\", 0, K::kMText, 0},
    {L"{x}", 0, K::kMText, 1},
    {L"{x}", 2, K::kMText, 1},
    {L"^Ix", 0, K::kMText, 2},
    {L"<>", 0, K::kMText, 0},
    {L"a<>b", 1, K::kOverride, 2},
    {L"[]", 0, K::kOverride, 2},
    {L"<1>", 0, K::kOverride, 0},
    {L"\\P", 0, K::kOverride, 2},
};

TEST(AcDbTextCodeTest, FindsEachCodeAndOnlyCodes)
{
    for (const Case& c : kCases)
        EXPECT_EQ(AcDbTextCode::Length(c.text, c.at, c.kind), c.length)
            << testing::PrintToString(std::wstring(c.text)) << " at " << c.at << " kind " << c.kind;
}
}
