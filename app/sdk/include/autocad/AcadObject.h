#pragma once
#include <automation/CAutoDriver.h>

#include <string>

// Any named object of a drawing (a page setup, a layout).
class AcadObject : public CAutoDriver
{
public:
    using CAutoDriver::CAutoDriver;

    std::wstring GetName() const;
};
