#include "CRenderCairoTarget.h"

#include "CCodePage.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

CRenderCairoTarget::CRenderCairoTarget(cairo_t* cr, double width, double height, double unitsPerMm)
    : m_cr(cr), m_dWidth(width), m_dHeight(height), m_dUnitsPerMm(unitsPerMm)
{
}

void CRenderCairoTarget::SetWindow(const AcGePoint3d& lower, const AcGePoint3d& upper)
{
    const double width = std::fabs(upper.x - lower.x);
    const double height = std::fabs(upper.y - lower.y);
    m_dScale = std::min(width > 0 ? m_dWidth / width : 1.0, height > 0 ? m_dHeight / height : 1.0);
    const double midX = (lower.x + upper.x) / 2;
    const double midY = (lower.y + upper.y) / 2;
    m_dOffsetX = m_dWidth / 2 - midX * m_dScale;
    m_dOffsetY = m_dHeight / 2 + midY * m_dScale;
}

void CRenderCairoTarget::PaintWhite()
{
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_paint(m_cr);
}

void CRenderCairoTarget::ToDevice(const AcGePoint3d& point, double& x, double& y) const
{
    x = point.x * m_dScale + m_dOffsetX;
    y = m_dOffsetY - point.y * m_dScale;
}

void CRenderCairoTarget::Stroke(const std::vector<AcGePoint3d>& points, bool closed, const CRenderColor& color,
                                double widthMm)
{
    if (points.empty())
        return;
    double x, y;
    ToDevice(points.front(), x, y);
    cairo_move_to(m_cr, x, y);
    for (size_t k = 1; k < points.size(); ++k)
    {
        ToDevice(points[k], x, y);
        cairo_line_to(m_cr, x, y);
    }
    if (closed)
        cairo_close_path(m_cr);
    cairo_set_source_rgb(m_cr, color.r, color.g, color.b);
    cairo_set_line_width(m_cr, std::max(1.0, widthMm * m_dUnitsPerMm));
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(m_cr);
}

void CRenderCairoTarget::Text(const std::wstring& text, const AcGePoint3d& position, double height, double rotation,
                              double widthFactor, const CRenderColor& color)
{
    const double size = height * m_dScale / kCapHeight;
    if (!(size >= kMinTextUnits) || size > kMaxTextPages * std::max(m_dWidth, m_dHeight) || text.empty())
        return;
    double x, y;
    ToDevice(position, x, y);
    cairo_save(m_cr);
    cairo_translate(m_cr, x, y);
    cairo_rotate(m_cr, -rotation);
    cairo_scale(m_cr, widthFactor > 0 ? widthFactor : 1.0, 1.0);
    cairo_select_font_face(m_cr, "Noto Sans CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(m_cr, size);
    cairo_set_source_rgb(m_cr, color.r, color.g, color.b);
    cairo_move_to(m_cr, 0, 0);
    cairo_show_text(m_cr, CCodePage::Utf8(text).c_str());
    cairo_restore(m_cr);
}
