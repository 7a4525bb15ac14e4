#pragma once
#include <base/BaseTypes.h>
#include <ui/CColorRef.h>

#include <wx/image.h>
#include <wx/bitmap.h>
#include <wx/window.h>

// A swatch of the colour dialog: one solid colour (a standard colour, a
// grey, the preview) or one of the two palette pictures of indexes 10 to
// 249. It clicks like a button (wxEVT_BUTTON with its id); on a picture
// the click's position tells which cell was hit.
class CColorSwatch : public wxWindow
{
public:
    // The two palette pictures: the even indexes and the odd ones.
    enum Picture
    {
        NoPicture = 0,
        IDB_COLOR_BITMAP1 = 1,
        IDB_COLOR_BITMAP2 = 2,
    };

    // A picture's geometry: 24 columns by 5 rows of 14 x 11 pixel cells,
    // each with its grid line on the right and at the bottom; the picture
    // stops one pixel short of the last column's and last row's line.
    static constexpr int Width = 335;
    static constexpr int Height = 54;
    static constexpr int CellWidth = 14;
    static constexpr int CellHeight = 11;
    static constexpr int Columns = 24;
    static constexpr int Rows = 5;
    static constexpr COLORREF GridColor = 0xC0C0C0;

    CColorSwatch(wxWindow* parent, wxWindowID id, const wxSize& size, long style = wxBORDER_STATIC);
    ~CColorSwatch() override = default;

    // Mode 1: the whole swatch in color, redrawn at once.
    void SetColor(COLORREF color);
    // Mode 0: nothing drawn, redrawn at once.
    void ClearColor();
    // Mode 2: picture, drawn at the swatch's top-left corner.
    void SetBitmapMode(Picture picture);

    int GetMode() const { return m_nMode; }
    COLORREF GetColor() const { return m_crColor; }
    // Where the last click was released, in the swatch's own coordinates.
    wxPoint GetClickPoint() const { return m_ptClick; }

    // The cell (column 1 to 24, row 1 to 5) of the picture under point and
    // its colour; FALSE for a point on a grid line, outside the picture or
    // on a swatch that shows none.
    BOOL HitTestColor(const wxPoint& point, int& column, int& row, COLORREF& color) const;
    // The colour of a cell of the picture shown; CColorRef::Invalid for a
    // cell outside it or a swatch without a picture.
    COLORREF ColorAtCell(int column, int row) const;

    // The cell under point, whatever the swatch shows; FALSE on a grid
    // line or outside the picture.
    static BOOL HitTestCell(const wxPoint& point, int& column, int& row);
    // The index a cell of picture holds, -1 for a cell outside it.
    static int IndexAtCell(Picture picture, int column, int row);
    // picture as drawn, from the colour index palette.
    static wxImage PaletteImage(Picture picture);

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    int m_nMode = 0;
    Picture m_nBitmap = NoPicture;
    COLORREF m_crColor = 0x0000FF;
    wxBitmap m_bitmap;
    wxPoint m_ptClick;
    bool m_bPressed = false;
};
