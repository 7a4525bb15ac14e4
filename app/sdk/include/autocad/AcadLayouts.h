/*
 * A drawing's layout collection, whose Item returns AcadLayout rather than AcadObject.
 */
#pragma once
#include <autocad/AcadCollection.h>
#include <autocad/AcadLayout.h>

// A drawing's layouts.
class AcadLayouts : public AcadCollection
{
public:
    using AcadCollection::AcadCollection;

    AcadLayout Item(const CAutoValue& index) const;
};
