#include <acdb/AcDbAttributeDefinition.h>

namespace
{
const std::string_view kSub = "AcDbAttributeDefinition";
}

void AcDbAttributeDefinition::newTags(NewTags& tags) const
{
    AcDbText::newTags(tags);
    tags.front().second = L"ATTDEF";
    tags.back().second = L"AcDbAttributeDefinition";   // in place of TEXT's second part
    tags.emplace_back(3, L"");
    tags.emplace_back(2, L"TAG");
    tags.emplace_back(70, L"0");
}

std::wstring AcDbAttributeDefinition::tag() const { return getString(2, kSub); }
// A definition shows its tag, so the tag places it as a text string does.
Acad::ErrorStatus AcDbAttributeDefinition::setTag(const std::wstring& tag)
{
    return followAlignment(putString(2, kSub, tag));
}
std::wstring AcDbAttributeDefinition::prompt() const { return getString(3, kSub); }
bool AcDbAttributeDefinition::isInvisible() const { return (getInt(70, kSub, 0) & 1) != 0; }
bool AcDbAttributeDefinition::isConstant() const { return (getInt(70, kSub, 0) & 2) != 0; }
int AcDbAttributeDefinition::fieldLength() const { return static_cast<int>(getInt(73, kSub, 0)); }
