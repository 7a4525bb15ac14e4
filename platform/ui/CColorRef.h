#pragma once
#include <base/BaseTypes.h>

// A colour as the system stores and passes it: 0x00BBGGRR, red in the low byte.
using COLORREF = DWORD;

// The parts of a COLORREF; the widgets turn them into their own colour type.
class CColorRef
{
public:
    static constexpr COLORREF Invalid = 0xFFFFFFFF;

    static constexpr COLORREF FromRgb(int red, int green, int blue)
    {
        return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
    }
    static constexpr int Red(COLORREF color) { return static_cast<int>(color & 0xFF); }
    static constexpr int Green(COLORREF color) { return static_cast<int>((color >> 8) & 0xFF); }
    static constexpr int Blue(COLORREF color) { return static_cast<int>((color >> 16) & 0xFF); }
};
