#pragma once
#include <text/CINMatchingBase.h>

#include <string>
#include <vector>

// The text match rules for names and contents. Texts compare ordinally,
// character code by character code; without the case flag both sides are
// upper-cased (ASCII) first.
class CINMatchingString : public CINMatchingBase
{
public:
    virtual ~CINMatchingString() = default;

    // 1 for a match, 0 for none (also for a code outside the text rules).
    static int IsMatch(const std::wstring& text, const std::wstring& pattern, int matchCase, int code);
    // "*" stands for any run of characters, the empty one included.
    static int IsWildcardMatch(const std::wstring& text, const std::wstring& pattern, int matchCase);
    // Appends the pieces between the stars; returns the list's new size.
    static int SplitWildcard(const std::wstring& pattern, std::vector<std::wstring>& pieces);

private:
    static bool MatchPieces(const std::wstring& text, const std::vector<std::wstring>& pieces);
};
