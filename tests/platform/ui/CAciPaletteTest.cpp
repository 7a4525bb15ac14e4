// The colour index palette of the colour dialog and the colour combos.
#include <ui/CAciPalette.h>

#include <gtest/gtest.h>

namespace
{
// Colours below are written as RGB, as one reads them off a screen.
constexpr COLORREF Rgb(unsigned rgb)
{
    return CColorRef::FromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

struct IndexCase
{
    int index;
    unsigned rgb;
};

TEST(CAciPaletteTest, FixedColoursAreTheDialogsButtons)
{
    const IndexCase cases[] = {
        {0, 0xFFFFFF}, {1, 0xFF0000}, {2, 0xFFFF00}, {3, 0x00FF00}, {4, 0x00FFFF}, {5, 0x0000FF},
        {6, 0xFF00FF}, {7, 0xFFFFFF}, {8, 0x808080}, {9, 0xC0C0C0}, {250, 0x333333}, {251, 0x5B5B5B},
        {252, 0x848484}, {253, 0xADADAD}, {254, 0xD6D6D6}, {255, 0xFFFFFF}, {256, 0xFFFFFF},
    };
    for (const IndexCase& c : cases)
        EXPECT_EQ(CAciPalette::ColorOfIndex(c.index), Rgb(c.rgb)) << c.index;
}

// The telling cells of the palette pictures, the pale twins among them, and
// a few along the colour circle.
TEST(CAciPaletteTest, TheWheelIsTheClassicPalette)
{
    const IndexCase cases[] = {
        {10, 0xFF0000}, {11, 0xFF7F7F}, {12, 0xCC0000}, {13, 0xCC6666}, {14, 0x990000}, {15, 0x994C4C},
        {16, 0x7F0000}, {17, 0x7F3F3F}, {18, 0x4C0000}, {19, 0x4C2626}, {20, 0xFF3F00}, {21, 0xFF9F7F},
        {22, 0xCC3300}, {23, 0xCC7F66}, {30, 0xFF7F00}, {40, 0xFFBF00}, {50, 0xFFFF00}, {51, 0xFFFF7F},
        {60, 0xBFFF00}, {90, 0x00FF00}, {130, 0x00FFFF}, {170, 0x0000FF}, {210, 0xFF00FF},
        {240, 0xFF003F}, {241, 0xFF7F9F}, {248, 0x4C0013}, {249, 0x4C262F},
    };
    for (const IndexCase& c : cases)
        EXPECT_EQ(CAciPalette::ColorOfIndex(c.index), Rgb(c.rgb)) << c.index;
}

TEST(CAciPaletteTest, IndexesOutsideThePaletteHaveNoColour)
{
    for (int index : {-1, 257, 1000})
        EXPECT_EQ(CAciPalette::ColorOfIndex(index), CColorRef::Invalid) << index;
}
}
