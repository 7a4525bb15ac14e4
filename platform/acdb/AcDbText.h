#pragma once
#include <acdb/AcDbEntity.h>

#include <string>

// A single-line text. Angles are radians here and degrees in the drawing;
// points are world coordinates here and object coordinates in the drawing.
// Unless the text is left-aligned on its baseline, its alignment point
// places it and the position is recomputed from it, as AutoCAD does, after
// every change of what places the text. The oblique angle stays within 85
// degrees either way.
class AcDbText : public AcDbEntity
{
public:
    AcDbText() = default;
    AcDbText(const AcGePoint3d& position, const std::wstring& text, double height = 2.5)
        : m_newPosition(position), m_strNewText(text), m_dNewHeight(height)
    {
    }

    std::wstring textString() const;
    Acad::ErrorStatus setTextString(const std::wstring& text);
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    AcGePoint3d alignmentPoint() const;
    Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& p);
    AcDb::TextHorzMode horizontalMode() const;
    Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
    AcDb::TextVertMode verticalMode() const;
    Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
    // Where a run drawn in a font of other widths than the extents' rule
    // keeps to the alignment point: the point of the baseline at it, and
    // the part of the run's advance before that point (0.5 centred or
    // middle, 1 right). The position and 0 for a text left on its baseline,
    // aligned, fit, mirrored, or without an alignment point.
    void runAnchor(AcGePoint3d& anchor, double& part) const;
    // An aligned or fit text runs from its position to its alignment point:
    // the length of that line in the text's plane and its angle there.
    // False for other texts, and when the points meet (the text stands as
    // its height, width factor and rotation give it).
    bool runBetween(double& length, double& angle) const;
    double height() const;
    Acad::ErrorStatus setHeight(double height);
    double widthFactor() const;
    Acad::ErrorStatus setWidthFactor(double factor);
    double rotation() const;
    Acad::ErrorStatus setRotation(double angle);
    double oblique() const;
    Acad::ErrorStatus setOblique(double angle);
    // The angles as the drawing stores them: a value typed in degrees stays
    // exactly what was typed, where a trip through radians would not.
    double rotationDegrees() const;
    Acad::ErrorStatus setRotationDegrees(double degrees);
    double obliqueDegrees() const;
    Acad::ErrorStatus setObliqueDegrees(double degrees);
    double thickness() const;
    Acad::ErrorStatus setThickness(double thickness);
    std::wstring textStyleName() const;
    AcDbObjectId textStyle() const;
    Acad::ErrorStatus setTextStyle(AcDbObjectId styleId);
    bool isMirroredInX() const;
    Acad::ErrorStatus mirrorInX(bool mirror);
    bool isMirroredInY() const;
    Acad::ErrorStatus mirrorInY(bool mirror);
    AcGeVector3d normal() const;

    static const AcDbSchema& schema();

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    void addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const override;

protected:
    void newTags(NewTags& tags) const override;
    // What TEXT and attributes share of a new object's tags.
    void newTextTags(NewTags& tags) const;
    // What the text shows: an attribute definition shows its tag.
    virtual std::wstring displayString() const { return textString(); }
    // Where the vertical mode lives: TEXT keeps it in its second AcDbText
    // part (73), attributes in their own part (74).
    virtual AcDbFieldRef verticalField() const;
    AcGePoint3d ocsPoint(const AcDbFieldRef& field) const;
    Acad::ErrorStatus setOcsPoint(const AcDbFieldRef& field, const AcGePoint3d& wcs);
    // A text that is not left on its baseline needs an alignment point.
    void ensureAlignmentPoint();
    // The position follows the alignment point after a change of what
    // places the text (eOk when there is nothing to do).
    Acad::ErrorStatus adjustPosition();
    Acad::ErrorStatus followAlignment(Acad::ErrorStatus es);

private:
    void alignmentOffset(double length, double& along, double& across) const;

    AcGePoint3d m_newPosition;
    std::wstring m_strNewText;
    double m_dNewHeight = 2.5;
};
