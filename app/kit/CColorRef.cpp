/*
 * Unpacks an options colour, 0x00BBGGRR, into red, green and blue for wx.
 */
#include <kit/CColorRef.h>

wxColour CColorRef::ToColour(COLORREF color)
{
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
