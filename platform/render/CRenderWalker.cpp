/*
 * Walks the entities of a block, of a list of ids, or of model space seen through paper-space
 * viewports, and hands each one's geometry to a CRenderSink in world coordinates. Walk opens an
 * entity, counts it against the drawing limit, checks its layer and dispatches by DXF name through
 * DrawerOf. Draw sets the per-entity width and dash pattern that StrokeWorld later reads, so both
 * must be set before any drawer runs. Block references, dimensions and viewports recurse through
 * WalkInside or WalkEntities with a derived Context carrying the transform, the inherited layer,
 * colour, lineweight and linetype, the depth, the database and the frozen layers. Layer, layer-id,
 * pattern and proxy-record lookups are cached in maps, and anything left undrawn is named in
 * m_skipped.
 */
#include <render/CRenderWalker.h>

#include <acdb/AcDbArc.h>
#include <acdb/AcDbAttribute.h>
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbCircle.h>
#include <acdb/AcDbDimension.h>
#include <acdb/AcDbEllipse.h>
#include <acdb/AcDbHatch.h>
#include <acdb/AcDbHeavyPolyline.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbLinetypeTableRecord.h>
#include <acdb/AcDbMText.h>
#include <acdb/AcDbMTextLayout.h>
#include <acdb/AcDbPolyline.h>
#include <acdb/AcDbProxyEntity.h>
#include <acdb/AcDbSolid.h>
#include <acdb/AcDbSymbolTableRecord.h>
#include <acdb/AcDbSpline.h>
#include <acdb/AcDbText.h>
#include <acdb/AcDbTextCode.h>
#include <acdb/AcDbTextStyleTableRecord.h>
#include <acdb/AcDbViewport.h>
#include <base/CCodePage.h>
#include <base/CStrUtil.h>
#include <render/CRenderDashes.h>
#include <render/CRenderFonts.h>
#include <render/CRenderHatch.h>
#include <render/CRenderShapes.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Colour indices for ByBlock and ByLayer; proxy primitive traits use the same values.
constexpr int kByBlock = 0;
constexpr int kByLayer = 256;
}

// plottableOnly hides non-plottable layers, which is checked in LayerOf. With lineWeights false
// the width stays 0, which the sink draws as its thinnest line.
CRenderWalker::CRenderWalker(const AcDbDatabase& db, CRenderSink& sink, bool plottableOnly, bool lineWeights)
    : m_db(db), m_sink(sink), m_bPlottableOnly(plottableOnly), m_bLineWeights(lineWeights)
{
}

// The default Context has depth 0, so layer 0 is taken as itself and not replaced by a reference's
// layer.
void CRenderWalker::WalkBlock(AcDbObjectId block)
{
    Context context;
    context.db = &m_db;
    WalkEntities(block, context);
}

// The record is closed as soon as its iterator exists, and the walk uses only the iterator. A
// block that cannot be opened draws nothing and is not logged.
void CRenderWalker::WalkEntities(AcDbObjectId block, const Context& context)
{
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk)
        return;
    std::unique_ptr<AcDbBlockTableRecordIterator> it = record->newIterator();
    record->close();
    for (; it && !it->done(); it->step())
        Walk(it->objectId(), context);
}

// Each id is walked at top level with the same default context.
void CRenderWalker::WalkIds(const std::vector<AcDbObjectId>& ids)
{
    Context context;
    context.db = &m_db;
    for (const AcDbObjectId& id : ids)
        Walk(id, context);
}

// Once the limit is reached, every further entity adds the same skip entry; the set keeps only one
// copy. Only entities that open are counted, and those on hidden layers count as well.
void CRenderWalker::Walk(AcDbObjectId id, const Context& context)
{
    if (m_nDrawn >= m_nMaxDrawn)
    {
        m_skipped.insert(L"图形过于复杂，其余部分");
        return;
    }
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        return;
    ++m_nDrawn;
    if (IsShown(EffectiveLayer(*entity, context), context))
        Draw(*entity, context);
    entity->close();
}

