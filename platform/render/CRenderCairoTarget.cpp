#include <render/CRenderCairoTarget.h>

#include <base/CCodePage.h>

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <string>

CRenderCairoTarget::CRenderCairoTarget(cairo_t* cr, const CRenderPage& page, CRenderRequest::StyleMode mode)
    : m_cr(cr), m_page(page), m_mode(mode)
{
}

void CRenderCairoTarget::SetSource(const CRenderColor& color)
{
    if (m_mode == CRenderRequest::kMonochrome)
        cairo_set_source_rgb(m_cr, 0, 0, 0);
    else if (m_mode == CRenderRequest::kGrayscale)
    {
        const double grey = 0.299 * color.r + 0.587 * color.g + 0.114 * color.b;
        cairo_set_source_rgb(m_cr, grey, grey, grey);
    }
    else
        cairo_set_source_rgb(m_cr, color.r, color.g, color.b);
}

void CRenderCairoTarget::PaintWhite()
{
    cairo_set_source_rgb(m_cr, 1, 1, 1);
    cairo_paint(m_cr);
}

void CRenderCairoTarget::Stroke(const std::vector<AcGePoint3d>& points, bool closed, const CRenderColor& color,
                                double widthMm)
{
    if (points.empty())
        return;
    double x, y;
    m_page.ToDevice(points.front(), x, y);
    cairo_move_to(m_cr, x, y);
    for (size_t k = 1; k < points.size(); ++k)
    {
        m_page.ToDevice(points[k], x, y);
        cairo_line_to(m_cr, x, y);
    }
    if (closed)
        cairo_close_path(m_cr);
    SetSource(color);
    cairo_set_line_width(m_cr, m_page.LineWidth(widthMm));
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(m_cr);
}

void CRenderCairoTarget::LoopsPath(const std::vector<std::vector<AcGePoint3d>>& loops)
{
    for (const std::vector<AcGePoint3d>& loop : loops)
    {
        for (size_t k = 0; k < loop.size(); ++k)
        {
            double x, y;
            m_page.ToDevice(loop[k], x, y);
            if (k == 0)
                cairo_move_to(m_cr, x, y);
            else
                cairo_line_to(m_cr, x, y);
        }
        cairo_close_path(m_cr);
    }
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
}

void CRenderCairoTarget::PushClip(const std::vector<AcGePoint3d>& loop)
{
    cairo_save(m_cr);
    LoopsPath({loop});
    cairo_clip(m_cr);
}

void CRenderCairoTarget::PopClip()
{
    cairo_restore(m_cr);
}

void CRenderCairoTarget::Fill(const std::vector<std::vector<AcGePoint3d>>& loops, const CRenderColor& color)
{
    LoopsPath(loops);
    SetSource(color);
    cairo_fill(m_cr);
}

bool CRenderCairoTarget::FontSize(const CRenderPage& page, double height, double& size)
{
    size = height * page.Scale() / kCapHeight;
    return size >= kMinTextUnits && size <= kMaxTextPages * std::max(page.Width(), page.Height());
}

bool CRenderCairoTarget::RunScales(cairo_t* cr, const CRenderPage& page, const std::string& utf8, double size,
                                   double widthFactor, Stretch stretch, double length, double& sx, double& sy)
{
    sx = widthFactor > 0 ? widthFactor : 1.0;
    sy = 1.0;
    const double bound = kMaxTextPages * std::max(page.Width(), page.Height());
    const double span = length * page.Scale();
    if (stretch == kNatural || !(span > 0))
        return true;
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    // A run of blanks has no width to stretch: it stands as it is.
    if (!(extents.x_advance > 0))
        return true;
    if (span > bound)
        return false;
    sx = span / extents.x_advance;
    if (stretch == kAligned)
        sy = sx / (widthFactor > 0 ? widthFactor : 1.0);
    return size * sy <= bound && size * sy >= kMinTextUnits;
}

void CRenderCairoTarget::StartLine(cairo_t* cr, const CRenderPage& page, const AcGePoint3d& position,
                                   double rotation, const char* family)
{
    double x, y;
    page.ToDevice(position, x, y);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -rotation);
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

