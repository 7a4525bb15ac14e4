/*
 * Keeps a linetype record's comments and its simple pattern in tags described by the kSchema field
 * table, and reads them back through field lookups. setPattern checks the lengths, deletes every
 * element tag through RemovePattern, rewrites the alignment, count and total length, and inserts
 * one (49) tag per element right after the total, with a (74, 0) after each when the drawing has
 * subclass markers.
 */
#include <acdb/AcDbLinetypeTableRecord.h>

#include <dxf/CDxfObject.h>

#include <cmath>

namespace
{
constexpr std::string_view kSub = "AcDbLinetypeTableRecord";
using F = AcDbField;
using Record = AcDbSymbolTableRecord;
// The alignment field holds the character code of "A".
constexpr int kAlignA = 'A';

constexpr AcDbField kFields[] = {
    Record::NameRow(kSub),
    Record::FlagsRow(kSub),
    {kSub, "comments", 3, F::kText, L"", F::kNew},
    {kSub, "alignment", 72, F::kInt, kAlignA, F::kNew},
    {kSub, "dashCount", 73, F::kInt, 0, F::kNew},
    {kSub, "patternLength", 40, F::kReal, 0.0, F::kNew},
    // The pattern's elements, each from its length on: the type, and a
    // complex element's shape, style, scale, rotation, offsets and text.
    {kSub, "dashLength", 49, F::kReal},
    {kSub, "elementType", 74, F::kInt},
    {kSub, "shape", 75, F::kInt},
    {kSub, "shapeStyle", 340, F::kHandle},
    {kSub, "shapeScale", 46, F::kReal},
    {kSub, "shapeRotation", 50, F::kReal},
    {kSub, "shapeOffsetX", 44, F::kReal},
    {kSub, "shapeOffsetY", 45, F::kReal},
    {kSub, "shapeText", 9, F::kText},
};

constexpr std::string_view kTypes[] = {"LTYPE"};
constexpr AcDbSchema kSchema(kFields, kTypes);
// Every tag that can belong to a pattern element, simple or complex; RemovePattern deletes all of
// them.
constexpr AcDbFieldRef kElementFields[] = {
    kSchema.Field("dashLength"),   kSchema.Field("elementType"),  kSchema.Field("shape"),
    kSchema.Field("shapeStyle"),   kSchema.Field("shapeScale"),   kSchema.Field("shapeRotation"),
    kSchema.Field("shapeOffsetX"), kSchema.Field("shapeOffsetY"), kSchema.Field("shapeText"),
};
}

const AcDbSchema& AcDbLinetypeTableRecord::schema()
{
    return kSchema;
}

const AcDbSchema& AcDbLinetypeTableRecord::newSchema() const
{
    return kSchema;
}

std::wstring AcDbLinetypeTableRecord::comments() const
{
    return getString(kSchema.Field("comments"));
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const std::wstring& text)
{
    return putString(kSchema.Field("comments"), text);
}

int AcDbLinetypeTableRecord::numDashes() const
{
    // The count comes from the (49) tags present, not from the stored dash count.
    return static_cast<int>(fields().FindAll(kSchema.Field("dashLength")).size());
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const
{
    std::vector<size_t> at = fields().FindAll(kSchema.Field("dashLength"));
    // An index out of range gives 0.0, the same value a dot has.
    if (index < 0 || static_cast<size_t>(index) >= at.size())
        return 0.0;
    return tags()->GetReal(at[static_cast<size_t>(index)]);
}

double AcDbLinetypeTableRecord::patternLength() const
{
    return getReal(kSchema.Field("patternLength"));
}

void AcDbLinetypeTableRecord::RemovePattern()
{
    // Each removal is followed by a new search, so no index is kept across a tag that has gone.
    AcDbTags f = fields();
    for (const AcDbFieldRef& field : kElementFields)
        for (size_t i = f.Find(field); i != AcDbTags::npos; i = f.Find(field))
            tags()->RemoveTag(i);
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setPattern(const std::vector<double>& dashes)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // The total is the sum of absolute lengths: {0.5, -0.25, 0} gives 0.75.
    double total = 0.0;
    for (double dash : dashes)
    {
        // All lengths are checked before anything changes, so a non-finite one leaves the record
        // as it was.
        if (!std::isfinite(dash))
            return Acad::eInvalidInput;
        total += std::fabs(dash);
    }
    RemovePattern();
    if (Acad::ErrorStatus es = putInt(kSchema.Field("alignment"), kAlignA); es != Acad::eOk)
        return es;
    const long long count = static_cast<long long>(dashes.size());
    if (Acad::ErrorStatus es = putInt(kSchema.Field("dashCount"), count); es != Acad::eOk)
        return es;
    if (Acad::ErrorStatus es = putReal(kSchema.Field("patternLength"), total); es != Acad::eOk)
        return es;
    // The tags changed above, so the field view is taken again before positions are looked up.
    AcDbTags f = fields();
    const bool elementTypes = f.HasMarkers();
    CDxfObject* obj = tags();
    // Inserting at an index that then advances keeps the elements in order: two lengths with
    // markers give 40, 49, 74, 49, 74.
    size_t at = f.Find(kSchema.Field("patternLength")) + 1;
    for (double dash : dashes)
    {
        obj->InsertTag(at, kSchema.Field("dashLength").code());
        obj->SetReal(at++, dash);
        if (!elementTypes)
            continue;
        obj->InsertTag(at, kSchema.Field("elementType").code());
        obj->SetInt(at++, 0);
    }
    return Acad::eOk;
}
