/*
 * Compares text under rule codes and matches star patterns. IsMatch upper-cases both strings
 * unless matchCase is set, runs the test of the code's row in kTextRules and flips the answer for
 * a negated row; an unknown code gives 0. IsWildcardMatch collapses runs of stars, splits the
 * pattern at them, checks the first piece as a prefix and the last as a suffix, then has
 * MatchPieces find every piece in order.
 */
#include <text/CINMatchingString.h>

#include <base/CStrUtil.h>

namespace
{
enum class TextTest
{
    Equal,
    Greater,
    Less,
    Left,
    Right,
    Wildcard,
    Contains
};

struct TextRule
{
    int m_nCode;
    TextTest m_test;
    bool m_bNegate;
};

// Each code is a test or its negation (4 is "not less", 6 "not greater").
const TextRule kTextRules[] = {
    {1, TextTest::Equal, false},     {2, TextTest::Equal, true},
    {3, TextTest::Greater, false},   {4, TextTest::Less, true},
    {5, TextTest::Less, false},      {6, TextTest::Greater, true},
    {21, TextTest::Left, false},     {22, TextTest::Left, true},
    {23, TextTest::Right, false},    {24, TextTest::Right, true},
    {25, TextTest::Wildcard, false}, {26, TextTest::Wildcard, true},
    {27, TextTest::Contains, false}, {28, TextTest::Contains, true},
};

int Length(const std::wstring& text)
{
    return static_cast<int>(text.size());
}

// An empty pattern occurs in every text.
bool Contains(const std::wstring& text, const std::wstring& pattern)
{
    return text.find(pattern) != std::wstring::npos;
}

bool RunTest(TextTest test, const std::wstring& t, const std::wstring& p)
{
    switch (test)
    {
    case TextTest::Equal: return t == p;
    // Greater and Less order strings by character value, so "B" is greater than "AZ".
    case TextTest::Greater: return t > p;
    case TextTest::Less: return t < p;
    case TextTest::Left: return CStrUtil::Left(t, Length(p)) == p;
    case TextTest::Right: return CStrUtil::Right(t, Length(p)) == p;
    // The strings are already upper-cased when needed, so the wildcard test is told to keep case.
    case TextTest::Wildcard: return CINMatchingString::IsWildcardMatch(t, p, 1) != 0;
    case TextTest::Contains: return Contains(t, p);
    }
    return false;
}
}

int CINMatchingString::IsMatch(const std::wstring& text, const std::wstring& pattern, int matchCase,
                               int code)
{
    const std::wstring t = matchCase ? text : CStrUtil::Upper(text);
    const std::wstring p = matchCase ? pattern : CStrUtil::Upper(pattern);
    // Comparing with m_bNegate acts as an exclusive or: a negated row returns 1 exactly when its
    // test fails.
    for (const TextRule& rule : kTextRules)
        if (rule.m_nCode == code)
            return RunTest(rule.m_test, t, p) != rule.m_bNegate ? 1 : 0;
    return 0;
}

int CINMatchingString::IsWildcardMatch(const std::wstring& text, const std::wstring& pattern,
                                       int matchCase)
{
    const std::wstring t = matchCase ? text : CStrUtil::Upper(text);
    std::wstring p = matchCase ? pattern : CStrUtil::Upper(pattern);
    // An empty pattern or a lone star matches any text, even an empty one; any other pattern fails
    // on empty text.
    if (p.empty() || p == L"*")
        return 1;
    if (t.empty())
        return 0;
    // Runs of stars act as one star.
    while (p.find(L"**") != std::wstring::npos)
        CStrUtil::Replace(p, L"**", L"*");
    std::vector<std::wstring> pieces;
    // One piece means the pattern has no star, so the test is plain equality.
    if (SplitWildcard(p, pieces) == 1)
        return t == p ? 1 : 0;
    const std::wstring& first = pieces.front();
    const std::wstring& last = pieces.back();
    // The ends are anchored here: "A*C" against "ABC" passes, while "A*A" against "A" passes this
    // test, but MatchPieces then finds no second A after the first.
    if (CStrUtil::Left(t, Length(first)) != first || CStrUtil::Right(t, Length(last)) != last)
        return 0;
    return MatchPieces(t, pieces) ? 1 : 0;
}

// The pieces in order from the start of the text, each found at or after the
// end of the one before. Empty pieces at either end stand for the stars
// there and are not searched.
bool CINMatchingString::MatchPieces(const std::wstring& text, const std::vector<std::wstring>& pieces)
{
    // For "*B*" the pieces are "", "B" and "", so only "B" is searched.
    size_t begin = pieces.front().empty() ? 1 : 0;
    size_t end = pieces.back().empty() ? pieces.size() - 1 : pieces.size();
    size_t position = 0;
    for (size_t i = begin; i < end; ++i)
    {
        size_t found = text.find(pieces[i], position);
        if (found == std::wstring::npos)
            return false;
        // Searching on from the end of the previous piece keeps the pieces from overlapping.
        position = found + pieces[i].size();
    }
    return true;
}

int CINMatchingString::SplitWildcard(const std::wstring& pattern, std::vector<std::wstring>& pieces)
{
    size_t start = 0;
    // n stars give n+1 pieces, empty where a star touches an end; the vector is appended to, so
    // the caller passes it empty.
    for (size_t star = pattern.find(L'*'); star != std::wstring::npos;
         star = pattern.find(L'*', start))
    {
        pieces.push_back(pattern.substr(start, star - start));
        start = star + 1;
    }
    pieces.push_back(pattern.substr(start));
    return static_cast<int>(pieces.size());
}
