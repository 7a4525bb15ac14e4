/*
 * Reads and writes a GROUP's fields through its schema; the entity handles are counted, not
 * resolved.
 */
#include <acdb/AcDbGroup.h>

#include <acdb/AcDbSchema.h>

namespace
{
constexpr std::string_view kSub = "AcDbGroup";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "description", 300, F::kText, {}, F::kNew},
    {kSub, "unnamed", 70, F::kInt, 0, F::kNew},
    {kSub, "selectable", 71, F::kInt, 1, F::kNew},
    {kSub, "entity", 340, F::kHandle},
};

constexpr AcDbSchema kSchema(kFields);
}

void AcDbGroup::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"GROUP");
    // After the type tag, the rows marked kNew are written with their defaults: an empty
    // description, unnamed 0 and selectable 1.
    kSchema.AddNew(tags);
}

std::wstring AcDbGroup::description() const
{
    return getString(kSchema.Field("description"));
}

Acad::ErrorStatus AcDbGroup::setDescription(const std::wstring& text)
{
    return putString(kSchema.Field("description"), text);
}

bool AcDbGroup::isSelectable() const
{
    return getInt(kSchema.Field("selectable")) != 0;
}

int AcDbGroup::numEntities() const
{
    return static_cast<int>(fields().FindAll(kSchema.Field("entity")).size());
}
