// The palette pictures of the colour dialog without a display: where a
// point falls, which index a cell holds and what the picture shows there.
#include <ui/CColorSwatch.h>

#include <ui/CAciPalette.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
constexpr CColorSwatch::Picture Even = CColorSwatch::IDB_COLOR_BITMAP1;
constexpr CColorSwatch::Picture Odd = CColorSwatch::IDB_COLOR_BITMAP2;

unsigned RgbAt(const wxImage& image, int x, int y)
{
    return (unsigned(image.GetRed(x, y)) << 16) | (unsigned(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y);
}

// Grid lines, the picture's edges and what lies beyond them hit nothing;
// a cell's first and last inner pixels hit it.
TEST(CColorSwatchTest, GridLinesAndTheOutsideHitNoCell)
{
    struct Case
    {
        int x, y;
        BOOL hit;
        int column, row;
    } cases[] = {
        {0, 0, TRUE, 1, 1},     {12, 9, TRUE, 1, 1},     {13, 0, FALSE, 0, 0},  {0, 10, FALSE, 0, 0},
        {13, 10, FALSE, 0, 0},  {14, 11, TRUE, 2, 2},    {27, 5, FALSE, 0, 0},  {5, 21, FALSE, 0, 0},
        {322, 44, TRUE, 24, 5}, {334, 53, TRUE, 24, 5},  {335, 5, FALSE, 0, 0}, {5, 54, FALSE, 0, 0},
        {336, 5, FALSE, 0, 0},  {5, 55, FALSE, 0, 0},    {-1, 5, FALSE, 0, 0},  {5, -1, FALSE, 0, 0},
        {321, 43, FALSE, 0, 0}, {100, 30, TRUE, 8, 3},
    };
    for (const Case& c : cases)
    {
        int column = 0;
        int row = 0;
        EXPECT_EQ(CColorSwatch::HitTestCell(wxPoint(c.x, c.y), column, row), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
}

TEST(CColorSwatchTest, CornerCellsHoldTheirIndexes)
{
    struct Case
    {
        CColorSwatch::Picture picture;
        int column, row, index;
    } cases[] = {
        {Even, 1, 1, 18},   {Even, 1, 5, 10},   {Even, 24, 1, 248}, {Even, 24, 5, 240},
        {Odd, 1, 1, 11},    {Odd, 1, 5, 19},    {Odd, 24, 1, 241},  {Odd, 24, 5, 249},
        {Even, 0, 1, -1},   {Odd, 25, 1, -1},   {Even, 1, 0, -1},   {Odd, 1, 6, -1},
        {CColorSwatch::NoPicture, 1, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CColorSwatch::IndexAtCell(c.picture, c.column, c.row), c.index)
            << c.picture << ":" << c.column << "," << c.row;
}

// The two pictures together hold every index from 10 to 249 once, the
// even ones above and the odd ones below.
TEST(CColorSwatchTest, ThePicturesHoldEveryWheelIndexOnce)
{
    std::set<int> seen;
    for (CColorSwatch::Picture picture : {Even, Odd})
        for (int column = 1; column <= CColorSwatch::Columns; ++column)
            for (int row = 1; row <= CColorSwatch::Rows; ++row)
            {
                const int index = CColorSwatch::IndexAtCell(picture, column, row);
                EXPECT_EQ(index % 2, picture == Even ? 0 : 1) << index;
                EXPECT_TRUE(seen.insert(index).second) << index;
            }
    ASSERT_EQ(seen.size(), 240u);
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 249);
}

// Every pixel of both pictures: a cell's 13 x 10 pixels show its index's
// colour, the right column and the bottom row of each cell are the grid.
TEST(CColorSwatchTest, EveryCellShowsItsColourInsideItsGrid)
{
    for (CColorSwatch::Picture picture : {Even, Odd})
    {
        const wxImage image = CColorSwatch::PaletteImage(picture);
        ASSERT_EQ(image.GetWidth(), 335);
        ASSERT_EQ(image.GetHeight(), 54);
        int wrong = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
            {
                int column = 0;
                int row = 0;
                unsigned expected = 0xC0C0C0;
                if (CColorSwatch::HitTestCell(wxPoint(x, y), column, row))
                {
                    const COLORREF color = CAciPalette::ColorOfIndex(CColorSwatch::IndexAtCell(picture, column, row));
                    expected = (unsigned(CColorRef::Red(color)) << 16) | (CColorRef::Green(color) << 8) |
                               CColorRef::Blue(color);
                }
                if (RgbAt(image, x, y) != expected && ++wrong < 5)
                    ADD_FAILURE() << picture << ": pixel " << x << "," << y << std::hex << " " << RgbAt(image, x, y);
            }
        EXPECT_EQ(wrong, 0) << picture;
    }
}

// The cells one reads the palette by, as RGB off the pictures.
TEST(CColorSwatchTest, TellingCellsShowTheClassicColours)
{
    struct Case
    {
        CColorSwatch::Picture picture;
        int column, row;
        unsigned rgb;
    } cases[] = {
        {Even, 1, 5, 0xFF0000},  {Odd, 1, 1, 0xFF7F7F},  {Even, 1, 4, 0xCC0000},  {Odd, 1, 2, 0xCC6666},
        {Even, 1, 3, 0x990000},  {Odd, 1, 3, 0x994C4C},  {Even, 1, 2, 0x7F0000},  {Odd, 1, 4, 0x7F3F3F},
        {Even, 1, 1, 0x4C0000},  {Odd, 1, 5, 0x4C2626},  {Even, 2, 5, 0xFF3F00},  {Odd, 2, 1, 0xFF9F7F},
        {Even, 3, 5, 0xFF7F00},  {Even, 24, 5, 0xFF003F}, {Odd, 24, 1, 0xFF7F9F}, {Even, 24, 1, 0x4C0013},
        {Odd, 24, 5, 0x4C262F},
    };
    for (const Case& c : cases)
    {
        const wxImage image = CColorSwatch::PaletteImage(c.picture);
        const int x = 14 * c.column - 7;
        const int y = 11 * c.row - 6;
        EXPECT_EQ(RgbAt(image, x, y), c.rgb) << c.picture << ":" << c.column << "," << c.row;
    }
}
}
