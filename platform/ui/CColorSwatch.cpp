/*
 * Draws a swatch that shows nothing, one solid colour or one palette picture, and turns a press
 * and release on it into a wxEVT_BUTTON carrying its id. m_nMode selects what is drawn: 0 nothing,
 * 1 m_crColor over the whole client area, 2 the picture m_nBitmap, which is rendered once into
 * m_bitmap. Painting and hit testing follow the same chain: a pixel goes to a 1-based cell
 * (HitTestCell), the cell to an index (IndexAtCell), and the index to a colour
 * (CAciPalette::ColorOfIndex). A colour read back at a point is therefore the one drawn there.
 */
#include <ui/CColorSwatch.h>

#include <ui/CAciPalette.h>

#include <wx/dcclient.h>

namespace
{
wxColour ToColour(COLORREF color)
{
    return wxColour(CColorRef::Red(color), CColorRef::Green(color), CColorRef::Blue(color));
}

void FillRect(wxImage& image, const wxRect& rect, COLORREF color)
{
    image.SetRGB(rect, CColorRef::Red(color), CColorRef::Green(color), CColorRef::Blue(color));
}
}

CColorSwatch::CColorSwatch(wxWindow* parent, wxWindowID id, const wxSize& size, long style)
    : wxWindow(parent, id, wxDefaultPosition, size, style)
{
    // Keeps sizers from shrinking the swatch below the size it was made with, which the picture's
    // fixed geometry needs.
    SetMinSize(size);
    Bind(wxEVT_PAINT, &CColorSwatch::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CColorSwatch::OnLeftDown, this);
    // The second press of a fast double click comes as a double-click event, not a left-down.
    // Without this binding, that click's release would find m_bPressed false and send no click.
    Bind(wxEVT_LEFT_DCLICK, &CColorSwatch::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CColorSwatch::OnLeftUp, this);
}

void CColorSwatch::SetColor(COLORREF color)
{
    m_nMode = 1;
    m_crColor = color;
    // Update paints at once rather than at the next idle paint, so the new colour shows even while
    // the caller is still busy.
    Refresh();
    Update();
}

void CColorSwatch::ClearColor()
{
    m_nMode = 0;
    Refresh();
    Update();
}

void CColorSwatch::SetBitmapMode(Picture picture)
{
    m_nMode = 2;
    m_nBitmap = picture;
    // The picture is rendered once here; OnPaint only copies m_bitmap to the screen.
    m_bitmap = wxBitmap(PaletteImage(picture));
}

BOOL CColorSwatch::HitTestCell(const wxPoint& point, int& column, int& row)
{
    if (point.x < 0 || point.x > Width || point.y < 0 || point.y > Height)
        return FALSE;
    // Column 2 covers x 14 to 27, and x 27 (27 % 14 == 13) is its grid line. An x equal to Width
    // (335) passes the bounds test, but 335 % 14 is 13, so it is refused here; likewise y 54 gives
    // 54 % 11 == 10.
    if (point.x % CellWidth == CellWidth - 1 || point.y % CellHeight == CellHeight - 1)
        return FALSE;
    // For example, point (29, 12) gives column 29 / 14 + 1 = 3 and row 12 / 11 + 1 = 2.
    column = point.x / CellWidth + 1;
    row = point.y / CellHeight + 1;
    return TRUE;
}

int CColorSwatch::IndexAtCell(Picture picture, int column, int row)
{
    if (column < 1 || column > Columns || row < 1 || row > Rows)
        return -1;
    // Each column is one hue, ten indexes; the even picture shows the pure
    // ones darkening upwards, the odd one the pale ones darkening downwards.
    switch (picture)
    {
    // Column 3 gives 38 at row 1 and 30 at row 5. Each column c holds the even indexes 10c to 10c
    // + 8, so the whole picture holds 10 to 248.
    case IDB_COLOR_BITMAP1: return 10 * column + 10 - 2 * row;
    // Column 3 gives 31 at row 1 and 39 at row 5. Each column c holds the odd indexes 10c + 1 to
    // 10c + 9, so the whole picture holds 11 to 249.
    case IDB_COLOR_BITMAP2: return 10 * column + 2 * row - 1;
    default: return -1;
    }
}

wxImage CColorSwatch::PaletteImage(Picture picture)
{
    wxImage image(Width, Height);
    // The grid colour fills everything first; each cell is then painted one pixel narrower and
    // shorter, which leaves the line on its right and bottom.
    FillRect(image, wxRect(0, 0, Width, Height), GridColor);
    for (int column = 1; column <= Columns; ++column)
    {
        for (int row = 1; row <= Rows; ++row)
        {
            const COLORREF color = CAciPalette::ColorOfIndex(IndexAtCell(picture, column, row));
            // An index without a palette colour leaves its cell in grid colour, and ColorAtCell
            // refuses that cell too.
            if (color == CColorRef::Invalid)
                continue;
            const wxRect cell((column - 1) * CellWidth, (row - 1) * CellHeight, CellWidth - 1, CellHeight - 1);
            FillRect(image, cell, color);
        }
    }
    return image;
}

BOOL CColorSwatch::HitTestColor(const wxPoint& point, int& column, int& row, COLORREF& color) const
{
    int hitColumn = 0;
    int hitRow = 0;
    // The out parameters are written only on success, so on FALSE the caller's values are left
    // untouched.
    if (m_nMode != 2 || !HitTestCell(point, hitColumn, hitRow))
        return FALSE;
    const COLORREF hit = ColorAtCell(hitColumn, hitRow);
    if (hit == CColorRef::Invalid)
        return FALSE;
    column = hitColumn;
    row = hitRow;
    color = hit;
    return TRUE;
}

COLORREF CColorSwatch::ColorAtCell(int column, int row) const
{
    // The picture is drawn from the palette, so the palette answers for it
    // even before the swatch is on screen.
    if (m_nMode != 2)
        return CColorRef::Invalid;
    return CAciPalette::ColorOfIndex(IndexAtCell(m_nBitmap, column, row));
}

void CColorSwatch::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (m_nMode == 1)
    {
        // With no pen, the brush fills the whole client area without an outline. Mode 0 draws
        // nothing, so the window's background shows.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(ToColour(m_crColor)));
        dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
    }
    else if (m_nMode == 2 && m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, 0, 0);
}

void CColorSwatch::OnLeftDown(wxMouseEvent& event)
{
    m_bPressed = true;
    // Skip lets other handlers and the default handling see the press as well.
    event.Skip();
}

// A click is a press and a release on the swatch, as a button's is.
void CColorSwatch::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    const bool pressed = m_bPressed;
    // The flag is cleared before the position test, so a release outside the swatch also ends the
    // press.
    m_bPressed = false;
    if (!pressed || !wxRect(GetClientSize()).Contains(event.GetPosition()))
        return;
    // Stored before the event is sent, so a handler that calls GetClickPoint sees this click's
    // position.
    m_ptClick = event.GetPosition();
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    // The event is handled synchronously. As a command event it also travels up to the parent,
    // where the dialog handles the id.
    ProcessWindowEvent(click);
}
