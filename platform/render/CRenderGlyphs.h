#pragma once
#include <acdb/AcDbTextMetrics.h>
#include <render/CRenderPage.h>
#include <render/CRenderSink.h>

typedef struct _cairo cairo_t;

#include <string>
#include <vector>

// The glyphs of the sink's text runs on a cairo context whose user space is
// the page's device space: each character in the family CRenderFonts
// names, else in its fallback, else in what fontconfig offers for it. The
// outlines join the context's path for the caller to fill (a metafile's
// polygons, a PostScript page), or the glyphs are shown in the current
// colour, which keeps a vector page's texts as text and small.
class CRenderGlyphs
{
public:
    CRenderGlyphs(cairo_t* cr, const CRenderPage& page);
    virtual ~CRenderGlyphs() = default;

    // A run as CRenderSink::Text places it; false for a run too small to
    // see or of a hostile size.
    bool Run(const std::wstring& text, const AcGePoint3d& position, double height, double rotation,
             double widthFactor, double alignment, CRenderSink::Stretch stretch, double length, const char* family,
             bool show = false) const;
    // Pieces of a line as CRenderSink::TextPieces places them; false when
    // none of them is drawn.
    bool Pieces(const std::vector<CRenderSink::Piece>& pieces, const AcGePoint3d& position, double rotation,
                double alignment, const char* family, bool show = false) const;

    // Noto Sans CJK's capitals are this part of its em.
    static constexpr double kCapHeight = AcDbTextMetrics::kCapHeight;
    // Texts smaller than this many device units, or larger than the page
    // many times over, are not drawn: nothing to see, or a hostile size.
    static constexpr double kMinTextUnits = 0.5;
    static constexpr double kMaxTextPages = 100.0;

private:
    // A part of a run drawn in one family, in UTF-8.
    struct FaceRun
    {
        std::string family;
        std::string utf8;
    };

    // The font size in device units of a run height tall; false for a run
    // too small to see or of a hostile size.
    bool FontSize(double height, double& size) const;
    // Saves the context's state and sets it for a line from position (its
    // baseline along x) in the family; the caller restores it.
    void StartLine(const AcGePoint3d& position, double rotation, const char* family) const;
    // Whether family has a glyph for every character of utf8; leaves it
    // selected.
    bool HasGlyphs(const char* family, const std::string& utf8) const;
    // The family that draws c: family, else its fallback, else what
    // fontconfig offers for it, else family (which shows it as a box).
    std::string FamilyDrawing(wchar_t c, const std::string& utf8, const char* family) const;
    // The text cut where the family drawing it changes.
    std::vector<FaceRun> FaceRuns(const std::wstring& text, const char* family) const;
    // How far the runs advance at the context's font size.
    double Advance(const std::vector<FaceRun>& runs) const;
    // Shows the runs from x on the baseline, or adds their outlines to the
    // path.
    void Glyphs(double x, const std::vector<FaceRun>& runs, bool show) const;
    // The run's horizontal and vertical scales in the context's user space,
    // whose font size is set: its width factor, or what spans the length
    // asked; false for a stretch past the page's bound.
    bool RunScales(const std::vector<FaceRun>& runs, double size, double widthFactor, CRenderSink::Stretch stretch,
                   double length, double& sx, double& sy) const;

    cairo_t* m_cr;
    const CRenderPage& m_page;
};
