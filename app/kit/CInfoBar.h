#pragma once
#include <kit/CSystemParam.h>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/window.h>

class wxDC;

// The strip under the main window's tool bar telling the user the next
// step: a small bitmap and one text wrapped over as many lines as it needs.
// The frame lays it out at the full width; its height follows the text at
// the frame's next layout.
class CInfoBar : public wxWindow
{
public:
    CInfoBar();
    ~CInfoBar() override = default;

    bool Create(wxWindow* parent, wxWindowID id);

    // 0 when text is the text shown already (nothing is drawn); otherwise
    // the text is shown at once and 1 returned.
    int SetText(const wxString& text);
    const wxString& GetText() const { return m_strText; }
    // FALSE when id names no bitmap: the bar then shows none.
    BOOL SetBitmap(UINT id);
    void SetBkColor(COLORREF color);
    void SetTextColor(COLORREF color);

    // Width 32767 (the bar stretches over the frame) and the height that
    // the text wrapped in the width last offered needs, with the insets.
    wxSize CalcFixedLayout() const;
    // The lines the bar paints at its present size, the last one ending in
    // "…" when the text does not fit.
    wxArrayString GetPaintLines() const;

    // The text in lines no wider than width: broken after blanks, else
    // between any two characters, and at line breaks.
    static wxArrayString WrapText(wxDC& dc, const wxString& text, int width);

    static constexpr int LEFT_BORDER = 6;
    static constexpr int RIGHT_BORDER = 2;
    static constexpr int TOP_BORDER = 4;
    static constexpr int BOTTOM_BORDER = 4;

protected:
    wxSize DoGetBestClientSize() const override;

private:
    // The rectangle the text is painted in, for a client area of size.
    wxRect TextRect(const wxSize& client) const;
    int LineHeight(wxDC& dc) const;
    wxArrayString LinesIn(wxDC& dc, const wxRect& rect) const;

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    int m_nAvailWidth;
    wxFont m_font;
    wxString m_strText;
    wxBitmap m_bitmap;
    wxColour m_crBack;
    wxColour m_crText;
    wxSize m_sizeBitmap;
    // The size the bar last asked its frame for.
    wxSize m_sizeAsked;
};