// This is a linear search of a small table. CIRCLE and ARC, SOLID and TRACE, TEXT and ATTRIB, and
// the three dimension names each share one drawer, and ACAD_TABLE is drawn as a block reference.
// An unknown name gives null.
CRenderWalker::Drawer CRenderWalker::DrawerOf(std::string_view type)
{
    const struct
    {
        std::string_view type;
        Drawer drawer;
    } drawers[] = {
        {"LINE", &CRenderWalker::DrawLine},          {"LWPOLYLINE", &CRenderWalker::DrawPolyline},
        {"POLYLINE", &CRenderWalker::DrawHeavyPolyline}, {"CIRCLE", &CRenderWalker::DrawCurve},
        {"ARC", &CRenderWalker::DrawCurve},          {"ELLIPSE", &CRenderWalker::DrawEllipse},
        {"SOLID", &CRenderWalker::DrawSolid},        {"TRACE", &CRenderWalker::DrawSolid},
        {"TEXT", &CRenderWalker::DrawText},          {"ATTRIB", &CRenderWalker::DrawText},
        {"MTEXT", &CRenderWalker::DrawMText},        {"DIMENSION", &CRenderWalker::DrawDimension},
        {"ARC_DIMENSION", &CRenderWalker::DrawDimension}, {"LARGE_RADIAL_DIMENSION", &CRenderWalker::DrawDimension},
        {"INSERT", &CRenderWalker::DrawReference},        {"SPLINE", &CRenderWalker::DrawSpline},
        {"ACAD_TABLE", &CRenderWalker::DrawReference},
        {"HATCH", &CRenderWalker::DrawHatch},            {"VIEWPORT", &CRenderWalker::DrawViewport},
        {"ACAD_PROXY_ENTITY", &CRenderWalker::DrawProxy},
    };
    for (const auto& entry : drawers)
        if (entry.type == type)
            return entry.drawer;
    return nullptr;
}

// Lineweights are stored in hundredths of a millimetre, so 25 becomes 0.25 mm. ATTDEF has no
// drawer but is left out of the skip log; every other unknown name is logged.
void CRenderWalker::Draw(const AcDbEntity& entity, const Context& context)
{
    const std::string_view type = entity.dxfName();
    if (Drawer drawer = DrawerOf(type))
    {
        m_dWidthMm = m_bLineWeights ? EffectiveLineWeight(entity, context) / 100.0 : 0.0;
        m_pattern = Pattern(EffectiveLinetype(entity, context), context);
        (this->*drawer)(entity, context, ColorOf(entity, context));
    }
    else if (type != "ATTDEF")
        m_skipped.insert(CCodePage::Wide(std::string(type)));
}

// A true colour stands for the index it was chosen near; ByLayer and ByBlock
// go by the index.
CRenderColor CRenderWalker::ColorOf(const AcDbEntity& entity, const Context& context) const
{
    // A true colour is used only when the index is an explicit one. An entity with index 256 and a
    // true colour set still takes its layer's colour.
    const int index = entity.colorIndex();
    if (entity.trueColor() >= 0 && index != kByBlock && index != kByLayer)
        return CRenderColor::FromTrueColor(entity.trueColor());
    return CRenderColor::FromIndex(EffectiveColor(entity, context));
}

// -1 means ByLayer and -2 means ByBlock. The layer's own weight is checked for -2 afterwards, so
// an entity with -1 on a layer set to -2 inside a block of weight 50 gets 50. Any other negative
// value falls back to kDefaultLineWeight.
int CRenderWalker::EffectiveLineWeight(const AcDbEntity& entity, const Context& context) const
{
    int weight = entity.lineWeight();
    if (weight == -1)
        weight = LayerOf(EffectiveLayer(entity, context)).lineWeight;
    if (weight == -2)
        weight = context.blockLineWeight;
    return weight < 0 ? kDefaultLineWeight : weight;
}

// Names are compared in upper case. BYBLOCK is resolved after BYLAYER, so a layer whose linetype
// is BYBLOCK also yields the enclosing block's linetype.
std::wstring CRenderWalker::EffectiveLinetype(const AcDbEntity& entity, const Context& context) const
{
    std::wstring linetype = CStrUtil::Upper(entity.linetype());
    if (linetype.empty() || linetype == L"BYLAYER")
        linetype = LayerOf(EffectiveLayer(entity, context)).linetype;
    return linetype == L"BYBLOCK" ? context.blockLinetype : linetype;
}

