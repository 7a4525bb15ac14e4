#pragma once
#include <acdb/AcDbEntity.h>

#include <string>

// A dimension: its text override, its style, and what its text looks like
// after the overrides it carries in its ACAD extended data (DSTYLE). Its
// extents are those of the block that draws it.
class AcDbDimension : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    // "" when the dimension shows only its measurement.
    std::wstring dimensionText() const;
    Acad::ErrorStatus setDimensionText(const std::wstring& text);
    AcDbObjectId dimensionStyle() const;
    std::wstring dimensionStyleName() const;
    Acad::ErrorStatus setDimensionStyle(AcDbObjectId styleId);
    // The text style and height the dimension's text is drawn with.
    AcDbObjectId textStyle() const;
    double textHeight() const;
    AcDbObjectId dimBlockId() const;

    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

private:
    // The tag after the (1070, variable) of the DSTYLE overrides, or npos.
    size_t overrideOf(int variable) const;
};
