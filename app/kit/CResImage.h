#pragma once
#include <base/BaseTypes.h>

#include <wx/bitmap.h>
#include <wx/icon.h>

// The program's pictures (rv_res) as wx bitmaps and icons; an id that names
// no picture gives an invalid one (IsOk() false).
class CResImage
{
public:
    static wxBitmap LoadBitmap(UINT id);
    static wxIcon LoadIcon(UINT id);
    // A tool-bar strip, its buttons of 16 x 16 side by side.
    static wxBitmap LoadToolBar(UINT id);
};