// The cache is keyed by database and name, so the table is read only on the first lookup.
// CONTINUOUS and unreadable records keep an empty pattern, which StrokeWorld draws solid. The
// scale comes from the walker's own database even for xrefs: a dash of 0.5 with $LTSCALE 10
// becomes 5.
const std::vector<double>& CRenderWalker::Pattern(const std::wstring& linetype, const Context& context) const
{
    auto [at, added] = m_patterns.try_emplace({context.db, linetype});
    AcDbLinetypeTableRecord* record = nullptr;
    if (!added || linetype == L"CONTINUOUS" ||
        acdbOpenObject(record, context.db->getRecordId(AcDb::kLinetypeTable, linetype), AcDb::kForRead) != Acad::eOk)
        return at->second;
    const double scale = m_db.getRealVar("$LTSCALE", 1.0);
    for (int k = 0; k < record->numDashes(); ++k)
        at->second.push_back(record->dashLengthAt(k) * scale);
    record->close();
    return at->second;
}

// A layer is shown only when it is on, thawed, plottable if required, and absent from the
// viewport's frozen list. binary_search relies on that list being sorted, which DrawViewport does.
bool CRenderWalker::IsShown(AcDbObjectId layer, const Context& context) const
{
    return LayerOf(layer).shown &&
           !(context.frozen && std::binary_search(context.frozen->begin(), context.frozen->end(), layer));
}

// A layer that cannot be read is shown, in white, continuous.
const CRenderWalker::Layer& CRenderWalker::LayerOf(AcDbObjectId id) const
{
    // Failed reads are cached as well, so the default Layer stands for an unreadable id from then
    // on. std::abs keeps the colour of a layer stored with a negative index.
    auto [at, added] = m_layers.try_emplace(id);
    AcDbLayerTableRecord* record = nullptr;
    if (!added || acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk)
        return at->second;
    Layer& layer = at->second;
    layer.shown = !record->isOff() && !record->isFrozen() && (!m_bPlottableOnly || record->isPlottable());
    layer.color = std::abs(record->colorIndex());
    layer.lineWeight = record->lineWeight();
    layer.linetype = CStrUtil::Upper(record->linetype());
    record->close();
    return layer;
}

AcDbObjectId CRenderWalker::EffectiveLayer(const AcDbEntity& entity, const Context& context) const
{
    const std::wstring layer = entity.layer();
    // Inside a block, layer 0 stands for the reference's layer. Other names are resolved in the
    // context's database, so an xref's layers map to its own table.
    if (context.depth > 0 && layer == L"0")
        return context.blockLayer;
    auto [at, added] = m_layerIds.try_emplace({context.db, layer});
    if (added)
        at->second = context.db->getRecordId(AcDb::kLayerTable, layer);
    return at->second;
}

// ByBlock at top level gives the default block colour that Context holds.
int CRenderWalker::EffectiveColor(const AcDbEntity& entity, const Context& context) const
{
    const int color = entity.colorIndex();
    if (color == kByBlock)
        return context.blockColor;
    if (color == kByLayer)
        return LayerOf(EffectiveLayer(entity, context)).color;
    return color;
}

void CRenderWalker::StrokeWorld(std::vector<AcGePoint3d> points, bool closed, const Context& context,
                                const CRenderColor& color)
{
    // The points are taken by value, so transforming them leaves the caller's vector untouched.
    for (AcGePoint3d& point : points)
        point.transformBy(context.xform);
    if (m_pattern.empty() || points.empty())
    {
        m_sink.Stroke(points, closed, color, m_dWidthMm);
        return;
    }
    // Repeating the first point gives the closing edge its dashes too. The resulting pieces are
    // open strokes.
    if (closed)
        points.push_back(points.front());
    // Dashes are laid in world units after the transform, so a scaled
    // block's dashes keep the drawing's length, as AutoCAD's do.
    for (const auto& piece : CRenderDashes::Split(points, m_pattern))
        m_sink.Stroke(piece, false, color, m_dWidthMm);
}

void CRenderWalker::DrawLine(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto& line = static_cast<const AcDbLine&>(entity);
    StrokeWorld({line.startPoint(), line.endPoint()}, false, context, color);
}

// The centre line is stroked first, and any wide segments are filled on top of it.
void CRenderWalker::DrawPolyline(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto& polyline = static_cast<const AcDbPolyline&>(entity);
    StrokeWorld(CRenderShapes::Polyline(polyline), polyline.isClosed(), context, color);
    FillWide(CRenderShapes::WideSegments(polyline), context, color);
}

// Each wide segment on its own, so that overlapping ones at a joint do not
// cancel out under the even-odd rule.
void CRenderWalker::FillWide(const std::vector<std::vector<AcGePoint3d>>& outlines, const Context& context,
                             const CRenderColor& color)
{
    // Each outline is wrapped as a fill of one loop.
    for (const auto& outline : outlines)
        m_sink.Fill(Moved({outline}, context.xform), color);
}

