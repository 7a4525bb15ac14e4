#pragma once
#include <string>
#include <vector>

// Breaks a line of text into rows no wider than a width, never inside a
// character and never fewer than one character a row.
// - AtBlanks (a tip's rows): after the last blank that fits, else after the
//   last character that fits (Chinese text has no blanks). Blanks at the end
//   of a row are not counted against the width; they stay with the row they
//   end.
// - Exact (the menu tip's rows of so many bytes): after the last character
//   that fits, blanks counted as any other.
// - Chinese (running text in Chinese with Latin words in it): as AtBlanks,
//   but also between two characters where Chinese typesetting allows it: a
//   Latin word (a run of printable ASCII) stays whole, no row starts with
//   closing punctuation ("，" "。" "）" ...) and none ends with opening
//   punctuation ("（" "“" ...). A row with no such place breaks after its
//   last character that fits.
class CTipLineBreaker
{
public:
    enum Mode
    {
        AtBlanks,
        Exact,
        Chinese,
    };

    // extents[i] is the width of text's first i + 1 characters, as the font
    // measures them (a vector of text.size() rising values). Gives the index
    // of the first character of every row; { 0 } for a line that fits, and
    // for an empty one.
    static std::vector<size_t> Break(
        const std::wstring& text, const std::vector<int>& extents, int width, Mode mode = AtBlanks);

    // The extents of the text in the 8-bit code page's bytes: an ASCII
    // character one, any other two (GBK).
    static std::vector<int> ByteExtents(const std::wstring& text);

    // The extents of a text whose characters all have one width, double for
    // the characters of the ideographic ranges (the breaker's tests measure
    // with it, as a fixed-pitch font would).
    static std::vector<int> CellExtents(const std::wstring& text, int cell);

private:
    // Where the row that starts at start ends (the next row's start).
    static size_t NextAtBlanks(const std::wstring& text, const std::vector<int>& extents, int width, size_t start,
                               Mode mode);
    static size_t NextExact(const std::vector<int>& extents, int width, size_t start);
    // The longest run from start that fits, blanks at its end free.
    static size_t FittingEnd(const std::wstring& text, const std::vector<int>& extents, int width, size_t start);
    // Whether a row may start at i (0 < i < text.size()) in mode.
    static bool MayBreakBefore(const std::wstring& text, size_t i, Mode mode);
    static bool IsClosing(wchar_t c);
    static bool IsOpening(wchar_t c);
    static bool IsBlank(wchar_t c);
    static bool IsWide(wchar_t c);
    // The width of the characters [from, to).
    static int Width(const std::vector<int>& extents, size_t from, size_t to);
};
