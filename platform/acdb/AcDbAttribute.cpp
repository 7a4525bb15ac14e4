/*
 * Adds the tag, the invisibility flag and the field length of an ATTRIB to AcDbText, each read and
 * written through this file's schema under subclass AcDbAttribute. A new attribute's tags are its
 * type, then the text tags, then this subclass's new fields. The tag is the value setTag kept, if
 * there is one, in place of the default TAG.
 */
#include <acdb/AcDbAttribute.h>

#include <dxf/CDxfObject.h>

namespace
{
constexpr std::string_view kSub = "AcDbAttribute";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "version", 280, F::kInt},
    {kSub, "tag", 2, F::kText, L"TAG", F::kNew},
    {kSub, "flags", 70, F::kInt, 0, F::kNew},
    {kSub, "fieldLength", 73, F::kInt},
    {kSub, "verticalMode", 74, F::kInt, AcDb::kTextBase},
};

constexpr AcDbSchema kSchema(kFields);
}

const AcDbSchema& AcDbAttribute::schema()
{
    return kSchema;
}

void AcDbAttribute::newTags(NewTags& tags) const
{
    tags.emplace_back(0, L"ATTRIB");
    newTextTags(tags);
    if (m_newTag)
        kSchema.AddNew(tags, {{kSchema.Field("tag"), *m_newTag}});
    else
        kSchema.AddNew(tags);
}

AcDbFieldRef AcDbAttribute::verticalField() const { return kSchema.Field("verticalMode"); }
std::wstring AcDbAttribute::tag() const { return getString(kSchema.Field("tag")); }
Acad::ErrorStatus AcDbAttribute::setTag(const std::wstring& tag)
{
    // Kept for the template while the attribute is new and untouched, as
    // AcDbText keeps its values.
    if (isUntouched() && CDxfObject::IsTextStorable(tag))
    {
        m_newTag = tag;
        return Acad::eOk;
    }
    return putString(kSchema.Field("tag"), tag);
}
// Bit 1 of group 70 is invisibility; putFlag sets or clears only that bit and leaves the others as
// stored.
bool AcDbAttribute::isInvisible() const { return (getInt(kSchema.Field("flags")) & 1) != 0; }
Acad::ErrorStatus AcDbAttribute::setInvisible(bool invisible) { return putFlag(kSchema.Field("flags"), 1, invisible); }
int AcDbAttribute::fieldLength() const { return static_cast<int>(getInt(kSchema.Field("fieldLength"))); }
Acad::ErrorStatus AcDbAttribute::setFieldLength(int length) { return putInt(kSchema.Field("fieldLength"), length); }

void AcDbAttribute::addExtents(AcDbExtents& extents, const AcGeMatrix3d& xform, Nesting& nesting) const
{
    // An invisible attribute adds nothing to the box.
    if (!isInvisible())
        AcDbText::addExtents(extents, xform, nesting);
}
