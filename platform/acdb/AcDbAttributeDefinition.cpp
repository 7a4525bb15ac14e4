/*
 * Gives ATTDEF entities a prompt, a tag, flags and a field length on top of AcDbText, read through
 * this file's schema under subclass AcDbAttributeDefinition. A new definition's tags are its type,
 * the text tags, then the new fields with their defaults: an empty prompt, tag TAG and flags 0.
 * Only the tag can be changed here.
 */
#include <acdb/AcDbAttributeDefinition.h>

namespace
{
constexpr std::string_view kSub = "AcDbAttributeDefinition";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "version", 280, F::kInt},
    {kSub, "prompt", 3, F::kText, L"", F::kNew},
    {kSub, "tag", 2, F::kText, L"TAG", F::kNew},
    {kSub, "flags", 70, F::kInt, 0, F::kNew},
    {kSub, "fieldLength", 73, F::kInt},
    {kSub, "verticalMode", 74, F::kInt, AcDb::kTextBase},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbAttributeDefinition::schema()
{
    return kSchema;
}

void AcDbAttributeDefinition::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"ATTDEF");
    newTextTags(tags);
    kSchema.AddNew(tags);
}

AcDbFieldRef AcDbAttributeDefinition::verticalField() const { return kSchema.Field("verticalMode"); }
std::wstring AcDbAttributeDefinition::tag() const { return getString(kSchema.Field("tag")); }
// A definition shows its tag, so the tag places it as a text string does.
Acad::ErrorStatus AcDbAttributeDefinition::setTag(const std::wstring& tag)
{
    return followAlignment(putString(kSchema.Field("tag"), tag));
}
std::wstring AcDbAttributeDefinition::prompt() const { return getString(kSchema.Field("prompt")); }
bool AcDbAttributeDefinition::isInvisible() const { return (getInt(kSchema.Field("flags")) & 1) != 0; }
// Group 70 holds bit 1 for invisible and bit 2 for constant; both can be set at once.
bool AcDbAttributeDefinition::isConstant() const { return (getInt(kSchema.Field("flags")) & 2) != 0; }
int AcDbAttributeDefinition::fieldLength() const { return static_cast<int>(getInt(kSchema.Field("fieldLength"))); }
