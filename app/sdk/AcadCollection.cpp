/*
 * Reads a collection's items and count through the automation base's call and result helpers.
 */
#include <autocad/AcadCollection.h>

#include <automation/CAutoMember.h>

AcadObject AcadCollection::Item(const CAutoValue& index) const
{
    return ObjectResult<AcadObject>(InvokeMethod(CAutoMember::kItem, {index}));
}

long AcadCollection::GetCount() const
{
    return LongResult(GetProperty(CAutoMember::kCount));
}
