/*
 * Shows a borderless-style popup with hint lines, an optional icon to their left, a coloured rule
 * and a centred footer below them. ShowTip stores the lines, sizes the window with Measure, then
 * shows and repaints it. OnPaint must lay out in the same order and with the same spacing that
 * Measure assumed, or text is clipped. SetColors only stores the two colours and repaints, so it
 * can be called before or after a tip is shown.
 */
#include <shell/CMenuTipPopup.h>

#include <kit/CResImage.h>

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace
{
// Padding on every side, and also the gap around the rule, which takes half of it above and half
// below.
constexpr int MARGIN = 6;
constexpr int ICON_GAP = 6;
const wxColour RULE_COLOUR(0, 255, 0);
const wxColour FOOTER_COLOUR(255, 0, 0);
}

const wxString CMenuTipPopup::FOOTER = wxS("----紫檀木工作室----");

CMenuTipPopup::CMenuTipPopup(wxWindow* parent)
    : wxPopupWindow(parent, wxBORDER_SIMPLE),
      m_crBack(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)),
      m_crText(*wxBLACK),
      m_icon(CResImage::LoadIcon(21042)),
      m_font(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT))
{
    // With the paint background style, wxWidgets does not erase the window itself; OnPaint clears
    // it with m_crBack.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CMenuTipPopup::OnPaint, this);
}

void CMenuTipPopup::SetColors(const wxColour& back, const wxColour& text)
{
    m_crBack = back;
    m_crText = text;
    Refresh();
}

void CMenuTipPopup::ShowTip(const wxPoint& point, const wxArrayString& lines)
{
    m_lines = lines;
    // The size is set before Show, so the window first appears at its final size and place.
    SetSize(wxRect(point, Measure()));
    Show();
    Refresh();
}

wxSize CMenuTipPopup::Measure()
{
    wxClientDC dc(this);
    dc.SetFont(m_font);
    // Starting from the footer's extent makes the width cover the footer even when every line is
    // shorter.
    wxSize text = dc.GetTextExtent(FOOTER);
    for (const wxString& line : m_lines)
        text.x = std::max(text.x, dc.GetTextExtent(line).x);
    const int lineHeight = dc.GetCharHeight();
    // Matches the x shift in OnPaint: the icon's width plus the gap, or nothing when the icon did
    // not load.
    const int icon = m_icon.IsOk() ? m_icon.GetWidth() + ICON_GAP : 0;
    // One extra line for the footer, plus margins above and below, plus one MARGIN for the rule
    // gap; two lines of height 15 give 15*3 + 12 + 6 = 63, before the border.
    const int height = lineHeight * static_cast<int>(m_lines.size() + 1) + 2 * MARGIN + MARGIN;
    const wxSize border = GetWindowBorderSize();
    return wxSize(icon + text.x + 2 * MARGIN + border.x, height + border.y);
}

void CMenuTipPopup::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(m_crBack));
    dc.Clear();
    dc.SetFont(m_font);
    const int lineHeight = dc.GetCharHeight();
    const wxSize client = GetClientSize();
    int x = MARGIN;
    if (m_icon.IsOk())
    {
        dc.DrawBitmap(m_icon, MARGIN, MARGIN, true);
        x += m_icon.GetWidth() + ICON_GAP;
    }
    int y = MARGIN;
    dc.SetTextForeground(m_crText);
    for (const wxString& line : m_lines)
    {
        dc.DrawText(line, x, y);
        y += lineHeight;
    }
    // With the example above, the lines end at y=36, the rule is drawn at 39 and the footer at 42,
    // which leaves exactly MARGIN below a 15-high footer.
    y += MARGIN / 2;
    dc.SetPen(wxPen(RULE_COLOUR, 2));
    dc.DrawLine(MARGIN, y, client.x - MARGIN, y);
    y += MARGIN / 2;
    dc.SetTextForeground(FOOTER_COLOUR);
    // Centres the footer in the client width; Measure already made the width at least the footer's
    // width plus the margins.
    dc.DrawText(FOOTER, (client.x - dc.GetTextExtent(FOOTER).x) / 2, y);
}
