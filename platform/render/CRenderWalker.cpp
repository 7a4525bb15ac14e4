#include "CRenderWalker.h"

#include "AcDbArc.h"
#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbCircle.h"
#include "AcDbDatabase.h"
#include "AcDbLayerTableRecord.h"
#include "AcDbLine.h"
#include "AcDbPolyline.h"
#include "AcDbText.h"
#include "CCodePage.h"
#include "CStrUtil.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr double kTwoPi = 2.0 * 3.14159265358979323846;
constexpr int kByBlock = 0;
constexpr int kByLayer = 256;
}

CRenderWalker::CRenderWalker(const AcDbDatabase& db, CRenderSink& sink, bool plottableOnly)
    : m_db(db), m_sink(sink), m_bPlottableOnly(plottableOnly)
{
}

void CRenderWalker::WalkBlock(AcDbObjectId block)
{
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk)
        return;
    std::unique_ptr<AcDbBlockTableRecordIterator> it = record->newIterator();
    record->close();
    for (; it && !it->done(); it->step())
        Walk(it->objectId(), Context());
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

void CRenderWalker::Draw(const AcDbEntity& entity, const Context& context)
{
    const CRenderColor color = CRenderColor::FromIndex(EffectiveColor(entity, context));
    const std::string_view type = entity.dxfName();
    if (type == "LINE" || type == "LWPOLYLINE")
        DrawPolyline(entity, context, color);
    else if (type == "CIRCLE" || type == "ARC")
        DrawCurve(entity, context, color);
    else if (type == "TEXT" || type == "ATTRIB")
        DrawText(entity, context, color);
    else if (type == "INSERT")
        DrawReference(static_cast<const AcDbBlockReference&>(entity), context);
    else if (type != "VIEWPORT" && type != "ATTDEF")
        m_skipped.insert(CCodePage::Wide(std::string(type)));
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
    m_sink.Stroke(points, closed, color, 0.0);
}

void CRenderWalker::AddArc(std::vector<AcGePoint3d>& points, const AcGePoint3d& center, double radius, double start,
                           double end, double mirror)
{
    while (end <= start)
        end += kTwoPi;
    const int chords = std::max(1, static_cast<int>(std::ceil((end - start) / kChordAngle)));
    for (int k = 0; k <= chords; ++k)
    {
        const double angle = start + (end - start) * k / chords;
        points.emplace_back(center.x + mirror * radius * std::cos(angle), center.y + radius * std::sin(angle),
                            center.z);
    }
}

void CRenderWalker::DrawPolyline(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    if (const auto* line = dynamic_cast<const AcDbLine*>(&entity))
    {
        StrokeWorld({line->startPoint(), line->endPoint()}, false, context, color);
        return;
    }
    const auto* polyline = dynamic_cast<const AcDbPolyline*>(&entity);
    if (!polyline || polyline->numVerts() == 0)
        return;
    const unsigned int count = polyline->numVerts();
    const unsigned int segments = polyline->isClosed() ? count : count - 1;
    const double mirror = polyline->normal().z < 0 ? -1.0 : 1.0;
    std::vector<AcGePoint3d> points;
    for (unsigned int k = 0; k < count; ++k)
    {
        AcGePoint3d from, to;
        double bulge = 0.0;
        polyline->getPointAt(k, from);
        polyline->getPointAt((k + 1) % count, to);
        polyline->getBulgeAt(k, bulge);
        points.push_back(from);
        if (k >= segments || bulge == 0.0)
            continue;
        // Points are in world coordinates, where a mirrored polyline's arcs
        // turn the other way.
        const double b = bulge * mirror;
        const double sweep = 4.0 * std::atan(b);
        const AcGePoint3d middle((from.x + to.x) / 2, (from.y + to.y) / 2, from.z);
        const double offset = (1.0 - b * b) / (4.0 * b);   // towards the centre, in chords
        const AcGePoint3d center(middle.x - (to.y - from.y) * offset, middle.y + (to.x - from.x) * offset, from.z);
        const double radius = std::hypot(from.x - center.x, from.y - center.y);
        const double start = std::atan2(from.y - center.y, from.x - center.x);
        std::vector<AcGePoint3d> arc;
        AddArc(arc, center, radius, std::min(start, start + sweep), std::max(start, start + sweep), 1.0);
        if (sweep < 0)
            std::reverse(arc.begin(), arc.end());
        points.insert(points.end(), arc.begin() + 1, arc.end() - 1);
    }
    StrokeWorld(points, polyline->isClosed(), context, color);
}

void CRenderWalker::DrawCurve(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto& circle = static_cast<const AcDbCircle&>(entity);
    const double mirror = circle.normal().z < 0 ? -1.0 : 1.0;
    std::vector<AcGePoint3d> points;
    if (const auto* arc = dynamic_cast<const AcDbArc*>(&entity))
        AddArc(points, arc->center(), arc->radius(), arc->startAngle(), arc->endAngle(), mirror);
    else
        AddArc(points, circle.center(), circle.radius(), 0.0, kTwoPi, mirror);
    StrokeWorld(points, !dynamic_cast<const AcDbArc*>(&entity), context, color);
}

// The run starts at the insertion point: aligned texts are placed by their
// first point, which AutoCAD keeps in step with the alignment point.
void CRenderWalker::DrawText(const AcDbEntity& entity, const Context& context, const CRenderColor& color)
{
    const auto& text = static_cast<const AcDbText&>(entity);
    if (const auto* attribute = dynamic_cast<const AcDbAttribute*>(&entity); attribute && attribute->isInvisible())
        return;
    AcGePoint3d position = text.position();
    AcGePoint3d direction = position + AcGeVector3d(std::cos(text.rotation()), std::sin(text.rotation()), 0.0);
    position.transformBy(context.xform);
    direction.transformBy(context.xform);
    AcGePoint3d up = text.position() + AcGeVector3d(-std::sin(text.rotation()), std::cos(text.rotation()), 0.0);
    up.transformBy(context.xform);
    const double scale = std::hypot(up.x - position.x, up.y - position.y);
    m_sink.Text(text.textString(), position, text.height() * scale,
                std::atan2(direction.y - position.y, direction.x - position.x), text.widthFactor(), color);
}

void CRenderWalker::DrawReference(const AcDbBlockReference& reference, const Context& context)
{
    if (context.depth >= kMaxNesting)
    {
        m_skipped.insert(L"嵌套过深的块");
        return;
    }
    Context inner;
    inner.xform = context.xform * reference.blockTransform();
    inner.blockLayer = EffectiveLayer(reference, context);
    inner.blockColor = EffectiveColor(reference, context);
    inner.depth = context.depth + 1;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, reference.blockTableRecord(), AcDb::kForRead) == Acad::eOk)
    {
        std::unique_ptr<AcDbBlockTableRecordIterator> it = block->newIterator();
        block->close();
        for (; it && !it->done(); it->step())
            Walk(it->objectId(), inner);
    }
    // Attributes stand in world coordinates already, on the reference's own
    // terms for ByBlock.
    Context attributes = context;
    attributes.blockLayer = inner.blockLayer;
    attributes.blockColor = inner.blockColor;
    for (std::unique_ptr<AcDbObjectIterator> it = reference.attributeIterator(); it && !it->done(); it->step())
        Walk(it->objectId(), attributes);
}
