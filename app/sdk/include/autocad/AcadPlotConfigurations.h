#pragma once
#include <autocad/AcadCollection.h>

// A drawing's page setups; each item is a named object.
class AcadPlotConfigurations : public AcadCollection
{
public:
    using AcadCollection::AcadCollection;
};
