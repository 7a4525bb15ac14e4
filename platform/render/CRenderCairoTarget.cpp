/*
 * Draws a page's strokes, fills, clips and texts on a cairo context, mapping each point through
 * the page's ToDevice and each color through the request's style mode. Fill and PushClip share
 * LoopsPath, which closes every loop as its own subpath under the even-odd rule, so a loop lying
 * inside another cuts a hole. PushClip saves the cairo state before clipping and PopClip restores
 * it, so the two calls must pair and nest. Texts go through the glyph helper, which either shows
 * glyphs or leaves their outlines in the path for a fill.
 */
#include <render/CRenderCairoTarget.h>

#include <cairo.h>

CRenderCairoTarget::CRenderCairoTarget(cairo_t* cr, const CRenderPage& page, CRenderRequest::StyleMode mode)
    : m_cr(cr), m_page(page), m_mode(mode), m_glyphs(cr, page)
{
}

void CRenderCairoTarget::SetSource(const CRenderColor& color)
{
    // Monochrome draws every color as black, whatever the color passed.
    if (m_mode == CRenderRequest::kMonochrome)
        cairo_set_source_rgb(m_cr, 0, 0, 0);
    else if (m_mode == CRenderRequest::kGrayscale)
    {
        // Weighted grey: pure red (1, 0, 0) becomes 0.299, pure green 0.587.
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
    // An empty point list draws nothing and leaves the path untouched.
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
    // The rule is read when the path is filled or clipped, so setting it after building the path
    // still applies.
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
}

void CRenderCairoTarget::PushClip(const std::vector<AcGePoint3d>& loop)
{
    // The save lets PopClip's restore drop this clip and any state set under it.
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
    // Clears any leftover path so the fill below covers only this text's outlines.
    cairo_new_path(m_cr);
    // Fills only when the helper succeeded and left outlines in place of shown glyphs.
    if (m_glyphs.Pieces(pieces, position, rotation, alignment, family, show) && !show)
        cairo_fill(m_cr);
    // Leaves no path behind for the next primitive.
    cairo_new_path(m_cr);
}

void CRenderCairoTarget::Text(const std::wstring& text, const AcGePoint3d& position, double height, double rotation,
                              double widthFactor, double alignment, Stretch stretch, double length,
                              const char* family, const CRenderColor& color)
{
    SetSource(color);
    const bool show = ShowsGlyphs();
    cairo_new_path(m_cr);
    if (m_glyphs.Run(text, position, height, rotation, widthFactor, alignment, stretch, length, family, show) &&
        !show)
        cairo_fill(m_cr);
    cairo_new_path(m_cr);
}
