#pragma once
#include <acdb/AcDbEntity.h>

#include <string>

// A multiline text. Its contents keep their formatting codes; texts longer
// than one value are stored in 250-character pieces (3 ... 3, then 1), which
// contents() joins and setContents() splits again.
class AcDbMText : public AcDbEntity
{
public:
    static const AcDbSchema& schema();

    std::wstring contents() const;
    Acad::ErrorStatus setContents(const std::wstring& text);
    AcGePoint3d location() const;
    Acad::ErrorStatus setLocation(const AcGePoint3d& p);
    double textHeight() const;
    Acad::ErrorStatus setTextHeight(double height);
    double width() const;
    int attachment() const;
    // The attachment's column (0 left, 1 centre, 2 right) and row (0 top,
    // 1 middle, 2 bottom); an attachment out of 1 to 9 is the nearest.
    int attachmentColumn() const;
    int attachmentRow() const;
    // AutoCAD's range, 0.25 to 4; 1 when the value is not a number.
    double lineSpacingFactor() const;
    // From one baseline to the next for lines one text height tall; lines
    // with taller characters take more room unless the spacing style is
    // exactly (AcDbMTextLayout).
    double linePitch() const;
    enum LineSpacingStyle
    {
        kAtLeast = 1,
        kExactly = 2,
    };
    // At least unless the text says exactly.
    LineSpacingStyle lineSpacingStyle() const;
    // The text's own plane (x along its direction, y up, the location at
    // the origin) to the world.
    AcGeMatrix3d textToWorld() const;
    // Radians; what direction() does not override.
    double rotation() const;
    std::wstring textStyleName() const;
    AcDbObjectId textStyle() const;
    Acad::ErrorStatus setTextStyle(AcDbObjectId styleId);
    AcGeVector3d normal() const;
    // The text runs top to bottom: its drawing direction says so (3), or
    // leaves it to its style (5), which is vertical.
    bool isVertical() const;
    // The text's x direction in world coordinates.
    AcGeVector3d direction() const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

protected:
    void newTags(NewTags& tags) const override;
};
