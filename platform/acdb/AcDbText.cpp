#include <acdb/AcDbText.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbOcsTransform.h>
#include <acdb/AcDbTextExtents.h>

#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace
{
const std::string_view kSub = "AcDbText";
const double kDegree = std::numbers::pi / 180.0;
const long long kBackward = 2;
const long long kUpsideDown = 4;
const double kMaxOblique = 85.0 * kDegree;
}

void AcDbText::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"TEXT");
    AcDbEntity::newTags(tags);
    tags.emplace_back(100, L"AcDbText");
    addPoint(tags, 10, m_newPosition);
    tags.emplace_back(40, realText(m_dNewHeight));
    tags.emplace_back(1, m_strNewText);
    tags.emplace_back(100, L"AcDbText");
}

std::wstring AcDbText::textString() const { return getString(1, kSub); }
Acad::ErrorStatus AcDbText::setTextString(const std::wstring& text)
{
    return followAlignment(putString(1, kSub, text));
}

AcGePoint3d AcDbText::ocsPoint(int code) const
{
    return getPoint(code, kSub);
}

Acad::ErrorStatus AcDbText::setOcsPoint(int code, const AcGePoint3d& wcs)
{
    AcGePoint3d ocs = wcs;
    return putPoint(code, kSub, ocs.transformBy(AcGeMatrix3d::planeToWorld(normal()).inverse()));
}

AcGePoint3d AcDbText::position() const
{
    AcGePoint3d p = ocsPoint(10);
    return p.transformBy(AcGeMatrix3d::planeToWorld(normal()));
}

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& p) { return setOcsPoint(10, p); }

AcGePoint3d AcDbText::alignmentPoint() const
{
    if (!fields().Has(11, kSub))
        return position();
    AcGePoint3d p = ocsPoint(11);
    return p.transformBy(AcGeMatrix3d::planeToWorld(normal()));
}

Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& p)
{
    return followAlignment(setOcsPoint(11, p));
}

void AcDbText::ensureAlignmentPoint()
{
    if (!fields().Has(11, kSub))
        putPoint(11, kSub, ocsPoint(10));
}

AcDb::TextHorzMode AcDbText::horizontalMode() const
{
    return static_cast<AcDb::TextHorzMode>(getInt(72, kSub, AcDb::kTextLeft));
}

Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode)
{
    if (mode < AcDb::kTextLeft || mode > AcDb::kTextFit)
        return Acad::eInvalidInput;
    if (Acad::ErrorStatus es = putInt(72, kSub, mode); es != Acad::eOk)
        return es;
    if (mode != AcDb::kTextLeft)
        ensureAlignmentPoint();
    return adjustPosition();
}

AcDb::TextVertMode AcDbText::verticalMode() const
{
    return static_cast<AcDb::TextVertMode>(getInt(verticalCode(), verticalSubclass(), AcDb::kTextBase,
                                                  verticalOccurrence()));
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode)
{
    if (mode < AcDb::kTextBase || mode > AcDb::kTextTop)
        return Acad::eInvalidInput;
    if (Acad::ErrorStatus es = putInt(verticalCode(), verticalSubclass(), mode, verticalOccurrence()); es != Acad::eOk)
        return es;
    if (mode != AcDb::kTextBase)
        ensureAlignmentPoint();
    return adjustPosition();
}

double AcDbText::height() const { return getReal(40, kSub, 0.0); }
Acad::ErrorStatus AcDbText::setHeight(double height)
{
    return height <= 0 ? Acad::eInvalidInput : followAlignment(putReal(40, kSub, height));
}
double AcDbText::widthFactor() const { return getReal(41, kSub, 1.0); }

Acad::ErrorStatus AcDbText::setWidthFactor(double factor)
{
    return factor <= 0 ? Acad::eInvalidInput : followAlignment(putReal(41, kSub, factor));
}

double AcDbText::rotation() const { return getReal(50, kSub, 0.0) * kDegree; }
Acad::ErrorStatus AcDbText::setRotation(double angle)
{
    return followAlignment(putReal(50, kSub, angle / kDegree));
}
double AcDbText::oblique() const { return getReal(51, kSub, 0.0) * kDegree; }
// AutoCAD slants a text no more than 85 degrees either way.
Acad::ErrorStatus AcDbText::setOblique(double angle)
{
    double turn = std::remainder(angle, 2 * std::numbers::pi);
    if (!std::isfinite(angle) || std::fabs(turn) > kMaxOblique * (1 + 1e-12))
        return Acad::eInvalidInput;
    return putReal(51, kSub, angle / kDegree);
}
double AcDbText::thickness() const { return getReal(39, kSub, 0.0); }
Acad::ErrorStatus AcDbText::setThickness(double thickness) { return putReal(39, kSub, thickness); }
std::wstring AcDbText::textStyleName() const { return getString(7, kSub, L"STANDARD"); }

AcDbObjectId AcDbText::textStyle() const
{
    return recordIdByName(AcDb::kTextStyleTable, textStyleName());
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId styleId)
{
    return putTextStyle(kSub, styleId);
}

bool AcDbText::isMirroredInX() const { return (getInt(71, kSub, 0) & kBackward) != 0; }
Acad::ErrorStatus AcDbText::mirrorInX(bool mirror)
{
    return followAlignment(putFlag(71, kSub, kBackward, mirror));
}
bool AcDbText::isMirroredInY() const { return (getInt(71, kSub, 0) & kUpsideDown) != 0; }
Acad::ErrorStatus AcDbText::mirrorInY(bool mirror)
{
    return followAlignment(putFlag(71, kSub, kUpsideDown, mirror));
}

