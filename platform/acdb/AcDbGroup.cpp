#include <acdb/AcDbGroup.h>

namespace
{
const std::string_view kSub = "AcDbGroup";
}

void AcDbGroup::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"GROUP");
    tags.emplace_back(100, L"AcDbGroup");
    tags.emplace_back(300, L"");
    tags.emplace_back(70, L"0");
    tags.emplace_back(71, L"1");
}

std::wstring AcDbGroup::description() const
{
    return getString(300, kSub);
}

Acad::ErrorStatus AcDbGroup::setDescription(const std::wstring& text)
{
    return putString(300, kSub, text);
}

bool AcDbGroup::isSelectable() const
{
    return getInt(71, kSub, 1) != 0;
}

int AcDbGroup::numEntities() const
{
    return static_cast<int>(fields().FindAll(340, kSub).size());
}
