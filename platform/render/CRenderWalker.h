#pragma once
#include "AcDbObjectId.h"
#include "AcGeMatrix3d.h"
#include "CRenderSink.h"

#include <set>
#include <string>
#include <vector>

class AcDbBlockReference;
class AcDbDatabase;
class AcDbEntity;

// Turns entities into strokes and text runs for a sink: lines, polylines
// with bulges, circles, arcs, single-line texts, and block references with
// their visible attributes, nested to a bound. Colours resolve ByLayer and
// ByBlock through the nesting, with layer 0 in a block taking the
// reference's layer. Entities on layers that are off or frozen, or not
// plottable when only plottable layers are asked for, are left out; kinds
// not drawn are named once each.
class CRenderWalker
{
public:
    CRenderWalker(const AcDbDatabase& db, CRenderSink& sink, bool plottableOnly);
    virtual ~CRenderWalker() = default;

    void WalkBlock(AcDbObjectId block);
    void WalkIds(const std::vector<AcDbObjectId>& ids);
    // DXF names of the kinds left out, and why else something was left out.
    const std::set<std::wstring>& Skipped() const { return m_skipped; }

    // Blocks nested deeper than this are left out, so a reference cycle or
    // a hostile drawing cannot take the stack.
    static constexpr int kMaxNesting = 32;
    // Curves are drawn as chords of at most this angle (radians).
    static constexpr double kChordAngle = 3.14159265358979323846 / 90.0;

private:
    struct Context
    {
        AcGeMatrix3d xform = AcGeMatrix3d::kIdentity;
        std::wstring blockLayer = L"0";
        int blockColor = 7;
        int depth = 0;
    };

    void Walk(AcDbObjectId id, const Context& context);
    void Draw(const AcDbEntity& entity, const Context& context);
    bool IsLayerShown(const std::wstring& layer) const;
    int LayerColor(const std::wstring& layer) const;
    std::wstring EffectiveLayer(const AcDbEntity& entity, const Context& context) const;
    int EffectiveColor(const AcDbEntity& entity, const Context& context) const;

    void DrawPolyline(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawCurve(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawText(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawReference(const AcDbBlockReference& reference, const Context& context);
    void StrokeWorld(std::vector<AcGePoint3d> points, bool closed, const Context& context,
                     const CRenderColor& color);
    // Chords of the arc from start to end (radians, counter-clockwise).
    static void AddArc(std::vector<AcGePoint3d>& points, const AcGePoint3d& center, double radius, double start,
                       double end, double mirror);

    const AcDbDatabase& m_db;
    CRenderSink& m_sink;
    bool m_bPlottableOnly;
    std::set<std::wstring> m_skipped;
};
