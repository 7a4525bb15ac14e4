/*
 * Lays out and paints the window of one tip. SetContent parses the mark-up into rows, wraps each
 * text row to MaxTextWidth using the font's character extents, cuts the coloured spans to fit each
 * wrapped line, and sizes the window to the rows plus icon and padding. ShowAt keeps the window
 * inside the screen's client area, shows it and paints it at once; later repaints come through
 * OnPaint. Draw reads only the rows SetContent built, so SetContent has to run before ShowAt for
 * the size and the drawing to agree.
 */
#include <ui/CPPToolTipWnd.h>
#include <ui/CTipLineBreaker.h>

#include <wx/dcclient.h>
#include <wx/display.h>

#include <gdk/gdk.h>

#include <algorithm>

namespace
{
constexpr int kPadding = 6;
constexpr int kIconGap = 6;
constexpr int kRuleHeight = 7;
constexpr int kRuleThickness = 2;
// A tip of rules only is still wide enough to see them.
constexpr int kMinContentWidth = 40;
const wxColour kBorder(0x80, 0x80, 0x80);

wxColour ToColour(COLORREF color)
{
    return wxColour(CColorRef::Red(color), CColorRef::Green(color), CColorRef::Blue(color));
}

// The spans of row covering characters [from, to) of its text.
std::vector<CTipMarkup::Span> Slice(const std::vector<CTipMarkup::Span>& spans, size_t from, size_t to)
{
    std::vector<CTipMarkup::Span> slice;
    size_t offset = 0;
    for (const CTipMarkup::Span& span : spans)
    {
        // Example: spans "ab" and "cde" with range [1, 4) give "b" from the first span (offset 0,
        // begin 1, end 2) and "cd" from the second (offset 2, begin 2, end 4). A span wholly
        // outside the range leaves begin >= end and adds nothing, so no empty piece is kept.
        const size_t begin = std::max(from, offset);
        const size_t end = std::min(to, offset + span.text.size());
        if (begin < end)
            slice.push_back({span.text.substr(begin - offset, end - begin), span.color});
        offset += span.text.size();
    }
    return slice;
}
}

CPPToolTipWnd::CPPToolTipWnd(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_NONE)
{
    // Repaints the system asks for go through OnPaint; the first paint after showing is done by
    // PaintNow.
    Bind(wxEVT_PAINT, &CPPToolTipWnd::OnPaint, this);
}

void CPPToolTipWnd::SetContent(const wxString& markup, const wxBitmap& icon, COLORREF textColor, COLORREF bkColor)
{
    m_strMarkup = markup;
    m_icon = icon;
    m_crBk = bkColor;
    // Cleared so that a second call replaces the rows instead of adding to them.
    m_rows.clear();
    // Text is measured with the window's own font, the same one Draw sets, so the widths found
    // here match what is drawn.
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    for (const CTipMarkup::Row& row : CTipMarkup::Parse(markup.ToStdWstring(), textColor))
        Wrap(row, dc);
    SetBackgroundColour(ToColour(bkColor));
    const wxSize content = ContentSize();
    // Example: content 200x30 with a 16x16 icon gives width 200 + 12 + 16 + 6 = 234 and height
    // max(30, 16) + 12 = 42.
    int width = content.x + 2 * kPadding;
    int height = content.y;
    if (m_icon.IsOk())
    {
        width += m_icon.GetWidth() + kIconGap;
        height = std::max(height, m_icon.GetHeight());
    }
    SetSize(width, height + 2 * kPadding);
    Refresh();
}

