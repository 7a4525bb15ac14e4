#include <acdb/AcDbAttribute.h>

namespace
{
const std::string_view kSub = "AcDbAttribute";
}

void AcDbAttribute::newTags(NewTags& tags) const
{
    AcDbText::newTags(tags);
    tags.front().second = L"ATTRIB";
    tags.back().second = L"AcDbAttribute";   // in place of TEXT's second part
    tags.emplace_back(2, L"TAG");
    tags.emplace_back(70, L"0");
}

std::wstring AcDbAttribute::tag() const { return getString(2, kSub); }
Acad::ErrorStatus AcDbAttribute::setTag(const std::wstring& tag) { return putString(2, kSub, tag); }
bool AcDbAttribute::isInvisible() const { return (getInt(70, kSub, 0) & 1) != 0; }
Acad::ErrorStatus AcDbAttribute::setInvisible(bool invisible) { return putFlag(70, kSub, 1, invisible); }
int AcDbAttribute::fieldLength() const { return static_cast<int>(getInt(73, kSub, 0)); }
Acad::ErrorStatus AcDbAttribute::setFieldLength(int length) { return putInt(73, kSub, length); }

void AcDbAttribute::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const
{
    if (!isInvisible())
        AcDbText::addExtents(extents, xform, nesting);
}
