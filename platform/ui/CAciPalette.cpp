#include <ui/CAciPalette.h>

#include <array>

namespace
{
struct FixedColor
{
    int index;
    COLORREF color;
};

// The named colours, the greys and the logical ones, as the dialog's buttons
// show them.
constexpr std::array<FixedColor, 17> kFixed = {{
    {0, 0xFFFFFF}, {1, 0x0000FF}, {2, 0x00FFFF}, {3, 0x00FF00}, {4, 0xFFFF00}, {5, 0xFF0000},
    {6, 0xFF00FF}, {7, 0xFFFFFF}, {8, 0x808080}, {9, 0xC0C0C0}, {250, 0x333333}, {251, 0x5B5B5B},
    {252, 0x848484}, {253, 0xADADAD}, {254, 0xD6D6D6}, {255, 0xFFFFFF}, {256, 0xFFFFFF},
}};

// The main component down the five brightness steps.
constexpr std::array<int, 5> kBrightness = {0xFF, 0xCC, 0x99, 0x7F, 0x4C};
}

COLORREF CAciPalette::ColorOfIndex(int index)
{
    for (const FixedColor& fixed : kFixed)
    {
        if (fixed.index == index)
            return fixed.color;
    }
    if (index < 10 || index > 249)
        return CColorRef::Invalid;
    return WheelColor(index);
}

COLORREF CAciPalette::WheelColor(int index)
{
    // Hue in steps of 15 degrees from red: six sectors of four steps, in each
    // one component rises or falls by quarters of the main one.
    const int step = index / 10 - 1;
    const int sector = step / 4;
    const int quarter = step % 4;
    const int value = kBrightness[(index % 10) / 2];
    const int rising = value * quarter / 4;
    const int falling = value * (4 - quarter) / 4;
    std::array<int, 3> rgb{};
    switch (sector)
    {
    case 0: rgb = {value, rising, 0}; break;
    case 1: rgb = {falling, value, 0}; break;
    case 2: rgb = {0, value, rising}; break;
    case 3: rgb = {0, falling, value}; break;
    case 4: rgb = {rising, 0, value}; break;
    default: rgb = {value, 0, falling}; break;
    }
    if (index % 2 != 0)
    {
        // The pale twin: every weak component halfway to the main one.
        for (int& part : rgb)
            part = (part + value) / 2;
    }
    return CColorRef::FromRgb(rgb[0], rgb[1], rgb[2]);
}
