#pragma once
#include <ui/CColorRef.h>
#include <ui/CTipMarkup.h>

#include <wx/bitmap.h>
#include <wx/popupwin.h>

#include <vector>

// The window of a tip: an icon on the left, the rows of the mark-up on the
// right, wrapped to the kit's width, on a plain background with a border.
class CPPToolTipWnd : public wxPopupWindow
{
public:
    // Rows wider than this wrap.
    static constexpr int MaxTextWidth = 360;

    explicit CPPToolTipWnd(wxWindow* parent);

    // Lays out markup and sizes the window to it.
    void SetContent(const wxString& markup, const wxBitmap& icon, COLORREF textColor, COLORREF bkColor);
    const wxString& GetMarkup() const { return m_strMarkup; }
    // Places the window with its top-left corner at point, moved back inside
    // the screen when it would leave it, and shows it without taking focus.
    void ShowAt(const wxPoint& point);

    // What is drawn, row by row after wrapping (for the tests).
    struct DrawnRow
    {
        std::vector<CTipMarkup::Span> spans;
        bool centred = false;
        int rulePercent = -1;
        COLORREF ruleColor = 0;
        int width = 0;
        int height = 0;
    };
    const std::vector<DrawnRow>& GetDrawnRows() const { return m_rows; }

private:
    void Wrap(const CTipMarkup::Row& row, wxDC& dc);
    wxSize ContentSize() const;
    void OnPaint(wxPaintEvent& event);
    void PaintNow();
    void Draw(wxDC& dc) const;
    void DrawRow(wxDC& dc, const DrawnRow& row, int left, int top, int contentWidth) const;

    wxString m_strMarkup;
    wxBitmap m_icon;
    COLORREF m_crBk = 0;
    std::vector<DrawnRow> m_rows;
};
