#include <render/CRenderWalker.h>

#include <acdb/AcDbArc.h>
#include <acdb/AcDbAttribute.h>
#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbCircle.h>
#include <acdb/AcDbDimension.h>
#include <acdb/AcDbEllipse.h>
#include <acdb/AcDbHeavyPolyline.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbLayerTableRecord.h>
#include <acdb/AcDbLine.h>
#include <acdb/AcDbLinetypeTableRecord.h>
#include <acdb/AcDbMText.h>
#include <acdb/AcDbPolyline.h>
#include <acdb/AcDbSolid.h>
#include <acdb/AcDbText.h>
#include <base/CCodePage.h>
#include <base/CStrUtil.h>
#include <render/CRenderDashes.h>
#include <render/CRenderFonts.h>
#include <render/CRenderShapes.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr int kByBlock = 0;
constexpr int kByLayer = 256;
}

CRenderWalker::CRenderWalker(const AcDbDatabase& db, CRenderSink& sink, bool plottableOnly, bool lineWeights)
    : m_db(db), m_sink(sink), m_bPlottableOnly(plottableOnly), m_bLineWeights(lineWeights)
{
}

void CRenderWalker::WalkBlock(AcDbObjectId block)
{
    WalkEntities(block, Context());
}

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

void CRenderWalker::WalkIds(const std::vector<AcDbObjectId>& ids)
{
    for (const AcDbObjectId& id : ids)
        Walk(id, Context());
}

void CRenderWalker::Walk(AcDbObjectId id, const Context& context)
{
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
        return;
    if (IsLayerShown(EffectiveLayer(*entity, context)))
        Draw(*entity, context);
    entity->close();
}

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
        {"INSERT", &CRenderWalker::DrawReference},
    };
    for (const auto& entry : drawers)
        if (entry.type == type)
            return entry.drawer;
    return nullptr;
}

void CRenderWalker::Draw(const AcDbEntity& entity, const Context& context)
{
    const std::string_view type = entity.dxfName();
    if (Drawer drawer = DrawerOf(type))
    {
        m_dWidthMm = m_bLineWeights ? EffectiveLineWeight(entity, context) / 100.0 : 0.0;
        m_pattern = Pattern(EffectiveLinetype(entity, context));
        (this->*drawer)(entity, context, ColorOf(entity, context));
    }
    else if (type != "VIEWPORT" && type != "ATTDEF")
        m_skipped.insert(CCodePage::Wide(std::string(type)));
}

// A true colour stands for the index it was chosen near; ByLayer and ByBlock
// go by the index.
CRenderColor CRenderWalker::ColorOf(const AcDbEntity& entity, const Context& context) const
{
    const int index = entity.colorIndex();
    if (entity.trueColor() >= 0 && index != kByBlock && index != kByLayer)
        return CRenderColor::FromTrueColor(entity.trueColor());
    return CRenderColor::FromIndex(EffectiveColor(entity, context));
}

int CRenderWalker::EffectiveLineWeight(const AcDbEntity& entity, const Context& context) const
{
    int weight = entity.lineWeight();
    if (weight == -1)
    {
        AcDbLayerTableRecord* record = nullptr;
        if (acdbOpenObject(record, m_db.getRecordId(AcDb::kLayerTable, EffectiveLayer(entity, context)),
                           AcDb::kForRead) == Acad::eOk)
        {
            weight = record->lineWeight();
            record->close();
        }
    }
    if (weight == -2)
        weight = context.blockLineWeight;
    return weight < 0 ? kDefaultLineWeight : weight;
}

std::wstring CRenderWalker::EffectiveLinetype(const AcDbEntity& entity, const Context& context) const
{
    std::wstring linetype = CStrUtil::Upper(entity.linetype());
    if (linetype.empty() || linetype == L"BYLAYER")
    {
        AcDbLayerTableRecord* record = nullptr;
        if (acdbOpenObject(record, m_db.getRecordId(AcDb::kLayerTable, EffectiveLayer(entity, context)),
                           AcDb::kForRead) != Acad::eOk)
            return L"CONTINUOUS";
        linetype = CStrUtil::Upper(record->linetype());
        record->close();
    }
    return linetype == L"BYBLOCK" ? context.blockLinetype : linetype;
}

