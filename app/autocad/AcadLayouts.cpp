/*
 * Looks up one member of the host's layout collection by the value given.
 */
#include "AcadLayouts.h"

#include "CAutoMember.h"

AcadLayout AcadLayouts::Item(const CAutoValue& index) const
{
    return ObjectResult<AcadLayout>(InvokeMethod(CAutoMember::kItem, {index}));
}
