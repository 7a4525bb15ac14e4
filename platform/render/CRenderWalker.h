#pragma once
#include <acdb/AcDb.h>
#include <acdb/AcDbObjectId.h>
#include <acdb/AcDbProxyGraphics.h>
#include <base/AcGeMatrix3d.h>
#include <render/CRenderSink.h>

#include <map>
#include <set>
#include <string_view>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class AcDbBlockReference;
class AcDbDatabase;
class AcDbEntity;
class AcDbProxyEntity;

// Turns entities into strokes, fills and text runs for a sink: lines,
// polylines with bulges (light and heavy), circles, arcs, ellipses, splines,
// solids and traces, hatches (solid or by their pattern lines, islands as
// their style says), single-line texts (aligned and fit ones spanning
// their two points) and paragraph texts (size codes applied, wrapped at
// their width, placed by their attachment, spaced by their line spacing
// and their tallest characters; texts running top to bottom drawn across,
// named), dimensions and tables (turned by their direction) by their blocks,
// block references and arrays of them with their visible attributes,
// external references as their drawings were read, nested to a bound, proxy
// entities by the pictures they carry, and the viewports of a paper space
// showing model space clipped to their rectangles. Colours resolve ByLayer
// and ByBlock through the nesting, with layer 0 in a block taking the
// reference's layer. Entities on layers that are off or frozen, or not
// plottable when only plottable layers are asked for, are left out; kinds
// not drawn are named once each.
class CRenderWalker
{
public:
    CRenderWalker(const AcDbDatabase& db, CRenderSink& sink, bool plottableOnly, bool lineWeights = false);
    virtual ~CRenderWalker() = default;

    void WalkBlock(AcDbObjectId block);
    void WalkIds(const std::vector<AcDbObjectId>& ids);
    // DXF names of the kinds left out, and why else something was left out.
    const std::set<std::wstring>& Skipped() const { return m_skipped; }

    // Blocks nested deeper than this are left out, so a reference cycle or
    // a hostile drawing cannot take the stack.
    static constexpr int kMaxNesting = 32;
    // AutoCAD's default lineweight, 0.25 mm.
    static constexpr int kDefaultLineWeight = 25;
    // Arrays of more cells than this are left out.
    static constexpr long long kMaxCells = 65536;
    // Entities drawn in one walk, counting each time a block shows them: a
    // drawing of references that multiply at every level stops here (after
    // some seconds).
    static constexpr long long kMaxDrawn = 2000000;
    void SetMaxDrawn(long long count) { m_nMaxDrawn = count; }

private:
    struct Context
    {
        AcGeMatrix3d xform = AcGeMatrix3d::kIdentity;
        AcDbObjectId blockLayer;   // the layer layer 0 of the block stands for
        int blockColor = 7;
        int blockLineWeight = kDefaultLineWeight;
        std::wstring blockLinetype = L"CONTINUOUS";
        int depth = 0;
        // The drawing the entities come from: an external reference's own
        // for its layers and linetypes.
        const AcDbDatabase* db = nullptr;
        bool inViewport = false;   // a viewport met inside shows nothing
        // Layers the viewport being shown freezes, sorted.
        const std::vector<AcDbObjectId>* frozen = nullptr;
    };
    bool IsShown(AcDbObjectId layer, const Context& context) const;

    void Walk(AcDbObjectId id, const Context& context);
    void WalkEntities(AcDbObjectId block, const Context& context);
    void Draw(const AcDbEntity& entity, const Context& context);
    struct Layer
    {
        bool shown = true;
        int color = 7;
        int lineWeight = -3;   // the default
        std::wstring linetype = L"CONTINUOUS";
    };
    // What the walk needs of a layer, read once.
    const Layer& LayerOf(AcDbObjectId id) const;
    // The layer record an entity is drawn on: its own, in its drawing, or
    // for layer 0 in a block the reference's.
    AcDbObjectId EffectiveLayer(const AcDbEntity& entity, const Context& context) const;
    int EffectiveColor(const AcDbEntity& entity, const Context& context) const;
    CRenderColor ColorOf(const AcDbEntity& entity, const Context& context) const;
    // In hundredths of a millimetre, ByLayer and ByBlock resolved.
    int EffectiveLineWeight(const AcDbEntity& entity, const Context& context) const;
    std::wstring EffectiveLinetype(const AcDbEntity& entity, const Context& context) const;
    // The linetype's dashes in world units before the block transforms;
    // none for a continuous line.
    const std::vector<double>& Pattern(const std::wstring& linetype, const Context& context) const;

