#pragma once

// A colour as drawn, each part from 0 to 1.
struct CRenderColor
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    bool operator==(const CRenderColor& other) const = default;

    // The colour of an AutoCAD colour index (1 to 255). Index 7 and anything
    // outside the palette draw black, as on white paper.
    static CRenderColor FromIndex(int index);
    // A true colour as stored in group 420: 0xRRGGBB.
    static CRenderColor FromTrueColor(long long rgb);
};
