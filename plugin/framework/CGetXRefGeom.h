#pragma once
#include <base/AcDbExtents.h>
#include <acdb/AcDbObjectId.h>

class AcDbEntity;

// The extents of a block or external reference as a frame: what a plot of the
// block would show, so entities on layers that do not plot and points (or
// other entities without width and height) do not widen it.
class CGetXRefGeom
{
public:
    CGetXRefGeom() = default;
    virtual ~CGetXRefGeom() = default;

    // The block's extents scaled and moved to the reference's insertion
    // point; the rotation is not applied, so a turned frame keeps its
    // unturned size. False when the reference cannot be opened or its block
    // gives no extents.
    bool GetReferenceExtents(AcDbObjectId referenceId, AcDbExtents& extents) const;
    // The extents of the counted entities relative to the block's base
    // point (for an external reference, of the referenced drawing's model
    // space). False when the block cannot be walked or no entity counts: an
    // empty or unresolved block has AutoCAD's empty extents (about ±1e20),
    // which must never pass as a frame.
    bool GetBlockExtents(AcDbObjectId blockId, AcDbExtents& extents) const;

private:
    bool IsCounted(const AcDbEntity& entity, AcDbExtents& extents) const;

    const int m_bSkipUnplottable = 1;
    const int m_bSkipZeroSize = 1;
};
