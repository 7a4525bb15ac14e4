/*
 * Implements TEXT entities, and the text part attributes share, over the AcDbText schema, storing
 * angles in degrees and handing them out in radians. A new text no one has read or changed keeps
 * its position, height and string in members that newTextTags writes into its first tags. Setters
 * that change length, height, rotation, mirroring or alignment go through followAlignment, which
 * has adjustPosition derive the stored position from the alignment point. alignmentOffset gives
 * the along/across offset that adjustPosition, runAnchor and addExtents share, and transformBy
 * moves both points, the normal, height, width and rotation together.
 */
#include <acdb/AcDbText.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbOcsTransform.h>
#include <acdb/AcDbTextExtents.h>
#include <dxf/CDxfObject.h>

#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace
{
constexpr std::string_view kSub = "AcDbText";
using F = AcDbField;

// The values given here are what getters return when a tag is absent, e.g. widthFactor 1.0, style
// STANDARD and normal (0, 0, 1).
constexpr AcDbField kFields[] = {
    {kSub, "thickness", 39, F::kReal},
    {kSub, "position", 10, F::kPoint, {}, F::kNew},
    {kSub, "height", 40, F::kReal, {}, F::kNew},
    {kSub, "text", 1, F::kText, {}, F::kNew},
    {kSub, "rotation", 50, F::kReal},
    {kSub, "widthFactor", 41, F::kReal, 1.0},
    {kSub, "oblique", 51, F::kReal},
    {kSub, "style", 7, F::kText, L"STANDARD", F::kRead, 0, F::kTextStyle},
    {kSub, "generation", 71, F::kInt},
    {kSub, "horizontalMode", 72, F::kInt, AcDb::kTextLeft},
    {kSub, "alignmentPoint", 11, F::kPoint},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
    // TEXT keeps its vertical mode in a second AcDbText part.
    {kSub, "verticalMode", 73, F::kInt, AcDb::kTextBase, F::kRead, 1},
};

// Attributes and their definitions carry a text's part too.
constexpr std::string_view kTypes[] = {"TEXT", "ATTRIB", "ATTDEF"};
constexpr AcDbSchema kSchema(kFields, kTypes);
const double kDegree = std::numbers::pi / 180.0;
// Bits of the generation flags (71): backward and upside down.
const long long kBackward = 2;
const long long kUpsideDown = 4;
const double kMaxObliqueDegrees = 85.0;
}

const AcDbSchema& AcDbText::schema()
{
    return kSchema;
}

void AcDbText::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"TEXT");
    newTextTags(tags);
    // Group 0 is written here rather than in newTextTags; AddNew for occurrence 1 follows the
    // first part's tags.
    kSchema.AddNew(tags, kSub, 1);
}

void AcDbText::newTextTags(NewTags& tags) const
{
    AcDbEntity::newTags(tags);
    // The pending members feed the new rows, so values set before the text was touched land in its
    // first write.
    kSchema.AddNew(tags, kSub, 0,
                   {{kSchema.Field("position"), m_newPosition},
                    {kSchema.Field("height"), m_dNewHeight},
                    {kSchema.Field("text"), m_strNewText}});
}

AcGeVector3d AcDbText::normal() const
{
    return extrusion(kSchema.Field("normal"));
}

AcDbFieldRef AcDbText::verticalField() const
{
    return kSchema.Field("verticalMode");
}

std::wstring AcDbText::textString() const { return getString(kSchema.Field("text")); }
// A new text nobody has read or changed takes what it is given as its
// template's values, stored as the setters would store them, so that it is
// built once, straight in the drawing it is added to.
Acad::ErrorStatus AcDbText::setTextString(const std::wstring& text)
{
    // Only text the object can store is kept pending; other text goes to putString, which reports
    // the failure.
    if (isUntouched() && CDxfObject::IsTextStorable(text))
    {
        m_strNewText = text;
        return Acad::eOk;
    }
    return followAlignment(putString(kSchema.Field("text"), text));
}

AcGePoint3d AcDbText::ocsPoint(const AcDbFieldRef& field) const
{
    return getPoint(field);
}

