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
    // Characters a line holds before it wraps, a character being as wide
    // as the text is high (the extents' rule); 0 when it never wraps.
    size_t wrapColumns() const;
    int attachment() const;
    double rotation() const;
    std::wstring textStyleName() const;
    AcDbObjectId textStyle() const;
    Acad::ErrorStatus setTextStyle(AcDbObjectId styleId);
    AcGeVector3d normal() const;
    // The text's x direction in world coordinates.
    AcGeVector3d direction() const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

protected:
    void newTags(NewTags& tags) const override;
};