void CRenderWalker::DrawHeavyPolyline(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    // POLYLINE also names polygon and polyface meshes. These, and anything that is not a heavy
    // polyline, are only logged.
    const auto* polyline = dynamic_cast<const AcDbHeavyPolyline*>(&entity);
    if (polyline && !polyline->isPolygonMesh() && !polyline->isPolyfaceMesh())
    {
        StrokeWorld(CRenderShapes::Polyline(*polyline), polyline->isClosed(), context, color);
        FillWide(CRenderShapes::WideSegments(*polyline), context, color);
    }
    else
        m_skipped.insert(L"POLYLINE（网格）");
}

void CRenderWalker::DrawCurve(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    // Only a circle closes its chord outline; an arc stays open.
    StrokeWorld(CRenderShapes::Curve(static_cast<const AcDbCircle&>(entity)), entity.dxfName() == "CIRCLE", context,
                color);
}

void CRenderWalker::DrawEllipse(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    StrokeWorld(CRenderShapes::Ellipse(static_cast<const AcDbEllipse&>(entity)), false, context, color);
}

void CRenderWalker::DrawSpline(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    // An empty result means no curve could be formed, so it is logged rather than stroked.
    std::vector<AcGePoint3d> points = CRenderShapes::Spline(static_cast<const AcDbSpline&>(entity));
    if (points.empty())
        m_skipped.insert(L"SPLINE（无法求出曲线）");
    else
        StrokeWorld(std::move(points), false, context, color);
}

// The loops are taken by value and returned transformed, leaving the caller's loops as they were.
std::vector<std::vector<AcGePoint3d>> CRenderWalker::Moved(std::vector<std::vector<AcGePoint3d>> loops,
                                                           const AcGeMatrix3d& xform)
{
    for (auto& loop : loops)
        for (AcGePoint3d& point : loop)
            point.transformBy(xform);
    return loops;
}

// Pattern lines take the hatch's colour and lineweight, never its
// linetype: their dashes are the pattern's own.
void CRenderWalker::DrawHatch(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto& hatch = static_cast<const AcDbHatch&>(entity);
    const std::vector<std::vector<AcGePoint3d>> loops = CRenderShapes::HatchLoops(hatch);
    // Loops are in the hatch's plane, so the plane-to-world transform is applied first and the
    // context transform after it.
    const AcGeMatrix3d toWorld = context.xform * hatch.planeToWorld();
    if (hatch.isSolidFill())
    {
        m_sink.Fill(Moved(loops, toWorld), color);
        return;
    }
    std::vector<std::vector<AcGePoint3d>> strokes;
    // When PatternStrokes refuses because the pattern lines are too dense, nothing of the hatch is
    // drawn, not even its boundary.
    if (!CRenderHatch::PatternStrokes(loops, hatch.patternLines(), strokes))
    {
        m_skipped.insert(L"HATCH（图案线过密）");
        return;
    }
    // Strokes go straight to the sink and bypass StrokeWorld, so m_pattern is never applied to
    // them.
    for (const auto& stroke : Moved(std::move(strokes), toWorld))
        m_sink.Stroke(stroke, false, color, m_dWidthMm);
}

// A paper space's viewports show model space through their rectangles,
// framed; the paper's own viewport, one switched off and those inside
// blocks show nothing.
void CRenderWalker::DrawViewport(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto& viewport = static_cast<const AcDbViewport&>(entity);
    // Number 1 is the paper's own viewport. The depth and inViewport checks stop viewports nested
    // in blocks or in model space from recursing, and the database check excludes xrefs. !(x > 0)
    // rejects zero, negative and NaN sizes alike.
    if (!viewport.isOn() || viewport.number() == 1 || context.depth > 0 || context.inViewport || context.db != &m_db ||
        !(viewport.width() > 0) || !(viewport.height() > 0))
        return;
    const AcGePoint3d c = viewport.centerPoint();
    // A centre of (10,5) with width 4 and height 2 gives the corners (8,4), (12,4), (12,6) and
    // (8,6).
    const double w = viewport.width() / 2, h = viewport.height() / 2;
    const std::vector<AcGePoint3d> frame = {AcGePoint3d(c.x - w, c.y - h, c.z), AcGePoint3d(c.x + w, c.y - h, c.z),
                                            AcGePoint3d(c.x + w, c.y + h, c.z), AcGePoint3d(c.x - w, c.y + h, c.z)};
    // The copy keeps the depth and traits; model space is placed on paper through modelToPaper and
    // then through the current transform.
    Context inside = context;
    inside.xform = context.xform * viewport.modelToPaper();
    inside.inViewport = true;
    // The sorted list lives on this stack frame. Contexts derived during the walk below only copy
    // the pointer, and all of them end before this function returns.
    std::vector<AcDbObjectId> frozen = viewport.frozenLayers();
    std::sort(frozen.begin(), frozen.end());
    inside.frozen = &frozen;
    // The clip is given in world coordinates and popped right after the walk, so the frame stroked
    // afterwards is not clipped.
    m_sink.PushClip(Moved({frame}, context.xform).front());
    WalkEntities(m_db.modelSpaceId(), inside);
    m_sink.PopClip();
    StrokeWorld(frame, true, context, color);
}