Acad::ErrorStatus AcDbText::setOcsPoint(const AcDbFieldRef& field, const AcGePoint3d& wcs)
{
    AcGeVector3d n = normal();
    AcGePoint3d ocs = wcs;
    // Most texts lie in the world's plane, whose OCS is the world's own: the
    // identity's transform only turns a negative zero into a zero, as adding
    // zero does, and is spared.
    bool world = n.x == 0 && n.y == 0 && n.z == 1 && !std::signbit(n.x) && !std::signbit(n.y);
    // Non-finite coordinates take the matrix path.
    if (world && std::isfinite(wcs.x) && std::isfinite(wcs.y) && std::isfinite(wcs.z))
        return putPoint(field, AcGePoint3d(wcs.x + 0.0, wcs.y + 0.0, wcs.z + 0.0));
    // Other normals store the point in the OCS through the inverse of the plane-to-world matrix;
    // ocs is a copy, so wcs stays unchanged.
    return putPoint(field, ocs.transformBy(AcGeMatrix3d::planeToWorld(n).inverse()));
}

AcGePoint3d AcDbText::position() const
{
    AcGePoint3d p = ocsPoint(kSchema.Field("position"));
    // Stored in the OCS, returned in world coordinates.
    return p.transformBy(AcGeMatrix3d::planeToWorld(normal()));
}

Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& p)
{
    // A new text lies in the world's plane, where setOcsPoint stores the
    // point as it is (a negative zero made a zero).
    if (isUntouched() && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
    {
        // Adding 0.0 turns -0.0 into 0.0.
        m_newPosition = AcGePoint3d(p.x + 0.0, p.y + 0.0, p.z + 0.0);
        return Acad::eOk;
    }
    return setOcsPoint(kSchema.Field("position"), p);
}

AcGePoint3d AcDbText::alignmentPoint() const
{
    // Without tag 11 the alignment point is the position itself.
    if (!fields().Has(kSchema.Field("alignmentPoint")))
        return position();
    AcGePoint3d p = ocsPoint(kSchema.Field("alignmentPoint"));
    return p.transformBy(AcGeMatrix3d::planeToWorld(normal()));
}

Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& p)
{
    return followAlignment(setOcsPoint(kSchema.Field("alignmentPoint"), p));
}

void AcDbText::ensureAlignmentPoint()
{
    // Seeded from the OCS position, so a mode that needs an alignment point starts with one where
    // the text already stands before adjustPosition derives the position from it.
    if (!fields().Has(kSchema.Field("alignmentPoint")))
        putPoint(kSchema.Field("alignmentPoint"), ocsPoint(kSchema.Field("position")));
}

AcDb::TextHorzMode AcDbText::horizontalMode() const
{
    return static_cast<AcDb::TextHorzMode>(getInt(kSchema.Field("horizontalMode")));
}

Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode)
{
    // Only left through fit are accepted.
    if (mode < AcDb::kTextLeft || mode > AcDb::kTextFit)
        return Acad::eInvalidInput;
    if (Acad::ErrorStatus es = putInt(kSchema.Field("horizontalMode"), mode); es != Acad::eOk)
        return es;
    if (mode != AcDb::kTextLeft)
        ensureAlignmentPoint();
    return adjustPosition();
}

AcDb::TextVertMode AcDbText::verticalMode() const
{
    // The vertical mode lives in the second AcDbText part; the explicit base default also covers a
    // text that lacks that part.
    return static_cast<AcDb::TextVertMode>(getInt(verticalField(), AcDb::kTextBase));
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode)
{
    if (mode < AcDb::kTextBase || mode > AcDb::kTextTop)
        return Acad::eInvalidInput;
    if (Acad::ErrorStatus es = putInt(verticalField(), mode); es != Acad::eOk)
        return es;
    if (mode != AcDb::kTextBase)
        ensureAlignmentPoint();
    return adjustPosition();
}

