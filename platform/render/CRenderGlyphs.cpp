/*
 * Draws text as glyphs on a cairo context. Run sizes the font from the text height and the page
 * scale, then saves the context and moves it to the baseline. It cuts the text into runs by the
 * family able to draw each character, works out any stretch, and shows or paths the runs from an
 * aligned start before restoring. Pieces does the same for each measured piece of one saved line.
 * HasGlyphs, Advance and Glyphs each select their face first, because selecting a face is context
 * state they all change.
 */
#include <render/CRenderGlyphs.h>

#include <base/CCodePage.h>
#include <render/CRenderFonts.h>

#include <algorithm>
#include <cairo.h>
#include <map>

CRenderGlyphs::CRenderGlyphs(cairo_t* cr, const CRenderPage& page) : m_cr(cr), m_page(page)
{
}

bool CRenderGlyphs::FontSize(double height, double& size) const
{
    // The height is a cap height, so dividing by kCapHeight gives the em: a cap of 10 device units
    // gives a size of 10 / kCapHeight. On a page 1000 units wide, the largest size allowed is
    // 100,000; NaN fails both tests.
    size = height * m_page.Scale() / kCapHeight;
    return size >= kMinTextUnits && size <= kMaxTextPages * std::max(m_page.Width(), m_page.Height());
}

bool CRenderGlyphs::RunScales(const std::vector<FaceRun>& runs, double size, double widthFactor,
                              CRenderSink::Stretch stretch, double length, double& sx, double& sy) const
{
    // A width factor of zero or less counts as 1.
    sx = widthFactor > 0 ? widthFactor : 1.0;
    sy = 1.0;
    const double bound = kMaxTextPages * std::max(m_page.Width(), m_page.Height());
    const double span = length * m_page.Scale();
    // Advance is measured at the font size Run has just set, before any scaling.
    if (stretch == CRenderSink::kNatural || !(span > 0))
        return true;
    const double advance = Advance(runs);
    // A run of blanks has no width to stretch: it stands as it is.
    if (!(advance > 0))
        return true;
    if (span > bound)
        return false;
    // With span 200 and advance 100, sx is 2. kAligned also scales the height by 2 over the width
    // factor; any other stretch widens only.
    sx = span / advance;
    if (stretch == CRenderSink::kAligned)
        sy = sx / (widthFactor > 0 ? widthFactor : 1.0);
    return size * sy <= bound && size * sy >= kMinTextUnits;
}

