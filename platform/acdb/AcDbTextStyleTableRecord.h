#pragma once
#include <acdb/AcDbSymbolTableRecord.h>

// A text style: a shape font file and big font file, or a TrueType typeface.
// The typeface, its character set, pitch and family and its bold and italic
// settings live in the record's ACAD extended data, as AutoCAD writes them:
// (1000, typeface) and (1071, flags) with the pitch and family in the low
// byte, the character set in the next, italic 0x1000000 and bold 0x2000000.
class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord
{
public:
    std::wstring fileName() const;
    Acad::ErrorStatus setFileName(const std::wstring& file);
    std::wstring bigFontFileName() const;
    Acad::ErrorStatus setBigFontFileName(const std::wstring& file);

    // An empty typeface for a style of shape fonts.
    Acad::ErrorStatus font(std::wstring& typeface, bool& bold, bool& italic, int& charset,
                           int& pitchAndFamily) const;
    // Registers the ACAD application when the drawing lacks it. An empty
    // typeface drops the style's ACAD font data, so its shape font shows:
    // AutoCAD writes shape-font styles without it.
    Acad::ErrorStatus setFont(const std::wstring& typeface, bool bold, bool italic, int charset,
                              int pitchAndFamily);

    // The fixed height; 0 leaves the height to each text.
    double textSize() const;
    Acad::ErrorStatus setTextSize(double size);
    double xScale() const;
    Acad::ErrorStatus setXScale(double scale);
    // Radians.
    double obliquingAngle() const;
    Acad::ErrorStatus setObliquingAngle(double angle);
    // The angle as the drawing stores it.
    double obliquingDegrees() const;
    Acad::ErrorStatus setObliquingDegrees(double degrees);
    // The height last used with the style.
    double priorSize() const;
    Acad::ErrorStatus setPriorSize(double size);
    bool isShapeFile() const;
    // Texts of the style run top to bottom.
    bool isVertical() const;
    // The same of a style by its id; false when it cannot be read.
    static bool isVertical(AcDbObjectId style);

    static const AcDbSchema& schema();

private:
    Acad::ErrorStatus dropFont();

protected:
    void newTags(NewTags& tags) const override;
    const AcDbSchema& newSchema() const override;
};