void CPPToolTipWnd::Wrap(const CTipMarkup::Row& row, wxDC& dc)
{
    const int lineHeight = dc.GetCharHeight();
    if (row.IsRule())
    {
        // A rule has no spans and width 0; its drawn width comes from the content width at paint
        // time, and its height is kRuleHeight.
        m_rows.push_back({{}, row.centred, row.rulePercent, row.ruleColor, 0, kRuleHeight});
        return;
    }
    const std::wstring text = row.Text();
    wxArrayInt partial;
    // Each entry is the width of the text up to and including that character, which is what the
    // line breaker measures against.
    dc.GetPartialTextExtents(text, partial);
    const std::vector<int> extents(partial.begin(), partial.end());
    const std::vector<size_t> starts = CTipLineBreaker::Break(text, extents, MaxTextWidth);
    for (size_t i = 0; i < starts.size(); ++i)
    {
        // Break gives the first index of each line, and the last line runs to the end of the text:
        // starts {0, 12} on a 20-character text give [0, 12) and [12, 20).
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        DrawnRow drawn;
        drawn.spans = Slice(row.spans, starts[i], end);
        drawn.centred = row.centred;
        drawn.height = lineHeight;
        for (const CTipMarkup::Span& span : drawn.spans)
            drawn.width += dc.GetTextExtent(span.text).x;
        m_rows.push_back(drawn);
    }
}

wxSize CPPToolTipWnd::ContentSize() const
{
    // Starting at kMinContentWidth gives a usable width even when there are no rows or only rules,
    // which add width 0.
    wxSize size(kMinContentWidth, 0);
    for (const DrawnRow& row : m_rows)
    {
        size.x = std::max(size.x, row.width);
        size.y += row.height;
    }
    return size;
}

void CPPToolTipWnd::ShowAt(const wxPoint& point)
{
    int display = wxDisplay::GetFromPoint(point);
    // A point on no display falls back to display 0.
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
    const wxSize size = GetSize();
    wxPoint where = point;
    where.x = std::max(screen.GetLeft(), std::min(where.x, screen.GetRight() + 1 - size.x));
    where.y = std::max(screen.GetTop(), std::min(where.y, screen.GetBottom() + 1 - size.y));
    Move(where);
    if (!IsShown())
        Show();
    // Raise is called on every show, so a tip that is already shown comes back above other
    // windows.
    Raise();
    PaintNow();
}

void CPPToolTipWnd::PaintNow()
{
    // GTK paints a window once the display has told it that the window is
    // mapped, which takes a turn of the event loop; the program shows its
    // notices while it runs none (starting the host). The popup is mapped
    // by the time the display reads what follows, so it is drawn straight
    // away and sent.
    {
        // The scope ends the client DC, and with it the drawing, before the flush.
        wxClientDC dc(this);
        Draw(dc);
    }
    // Sends the queued drawing requests to the display now instead of at the next turn of the
    // event loop.
    gdk_display_flush(gdk_display_get_default());
}

void CPPToolTipWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw(dc);
}

void CPPToolTipWnd::Draw(wxDC& dc) const
{
    const wxSize size = GetClientSize();
    dc.SetPen(wxPen(kBorder));
    dc.SetBrush(wxBrush(ToColour(m_crBk)));
    // The pen draws the border and the brush fills the background in one rectangle.
    dc.DrawRectangle(0, 0, size.x, size.y);
    int left = kPadding;
    if (m_icon.IsOk())
    {
        dc.DrawBitmap(m_icon, kPadding, kPadding, true);
        left += m_icon.GetWidth() + kIconGap;
    }
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Every row shares the one content width, so centred rows and rules centre on the same axis.
    const int contentWidth = ContentSize().x;
    int top = kPadding;
    for (const DrawnRow& row : m_rows)
    {
        DrawRow(dc, row, left, top, contentWidth);
        top += row.height;
    }
}

void CPPToolTipWnd::DrawRow(wxDC& dc, const DrawnRow& row, int left, int top, int contentWidth) const
{
    if (row.rulePercent >= 0)
    {
        // Example: content width 200 at 50 percent gives a rule 100 wide, at left + 50 when
        // centred, drawn 2 high at top + (7 - 2) / 2 = top + 2.
        const int width = contentWidth * row.rulePercent / 100;
        const int x = left + (row.centred ? (contentWidth - width) / 2 : 0);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(ToColour(row.ruleColor)));
        dc.DrawRectangle(x, top + (row.height - kRuleThickness) / 2, width, kRuleThickness);
        return;
    }
    int x = left + (row.centred ? (contentWidth - row.width) / 2 : 0);
    for (const CTipMarkup::Span& span : row.spans)
    {
        dc.SetTextForeground(ToColour(span.color));
        dc.DrawText(span.text, x, top);
        // Each span starts where the last one's measured width ended.
        x += dc.GetTextExtent(span.text).x;
    }
}
