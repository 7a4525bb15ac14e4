#pragma once
#include <automation/CAutoDriver.h>

// A drawing's plot service.
class AcadPlot : public CAutoDriver
{
public:
    using CAutoDriver::CAutoDriver;

    void SetQuietErrorMode(BOOL quiet) const;
};
