#pragma once
#include <acdb/AcDbEntity.h>

#include <vector>

// A MULTILEADER: leader lines to a text or a block, all placed by the
// points of its context data.
class AcDbMLeader : public AcDbEntity
{
public:
    // The content's base point, the text's or block's location, each
    // leader's landing and the vertices of its lines, in world coordinates.
    // The text is boxed by its location only.
    std::vector<AcGePoint3d> placementPoints() const;

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
