#pragma once
#include <kit/CSystemParam.h>

#include <wx/colour.h>

// Colours as the options store them (0x00BBGGRR) and as wx draws them.
class CColorRef
{
public:
    static wxColour ToColour(COLORREF color);
};
