#pragma once
#include <wx/bitmap.h>
#include <wx/popupwin.h>

// The window of a menu tip: the hint's lines in the tip's text colour on its
// background, the tip icon beside them, under them a green rule and the
// studio's footer in red, centred.
class CMenuTipPopup : public wxPopupWindow
{
public:
    explicit CMenuTipPopup(wxWindow* parent);

    void SetColors(const wxColour& back, const wxColour& text);
    // Shows the lines with the window's top left at point (screen).
    void ShowTip(const wxPoint& point, const wxArrayString& lines);
    const wxArrayString& GetLines() const { return m_lines; }

    static const wxString FOOTER;

private:
    wxSize Measure();
    void OnPaint(wxPaintEvent& event);

    wxArrayString m_lines;
    wxColour m_crBack;
    wxColour m_crText;
    wxBitmap m_icon;
    wxFont m_font;
};
