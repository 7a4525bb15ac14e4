#pragma once
#include <acdb/AcDbEntity.h>

#include <vector>

// A viewport of a paper space: its rectangle on the paper. The viewport of
// the paper itself is number 1; a viewport switched off (status 0) has no
// extent.
class AcDbViewport : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    AcGePoint3d centerPoint() const;
    double width() const;
    double height() const;
    int number() const;
    bool isOn() const;
    // The view of model space it shows: the centre (display coordinates),
    // direction from the target, target, height shown, twist (radians).
    AcGePoint3d viewCenter() const;
    AcGeVector3d viewDirection() const;
    AcGePoint3d viewTarget() const;
    double viewHeight() const;
    double twistAngle() const;
    // Layers frozen in this viewport only.
    std::vector<AcDbObjectId> frozenLayers() const;
    // Model space to the paper, as the viewport shows it.
    AcGeMatrix3d modelToPaper() const;

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;
};