std::vector<double> CRenderWalker::Pattern(const std::wstring& linetype) const
{
    std::vector<double> pattern;
    AcDbLinetypeTableRecord* record = nullptr;
    if (linetype == L"CONTINUOUS" ||
        acdbOpenObject(record, m_db.getRecordId(AcDb::kLinetypeTable, linetype), AcDb::kForRead) != Acad::eOk)
        return pattern;
    const double scale = m_db.getRealVar("$LTSCALE", 1.0);
    for (int k = 0; k < record->numDashes(); ++k)
        pattern.push_back(record->dashLengthAt(k) * scale);
    record->close();
    return pattern;
}

bool CRenderWalker::IsLayerShown(const std::wstring& layer) const
{
    AcDbLayerTableRecord* record = nullptr;
    if (acdbOpenObject(record, m_db.getRecordId(AcDb::kLayerTable, layer), AcDb::kForRead) != Acad::eOk)
        return true;
    const bool shown = !record->isOff() && !record->isFrozen() && (!m_bPlottableOnly || record->isPlottable());
    record->close();
    return shown;
}

int CRenderWalker::LayerColor(const std::wstring& layer) const
{
    AcDbLayerTableRecord* record = nullptr;
    if (acdbOpenObject(record, m_db.getRecordId(AcDb::kLayerTable, layer), AcDb::kForRead) != Acad::eOk)
        return 7;
    const int color = std::abs(record->colorIndex());
    record->close();
    return color;
}

std::wstring CRenderWalker::EffectiveLayer(const AcDbEntity& entity, const Context& context) const
{
    const std::wstring layer = entity.layer();
    return context.depth > 0 && layer == L"0" ? context.blockLayer : layer;
}

int CRenderWalker::EffectiveColor(const AcDbEntity& entity, const Context& context) const
{
    const int color = entity.colorIndex();
    if (color == kByBlock)
        return context.blockColor;
    if (color == kByLayer)
        return LayerColor(EffectiveLayer(entity, context));
    return color;
}