double AcDbText::height() const { return getReal(kSchema.Field("height")); }
Acad::ErrorStatus AcDbText::setHeight(double height)
{
    // Zero or negative is refused; a non-finite height skips the pending member and goes to
    // putReal.
    if (height <= 0)
        return Acad::eInvalidInput;
    if (isUntouched() && std::isfinite(height))
    {
        m_dNewHeight = height;
        return Acad::eOk;
    }
    return followAlignment(putReal(kSchema.Field("height"), height));
}
double AcDbText::widthFactor() const { return getReal(kSchema.Field("widthFactor")); }

Acad::ErrorStatus AcDbText::setWidthFactor(double factor)
{
    return factor <= 0 ? Acad::eInvalidInput : followAlignment(putReal(kSchema.Field("widthFactor"), factor));
}

// Stored in degrees: 90 stored reads as pi / 2.
double AcDbText::rotation() const { return rotationDegrees() * kDegree; }
Acad::ErrorStatus AcDbText::setRotation(double angle)
{
    return setRotationDegrees(angle / kDegree);
}
double AcDbText::oblique() const { return obliqueDegrees() * kDegree; }
Acad::ErrorStatus AcDbText::setOblique(double angle)
{
    return setObliqueDegrees(angle / kDegree);
}
double AcDbText::rotationDegrees() const { return getReal(kSchema.Field("rotation")); }
Acad::ErrorStatus AcDbText::setRotationDegrees(double degrees)
{
    return followAlignment(putReal(kSchema.Field("rotation"), degrees));
}
double AcDbText::obliqueDegrees() const { return getReal(kSchema.Field("oblique")); }
// AutoCAD slants a text no more than 85 degrees either way.
Acad::ErrorStatus AcDbText::setObliqueDegrees(double degrees)
{
    // remainder folds the angle into [-180, 180]: 445 gives 85 and is kept as 445, 95 is refused;
    // the tolerance lets 85 survive round-off from radians.
    double turn = std::remainder(degrees, 360.0);
    if (!std::isfinite(degrees) || std::fabs(turn) > kMaxObliqueDegrees * (1 + 1e-12))
        return Acad::eInvalidInput;
    return putReal(kSchema.Field("oblique"), degrees);
}
double AcDbText::thickness() const { return getReal(kSchema.Field("thickness")); }
Acad::ErrorStatus AcDbText::setThickness(double thickness) { return putReal(kSchema.Field("thickness"), thickness); }
std::wstring AcDbText::textStyleName() const { return getString(kSchema.Field("style")); }

AcDbObjectId AcDbText::textStyle() const
{
    // Looked up by the stored name, STANDARD when the tag is absent.
    return recordIdByName(AcDb::kTextStyleTable, textStyleName());
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId styleId)
{
    return putTextStyle(kSchema.Field("style"), styleId);
}

bool AcDbText::isMirroredInX() const { return (getInt(kSchema.Field("generation"), 0) & kBackward) != 0; }
Acad::ErrorStatus AcDbText::mirrorInX(bool mirror)
{
    return followAlignment(putFlag(kSchema.Field("generation"), kBackward, mirror));
}
bool AcDbText::isMirroredInY() const { return (getInt(kSchema.Field("generation"), 0) & kUpsideDown) != 0; }
Acad::ErrorStatus AcDbText::mirrorInY(bool mirror)
{
    return followAlignment(putFlag(kSchema.Field("generation"), kUpsideDown, mirror));
}

// Where the start of the baseline lies from the alignment point, along and
// across a text of that length.
void AcDbText::alignmentOffset(double length, double& along, double& across) const
{
    AcDb::TextHorzMode hm = horizontalMode();
    AcDb::TextVertMode vm = verticalMode();
    double h = height();
    // For length 10 and height 2: center or mid gives along -5, right gives -10; top gives across
    // -2, while middle vertical, or mid horizontal whatever the vertical mode, gives -1.
    along = hm == AcDb::kTextCenter || hm == AcDb::kTextMid ? -length / 2 : hm == AcDb::kTextRight ? -length : 0.0;
    across = vm == AcDb::kTextVertMid || hm == AcDb::kTextMid ? -h / 2 : vm == AcDb::kTextTop ? -h : 0.0;
}

