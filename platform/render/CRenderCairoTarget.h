#pragma once
#include <render/CRenderGlyphs.h>
#include <render/CRenderPage.h>
#include <render/CRenderRequest.h>
#include <render/CRenderSink.h>

typedef struct _cairo cairo_t;

#include <vector>

// Draws on a cairo context: world coordinates go to the page through a
// window, scaled alike in both directions and centred, with y turned down;
// colours as the plot style mode gives them.
// Texts are drawn by CRenderGlyphs, in the families CRenderFonts names
// through fontconfig; no font a drawing names is ever opened.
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

private:
    bool ShowsGlyphs() const;
    // Closed loops, filled by the even-odd rule.
    void LoopsPath(const std::vector<std::vector<AcGePoint3d>>& loops);
    void SetSource(const CRenderColor& color);

    cairo_t* m_cr;
    const CRenderPage& m_page;
    CRenderRequest::StyleMode m_mode;
    CRenderGlyphs m_glyphs;
};
