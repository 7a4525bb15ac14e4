/*
 * Declares a POINT entity whose position can be given up front, so a newly created point's tags
 * carry it.
 */
#pragma once
#include <acdb/AcDbEntity.h>

class AcDbPoint : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    AcDbPoint() = default;
    explicit AcDbPoint(const AcGePoint3d& position) : m_newPosition(position) {}

    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

protected:
    void newTags(NewTags& tags) const override;

private:
    /* This field is read only by newTags; setPosition does not update it. */
    AcGePoint3d m_newPosition;
};
