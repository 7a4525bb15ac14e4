/*
 * Reads a host collection: one member through Item, and its size through Count.
 */
#include "AcadCollection.h"

AcadObject AcadCollection::Item(const CAutoValue& index) const
{
    return ObjectResult<AcadObject>(InvokeMethod("Item", {index}));
}

long AcadCollection::GetCount() const
{
    return LongResult(GetProperty("Count"));
}
