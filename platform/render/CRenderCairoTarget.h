#pragma once
#include <acdb/AcDbTextMetrics.h>
#include <render/CRenderPage.h>
#include <render/CRenderRequest.h>
#include <render/CRenderSink.h>

typedef struct _cairo cairo_t;

#include <string>
#include <vector>

// Draws on a cairo context: world coordinates go to the page through a
// window, scaled alike in both directions and centred, with y turned down;
// colours as the plot style mode gives them.
// Texts take the families CRenderFonts names through fontconfig; no font a
// drawing names is ever opened.
class CRenderCairoTarget : public CRenderSink
{
public:
    CRenderCairoTarget(cairo_t* cr, const CRenderPage& page,
                       CRenderRequest::StyleMode mode = CRenderRequest::kColor);
    ~CRenderCairoTarget() override = default;

    void PaintWhite();

    void Stroke(const std::vector<AcGePoint3d>& points, bool closed, const CRenderColor& color,
                double widthMm) override;
    void Fill(const std::vector<std::vector<AcGePoint3d>>& loops, const CRenderColor& color) override;
    void Text(const std::wstring& text, const AcGePoint3d& position, double height, double rotation,
              double widthFactor, double alignment, Stretch stretch, double length, const char* family,
              const CRenderColor& color) override;
    void TextPieces(const std::vector<Piece>& pieces, const AcGePoint3d& position, double rotation, double alignment,
                    const char* family, const CRenderColor& color) override;
    void PushClip(const std::vector<AcGePoint3d>& loop) override;
    void PopClip() override;

    // Sets a text run's path on cr, as the WMF writer's outlines need it,
    // or with show draws its glyphs in the current colour, which keeps a
    // vector page's texts as text and small; false for a run too small to
    // see or of a hostile size.
    static bool TextPath(cairo_t* cr, const CRenderPage& page, const std::wstring& text, const AcGePoint3d& position,
                         double height, double rotation, double widthFactor, double alignment, Stretch stretch,
                         double length, const char* family, bool show = false);

    // The same for pieces of a line; false when none of them is drawn.
    static bool PiecesPath(cairo_t* cr, const CRenderPage& page, const std::vector<Piece>& pieces,
                           const AcGePoint3d& position, double rotation, double alignment, const char* family,
                           bool show = false);

    // Noto Sans CJK's capitals are this part of its em.
    static constexpr double kCapHeight = AcDbTextMetrics::kCapHeight;
    // Texts smaller than this many device units, or larger than the page
    // many times over, are not drawn: nothing to see, or a hostile size.
    static constexpr double kMinTextUnits = 0.5;
    static constexpr double kMaxTextPages = 100.0;

private:
    bool ShowsGlyphs() const;
    // The font size in device units of a run height tall; false for a run
    // too small to see or of a hostile size.
    static bool FontSize(const CRenderPage& page, double height, double& size);
    // Saves cr's state and sets it for a line from position (its baseline
    // along x) in the family; the caller restores it.
    static void StartLine(cairo_t* cr, const CRenderPage& page, const AcGePoint3d& position, double rotation,
                          const char* family);
    // A part of a run drawn in one family, in UTF-8.
    struct FaceRun
    {
        std::string family;
        std::string utf8;
    };
    // Whether family has a glyph for every character of utf8; leaves it
    // selected on cr.
    static bool HasGlyphs(cairo_t* cr, const char* family, const std::string& utf8);
    // The family that draws c: family, else its fallback, else what
    // fontconfig offers for it, else family (which shows it as a box).
    static std::string FamilyDrawing(cairo_t* cr, wchar_t c, const std::string& utf8, const char* family);
    // The text cut where the family drawing it changes: each character in
    // family, else its fallback, else what fontconfig offers for it, else
    // in family (which shows it as a box).
    static std::vector<FaceRun> FaceRuns(cairo_t* cr, const std::wstring& text, const char* family);
    // How far the runs advance at cr's font size.
    static double Advance(cairo_t* cr, const std::vector<FaceRun>& runs);
    // Shows the runs from x on the baseline, or adds their outlines to the
    // path.
    static void Glyphs(cairo_t* cr, double x, const std::vector<FaceRun>& runs, bool show);
    // The run's horizontal and vertical scales in cr's user space, whose
    // font size is set: its width factor, or what spans the length asked;
    // false for a stretch past the page's bound.
    static bool RunScales(cairo_t* cr, const CRenderPage& page, const std::vector<FaceRun>& runs, double size,
                          double widthFactor, Stretch stretch, double length, double& sx, double& sy);
    // Closed loops, filled by the even-odd rule.
    void LoopsPath(const std::vector<std::vector<AcGePoint3d>>& loops);
    void SetSource(const CRenderColor& color);

    cairo_t* m_cr;
    const CRenderPage& m_page;
    CRenderRequest::StyleMode m_mode;
};
