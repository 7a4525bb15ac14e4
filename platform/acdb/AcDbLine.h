/*
 * A line entity between a start and an end point, with accessors for its points, thickness and
 * normal, and overrides that transform it, add its extents and supply the tags a new line starts
 * with.
 */
#pragma once
#include <acdb/AcDbEntity.h>

class AcDbLine : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    AcDbLine() = default;
    AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);

    AcGePoint3d startPoint() const;
    Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
    AcGePoint3d endPoint() const;
    Acad::ErrorStatus setEndPoint(const AcGePoint3d& p);
    double thickness() const;
    AcGeVector3d normal() const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

protected:
    void newTags(NewTags& tags) const override;

private:
    AcGePoint3d m_newStart, m_newEnd;
};