void CRenderWalker::StrokeWorld(std::vector<AcGePoint3d> points, bool closed, const Context& context,
                                const CRenderColor& color)
{
    for (AcGePoint3d& point : points)
        point.transformBy(context.xform);
    if (m_pattern.empty() || points.empty())
    {
        m_sink.Stroke(points, closed, color, m_dWidthMm);
        return;
    }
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

void CRenderWalker::DrawPolyline(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto& polyline = static_cast<const AcDbPolyline&>(entity);
    StrokeWorld(CRenderShapes::Polyline(polyline), polyline.isClosed(), context, color);
}

void CRenderWalker::DrawHeavyPolyline(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto* polyline = dynamic_cast<const AcDbHeavyPolyline*>(&entity);
    if (polyline && !polyline->isPolygonMesh() && !polyline->isPolyfaceMesh())
        StrokeWorld(CRenderShapes::Polyline(*polyline), polyline->isClosed(), context, color);
    else
        m_skipped.insert(L"POLYLINE（网格）");
}

void CRenderWalker::DrawCurve(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    StrokeWorld(CRenderShapes::Curve(static_cast<const AcDbCircle&>(entity)), entity.dxfName() == "CIRCLE", context,
                color);
}

void CRenderWalker::DrawEllipse(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    StrokeWorld(CRenderShapes::Ellipse(static_cast<const AcDbEllipse&>(entity)), false, context, color);
}

void CRenderWalker::DrawSolid(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    std::vector<AcGePoint3d> loop = CRenderShapes::Solid(static_cast<const AcDbSolid&>(entity));
    for (AcGePoint3d& point : loop)
        point.transformBy(context.xform);
    m_sink.Fill({loop}, color);
}

void CRenderWalker::TextRun(const std::wstring& text, const AcGePoint3d& at, double height, double rotation,
                            double widthFactor, AcDbObjectId style, const Context& context,
                            const CRenderColor& color)
{
    AcGePoint3d position = at;
    AcGePoint3d direction = at + AcGeVector3d(std::cos(rotation), std::sin(rotation), 0.0);
    AcGePoint3d up = at + AcGeVector3d(-std::sin(rotation), std::cos(rotation), 0.0);
    position.transformBy(context.xform);
    direction.transformBy(context.xform);
    up.transformBy(context.xform);
    const double scale = std::hypot(up.x - position.x, up.y - position.y);
    m_sink.Text(text, position, height * scale, std::atan2(direction.y - position.y, direction.x - position.x),
                widthFactor, CRenderFonts::FamilyOfStyle(style), color);
}

void CRenderWalker::DrawMText(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto& text = static_cast<const AcDbMText&>(entity);
    const std::vector<std::wstring> lines = CRenderShapes::TextLines(text.contents());
    const AcGeVector3d along = text.direction();
    const double rotation = std::atan2(along.y, along.x);
    const AcGeVector3d down(std::sin(rotation), -std::cos(rotation), 0.0);
    // Attached at the top: the first baseline lies one text height below.
    const double spacing = text.textHeight() * 5.0 / 3.0;
    for (size_t k = 0; k < lines.size() && k < kMaxTextLines; ++k)
        TextRun(lines[k], text.location() + down * (text.textHeight() + spacing * static_cast<double>(k)),
                text.textHeight(), rotation, 1.0, text.textStyle(), context, color);
}

void CRenderWalker::DrawDimension(const AcDbEntity& entity, const Context& context, const CRenderColor&)
{
    if (const auto* dimension = dynamic_cast<const AcDbDimension*>(&entity))
        WalkInside(dimension->dimBlockId(), context.xform, entity, context);
    else
        m_skipped.insert(CCodePage::Wide(std::string(entity.dxfName())));
}

// The run starts at the insertion point: aligned texts are placed by their
// first point, which AutoCAD keeps in step with the alignment point.
void CRenderWalker::DrawText(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto& text = static_cast<const AcDbText&>(entity);
    if (const auto* attribute = dynamic_cast<const AcDbAttribute*>(&entity); attribute && attribute->isInvisible())
        return;
    TextRun(text.textString(), text.position(), text.height(), text.rotation(), text.widthFactor(), text.textStyle(),
            context, color);
}

void CRenderWalker::WalkInside(AcDbObjectId block, const AcGeMatrix3d& xform, const AcDbEntity& owner,
                               const Context& context)
{
    if (context.depth >= kMaxNesting)
    {
        m_skipped.insert(L"嵌套过深的块");
        return;
    }
    Context inner;
    inner.xform = xform;
    inner.blockLayer = EffectiveLayer(owner, context);
    inner.blockColor = EffectiveColor(owner, context);
    inner.blockLineWeight = EffectiveLineWeight(owner, context);
    inner.blockLinetype = EffectiveLinetype(owner, context);
    inner.depth = context.depth + 1;
    WalkEntities(block, inner);
}

void CRenderWalker::DrawReference(const AcDbEntity& entity, const Context& context, const CRenderColor&)
{
    const auto& reference = static_cast<const AcDbBlockReference&>(entity);
    WalkInside(reference.blockTableRecord(), context.xform * reference.blockTransform(), reference, context);
    // Attributes stand in world coordinates already, on the reference's own
    // terms for layer 0 and ByBlock.
    Context attributes = context;
    attributes.blockLayer = EffectiveLayer(reference, context);
    attributes.blockColor = EffectiveColor(reference, context);
    for (std::unique_ptr<AcDbObjectIterator> it = reference.attributeIterator(); it && !it->done(); it->step())
        Walk(it->objectId(), attributes);
}