void CRenderWalker::DrawSolid(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    std::vector<AcGePoint3d> loop = CRenderShapes::Solid(static_cast<const AcDbSolid&>(entity));
    for (AcGePoint3d& point : loop)
        point.transformBy(context.xform);
    m_sink.Fill({loop}, color);
}

void CRenderWalker::TextRun(std::vector<CRenderSink::Piece> pieces, const AcGePoint3d& at, const Run& run,
                            const char* family, const Context& context, const CRenderColor& color)
{
    AcGePoint3d position = at;
    // Two unit points, along the run and up from it, are moved through the transform so that a
    // scale or rotation in it can be measured.
    AcGePoint3d direction = at + AcGeVector3d(std::cos(run.rotation), std::sin(run.rotation), 0.0);
    AcGePoint3d up = at + AcGeVector3d(-std::sin(run.rotation), std::cos(run.rotation), 0.0);
    position.transformBy(context.xform);
    direction.transformBy(context.xform);
    up.transformBy(context.xform);
    // The up length scales heights and offsets, and the along length scales a stretched run's
    // length. With an x-scale of 3 and a y-scale of 1, the height is unchanged while the length
    // triples; widthFactor is not adjusted.
    const double scale = std::hypot(up.x - position.x, up.y - position.y);
    const double along = std::hypot(direction.x - position.x, direction.y - position.y);
    const double rotation = std::atan2(direction.y - position.y, direction.x - position.x);
    for (CRenderSink::Piece& piece : pieces)
    {
        piece.height *= scale;
        piece.x *= scale;
        piece.y *= scale;
        piece.width *= scale;
    }
    // A lone piece at the origin goes to Text with the run's stretch and length. Anything else
    // goes to TextPieces, which takes no stretch.
    if (pieces.size() == 1 && pieces.front().x == 0 && pieces.front().y == 0)
        m_sink.Text(pieces.front().text, position, pieces.front().height, rotation, pieces.front().widthFactor,
                    run.alignment, run.stretch, run.length * along, family, color);
    else
        m_sink.TextPieces(pieces, position, rotation, run.alignment, family, color);
}

