#pragma once
#include <base/AcDbExtents.h>
#include <base/AcGeMatrix3d.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The one font-metric rule behind every text's extents. No font is read:
// every character is one cell as wide as its height times its width factor,
// and a line is as tall as its tallest character from its baseline, without
// descenders. So a text's box depends only on its tags and never on the
// fonts a machine has, and window selections give the same answer
// everywhere.
//
// Counting in single-line texts (codes as AcDbTextCode finds them): %%d,
// %%p, %%c and %%nnn are one character each; %%u, %%o and %%k (underline,
// overline, strike) are none. Multiline texts are laid out as they are
// drawn (AcDbMTextLayout), each character by its own height and width
// factor.
class AcDbTextExtents
{
public:
    static size_t TextLength(const std::wstring& text);
    // The lines a paragraph (no line ends) of characters of their own
    // widths (widths[i] for text[i], in the unit of wrap) breaks into at
    // wrap (0: none): at its last blank that fits, or with none (as in
    // Chinese text) after its last character that fits; blanks at a break
    // are dropped. Each line as the first and one past the last character
    // it shows.
    static std::vector<std::pair<size_t, size_t>> WrapSpans(const std::wstring& text,
                                                            const std::vector<double>& widths, double wrap);
    // The box from (x0, y0) to (x1, y1) in a text's own plane, mapped to the
    // world by toWorld, added corner by corner.
    static void AddBox(AcDbExtents& ext, const AcGeMatrix3d& toWorld, double x0, double y0, double x1, double y1,
                       double oblique = 0.0);
};
