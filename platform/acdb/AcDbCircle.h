#pragma once
#include <acdb/AcDbEntity.h>

// A circle in the plane of its extrusion; its centre is stored in that
// plane's object coordinate system and given here in world coordinates.
class AcDbCircle : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    AcDbCircle() = default;
    AcDbCircle(const AcGePoint3d& center, double radius) : m_newCenter(center), m_dNewRadius(radius) {}

    AcGePoint3d center() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& p);
    double radius() const;
    Acad::ErrorStatus setRadius(double radius);
    AcGeVector3d normal() const;

    // Refuses a transform that would make the circle an ellipse.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

protected:
    void newTags(NewTags& tags) const override;
    // The sweep in the object coordinate system: a circle's is whole.
    virtual void sweep(double& start, double& end) const;
    virtual Acad::ErrorStatus setSweep(double start, double end);
    AcGePoint3d ocsCenter() const;

private:
    AcGePoint3d m_newCenter;
    double m_dNewRadius = 1.0;
};
