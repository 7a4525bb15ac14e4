/*
 * Looks up one layout by index or name and returns it typed.
 */
#include <autocad/AcadLayouts.h>

#include <automation/CAutoMember.h>

AcadLayout AcadLayouts::Item(const CAutoValue& index) const
{
    return ObjectResult<AcadLayout>(InvokeMethod(CAutoMember::kItem, {index}));
}