// Each line stands where the text's layout puts it, aligned on the
// location by the attachment's column.
void CRenderWalker::DrawMText(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto& text = static_cast<const AcDbMText&>(entity);
    // Columns running top to bottom are not laid out: such a text is drawn
    // across, and the log says so once.
    if (text.isVertical())
        m_skipped.insert(L"MTEXT（竖排文字按横排绘制）");
    // The layout splits the text into lines of measured spans and stack bars.
    const AcDbMTextLayout layout(text);
    if (layout.leftOutCodes())
        m_skipped.insert(L"MTEXT（无效的字高或宽度代码）");
    const AcGeMatrix3d toWorld = text.textToWorld();
    const AcGeVector3d along = text.direction();
    Run run;
    run.rotation = std::atan2(along.y, along.x);
    run.alignment = layout.alignment();
    for (const AcDbMTextLayout::Line& line : layout.lines())
    {
        std::vector<CRenderSink::Piece> pieces = line.spans;
        // An empty line still passes an empty piece of the text's height to TextRun.
        if (pieces.empty())
            pieces.push_back({L"", text.textHeight(), 1.0});
        // A line of pieces stands where the layout measured each; a line of
        // one run is aligned by the sink, in the same measure.
        const double start = -layout.alignment() * line.width;
        Run placed = run;
        // A placed line is shifted here and its alignment is zeroed so the sink does not align it
        // a second time. A lone piece at the origin keeps its alignment for the sink to apply in
        // the font it draws.
        if (pieces.size() > 1 || pieces.front().x != 0 || pieces.front().y != 0)
        {
            for (CRenderSink::Piece& piece : pieces)
                piece.x += start;
            placed.alignment = 0.0;
        }
        // The baseline is in text coordinates, with x 0 at the location; transformBy moves the
        // point itself before it is passed on.
        AcGePoint3d at(0.0, line.baseline, 0.0);
        TextRun(std::move(pieces), at.transformBy(toWorld), placed, CRenderFonts::FamilyOfStyle(text.textStyle()),
                context, color);
        // A stack's bars are drawn as thin as its glyphs' strokes allow.
        for (const AcDbMTextLayout::Bar& bar : line.bars)
        {
            // Bars are shifted by the same start as the pieces and moved to world coordinates with
            // one combined transform.
            std::vector<AcGePoint3d> ends = {AcGePoint3d(start + bar.x0, line.baseline + bar.y0, 0.0),
                                             AcGePoint3d(start + bar.x1, line.baseline + bar.y1, 0.0)};
            for (AcGePoint3d& end : ends)
                end.transformBy(context.xform * toWorld);
            m_sink.Stroke(ends, false, color, 0.0);
        }
    }
}

void CRenderWalker::DrawDimension(const AcDbEntity& entity, const Context& context, const CRenderColor&)
{
    // The dimension's block is drawn at the current transform, with the dimension acting as owner
    // for layer 0 and ByBlock.
    if (const auto* dimension = dynamic_cast<const AcDbDimension*>(&entity))
        WalkInside(dimension->dimBlockId(), context.xform, entity, context);
    else
        m_skipped.insert(CCodePage::Wide(std::string(entity.dxfName())));
}

// A text not left on its baseline keeps to its alignment point in the
// font drawn; aligned and fit texts span the line from their first point
// to their second, as measured in the font drawn.
void CRenderWalker::DrawText(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto& text = static_cast<const AcDbText&>(entity);
    // An invisible attribute returns before anything is drawn or logged.
    if (const auto* attribute = dynamic_cast<const AcDbAttribute*>(&entity); attribute && attribute->isInvisible())
        return;
    // A vertical style's characters are not stacked: drawn across, named.
    if (AcDbTextStyleTableRecord::isVertical(text.textStyle()))
        m_skipped.insert(CCodePage::Wide(std::string(entity.dxfName())) + L"（竖排文字按横排绘制）");
    AcGePoint3d anchor;
    Run run;
    run.rotation = text.rotation();
    // runAnchor gives the anchor point and the share of the advance that lies before it.
    text.runAnchor(anchor, run.alignment);
    // When runBetween reports a span, it sets the length and replaces the rotation. kTextAlign
    // chooses aligned, and every other mode chooses fit.
    if (text.runBetween(run.length, run.rotation))
        run.stretch = text.horizontalMode() == AcDb::kTextAlign ? CRenderSink::kAligned : CRenderSink::kFit;
    TextRun({{AcDbTextCode::Shown(text.textString()), text.height(), text.widthFactor()}}, anchor, run,
            CRenderFonts::FamilyOfStyle(text.textStyle()), context, color);
}

void CRenderWalker::WalkInside(AcDbObjectId block, const AcGeMatrix3d& xform, const AcDbEntity& owner,
                               const Context& context)
{
    // Past kMaxNesting the block is logged and skipped, which also ends self-referencing blocks.
    if (context.depth >= kMaxNesting)
    {
        m_skipped.insert(L"嵌套过深的块");
        return;
    }
    // The owner's traits are resolved in the outer context. A ByBlock entity in a nested block
    // therefore takes the outer reference's already-resolved colour.
    Context inner;
    inner.xform = xform;
    inner.db = context.db;
    // An xref block switches the database, so layer and linetype lookups below it use the xref's
    // tables.
    if (AcDbDatabase* xref = context.db->xrefDatabase(block))
        inner.db = xref;
    inner.blockLayer = EffectiveLayer(owner, context);
    inner.blockColor = EffectiveColor(owner, context);
    inner.blockLineWeight = EffectiveLineWeight(owner, context);
    inner.blockLinetype = EffectiveLinetype(owner, context);
    inner.depth = context.depth + 1;
    // The viewport flag and frozen list carry down, so a viewport's frozen layers also hide
    // entities inside blocks.
    inner.inViewport = context.inViewport;
    inner.frozen = context.frozen;
    WalkEntities(block, inner);
}

