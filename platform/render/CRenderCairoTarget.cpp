#include <render/CRenderCairoTarget.h>

#include <base/CCodePage.h>
#include <render/CRenderFonts.h>

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <map>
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

bool CRenderCairoTarget::RunScales(cairo_t* cr, const CRenderPage& page, const std::vector<FaceRun>& runs,
                                   double size, double widthFactor, Stretch stretch, double length, double& sx,
                                   double& sy)
{
    sx = widthFactor > 0 ? widthFactor : 1.0;
    sy = 1.0;
    const double bound = kMaxTextPages * std::max(page.Width(), page.Height());
    const double span = length * page.Scale();
    if (stretch == kNatural || !(span > 0))
        return true;
    const double advance = Advance(cr, runs);
    // A run of blanks has no width to stretch: it stands as it is.
    if (!(advance > 0))
        return true;
    if (span > bound)
        return false;
    sx = span / advance;
    if (stretch == kAligned)
        sy = sx / (widthFactor > 0 ? widthFactor : 1.0);
    return size * sy <= bound && size * sy >= kMinTextUnits;
}

// Advances unhinted, so that a run is as long as its characters' widths in
// the face at any size, as paragraph texts are measured.
void CRenderCairoTarget::StartLine(cairo_t* cr, const CRenderPage& page, const AcGePoint3d& position,
                                   double rotation, const char* family)
{
    double x, y;
    page.ToDevice(position, x, y);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -rotation);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

bool CRenderCairoTarget::HasGlyphs(cairo_t* cr, const char* family, const std::string& utf8)
{
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, utf8.c_str(), static_cast<int>(utf8.size()),
                                         &glyphs, &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
        return false;
    bool all = true;
    for (int k = 0; k < count; ++k)
        all = all && glyphs[k].index != 0;
    cairo_glyph_free(glyphs);
    return all;
}

std::vector<CRenderCairoTarget::FaceRun> CRenderCairoTarget::FaceRuns(cairo_t* cr, const std::wstring& text,
                                                                      const char* family)
{
    const std::string whole = CCodePage::Utf8(text);
    if (HasGlyphs(cr, family, whole))
        return {{family, whole}};
    std::vector<FaceRun> runs;
    // A character found once is not asked for again in this text.
    std::map<wchar_t, std::string> found;
    for (wchar_t c : text)
    {
        const std::string utf8 = CCodePage::Utf8(std::wstring(1, c));
        auto known = found.find(c);
        if (known == found.end())
            known = found.emplace(c, FamilyDrawing(cr, c, utf8, family)).first;
        const std::string& drawing = known->second;
        if (runs.empty() || runs.back().family != drawing)
            runs.push_back({drawing, ""});
        runs.back().utf8 += utf8;
    }
    return runs;
}

std::string CRenderCairoTarget::FamilyDrawing(cairo_t* cr, wchar_t c, const std::string& utf8, const char* family)
{
    if (HasGlyphs(cr, family, utf8))
        return family;
    if (HasGlyphs(cr, CRenderFonts::FallbackOf(family), utf8))
        return CRenderFonts::FallbackOf(family);
    if (std::string other = CRenderFonts::FamilyHaving(c, family); !other.empty() && HasGlyphs(cr, other.c_str(), utf8))
        return other;
    return family;
}

double CRenderCairoTarget::Advance(cairo_t* cr, const std::vector<FaceRun>& runs)
{
    double advance = 0.0;
    for (const FaceRun& run : runs)
    {
        cairo_select_font_face(cr, run.family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, run.utf8.c_str(), &extents);
        advance += extents.x_advance;
    }
    return advance;
}

void CRenderCairoTarget::Glyphs(cairo_t* cr, double x, const std::vector<FaceRun>& runs, bool show)
{
    for (const FaceRun& run : runs)
    {
        cairo_select_font_face(cr, run.family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_move_to(cr, x, 0);
        if (show)
            cairo_show_text(cr, run.utf8.c_str());
        else
            cairo_text_path(cr, run.utf8.c_str());
        cairo_text_extents_t extents;
        cairo_text_extents(cr, run.utf8.c_str(), &extents);
        x += extents.x_advance;
    }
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
    const std::vector<FaceRun> runs = FaceRuns(cr, text, family);
    double sx = 1.0, sy = 1.0;
    if (!RunScales(cr, page, runs, size, widthFactor, stretch, length, sx, sy))
    {
        cairo_restore(cr);
        return false;
    }
    cairo_scale(cr, sx, sy);
    const double start = alignment != 0.0 ? -alignment * Advance(cr, runs) : 0.0;
    Glyphs(cr, start, runs, show);
    cairo_restore(cr);
    return true;
}

// Each piece stands where the layout measured it, so what is drawn is what
// is boxed; within a piece the face places the glyphs.
bool CRenderCairoTarget::PiecesPath(cairo_t* cr, const CRenderPage& page, const std::vector<Piece>& pieces,
                                    const AcGePoint3d& position, double rotation, double alignment,
                                    const char* family, bool show)
{
    StartLine(cr, page, position, rotation, family);
    double total = 0.0;
    for (const Piece& piece : pieces)
        total = std::max(total, piece.x + piece.width);
    bool drawn = false;
    for (const Piece& piece : pieces)
    {
        double size = 0.0;
        // A piece too small or too large to draw is left out.
        if (!FontSize(page, piece.height, size) || piece.text.empty())
            continue;
        cairo_save(cr);
        cairo_translate(cr, (piece.x - alignment * total) * page.Scale(), -piece.y * page.Scale());
        cairo_scale(cr, piece.widthFactor > 0 ? piece.widthFactor : 1.0, 1.0);
        cairo_set_font_size(cr, size);
        Glyphs(cr, 0.0, FaceRuns(cr, piece.text, family), show);
        cairo_restore(cr);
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