// Where the start of the baseline lies from the alignment point, along and
// across a text of that length.
void AcDbText::alignmentOffset(double length, double& along, double& across) const
{
    AcDb::TextHorzMode hm = horizontalMode();
    AcDb::TextVertMode vm = verticalMode();
    double h = height();
    along = hm == AcDb::kTextCenter || hm == AcDb::kTextMid ? -length / 2 : hm == AcDb::kTextRight ? -length : 0.0;
    across = vm == AcDb::kTextVertMid || hm == AcDb::kTextMid ? -h / 2 : vm == AcDb::kTextTop ? -h : 0.0;
}

// AutoCAD places a text that is not left on its baseline by its alignment
// point and derives the position from it, so readers that draw from the
// position show the text where it belongs. Aligned and fit texts keep both
// of their points as given.
Acad::ErrorStatus AcDbText::adjustPosition()
{
    if (!fields().Has(11, kSub))
        return Acad::eOk;
    AcDb::TextHorzMode hm = horizontalMode();
    if ((hm == AcDb::kTextLeft && verticalMode() == AcDb::kTextBase) || hm == AcDb::kTextAlign ||
        hm == AcDb::kTextFit)
        return Acad::eOk;
    double along = 0, across = 0;
    alignmentOffset(AcDbTextExtents::TextLength(displayString()) * height() * widthFactor(), along, across);
    along = isMirroredInX() ? -along : along;
    across = isMirroredInY() ? -across : across;
    AcGePoint3d anchor = ocsPoint(11);
    double c = std::cos(rotation()), s = std::sin(rotation());
    AcGePoint3d p(anchor.x + along * c - across * s, anchor.y + along * s + across * c, anchor.z);
    return p.isEqualTo(ocsPoint(10)) ? Acad::eOk : putPoint(10, kSub, p);
}

Acad::ErrorStatus AcDbText::followAlignment(Acad::ErrorStatus es)
{
    return es == Acad::eOk ? adjustPosition() : es;
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    AcDbOcsTransform t(xform, normal());
    double across = t.vector(AcGeVector3d(-std::sin(rotation()), std::cos(rotation()), 0)).length();
    double along = t.vector(AcGeVector3d(std::cos(rotation()), std::sin(rotation()), 0)).length();
    if (across == 0 || along == 0)
        return Acad::eCannotScaleNonUniformly;
    // A mirrored text runs the other way from its point, glyphs mirrored.
    double angle = t.angle(rotation()) + (t.isMirrored() ? std::numbers::pi : 0.0);
    AcGePoint3d p10 = t.point(ocsPoint(10));
    bool aligned = fields().Has(11, kSub);
    AcGePoint3d p11 = aligned ? t.point(ocsPoint(11)) : AcGePoint3d();
    if (!t.newNormal().isEqualTo(normal()))
        putPoint(210, kSub, AcGePoint3d(t.newNormal().x, t.newNormal().y, t.newNormal().z));
    putPoint(10, kSub, p10);
    if (aligned)
        putPoint(11, kSub, p11);
    putReal(40, kSub, height() * across);
    if (along != across || fields().Has(41, kSub))
        putReal(41, kSub, widthFactor() * along / across);
    // Both points moved exactly: the position is not worked out again.
    if (t.isMirrored())
        putFlag(71, kSub, kBackward, !isMirroredInX());
    return putReal(50, kSub, angle / kDegree);
}

void AcDbText::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    size_t n = AcDbTextExtents::TextLength(displayString());
    double h = height(), w = widthFactor();
    if (n == 0 || h <= 0)
        return;
    AcDb::TextHorzMode hm = horizontalMode();
    AcDb::TextVertMode vm = verticalMode();
    bool between = (hm == AcDb::kTextAlign || hm == AcDb::kTextFit) && fields().Has(11, kSub);
    AcGePoint3d anchor = ocsPoint(10);
    double angle = rotation(), x0 = 0, x1 = n * h * w, y0 = 0, y1 = h;
    if (between)
    {
        AcGePoint3d end = ocsPoint(11);
        double length = std::hypot(end.x - anchor.x, end.y - anchor.y);
        if (length > 0)
        {
            angle = std::atan2(end.y - anchor.y, end.x - anchor.x);
            // Aligned text keeps its proportions, fit text its height.
            y1 = hm == AcDb::kTextAlign ? length / (n * w) : h;
            x1 = length;
        }
    }
    else
    {
        if (hm != AcDb::kTextLeft || vm != AcDb::kTextBase)
            anchor = fields().Has(11, kSub) ? ocsPoint(11) : anchor;
        double along = 0, across = 0;
        alignmentOffset(x1, along, across);
        x0 += along;
        x1 += along;
        y0 += across;
        y1 += across;
    }
    // A backward or upside-down text lies on the other side of its point.
    if (isMirroredInX())
        std::tie(x0, x1) = std::pair(-x1, -x0);
    if (isMirroredInY())
        std::tie(y0, y1) = std::pair(-y1, -y0);
    AcGeMatrix3d toWorld = xform * AcGeMatrix3d::planeToWorld(normal()) *
                           AcGeMatrix3d::translation(AcGeVector3d(anchor.x, anchor.y, anchor.z)) *
                           AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis);
    AcDbTextExtents::AddBox(extents, toWorld, x0, y0, x1, y1, oblique());
}
