/*
 * Gives a dimension entity's text, style, block and extents by reading its fields through a
 * schema. Text height and text style first look for a per-entity override in the ACAD xdata, then
 * take the dimension style's value, then the drawing's. The style is always found by the name the
 * entity stores, and setDimensionStyle writes a name, not a handle. Extents come from the block
 * the entity names, shifted by its moved-to point.
 */
#include <acdb/AcDbDimension.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDimStyleTableRecord.h>
#include <acdb/AcDbObjectStore.h>
#include <acdb/AcDbStub.h>
#include <dxf/CDxfObject.h>
#include <dxf/CDxfValue.h>

#include <algorithm>

namespace
{
constexpr std::string_view kSub = "AcDbDimension";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "version", 280, F::kInt},
    {kSub, "blockName", 2, F::kText, {}, F::kRead, 0, F::kBlock},
    {kSub, "definitionPoint", 10, F::kPoint},
    {kSub, "textMidpoint", 11, F::kPoint},
    {kSub, "dimensionType", 70, F::kInt},
    {kSub, "attachment", 71, F::kInt},
    {kSub, "lineSpacingStyle", 72, F::kInt},
    {kSub, "lineSpacing", 41, F::kReal},
    {kSub, "measurement", 42, F::kReal},
    {kSub, "text", 1, F::kText},
    {kSub, "textRotation", 53, F::kReal},
    {kSub, "horizontalDirection", 51, F::kReal},
    {kSub, "normal", 210, F::kPoint, {0, 0, 1}},
    {kSub, "style", 3, F::kText, L"STANDARD", F::kRead, 0, F::kDimStyle},
    // Where a copied dimension was moved; AutoCAD writes it among the
    // points, but no value is ever inserted before or after it.
    {kSub, "insertionPoint", 12, F::kPoint},
};

constexpr std::string_view kTypes[] = {"DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION"};
constexpr AcDbSchema kSchema(kFields, kTypes);
// Override variables are named by the style's group codes: 140 for DIMTXT and 340 for DIMTXSTY,
// matching the style record's fields.
const int kDimtxt = 140;
const int kDimtxsty = 340;
}

const AcDbSchema& AcDbDimension::schema()
{
    return kSchema;
}

std::wstring AcDbDimension::dimensionText() const { return getString(kSchema.Field("text")); }
Acad::ErrorStatus AcDbDimension::setDimensionText(const std::wstring& text) { return putString(kSchema.Field("text"), text); }
std::wstring AcDbDimension::dimensionStyleName() const { return getString(kSchema.Field("style")); }

AcDbObjectId AcDbDimension::dimensionStyle() const
{
    AcDbDatabase* db = database();
    return db ? db->getRecordId(AcDb::kDimStyleTable, dimensionStyleName()) : AcDbObjectId();
}

Acad::ErrorStatus AcDbDimension::setDimensionStyle(AcDbObjectId styleId)
{
    // An entity not yet in any drawing accepts a style from any drawing; one in a drawing accepts
    // only a style of its own.
    if (database() && styleId.database() != database())
        return Acad::eWrongDatabase;
    auto* style = styleId.stub() ? dynamic_cast<AcDbDimStyleTableRecord*>(styleId.stub()->GetObject()) : nullptr;
    if (!style || styleId.isErased())
        return Acad::eInvalidInput;
    return putString(kSchema.Field("style"), style->getName());
}

size_t AcDbDimension::overrideOf(int variable) const
{
    const CDxfObject* obj = tags();
    size_t start = obj->FindXData("ACAD");
    // Overrides count only when the ACAD xdata carries a DSTYLE string; other ACAD xdata is
    // ignored.
    if (start == CDxfObject::npos || obj->FindValue(1000, "DSTYLE", start + 1, obj->GetXDataEnd(start)) == CDxfObject::npos)
        return AcDbTags::npos;
    size_t end = obj->GetXDataEnd(start);
    // Each override is a 1070 variable number followed by its value, so the value's index is
    // returned: for 1070 140 then 1040 3.5, textHeight reads 3.5.
    for (size_t i = start + 1; i + 1 < end; ++i)
        if (obj->GetCode(i) == 1070 && obj->GetInt(i) == variable)
            return i + 1;
    return AcDbTags::npos;
}

AcDbObjectId AcDbDimension::textStyle() const
{
    AcDbDatabase* db = database();
    if (!db)
        return AcDbObjectId();
    size_t i = overrideOf(kDimtxsty);
    // An override handle that resolves to nothing falls through to the style, as a missing
    // override does.
    if (i != AcDbTags::npos)
        if (AcDbStub* style = db->objectStore().StubOfHandle(tags()->GetHandle(i)))
            return AcDbObjectId(style);
    auto* style = dimensionStyle().stub() ? dynamic_cast<AcDbDimStyleTableRecord*>(dimensionStyle().stub()->GetObject())
                                          : nullptr;
    // Without a DIMSTYLE record of that name, the drawing's STANDARD text style is used directly,
    // not $DIMTXSTY.
    return style ? style->dimtxsty() : db->getRecordId(AcDb::kTextStyleTable, L"STANDARD");
}

double AcDbDimension::textHeight() const
{
    size_t i = overrideOf(kDimtxt);
    if (i != AcDbTags::npos)
        return tags()->GetReal(i);
    return AcDbDimStyleTableRecord::dimtxtOf(dimensionStyle(), database());
}

AcDbObjectId AcDbDimension::dimBlockId() const
{
    AcDbDatabase* db = database();
    std::wstring name = getString(kSchema.Field("blockName"));
    return db && !name.empty() ? db->getRecordId(AcDb::kBlockTable, name) : AcDbObjectId();
}

// The block holds the dimension's lines, arrows and text in world
// coordinates; a copied dimension names where it was moved (12).
void AcDbDimension::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const
{
    AcDbStub* block = dimBlockId().stub();
    // A dimension naming no block, or a block missing from the drawing, adds nothing.
    if (!block)
        return;
    AcGePoint3d offset = getPoint(kSchema.Field("insertionPoint"));
    // The offset is applied first, then xform: a block point p lands at xform applied to p plus
    // the 12 point.
    AcGeMatrix3d place = xform * AcGeMatrix3d::translation(AcGeVector3d(offset.x, offset.y, offset.z));
    nesting.AddBlock(extents, place, block, block, false);
}
