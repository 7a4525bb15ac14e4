/*
 * Reads and writes a multiline text's tags through the kSchema field table. Contents are split
 * over (3) pieces of kChunk characters and a final (1), which contents() joins in tag order. The
 * text's frame comes from its location, its normal and direction(), which uses the stored x
 * direction when it is usable and otherwise the rotation within the normal's plane. transformBy
 * rewrites that frame and scales the height and width, and addExtents lays out the characters with
 * AcDbMTextLayout and maps the layout's box through textToWorld().
 */
#include <acdb/AcDbMText.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbMTextLayout.h>
#include <acdb/AcDbTextExtents.h>
#include <acdb/AcDbTextStyleTableRecord.h>
#include <dxf/CDxfObject.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr std::string_view kSub = "AcDbMText";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "location", 10, F::kPoint, {}, F::kNew},
    {kSub, "height", 40, F::kReal, {}, F::kNew},
    {kSub, "width", 41, F::kReal, {}, F::kNew},
    {kSub, "definedHeight", 46, F::kReal},
    {kSub, "attachment", 71, F::kInt, 1, F::kNew},
    {kSub, "drawingDirection", 72, F::kInt, 1, F::kNew},
    {kSub, "text", 1, F::kText, {}, F::kNew},
    {kSub, "textPiece", 3, F::kText},
    {kSub, "style", 7, F::kText, L"STANDARD", F::kRead, 0, F::kTextStyle},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
    {kSub, "xDirection", 11, F::kPoint},
    {kSub, "horizontalWidth", 42, F::kReal},
    {kSub, "verticalHeight", 43, F::kReal},
    {kSub, "rotation", 50, F::kReal},
    {kSub, "lineSpacingStyle", 73, F::kInt},
    {kSub, "lineSpacing", 44, F::kReal, 1.0},
    // Written with columns; declared so that no linetype scale is read there.
    {kSub, "columnWidth", 48, F::kReal},
};

constexpr std::string_view kTypes[] = {"MTEXT"};
constexpr AcDbSchema kSchema(kFields, kTypes);
const size_t kChunk = 250;
// AutoCAD's line pitch is 5/3 of the text height at spacing factor 1.
const double kLinePitch = 5.0 / 3.0;
}

const AcDbSchema& AcDbMText::schema()
{
    return kSchema;
}

void AcDbMText::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"MTEXT");
    AcDbEntity::newTags(tags);
    // A new text gets a height of 2.5 in place of the table's empty default.
    kSchema.AddNew(tags, {{kSchema.Field("height"), 2.5}});
}

AcGeVector3d AcDbMText::normal() const
{
    return extrusion(kSchema.Field("normal"));
}

std::wstring AcDbMText::contents() const
{
    std::wstring text;
    const CDxfObject* obj = tags();
    for (size_t i : fields().FindAll(kSchema.Field("textPiece")))
        text += obj->GetString(i);
    return text + getString(kSchema.Field("text"));
}

Acad::ErrorStatus AcDbMText::setContents(const std::wstring& text)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // The three-character constructor is needed to include the NUL, which a plain literal would
    // end at; line breaks belong in "\P" codes, not in raw CR or LF.
    if (text.find_first_of(std::wstring(L"\r\n\0", 3)) != std::wstring::npos)
        return Acad::eInvalidInput;
    CDxfObject* obj = tags();
    std::vector<size_t> pieces = fields().FindAll(kSchema.Field("textPiece"));
    // Removing from the back keeps the indices still to be removed valid.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        obj->RemoveTag(*it);
    if (!fields().SetString(kSchema.Field("text"), L""))
        return Acad::eInvalidInput;
    size_t last = fields().Find(kSchema.Field("text"));
    // The number of full pieces ahead of the final value: 600 characters give (599) / 250 = 2
    // pieces and a final 100; exactly 250 give none; an empty text gives none and an empty final
    // value.
    size_t full = text.empty() ? 0 : (text.size() - 1) / kChunk;
    for (size_t piece = 0; piece < full; ++piece)
    {
        // Each piece goes in before the text tag, which moves down one place per piece and ends at
        // last + full.
        obj->InsertTag(last + piece, kSchema.Field("textPiece").code());
        obj->SetString(last + piece, text.substr(piece * kChunk, kChunk));
    }
    return obj->SetString(last + full, text.substr(full * kChunk)) ? Acad::eOk : Acad::eInvalidInput;
}

AcGePoint3d AcDbMText::location() const { return getPoint(kSchema.Field("location")); }
Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& p) { return putPoint(kSchema.Field("location"), p); }
double AcDbMText::textHeight() const { return getReal(kSchema.Field("height")); }

Acad::ErrorStatus AcDbMText::setTextHeight(double height)
{
    return height <= 0 ? Acad::eInvalidInput : putReal(kSchema.Field("height"), height);
}