// anchor is the world point the run hangs on and part its share of the run there: 0 at the start,
// 0.5 at the middle, 1 at the end.
void AcDbText::runAnchor(AcGePoint3d& anchor, double& part) const
{
    anchor = position();
    part = 0.0;
    const AcDb::TextHorzMode hm = horizontalMode();
    // No alignment point, left on the baseline, align, fit or any mirroring: the position with
    // part 0.
    if (!fields().Has(kSchema.Field("alignmentPoint")) || (hm == AcDb::kTextLeft && verticalMode() == AcDb::kTextBase) ||
        hm == AcDb::kTextAlign || hm == AcDb::kTextFit || isMirroredInX() || isMirroredInY())
        return;
    double along = 0, across = 0;
    // With length 0 only across is of use; along comes out 0.
    alignmentOffset(0.0, along, across);
    part = hm == AcDb::kTextCenter || hm == AcDb::kTextMid ? 0.5 : hm == AcDb::kTextRight ? 1.0 : 0.0;
    const AcGePoint3d at = ocsPoint(kSchema.Field("alignmentPoint"));
    // Moving across along the text's up direction (-sin, cos) reaches the baseline: top mode,
    // height 2, rotation 0 puts the anchor 2 below the alignment point.
    AcGePoint3d p(at.x - across * std::sin(rotation()), at.y + across * std::cos(rotation()), at.z);
    anchor = p.transformBy(AcGeMatrix3d::planeToWorld(normal()));
}

bool AcDbText::runBetween(double& length, double& angle) const
{
    const AcDb::TextHorzMode hm = horizontalMode();
    if ((hm != AcDb::kTextAlign && hm != AcDb::kTextFit) || !fields().Has(kSchema.Field("alignmentPoint")))
        return false;
    const AcGePoint3d start = ocsPoint(kSchema.Field("position"));
    const AcGePoint3d end = ocsPoint(kSchema.Field("alignmentPoint"));
    const double span = std::hypot(end.x - start.x, end.y - start.y);
    // !(span > 0) also refuses NaN, so a zero or non-finite distance returns false.
    if (!(span > 0) || !std::isfinite(span))
        return false;
    length = span;
    angle = std::atan2(end.y - start.y, end.x - start.x);
    return true;
}

// AutoCAD places a text that is not left on its baseline by its alignment
// point and derives the position from it, so readers that draw from the
// position show the text where it belongs. Aligned and fit texts keep both
// of their points as given.
Acad::ErrorStatus AcDbText::adjustPosition()
{
    if (!fields().Has(kSchema.Field("alignmentPoint")))
        return Acad::eOk;
    AcDb::TextHorzMode hm = horizontalMode();
    if ((hm == AcDb::kTextLeft && verticalMode() == AcDb::kTextBase) || hm == AcDb::kTextAlign ||
        hm == AcDb::kTextFit)
        return Acad::eOk;
    double along = 0, across = 0;
    // Five characters by TextLength, height 2 and width 1 give length 10; a center text then lies
    // 5 back along its baseline from the alignment point.
    alignmentOffset(AcDbTextExtents::TextLength(displayString()) * height() * widthFactor(), along, across);
    // A backward or upside-down text runs from its point the other way.
    along = isMirroredInX() ? -along : along;
    across = isMirroredInY() ? -across : across;
    AcGePoint3d anchor = ocsPoint(kSchema.Field("alignmentPoint"));
    double c = std::cos(rotation()), s = std::sin(rotation());
    // (along, across) is turned by the rotation in the OCS plane.
    AcGePoint3d p(anchor.x + along * c - across * s, anchor.y + along * s + across * c, anchor.z);
    // The position is written only when it changes, so a text already in place keeps its tags.
    return p.isEqualTo(ocsPoint(kSchema.Field("position"))) ? Acad::eOk : putPoint(kSchema.Field("position"), p);
}

Acad::ErrorStatus AcDbText::followAlignment(Acad::ErrorStatus es)
{
    // Runs only after a successful write; a failure passes through unchanged.
    return es == Acad::eOk ? adjustPosition() : es;
}

