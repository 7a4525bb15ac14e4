/*
 * Converts between COLORREF and wxColour one channel at a time through CColorRef, so callers see
 * only COLORREF.
 */
#include <ui/CTSCColorPicker.h>

CTSCColorPicker::CTSCColorPicker(wxWindow* parent, wxWindowID id, COLORREF color)
    : wxColourPickerCtrl(parent, id)
{
    SetColor(color);
}

void CTSCColorPicker::SetColor(COLORREF color)
{
    SetColour(wxColour(CColorRef::Red(color), CColorRef::Green(color), CColorRef::Blue(color)));
}

COLORREF CTSCColorPicker::GetColor() const
{
    const wxColour colour = GetColour();
    return CColorRef::FromRgb(colour.Red(), colour.Green(), colour.Blue());
}
