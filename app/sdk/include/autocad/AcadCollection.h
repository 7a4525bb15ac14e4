#pragma once
#include <autocad/AcadObject.h>

// A drawing's collection of named objects (layouts, page setups).
class AcadCollection : public CAutoDriver
{
public:
    using CAutoDriver::CAutoDriver;

    // index: a position from 0 or a name.
    AcadObject Item(const CAutoValue& index) const;
    long GetCount() const;
};
