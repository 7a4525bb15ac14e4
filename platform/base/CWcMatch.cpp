/*
 * Matches a text against a wildcard pattern. Match splits the pattern at its top-level commas and
 * returns at the first alternative that matches. MatchOne strips a leading '~', compiles the rest
 * into one token per pattern position, and walks text and tokens together. With ignoreCase, the
 * text and every literal or class bound are upper-cased before the walk, so each comparison stays
 * exact.
 */
#include <base/CWcMatch.h>

#include <base/CStrUtil.h>

#include <utility>

namespace
{
bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}
}

// One position of a pattern: a run of any characters, or a test of one.
struct CWcMatch::Token
{
    enum Kind
    {
        kAnyRun,
        kAny,
        kDigit,
        kLetter,
        kOther,
        kLiteral,
        kClass
    };
    Kind kind = kLiteral;
    wchar_t literal = 0;
    std::vector<std::pair<wchar_t, wchar_t>> ranges;
    bool negated = false;

    // kAnyRun falls to default and accepts nothing, because MatchOne handles runs before asking. A
    // class range whose low end is above its high end holds no character.
    bool Accepts(wchar_t c) const
    {
        switch (kind)
        {
        case kAny: return true;
        case kDigit: return IsDigit(c);
        case kLetter: return IsLetter(c);
        case kOther: return !IsDigit(c) && !IsLetter(c);
        case kLiteral: return c == literal;
        case kClass:
            for (const auto& [low, high] : ranges)
                if (c >= low && c <= high)
                    return !negated;
            return negated;
        default: return false;
        }
    }
};

bool CWcMatch::Match(const std::wstring& text, const std::wstring& pattern, bool ignoreCase)
{
    for (const std::wstring& alternative : Split(pattern))
        if (MatchOne(text, alternative, ignoreCase))
            return true;
    return false;
}

std::vector<std::wstring> CWcMatch::Split(const std::wstring& pattern)
{
    // Starts with one empty alternative, so an empty pattern yields one empty alternative and a
    // trailing comma yields an empty last one. An empty alternative matches only the empty text.
    std::vector<std::wstring> alternatives(1);
    bool inClass = false;
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        const wchar_t c = pattern[i];
        if (c == L',' && !inClass)
        {
            alternatives.emplace_back();
            continue;
        }
        alternatives.back() += c;
        // An escaped character is copied with its backtick and never splits or opens a class. A
        // '[' opens a class only when some ']' follows, so in "[a,b" the comma still splits.
        if (c == L'`' && i + 1 < pattern.size())
            alternatives.back() += pattern[++i];
        else if (c == L'[' && !inClass)
            inClass = pattern.find(L']', i + 1) != std::wstring::npos;
        else if (c == L']')
            inClass = false;
    }
    return alternatives;
}

// Greedy matching that goes back only to the last run: every other token
// takes exactly one character, so this finds a match whenever there is one,
// in time linear in practice.
bool CWcMatch::MatchOne(const std::wstring& text, const std::wstring& pattern, bool ignoreCase)
{
    const bool negated = !pattern.empty() && pattern[0] == L'~';
    const std::wstring t = ignoreCase ? CStrUtil::Upper(text) : text;
    const std::vector<Token> tokens = Compile(negated ? pattern.substr(1) : pattern, ignoreCase);
    // p is the token index and n the text position; runP and runN are the last run's token and how
    // far it has swallowed. Example, "AB12" against "A*2": A takes A and the run starts. '2' fails
    // on B, then on 1, and each failure grows the run by one. Then '2' takes 2 and every token is
    // used.
    size_t n = 0, p = 0, runP = std::wstring::npos, runN = 0;
    bool matched = true;
    while (n < t.size())
    {
        if (p < tokens.size() && tokens[p].kind == Token::kAnyRun)
        {
            runP = p++;
            runN = n;
        }
        else if (p < tokens.size() && tokens[p].Accepts(t[n]))
        {
            ++p;
            ++n;
        }
        else if (runP != std::wstring::npos)
        {
            p = runP + 1;
            n = ++runN;
        }
        else
        {
            matched = false;
            break;
        }
    }
    // Runs left at the end of the text take nothing, so "A*" matches "A".
    while (matched && p < tokens.size() && tokens[p].kind == Token::kAnyRun)
        ++p;
    matched = matched && p == tokens.size();
    // A leading '~' flips the result, so "~" alone matches every non-empty text.
    return matched != negated;
}

std::vector<CWcMatch::Token> CWcMatch::Compile(const std::wstring& pattern, bool ignoreCase)
{
    std::vector<Token> tokens;
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        Token token;
        switch (pattern[i])
        {
        case L'*': token.kind = Token::kAnyRun; break;
        case L'?': token.kind = Token::kAny; break;
        case L'#': token.kind = Token::kDigit; break;
        case L'@': token.kind = Token::kLetter; break;
        case L'.': token.kind = Token::kOther; break;
        // ReadClass moves i to the closing bracket. For an unclosed bracket it leaves i at the '['
        // and the token a literal '['.
        case L'[': i = ReadClass(pattern, i, token, ignoreCase); break;
        // A trailing backtick has nothing to escape and stands for itself.
        case L'`':
            if (i + 1 < pattern.size())
                ++i;
            token.literal = pattern[i];
            break;
        default: token.literal = pattern[i]; break;
        }
        if (token.kind == Token::kLiteral && ignoreCase)
            token.literal = CStrUtil::ToUpper(token.literal);
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// The class from the bracket at open; the index of its closing bracket. A
// bracket that is never closed stands for itself.
size_t CWcMatch::ReadClass(const std::wstring& pattern, size_t open, Token& token, bool ignoreCase)
{
    token.literal = L'[';
    size_t i = open + 1;
    if (i < pattern.size() && pattern[i] == L'~')
    {
        token.negated = true;
        ++i;
    }
    std::vector<std::pair<wchar_t, wchar_t>> ranges;
    for (; i < pattern.size() && pattern[i] != L']'; ++i)
    {
        if (pattern[i] == L'`' && i + 1 < pattern.size())
            ++i;
        wchar_t low = pattern[i];
        wchar_t high = low;
        // A '-' just before ']' is literal, so "[a-]" holds 'a' and '-'.
        if (i + 2 < pattern.size() && pattern[i + 1] == L'-' && pattern[i + 2] != L']')
        {
            i += 2;
            if (pattern[i] == L'`' && i + 1 < pattern.size())
                ++i;
            high = pattern[i];
        }
        if (ignoreCase)
        {
            low = CStrUtil::ToUpper(low);
            high = CStrUtil::ToUpper(high);
        }
        ranges.emplace_back(low, high);
    }
    // The loop ran off the end without a ']'. Undo any '~' flag so that Compile treats the bracket
    // as a literal.
    if (i >= pattern.size())
    {
        token.negated = false;
        return open;
    }
    token.kind = Token::kClass;
    token.ranges = std::move(ranges);
    return i;
}