// Advances unhinted, so that a run is as long as its characters' widths in
// the face at any size, as paragraph texts are measured.
void CRenderGlyphs::StartLine(const AcGePoint3d& position, double rotation, const char* family) const
{
    double x, y;
    m_page.ToDevice(position, x, y);
    cairo_save(m_cr);
    cairo_translate(m_cr, x, y);
    // Negated because device y runs down, so a positive angle turns counterclockwise on the page.
    cairo_rotate(m_cr, -rotation);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(m_cr, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(m_cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

bool CRenderGlyphs::HasGlyphs(const char* family, const std::string& utf8) const
{
    cairo_select_font_face(m_cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    // Glyph index 0 is a font's missing glyph. A failed conversion counts as missing, and empty
    // text counts as drawable.
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(m_cr), 0, 0, utf8.c_str(),
                                         static_cast<int>(utf8.size()), &glyphs, &count, nullptr, nullptr,
                                         nullptr) != CAIRO_STATUS_SUCCESS)
        return false;
    bool all = true;
    for (int k = 0; k < count; ++k)
        all = all && glyphs[k].index != 0;
    cairo_glyph_free(glyphs);
    return all;
}

std::vector<CRenderGlyphs::FaceRun> CRenderGlyphs::FaceRuns(const std::wstring& text, const char* family) const
{
    const std::string whole = CCodePage::Utf8(text);
    // A text the family draws whole needs no lookup character by character.
    if (HasGlyphs(family, whole))
        return {{family, whole}};
    std::vector<FaceRun> runs;
    // A character found once is not asked for again in this text.
    std::map<wchar_t, std::string> found;
    for (wchar_t c : text)
    {
        const std::string utf8 = CCodePage::Utf8(std::wstring(1, c));
        auto known = found.find(c);
        if (known == found.end())
            known = found.emplace(c, FamilyDrawing(c, utf8, family)).first;
        const std::string& drawing = known->second;
        // Neighbours drawn by the same family share one run. Three characters where only the
        // middle needs the fallback make three runs.
        if (runs.empty() || runs.back().family != drawing)
            runs.push_back({drawing, ""});
        runs.back().utf8 += utf8;
    }
    return runs;
}

std::string CRenderGlyphs::FamilyDrawing(wchar_t c, const std::string& utf8, const char* family) const
{
    if (HasGlyphs(family, utf8))
        return family;
    if (HasGlyphs(CRenderFonts::FallbackOf(family), utf8))
        return CRenderFonts::FallbackOf(family);
    // The name fontconfig offers is kept only when the face cairo selects by that name has the
    // glyph too.
    if (std::string other = CRenderFonts::FamilyHaving(c, family); !other.empty() && HasGlyphs(other.c_str(), utf8))
        return other;
    return family;
}

double CRenderGlyphs::Advance(const std::vector<FaceRun>& runs) const
{
    double advance = 0.0;
    for (const FaceRun& run : runs)
    {
        cairo_select_font_face(m_cr, run.family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_text_extents_t extents;
        cairo_text_extents(m_cr, run.utf8.c_str(), &extents);
        // Each run is measured in its own face, in the context's current user space.
        advance += extents.x_advance;
    }
    return advance;
}

void CRenderGlyphs::Glyphs(double x, const std::vector<FaceRun>& runs, bool show) const
{
    for (const FaceRun& run : runs)
    {
        cairo_select_font_face(m_cr, run.family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        // The pen is moved explicitly from run to run, the same way whether glyphs are shown or
        // pathed.
        cairo_move_to(m_cr, x, 0);
        if (show)
            cairo_show_text(m_cr, run.utf8.c_str());
        else
            cairo_text_path(m_cr, run.utf8.c_str());
        cairo_text_extents_t extents;
        cairo_text_extents(m_cr, run.utf8.c_str(), &extents);
        x += extents.x_advance;
    }
}

bool CRenderGlyphs::Run(const std::wstring& text, const AcGePoint3d& position, double height, double rotation,
                        double widthFactor, double alignment, CRenderSink::Stretch stretch, double length,
                        const char* family, bool show) const
{
    double size = 0.0;
    // These checks come before StartLine, so returning here leaves no saved state to restore.
    if (!FontSize(height, size) || text.empty())
        return false;
    StartLine(position, rotation, family);
    cairo_set_font_size(m_cr, size);
    const std::vector<FaceRun> runs = FaceRuns(text, family);
    double sx = 1.0, sy = 1.0;
    if (!RunScales(runs, size, widthFactor, stretch, length, sx, sy))
    {
        cairo_restore(m_cr);
        return false;
    }
    cairo_scale(m_cr, sx, sy);
    // Measured after cairo_scale, in the same space as the glyphs. Alignment 0.5 with an advance
    // of 80 starts at -40, centring the run.
    const double start = alignment != 0.0 ? -alignment * Advance(runs) : 0.0;
    Glyphs(start, runs, show);
    cairo_restore(m_cr);
    return true;
}

// Each piece stands where the layout measured it, so what is drawn is what
// is boxed; within a piece the face places the glyphs.
bool CRenderGlyphs::Pieces(const std::vector<CRenderSink::Piece>& pieces, const AcGePoint3d& position,
                           double rotation, double alignment, const char* family, bool show) const
{
    StartLine(position, rotation, family);
    double total = 0.0;
    for (const CRenderSink::Piece& piece : pieces)
        total = std::max(total, piece.x + piece.width);
    bool drawn = false;
    for (const CRenderSink::Piece& piece : pieces)
    {
        double size = 0.0;
        // A piece too small or too large to draw is left out.
        if (!FontSize(piece.height, size) || piece.text.empty())
            continue;
        cairo_save(m_cr);
        // Piece offsets are world lengths from position, scaled to device units. y is negated
        // because device y runs down.
        cairo_translate(m_cr, (piece.x - alignment * total) * m_page.Scale(), -piece.y * m_page.Scale());
        cairo_scale(m_cr, piece.widthFactor > 0 ? piece.widthFactor : 1.0, 1.0);
        cairo_set_font_size(m_cr, size);
        Glyphs(0.0, FaceRuns(piece.text, family), show);
        cairo_restore(m_cr);
        drawn = true;
    }
    // Restores the state StartLine saved; each piece's own save is restored inside the loop.
    cairo_restore(m_cr);
    return drawn;
}
