#pragma once
#include <acdb/AcDbMTextLayout.h>
#include <base/AcGePoint3d.h>
#include <render/CRenderColor.h>

#include <string>
#include <vector>

// What the walker hands a target, in world coordinates: strokes, fills and
// text runs. A test sink records them; the targets draw them.
class CRenderSink
{
public:
    virtual ~CRenderSink() = default;

    // widthMm 0 draws the thinnest line the target has.
    virtual void Stroke(const std::vector<AcGePoint3d>& points, bool closed, const CRenderColor& color,
                        double widthMm) = 0;
    // Loops filled by the even-odd rule.
    virtual void Fill(const std::vector<std::vector<AcGePoint3d>>& loops, const CRenderColor& color) = 0;
    // How a run fills the length it is given between two points: aligned
    // keeps its proportions (its height follows its width), fit keeps its
    // height and changes its width factor.
    enum Stretch
    {
        kNatural,
        kAligned,
        kFit,
    };

    // A run on its baseline, capitals height tall, turned by rotation
    // (radians), stretched by widthFactor, in an installed family; alignment
    // is the part of the run's advance that lies before position (0 starts
    // there, 0.5 centres on it, 1 ends there), measured in the font drawn.
    // A run stretched otherwise than kNatural spans length from position,
    // as measured in the font drawn.
    virtual void Text(const std::wstring& text, const AcGePoint3d& position, double height, double rotation,
                      double widthFactor, double alignment, Stretch stretch, double length, const char* family,
                      const CRenderColor& color) = 0;
    // A part of a line of its own height and width factor, placed along
    // and above the line's baseline where a paragraph text's layout
    // measured it.
    using Piece = AcDbMTextLayout::Span;
    // Pieces of one line, each at its place from position (x along the
    // run's direction, y up from its baseline); alignment is the part of
    // the line (to the end of its last piece) that lies before position.
    virtual void TextPieces(const std::vector<Piece>& pieces, const AcGePoint3d& position, double rotation,
                            double alignment, const char* family, const CRenderColor& color) = 0;
    // Until the matching PopClip, only what lies inside the loop shows;
    // clips nest, each inside the one before.
    virtual void PushClip(const std::vector<AcGePoint3d>& loop) = 0;
    virtual void PopClip() = 0;
};