    using Drawer = void (CRenderWalker::*)(const AcDbEntity&, const Context&, const CRenderColor&);
    static Drawer DrawerOf(std::string_view type);

    void DrawLine(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawPolyline(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawHeavyPolyline(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void FillWide(const std::vector<std::vector<AcGePoint3d>>& outlines, const Context& context,
                  const CRenderColor& color);
    void DrawCurve(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawEllipse(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawSpline(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawHatch(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawViewport(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawSolid(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawText(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawMText(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawDimension(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawReference(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    // A proxy entity by the pictures it carries, each primitive on the
    // terms its own traits set and the entity's where it sets none.
    void DrawProxy(const AcDbEntity& entity, const Context& context, const CRenderColor& color);
    void DrawProxyPrimitive(const AcDbProxyEntity& proxy, const AcDbProxyGraphics::Primitive& primitive,
                            const Context& context, const CRenderColor& color);
    // The name the log gives a proxy's pictures that end early.
    static std::wstring ProxyStopped(const AcDbProxyGraphics& graphics);
    // The record at a place of a table of the proxy's drawing, found once
    // per walk.
    AcDbObjectId ProxyRecord(const AcDbProxyEntity& proxy, AcDb::TableKind kind, int index) const;
    // A block's entities under a transform, on the terms of the entity that
    // shows it for layer 0 and ByBlock.
    void WalkInside(AcDbObjectId block, const AcGeMatrix3d& xform, const AcDbEntity& owner, const Context& context);
    // Loops in a plane brought to the page's world through xform.
    static std::vector<std::vector<AcGePoint3d>> Moved(std::vector<std::vector<AcGePoint3d>> loops,
                                                       const AcGeMatrix3d& xform);
    // How a line of text stands: rotation (radians), and alignment,
    // stretch and length (world units before the transform) as the sink
    // takes them.
    struct Run
    {
        double rotation = 0.0;
        double alignment = 0.0;
        CRenderSink::Stretch stretch = CRenderSink::kNatural;
        double length = 0.0;
    };
    // Pieces in heights before the transform; one piece is drawn as a run.
    void TextRun(std::vector<CRenderSink::Piece> pieces, const AcGePoint3d& position, const Run& run,
                 const char* family, const Context& context, const CRenderColor& color);
    void StrokeWorld(std::vector<AcGePoint3d> points, bool closed, const Context& context,
                     const CRenderColor& color);

    const AcDbDatabase& m_db;
    CRenderSink& m_sink;
    bool m_bPlottableOnly;
    bool m_bLineWeights;
    double m_dWidthMm = 0.0;           // of the entity being drawn
    std::vector<double> m_pattern;     // of the entity being drawn
    std::set<std::wstring> m_skipped;
    long long m_nDrawn = 0;
    long long m_nMaxDrawn = kMaxDrawn;
    // Layers, layer names and linetypes as read once per walk, by drawing.
    mutable std::unordered_map<AcDbObjectId, Layer> m_layers;
    mutable std::map<std::pair<const AcDbDatabase*, std::wstring>, AcDbObjectId> m_layerIds;
    mutable std::map<std::pair<const AcDbDatabase*, std::wstring>, std::vector<double>> m_patterns;
    mutable std::map<std::tuple<const AcDbDatabase*, int, int>, AcDbObjectId> m_proxyRecords;
};
