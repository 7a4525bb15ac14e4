#pragma once
#include <ui/CColorRef.h>

// The colour index palette as the program's colour dialog and colour combos
// show it: the classic AutoCAD table, whose index 12 is CC0000. The plot
// renderer keeps the palette of today's drawings apart (its 12 is A50000).
class CAciPalette
{
public:
    // The colour of index 0 to 256 (0 by block and 256 by layer show white);
    // CColorRef::Invalid outside.
    static COLORREF ColorOfIndex(int index);

private:
    // 10 to 249: a hue per ten indexes, five brightness steps, pure and pale.
    static COLORREF WheelColor(int index);
};
