#pragma once
#include "CRenderSink.h"

typedef struct _cairo cairo_t;

// Draws on a cairo context: world coordinates go to the page through a
// window, scaled alike in both directions and centred, with y turned down.
// Texts take Noto Sans CJK SC through fontconfig; no font a drawing names is
// ever opened.
class CRenderCairoTarget : public CRenderSink
{
public:
    // The page is width x height device units; a millimetre is unitsPerMm.
    CRenderCairoTarget(cairo_t* cr, double width, double height, double unitsPerMm);
    ~CRenderCairoTarget() override = default;

    // Fits the window into the page, centred.
    void SetWindow(const AcGePoint3d& lower, const AcGePoint3d& upper);
    void PaintWhite();

    void Stroke(const std::vector<AcGePoint3d>& points, bool closed, const CRenderColor& color,
                double widthMm) override;
    void Text(const std::wstring& text, const AcGePoint3d& position, double height, double rotation,
              double widthFactor, const CRenderColor& color) override;

    // Noto Sans CJK's capitals are this part of its em.
    static constexpr double kCapHeight = 0.733;
    // Texts smaller than this many device units, or larger than the page
    // many times over, are not drawn: nothing to see, or a hostile size.
    static constexpr double kMinTextUnits = 0.5;
    static constexpr double kMaxTextPages = 100.0;

private:
    void ToDevice(const AcGePoint3d& point, double& x, double& y) const;

    cairo_t* m_cr;
    double m_dWidth;
    double m_dHeight;
    double m_dUnitsPerMm;
    double m_dScale = 1.0;
    double m_dOffsetX = 0.0;
    double m_dOffsetY = 0.0;
};
