#pragma once
#include <base/AcDbExtents.h>
#include <base/AcGeMatrix3d.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The one font-metric rule behind every text's extents. No font is read:
// every character of a line is one cell as wide as the text height (times
// the width factor of a single-line text), and a line is one height tall
// from its baseline, without descenders. So a text's box depends only on its
// tags and never on the fonts a machine has, and window selections give the
// same answer everywhere.
//
// Counting (codes as AcDbTextCode finds them): %%d, %%p, %%c and %%nnn
// are one character each; %%u, %%o
// and %%k (underline, overline, strike) are none. In multiline texts, \P and
// \N start a new line, \~ \\ \{ \} are one character, a stack \Sa^b; counts
// as its longer part, other formatting codes (\f...; \H...; \C...; \L and so
// on) and braces count nothing. A multiline text with a defined width wraps
// its lines there, at a blank where one fits.
class AcDbTextExtents
{
public:
    static size_t TextLength(const std::wstring& text);
    // Lines and the longest line's characters of a multiline text whose lines
    // wrap at wrap characters (0: only at its line ends).
    static void MTextSize(const std::wstring& contents, size_t wrap, size_t& lines, size_t& longest);
    // The lines a paragraph (no line ends) breaks into at wrap characters
    // (0: none): at its last blank that fits, or with none (as in Chinese
    // text) after its last character that fits; blanks at a break are
    // dropped.
    static std::vector<std::wstring> WrapParagraph(std::wstring paragraph, size_t wrap);
    // The same rule for characters of their own widths (widths[i] for
    // text[i], in the unit of wrap; wrap 0: none): each line as the first
    // and one past the last character it shows.
    static std::vector<std::pair<size_t, size_t>> WrapSpans(const std::wstring& text,
                                                            const std::vector<double>& widths, double wrap);
    // The box from (x0, y0) to (x1, y1) in a text's own plane, mapped to the
    // world by toWorld, added corner by corner.
    static void AddBox(AcDbExtents& ext, const AcGeMatrix3d& toWorld, double x0, double y0, double x1, double y1,
                       double oblique = 0.0);

private:
    static std::vector<std::wstring> MTextParagraphs(const std::wstring& contents);
};
