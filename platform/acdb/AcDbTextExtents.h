#pragma once
#include <base/AcDbExtents.h>
#include <base/AcGeMatrix3d.h>

#include <cstddef>
#include <string>

// The font-metric rule behind single-line texts' extents. No font is read:
// every character is one cell as wide as its height times its width factor,
// and a line is as tall as its height from its baseline, without
// descenders. So a text's box depends only on its tags and never on the
// fonts a machine has, and window selections give the same answer
// everywhere.
//
// Counting in single-line texts (codes as AcDbTextCode finds them): %%d,
// %%p, %%c and %%nnn are one character each; %%u, %%o and %%k (underline,
// overline, strike) are none. Multiline texts are laid out as they are
// drawn (AcDbMTextLayout), each character as wide as the face drawn makes
// it (AcDbTextMetrics).
class AcDbTextExtents
{
public:
    static size_t TextLength(const std::wstring& text);
    // The box from (x0, y0) to (x1, y1) in a text's own plane, mapped to the
    // world by toWorld, added corner by corner.
    static void AddBox(AcDbExtents& ext, const AcGeMatrix3d& toWorld, double x0, double y0, double x1, double y1,
                       double oblique = 0.0);
};