double AcDbMText::width() const { return getReal(kSchema.Field("width")); }
int AcDbMText::attachment() const { return static_cast<int>(getInt(kSchema.Field("attachment"))); }
// The attachment numbers a 3 by 3 grid row by row: 5 gives column 1 and row 1, 9 gives column 2
// and row 2, and 0 is taken as 1.
int AcDbMText::attachmentColumn() const { return (std::clamp(attachment(), 1, 9) - 1) % 3; }
int AcDbMText::attachmentRow() const { return (std::clamp(attachment(), 1, 9) - 1) / 3; }

double AcDbMText::lineSpacingFactor() const
{
    const double factor = getReal(kSchema.Field("lineSpacing"));
    // A stored 10 reads as 4 and 0.1 as 0.25.
    return std::isnan(factor) ? 1.0 : std::clamp(factor, 0.25, 4.0);
}

double AcDbMText::linePitch() const
{
    return textHeight() * kLinePitch * lineSpacingFactor();
}

AcDbMText::LineSpacingStyle AcDbMText::lineSpacingStyle() const
{
    // Any stored value other than kExactly, missing ones included, reads as at least.
    return getInt(kSchema.Field("lineSpacingStyle")) == kExactly ? kExactly : kAtLeast;
}

AcGeMatrix3d AcDbMText::textToWorld() const
{
    const AcGeVector3d x = direction(), n = normal();
    // Maps the world axes at the origin onto the location with x along the direction, y as the
    // normal crossed with it, and z along the normal.
    return AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                       AcGeVector3d::kZAxis, location(), x, n.crossProduct(x), n);
}
// Stored in degrees, as AutoCAD and other programs write it (not radians,
// as the format's reference says).
double AcDbMText::rotation() const { return getReal(kSchema.Field("rotation")) * std::numbers::pi / 180.0; }
std::wstring AcDbMText::textStyleName() const { return getString(kSchema.Field("style")); }

AcDbObjectId AcDbMText::textStyle() const
{
    return recordIdByName(AcDb::kTextStyleTable, textStyleName());
}

bool AcDbMText::isVertical() const
{
    const long long direction = getInt(kSchema.Field("drawingDirection"));
    // Only 3, or 5 with a vertical style, runs top to bottom; any other value is horizontal.
    return direction == 5 ? AcDbTextStyleTableRecord::isVertical(textStyle()) : direction == 3;
}

Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId styleId)
{
    return putTextStyle(kSchema.Field("style"), styleId);
}

AcGeVector3d AcDbMText::direction() const
{
    // A stored x direction wins over the rotation unless it has zero length.
    if (fields().Has(kSchema.Field("xDirection")))
    {
        AcGePoint3d d = getPoint(kSchema.Field("xDirection"));
        AcGeVector3d v(d.x, d.y, d.z);
        if (!v.isZeroLength())
            return v.normal();
    }
    // The rotation is an angle in the normal's plane, turned into world coordinates by that
    // plane's axes.
    AcGeVector3d v(std::cos(rotation()), std::sin(rotation()), 0.0);
    return v.transformBy(AcGeMatrix3d::planeToWorld(normal()));
}

Acad::ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& xform)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // The text's x and y axes are transformed, not its normal, and the new normal is their cross
    // product; an axis that collapses ends the call before anything is written.
    AcGeVector3d x = direction(), y = normal().crossProduct(x);
    AcGeVector3d nx = x, ny = y;
    nx.transformBy(xform);
    ny.transformBy(xform);
    if (nx.isZeroLength() || ny.isZeroLength())
        return Acad::eCannotScaleNonUniformly;
    AcGePoint3d p = location();
    putPoint(kSchema.Field("location"), p.transformBy(xform));
    AcGeVector3d n = nx.crossProduct(ny).normal();
    putPoint(kSchema.Field("normal"), AcGePoint3d(n.x, n.y, n.z));
    AcGeVector3d d = nx.normal();
    putPoint(kSchema.Field("xDirection"), AcGePoint3d(d.x, d.y, d.z));
    // The new x direction now carries the rotation, so the stored angle would only repeat or
    // contradict it.
    fields().Remove(kSchema.Field("rotation"));
    // Width follows the x axis's stretch and height the y axis's: scaling x by 2 turns width 10
    // into 20 and leaves the height. A width of 0, no wrapping, stays 0.
    if (width() > 0)
        putReal(kSchema.Field("width"), width() * nx.length());
    return putReal(kSchema.Field("height"), textHeight() * ny.length());
}

// The characters as drawn, not the defined width, make the box: a title
// block's text defined wider than its cell still lies within the cell, and
// a part enlarged by its size codes lies within the box.
void AcDbMText::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting&) const
{
    // The negated test also turns away a height that is not a number.
    if (!(textHeight() > 0))
        return;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The layout's box is in the text's own plane; xform * textToWorld() takes it to the caller's
    // space.
    if (AcDbMTextLayout(*this).box(x0, y0, x1, y1))
        AcDbTextExtents::AddBox(extents, xform * textToWorld(), x0, y0, x1, y1);
}
