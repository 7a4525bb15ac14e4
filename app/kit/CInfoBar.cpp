#include <kit/CInfoBar.h>

#include <kit/CColorRef.h>
#include <kit/CResImage.h>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>

namespace
{
// Texts are measured and wrapped in one kind of context, whether for the
// layout or for painting, so both see the same lines.
class CMeasureDC : public wxMemoryDC
{
public:
    explicit CMeasureDC(const wxFont& font) : m_bitmap(1, 1)
    {
        SelectObject(m_bitmap);
        SetFont(font);
    }

private:
    wxBitmap m_bitmap;
};

// The end of the longest piece of text from start on that fits in width,
// at least one character.
size_t FitEnd(const wxArrayInt& widths, size_t start, int width)
{
    const int before = start ? widths[start - 1] : 0;
    size_t end = start + 1;
    while (end < widths.size() && widths[end] - before <= width)
        ++end;
    return end;
}

void WrapParagraph(wxDC& dc, const wxString& text, int width, wxArrayString& lines)
{
    if (text.empty())
    {
        lines.Add(wxString());
        return;
    }
    wxArrayInt widths;
    dc.GetPartialTextExtents(text, widths);
    size_t start = 0;
    while (start < text.length())
    {
        size_t end = FitEnd(widths, start, width);
        if (end < text.length() && text[end] != ' ')
        {
            size_t blank = text.rfind(' ', end - 1);
            if (blank != wxString::npos && blank > start)
                end = blank;
        }
        lines.Add(text.Mid(start, end - start));
        start = end;
        while (start < text.length() && text[start] == ' ')
            ++start;
    }
}

// line shortened until it fits in width with "…" behind it.
wxString Ellipsized(wxDC& dc, wxString line, int width)
{
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    while (!line.empty() && dc.GetTextExtent(line + ellipsis).x > width)
        line.RemoveLast();
    return line + ellipsis;
}
}

CInfoBar::CInfoBar()
    : m_nAvailWidth(0),
      m_crBack(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)),
      m_crText(*wxWHITE),
      m_sizeBitmap(16, 16)
{
}

bool CInfoBar::Create(wxWindow* parent, wxWindowID id)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                          wxBORDER_STATIC | wxFULL_REPAINT_ON_RESIZE))
        return false;
    m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Only a width to break the text in before the first size event sets
    // the true one: asking a frame for its client size measures its bars'
    // heights, the dearest step of building the main window.
    m_nAvailWidth = parent->IsTopLevel() ? parent->GetSize().x : parent->GetClientSize().x;
    Bind(wxEVT_PAINT, &CInfoBar::OnPaint, this);
    Bind(wxEVT_SIZE, &CInfoBar::OnSize, this);
    return true;
}

int CInfoBar::SetText(const wxString& text)
{
    if (text == m_strText)
        return 0;
    m_strText = text;
    InvalidateBestSize();
    Refresh();
    Update();
    return 1;
}

BOOL CInfoBar::SetBitmap(UINT id)
{
    m_bitmap = CResImage::LoadBitmap(id);
    const BOOL loaded = m_bitmap.IsOk();
    if (loaded)
        m_sizeBitmap = m_bitmap.GetSize();
    Refresh();
    return loaded;
}

void CInfoBar::SetBkColor(COLORREF color)
{
    m_crBack = CColorRef::ToColour(color);
    Refresh();
}

void CInfoBar::SetTextColor(COLORREF color)
{
    m_crText = CColorRef::ToColour(color);
    Refresh();
}

wxRect CInfoBar::TextRect(const wxSize& client) const
{
    wxRect rect(LEFT_BORDER, TOP_BORDER - 2, client.x - LEFT_BORDER - RIGHT_BORDER,
                client.y - TOP_BORDER - BOTTOM_BORDER + 4);
    rect.x += m_sizeBitmap.x + 2;
    rect.width -= m_sizeBitmap.x + 2;
    return rect;
}

int CInfoBar::LineHeight(wxDC& dc) const
{
    wxCoord width = 0, height = 0, descent = 0, leading = 0;
    dc.GetTextExtent(wxS("中Ag"), &width, &height, &descent, &leading);
    return height + leading;
}

wxSize CInfoBar::CalcFixedLayout() const
{
    // Measured in the width the text is painted in, right of the bitmap: a
    // wider measure would leave the bar a line short of a text that fits.
    CMeasureDC dc(m_font);
    const int edges = GetWindowBorderSize().x;
    const int width = std::max(1, TextRect(wxSize(m_nAvailWidth - edges, 0)).width);
    const int lines = static_cast<int>(WrapText(dc, m_strText, width).size());
    return wxSize(32767, lines * LineHeight(dc) + TOP_BORDER + BOTTOM_BORDER + GetWindowBorderSize().y);
}

wxSize CInfoBar::DoGetBestClientSize() const
{
    return wxSize(LEFT_BORDER + m_sizeBitmap.x + 2 + RIGHT_BORDER,
                  CalcFixedLayout().y - GetWindowBorderSize().y);
}

wxArrayString CInfoBar::GetPaintLines() const
{
    CMeasureDC dc(m_font);
    return LinesIn(dc, TextRect(GetClientSize()));
}

wxArrayString CInfoBar::LinesIn(wxDC& dc, const wxRect& rect) const
{
    wxArrayString lines = WrapText(dc, m_strText, std::max(1, rect.width));
    const size_t fit = static_cast<size_t>(std::max(1, rect.height / LineHeight(dc)));
    if (lines.size() > fit)
    {
        lines.resize(fit);
        lines.back() = Ellipsized(dc, lines.back(), rect.width);
    }
    return lines;
}

wxArrayString CInfoBar::WrapText(wxDC& dc, const wxString& text, int width)
{
    wxArrayString lines;
    wxString rest = text;
    rest.Replace(wxS("\r\n"), wxS("\n"));
    for (;;)
    {
        int end = rest.Find('\n');
        WrapParagraph(dc, end == wxNOT_FOUND ? rest : rest.Left(end), width, lines);
        if (end == wxNOT_FOUND)
            return lines;
        rest = rest.Mid(end + 1);
    }
}

void CInfoBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(m_crBack));
    dc.Clear();
    const wxSize client = GetClientSize();
    wxRect rect = TextRect(client);
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, rect.x - m_sizeBitmap.x - 2 - 2,
                      (rect.GetBottom() + 1 - m_bitmap.GetHeight()) / 2, true);
    CMeasureDC measure(m_font);
    const wxArrayString lines = LinesIn(measure, rect);
    const int height = LineHeight(measure);
    dc.SetFont(m_font);
    dc.SetTextForeground(m_crText);
    dc.SetClippingRegion(rect);
    for (size_t i = 0; i < lines.size(); ++i)
        dc.DrawText(lines[i], rect.x, rect.y + static_cast<int>(i) * height);
}

void CInfoBar::OnSize(wxSizeEvent& event)
{
    m_nAvailWidth = event.GetSize().x;
    // The frame lays the bar out again when the new width wants another
    // height, once this layout is over. Asked once, the bar takes what it
    // gets: a frame too short for it gives no more when asked again, and
    // asking on would keep the event loop from ever running out of work.
    const wxSize wanted(m_nAvailWidth, CalcFixedLayout().y);
    if (wanted.y != event.GetSize().y && wanted != m_sizeAsked)
    {
        m_sizeAsked = wanted;
        InvalidateBestSize();
        CallAfter([this] {
            if (GetParent())
                GetParent()->Layout();
        });
    }
    event.Skip();
}
