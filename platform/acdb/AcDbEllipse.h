#pragma once
#include <acdb/AcDbEntity.h>

// An ellipse or elliptic arc in world coordinates: centre, major axis (from
// the centre), ratio of minor to major axis, and the parameters where it
// starts and ends.
class AcDbEllipse : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    AcGePoint3d center() const;
    AcGeVector3d majorAxis() const;
    AcGeVector3d minorAxis() const;
    double radiusRatio() const;
    double startParam() const;
    double endParam() const;
    AcGeVector3d normal() const;

    // Refuses a transform under which the axes would not stay perpendicular.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

protected:
    void newTags(NewTags& tags) const override;
};