void CRenderWalker::DrawReference(const AcDbEntity& entity, const Context& context, const CRenderColor&)
{
    const auto& reference = static_cast<const AcDbBlockReference&>(entity);
    // Counts are multiplied in 64 bits, so a large array cannot overflow the limit check.
    const long long columns = reference.columnCount(), rows = reference.rowCount();
    if (columns * rows > kMaxCells)
    {
        m_skipped.insert(L"INSERT（阵列过大）");
        return;
    }
    // Zero rows or columns draw no cells, but the attributes below are still walked.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            WalkInside(reference.blockTableRecord(), context.xform * reference.cellTransform(column, row), reference,
                       context);
    // Attributes stand in world coordinates already, on the reference's own
    // terms for layer 0 and ByBlock.
    Context attributes = context;
    attributes.blockLayer = EffectiveLayer(reference, context);
    attributes.blockColor = EffectiveColor(reference, context);
    for (std::unique_ptr<AcDbObjectIterator> it = reference.attributeIterator(); it && !it->done(); it->step())
        Walk(it->objectId(), attributes);
}

void CRenderWalker::DrawProxy(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto* proxy = dynamic_cast<const AcDbProxyEntity*>(&entity);
    if (!proxy)
    {
        m_skipped.insert(L"ACAD_PROXY_ENTITY");
        return;
    }
    const AcDbProxyGraphics graphics = proxy->graphics();
    // An empty stream is logged only when it is complete; an incomplete stream is logged below
    // instead.
    if (graphics.primitives().empty() && graphics.stop() == AcDbProxyGraphics::kComplete)
        m_skipped.insert(L"ACAD_PROXY_ENTITY（没有代理图形）");
    for (const AcDbProxyGraphics::Primitive& primitive : graphics.primitives())
        DrawProxyPrimitive(*proxy, primitive, context, color);
    // The primitives read before the stream stopped are drawn first, and then the reason is
    // logged.
    if (graphics.stop() != AcDbProxyGraphics::kComplete)
        m_skipped.insert(ProxyStopped(graphics));
}

std::wstring CRenderWalker::ProxyStopped(const AcDbProxyGraphics& graphics)
{
    // The stop code is put into the message. For an incomplete stream with code 0, a message
    // without a code is used.
    const std::wstring code = std::to_wstring(graphics.stopCode());
    switch (graphics.stop())
    {
    case AcDbProxyGraphics::kUnknown: return L"ACAD_PROXY_ENTITY（无法解读的图元 " + code + L" 及其后的图形）";
    case AcDbProxyGraphics::kTooLarge: return L"ACAD_PROXY_ENTITY（过于复杂的图元 " + code + L" 及其后的图形）";
    default:
        return graphics.stopCode() ? L"ACAD_PROXY_ENTITY（数据不完整的图元 " + code + L" 及其后的图形）"
                                   : std::wstring(L"ACAD_PROXY_ENTITY（代理图形数据不完整）");
    }
}

AcDbObjectId CRenderWalker::ProxyRecord(const AcDbProxyEntity& proxy, AcDb::TableKind kind, int index) const
{
    // Cached per database, table kind and index. A null id means the entity's table has no record
    // at that place.
    auto [at, added] = m_proxyRecords.try_emplace({proxy.database(), static_cast<int>(kind), index});
    if (added)
        at->second = kind == AcDb::kLayerTable ? proxy.layerAt(index) : proxy.linetypeAt(index);
    return at->second;
}

