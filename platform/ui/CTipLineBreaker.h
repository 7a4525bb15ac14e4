#pragma once
#include <string>
#include <vector>

// Breaks a line of text into rows no wider than a width: after the last
// blank that fits, else after the last character that fits (Chinese text has
// no blanks), and never fewer than one character a row. Blanks at the end of
// a row are not counted against the width; they stay with the row they end.
class CTipLineBreaker
{
public:
    // extents[i] is the width of text's first i + 1 characters, as the font
    // measures them (a vector of text.size() rising values). Gives the index
    // of the first character of every row; { 0 } for a line that fits, and
    // for an empty one.
    static std::vector<size_t> Break(const std::wstring& text, const std::vector<int>& extents, int width);

    // The extents of a text whose characters all have one width, double for
    // the characters of the ideographic ranges (the breaker's tests measure
    // with it, as a fixed-pitch font would).
    static std::vector<int> CellExtents(const std::wstring& text, int cell);

private:
    static bool IsBlank(wchar_t c);
    static bool IsWide(wchar_t c);
    // The width of the characters [from, to).
    static int Width(const std::vector<int>& extents, size_t from, size_t to);
};
