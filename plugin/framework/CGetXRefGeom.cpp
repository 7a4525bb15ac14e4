/*
 * Computes the plotted box of a block or block reference. Every entity of the block is opened and
 * kept only if it has extents, lies on a plottable layer and has width or height. The kept extents
 * are summed and made relative to the block's origin. For a reference, those block extents are
 * then scaled by the reference's x and y scale and moved to its position. Only x and y are
 * transformed.
 */
#include <framework/CGetXRefGeom.h>

#include <acdb/AcDbBlockReference.h>
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbLayerTableRecord.h>

#include <algorithm>
#include <memory>

namespace
{
bool IsPlottableLayer(const AcDbEntity& entity)
{
    AcDbLayerTableRecord* layer = nullptr;
    // A layer that cannot be opened counts as not plottable, so the entity is dropped while
    // unplottable layers are skipped.
    if (acdbOpenObject(layer, entity.layerId(), AcDb::kForRead) != Acad::eOk)
        return false;
    const bool plottable = layer->isPlottable();
    layer->close();
    return plottable;
}

// A mirrored reference (negative scale) turns the block's extents over;
// the corners are put back in order so the frame is still a box.
void ScaleAndMove(double& low, double& high, double scale, double offset)
{
    // Example: low 0, high 10, scale -2 and offset 100 give a = 100 and b = 80, so the range
    // becomes 80 to 100.
    const double a = low * scale + offset;
    const double b = high * scale + offset;
    low = std::min(a, b);
    high = std::max(a, b);
}

bool HasSize(const AcDbExtents& extents)
{
    // Only an entity with no extent in both x and y fails. A horizontal line still has width and
    // counts.
    return extents.maxPoint().x - extents.minPoint().x != 0.0 || extents.maxPoint().y - extents.minPoint().y != 0.0;
}
}

bool CGetXRefGeom::IsCounted(const AcDbEntity& entity, AcDbExtents& extents) const
{
    // Entities whose extents cannot be computed, or come back empty, never count, whatever the two
    // flags say.
    if (entity.getGeomExtents(extents) != Acad::eOk || extents.isEmpty())
        return false;
    if (m_bSkipUnplottable && !IsPlottableLayer(entity))
        return false;
    return !m_bSkipZeroSize || HasSize(extents);
}

bool CGetXRefGeom::GetBlockExtents(AcDbObjectId blockId, AcDbExtents& extents) const
{
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
        return false;
    // The iterator is created while the block is open, and the block is closed before its entities
    // are opened one by one.
    std::unique_ptr<AcDbBlockTableRecordIterator> it = block->newIterator();
    const AcGePoint3d base = block->origin();
    block->close();
    if (!it)
        return false;
    AcDbExtents sum;
    for (; !it->done(); it->step())
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        AcDbExtents one;
        if (IsCounted(*entity, one))
            sum.addExt(one);
        entity->close();
    }
    // Empty when no entity counted, so the all-but-infinite default extents never reach the
    // caller.
    if (sum.isEmpty())
        return false;
    AcGePoint3d min = sum.minPoint();
    AcGePoint3d max = sum.maxPoint();
    // Only x and y are shifted by the base point, and z keeps the summed value.
    min.x -= base.x;
    min.y -= base.y;
    max.x -= base.x;
    max.y -= base.y;
    extents.set(min, max);
    return true;
}

bool CGetXRefGeom::GetReferenceExtents(AcDbObjectId referenceId, AcDbExtents& extents) const
{
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, referenceId, AcDb::kForRead) != Acad::eOk)
        return false;
    const AcDbObjectId blockId = reference->blockTableRecord();
    const AcGeScale3d scale = reference->scaleFactors();
    const AcGePoint3d position = reference->position();
    reference->close();
    AcDbExtents block;
    if (!GetBlockExtents(blockId, block))
        return false;
    AcGePoint3d min = block.minPoint();
    AcGePoint3d max = block.maxPoint();
    // Example: block extents (0,0)-(385,277) with scale 2 at position (1000,500) become
    // (1000,500)-(1770,1054).
    ScaleAndMove(min.x, max.x, scale.sx, position.x);
    ScaleAndMove(min.y, max.y, scale.sy, position.y);
    extents.set(min, max);
    return true;
}