// A trait the stream leaves alone is the entity's; a layer or linetype it
// names by a place its drawing's table lacks is the entity's too. Layer 0
// in a block stands for the reference's layer, as for any entity.
void CRenderWalker::DrawProxyPrimitive(const AcDbProxyEntity& proxy, const AcDbProxyGraphics::Primitive& primitive,
                                       const Context& context, const CRenderColor& entityColor)
{
    using G = AcDbProxyGraphics;
    const G::Traits& traits = primitive.traits;
    // The layer starts as the entity's effective layer. A named layer 0 inside a block becomes the
    // reference's layer.
    AcDbObjectId layer = EffectiveLayer(proxy, context);
    if (traits.layer != G::kOwn)
        if (AcDbObjectId named = ProxyRecord(proxy, AcDb::kLayerTable, traits.layer); !named.isNull())
            layer = context.depth > 0 && named == context.db->getRecordId(AcDb::kLayerTable, L"0") ? context.blockLayer
                                                                                                  : named;
    if (!IsShown(layer, context))
        return;
    CRenderColor color = entityColor;
    // Colour is chosen in this order: true colour, ByBlock, ByLayer (given or inherited from the
    // entity), explicit index, and otherwise the entity's own colour.
    if (traits.trueColor >= 0)
        color = CRenderColor::FromTrueColor(traits.trueColor);
    else if (traits.color == kByBlock)
        color = CRenderColor::FromIndex(context.blockColor);
    else if (traits.color == kByLayer || (traits.color == G::kOwn && proxy.colorIndex() == kByLayer))
        color = CRenderColor::FromIndex(LayerOf(layer).color);
    else if (traits.color != G::kOwn)
        color = CRenderColor::FromIndex(traits.color);
    // Without lineweights, m_dWidthMm keeps the 0 that Draw set.
    if (m_bLineWeights)
    {
        int weight = traits.lineWeight == G::kOwn ? proxy.lineWeight() : traits.lineWeight;
        weight = weight == -1 ? LayerOf(layer).lineWeight : weight == -2 ? context.blockLineWeight : weight;
        m_dWidthMm = (weight < 0 ? kDefaultLineWeight : weight) / 100.0;
    }
    std::wstring linetype = CStrUtil::Upper(proxy.linetype());
    AcDbSymbolTableRecord* record = nullptr;
    // A named linetype replaces the entity's only when its record opens; its name is then resolved
    // through BYLAYER and BYBLOCK like an entity's.
    if (traits.linetype != G::kOwn &&
        acdbOpenObject(record, ProxyRecord(proxy, AcDb::kLinetypeTable, traits.linetype), AcDb::kForRead) == Acad::eOk)
    {
        linetype = CStrUtil::Upper(record->getName());
        record->close();
    }
    if (linetype.empty() || linetype == L"BYLAYER")
        linetype = LayerOf(layer).linetype;
    m_pattern = Pattern(linetype == L"BYBLOCK" ? context.blockLinetype : linetype, context);

    Context inner = context;
    // Primitive points are in the primitive's own coordinates and reach world through toWorld,
    // then through the context.
    inner.xform = context.xform * primitive.toWorld;
    std::vector<AcGePoint3d> points;
    switch (primitive.kind)
    {
    case G::kPolyline:
    {
        const std::vector<AcGePoint3d>& vertices = primitive.points;
        for (size_t k = 0; k < vertices.size(); ++k)
        {
            points.push_back(vertices[k]);
            // A missing bulge list means straight segments. The last vertex bulges back to the
            // first only when closed, and AddBulge leaves the ends out so vertices are not
            // repeated.
            const double bulge = primitive.bulges.empty() ? 0.0 : primitive.bulges[k];
            if (std::fabs(bulge) > 1e-10 && (k + 1 < vertices.size() || primitive.closed))
                CRenderShapes::AddBulge(points, vertices[k], vertices[(k + 1) % vertices.size()], bulge);
        }
        break;
    }
    case G::kArc:
        // A negative sweep runs from the sweep up to 0, keeping the arc counter-clockwise: -π/2
        // gives the arc from -π/2 to 0 about the origin.
        if (primitive.sweep != 0.0)
            CRenderShapes::AddArc(points, AcGePoint3d::kOrigin, primitive.radius, std::min(0.0, primitive.sweep),
                                  std::max(0.0, primitive.sweep), 1.0);
        break;
    case G::kText:
        // Empty text or a non-positive height draws nothing. Text returns here, before the stroke
        // and fill below.
        if (!primitive.text.empty() && primitive.height > 0)
            TextRun({{AcDbTextCode::Shown(primitive.text), primitive.height, primitive.widthFactor}},
                    AcGePoint3d::kOrigin, Run(), CRenderFonts::FamilyOf(L"", primitive.font), inner, color);
        return;
    }
    if (points.empty())
        return;
    // A filled primitive is one loop filled by the even-odd rule; any other is stroked with the
    // primitive's pattern.
    if (primitive.filled)
        m_sink.Fill(Moved({points}, inner.xform), color);
    else
        StrokeWorld(std::move(points), primitive.closed, inner, color);
}
