#pragma once
#include <ui/CColorRef.h>

#include <wx/clrpicker.h>

// A colour button of the options pages: shows its colour, and the desktop's
// colour chooser on a click. Colours in and out as COLORREF.
class CTSCColorPicker : public wxColourPickerCtrl
{
public:
    CTSCColorPicker() = default;
    CTSCColorPicker(wxWindow* parent, wxWindowID id, COLORREF color = 0);

    void SetColor(COLORREF color);
    COLORREF GetColor() const;
};