Acad::ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    AcDbOcsTransform t(xform, normal());
    // The run and up unit vectors after the transform give the width and height scales: uniform
    // scale 2 gives along = across = 2, doubling the height and keeping the width factor.
    double across = t.vector(AcGeVector3d(-std::sin(rotation()), std::cos(rotation()), 0)).length();
    double along = t.vector(AcGeVector3d(std::cos(rotation()), std::sin(rotation()), 0)).length();
    // A transform that flattens either direction cannot be kept as a text.
    if (across == 0 || along == 0)
        return Acad::eCannotScaleNonUniformly;
    // A mirrored text runs the other way from its point, glyphs mirrored.
    double angle = t.angle(rotation()) + (t.isMirrored() ? std::numbers::pi : 0.0);
    AcGePoint3d p10 = t.point(ocsPoint(kSchema.Field("position")));
    bool aligned = fields().Has(kSchema.Field("alignmentPoint"));
    AcGePoint3d p11 = aligned ? t.point(ocsPoint(kSchema.Field("alignmentPoint"))) : AcGePoint3d();
    // Written only when it changes, so a text in the world's plane gains no 210 tag.
    if (!t.newNormal().isEqualTo(normal()))
        putPoint(kSchema.Field("normal"), AcGePoint3d(t.newNormal().x, t.newNormal().y, t.newNormal().z));
    putPoint(kSchema.Field("position"), p10);
    if (aligned)
        putPoint(kSchema.Field("alignmentPoint"), p11);
    putReal(kSchema.Field("height"), height() * across);
    // Written only for non-uniform scale or an existing tag: along 3 and across 1.5 double the
    // width factor.
    if (along != across || fields().Has(kSchema.Field("widthFactor")))
        putReal(kSchema.Field("widthFactor"), widthFactor() * along / across);
    // Both points moved exactly: the position is not worked out again.
    if (t.isMirrored())
        putFlag(kSchema.Field("generation"), kBackward, !isMirroredInX());
    return putReal(kSchema.Field("rotation"), angle / kDegree);
}

void AcDbText::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    size_t n = AcDbTextExtents::TextLength(displayString());
    double h = height(), w = widthFactor();
    // Empty text or a non-positive height adds nothing.
    if (n == 0 || h <= 0)
        return;
    AcDb::TextHorzMode hm = horizontalMode();
    AcDb::TextVertMode vm = verticalMode();
    AcGePoint3d anchor = ocsPoint(kSchema.Field("position"));
    // The box in the text's own frame: x from 0 to n · h · w, y from 0 to h, before alignment
    // moves it.
    double angle = rotation(), x0 = 0, x1 = n * h * w, y0 = 0, y1 = h;
    double length = 0;
    if ((hm == AcDb::kTextAlign || hm == AcDb::kTextFit) && fields().Has(kSchema.Field("alignmentPoint")))
    {
        // Aligned text keeps its proportions, fit text its height.
        if (runBetween(length, angle))
        {
            // Aligned text takes its height from the run, e.g. span 10 over 5 characters at width
            // 1 gives 2; fit text keeps h and stretches.
            y1 = hm == AcDb::kTextAlign ? length / (n * w) : h;
            x1 = length;
        }
    }
    else
    {
        if (hm != AcDb::kTextLeft || vm != AcDb::kTextBase)
            anchor = fields().Has(kSchema.Field("alignmentPoint")) ? ocsPoint(kSchema.Field("alignmentPoint")) : anchor;
        double along = 0, across = 0;
        // Right mode with x1 = 10 moves the box to run from -10 to 0.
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
    // Applied right to left: turn by the angle, move to the anchor in the OCS, carry the OCS to
    // world by the normal, then apply the caller's xform.
    AcGeMatrix3d toWorld = xform * AcGeMatrix3d::planeToWorld(normal()) *
                           AcGeMatrix3d::translation(AcGeVector3d(anchor.x, anchor.y, anchor.z)) *
                           AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis);
    // The oblique angle, in radians, slants the box.
    AcDbTextExtents::AddBox(extents, toWorld, x0, y0, x1, y1, oblique());
}