void CRenderCairoTarget::Glyphs(cairo_t* cr, double x, const std::string& utf8, bool show)
{
    cairo_move_to(cr, x, 0);
    if (show)
        cairo_show_text(cr, utf8.c_str());
    else
        cairo_text_path(cr, utf8.c_str());
}

bool CRenderCairoTarget::TextPath(cairo_t* cr, const CRenderPage& page, const std::wstring& text,
                                  const AcGePoint3d& position, double height, double rotation, double widthFactor,
                                  double alignment, Stretch stretch, double length, const char* family, bool show)
{
    double size = 0.0;
    if (!FontSize(page, height, size) || text.empty())
        return false;
    StartLine(cr, page, position, rotation, family);
    cairo_set_font_size(cr, size);
    const std::string utf8 = CCodePage::Utf8(text);
    double sx = 1.0, sy = 1.0;
    if (!RunScales(cr, page, utf8, size, widthFactor, stretch, length, sx, sy))
    {
        cairo_restore(cr);
        return false;
    }
    cairo_scale(cr, sx, sy);
    double start = 0.0;
    if (alignment != 0.0)
    {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, utf8.c_str(), &extents);
        start = -alignment * extents.x_advance;
    }
    Glyphs(cr, start, utf8, show);
    cairo_restore(cr);
    return true;
}

bool CRenderCairoTarget::PiecesPath(cairo_t* cr, const CRenderPage& page, const std::vector<Piece>& pieces,
                                    const AcGePoint3d& position, double rotation, double alignment,
                                    const char* family, bool show)
{
    StartLine(cr, page, position, rotation, family);
    // A piece too small or too large to draw takes no room.
    std::vector<double> sizes(pieces.size(), 0.0), advances(pieces.size(), 0.0);
    std::vector<std::string> texts(pieces.size());
    double total = 0.0;
    for (size_t k = 0; k < pieces.size(); ++k)
    {
        if (!FontSize(page, pieces[k].height, sizes[k]) || pieces[k].text.empty())
            continue;
        texts[k] = CCodePage::Utf8(pieces[k].text);
        cairo_set_font_size(cr, sizes[k]);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, texts[k].c_str(), &extents);
        advances[k] = extents.x_advance * (pieces[k].widthFactor > 0 ? pieces[k].widthFactor : 1.0);
        total += advances[k];
    }
    double pen = -alignment * total;
    bool drawn = false;
    for (size_t k = 0; k < pieces.size(); ++k)
    {
        if (texts[k].empty())
            continue;
        cairo_save(cr);
        cairo_translate(cr, pen, 0);
        cairo_scale(cr, pieces[k].widthFactor > 0 ? pieces[k].widthFactor : 1.0, 1.0);
        cairo_set_font_size(cr, sizes[k]);
        Glyphs(cr, 0.0, texts[k], show);
        cairo_restore(cr);
        pen += advances[k];
        drawn = true;
    }
    cairo_restore(cr);
    return drawn;
}

// cairo (1.16) keeps about 128 KB of every PostScript page that embeds a
// font after the page is finished, so a host writing EPS after EPS would
// grow without end: a PostScript page takes its texts as filled outlines,
// which embed no font.
bool CRenderCairoTarget::ShowsGlyphs() const
{
    return cairo_surface_get_type(cairo_get_target(m_cr)) != CAIRO_SURFACE_TYPE_PS;
}

void CRenderCairoTarget::TextPieces(const std::vector<Piece>& pieces, const AcGePoint3d& position, double rotation,
                                    double alignment, const char* family, const CRenderColor& color)
{
    SetSource(color);
    const bool show = ShowsGlyphs();
    cairo_new_path(m_cr);
    if (PiecesPath(m_cr, m_page, pieces, position, rotation, alignment, family, show) && !show)
        cairo_fill(m_cr);
    cairo_new_path(m_cr);
}

void CRenderCairoTarget::Text(const std::wstring& text, const AcGePoint3d& position, double height, double rotation,
                              double widthFactor, double alignment, Stretch stretch, double length,
                              const char* family, const CRenderColor& color)
{
    SetSource(color);
    const bool show = ShowsGlyphs();
    cairo_new_path(m_cr);
    if (TextPath(m_cr, m_page, text, position, height, rotation, widthFactor, alignment, stretch, length, family,
                 show) &&
        !show)
        cairo_fill(m_cr);
    cairo_new_path(m_cr);
}
