/*
 * Checks wildcard matching against a table of text, pattern, case flag and expected answer, that
 * long runs of stars still finish, and how a pattern list is split at its commas. The expected
 * answers show the rules: # takes a digit, @ a letter, . a character that is neither, a leading ~
 * negates the pattern or a bracket class, a backquote makes the next character literal, and a
 * comma separates alternatives.
 */
#include <base/CCodePage.h>
#include <base/CWcMatch.h>

#include <gtest/gtest.h>

#include <string>

TEST(CWcMatchTest, WildcardsAsAutoCADReadsThem)
{
    const struct
    {
        const wchar_t* text;
        const wchar_t* pattern;
        // With false, "qexmark_51" fails against "QEXMARK_#1", so case only counts when this flag
        // is false.
        bool ignoreCase;
        bool matches;
    } cases[] = {
        {L"QEXMARK_11", L"QEXMARK_#1", true, true},
        {L"QEXMARK_#1", L"QEXMARK_`#1", true, true},
        {L"QEXMARK_11", L"QEXMARK_`#1", true, false},
        {L"qexmark_51", L"QEXMARK_#1", true, true},
        {L"qexmark_51", L"QEXMARK_#1", false, false},
        {L"A1", L"@#", true, true},
        {L"11", L"@#", true, false},
        {L"A-B", L"A.B", true, true},
        {L"AXB", L"A.B", true, false},
        {L"块名", L"?名", true, true},
        {L"块名", L"*", true, true},
        {L"", L"*", true, true},
        {L"", L"?", true, false},
        {L"ABC", L"A*C", true, true},
        {L"AC", L"A*C", true, true},
        {L"ABCB", L"*B", true, true},
        {L"ABCD", L"A*C", true, false},
        {L"B2", L"[A-C]#", true, true},
        {L"b2", L"[A-C]#", true, true},
        {L"D2", L"[A-C]#", true, false},
        {L"D2", L"[~A-C]#", true, true},
        {L"]", L"[`]]", true, true},
        {L"[X", L"[X", true, true},
        {L"OTHER", L"~ABC", true, true},
        {L"ABC", L"~ABC", true, false},
        {L"~ABC", L"`~ABC", true, true},
        {L"B", L"A,B", true, true},
        {L"A,B", L"A`,B", true, true},
        {L"A,B", L"[,]", true, false},
        {L",", L"[,]", true, true},
        {L"A*B", L"A`*B", true, true},
        {L"AXB", L"A`*B", true, false},
        {L"X`", L"X``", true, true},
        {L"X", L"X`", true, false},
        {L"X`", L"X`", true, true},
    };
    // Each failure prints both strings as UTF-8, so the non-ASCII cases stay readable.
    for (const auto& c : cases)
        EXPECT_EQ(CWcMatch::Match(c.text, c.pattern, c.ignoreCase), c.matches)
            << CCodePage::Utf8(c.text) << " " << CCodePage::Utf8(c.pattern);
}

// A long run of stars and a long name cost no more than their length.
TEST(CWcMatchTest, LongPatternsStayLinear)
{
    // 20000 letters against 2000 copies of "*A" give each star many places it could end.
    const std::wstring name(20000, L'A');
    std::wstring pattern;
    for (int k = 0; k < 2000; ++k)
        pattern += L"*A";
    EXPECT_TRUE(CWcMatch::Match(name, pattern, false));
    // The trailing B can never match, so every placement of the stars has to be ruled out before
    // the answer is false.
    EXPECT_FALSE(CWcMatch::Match(name, pattern + L"B", false));
}

TEST(CWcMatchTest, AlternativesKeepTheirEscapes)
{
    // Escaped and bracketed commas stay inside their piece with the backquote kept, so each piece
    // can still be matched as a pattern.
    EXPECT_EQ(CWcMatch::Split(L"A,B`,C,[,],D"), (std::vector<std::wstring>{L"A", L"B`,C", L"[,]", L"D"}));
    // Empty input gives one empty alternative, not an empty list.
    EXPECT_EQ(CWcMatch::Split(L""), (std::vector<std::wstring>{L""}));
}
