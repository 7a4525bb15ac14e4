#include "AcadLayouts.h"

AcadLayout AcadLayouts::Item(const CAutoValue& index) const
{
    return ObjectResult<AcadLayout>(InvokeMethod("Item", {index}));
}
