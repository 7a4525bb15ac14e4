#pragma once
#include <autocad/AcadObject.h>

#include <string>

// A layout with its plot settings.
class AcadLayout : public AcadObject
{
public:
    using AcadObject::AcadObject;

    void SetConfigName(const std::wstring& device) const;
    void SetCenterPlot(BOOL center) const;
    void SetUseStandardScale(BOOL useStandard) const;
    void SetStandardScale(long scale) const;
    // Two points of two reals: lower left, upper right.
    void SetWindowToPlot(const CAutoValue& lowerLeft, const CAutoValue& upperRight) const;
    // Text arrays.
    CAutoValue GetCanonicalMediaNames() const;
    CAutoValue GetPlotDeviceNames() const;
    CAutoValue GetPlotStyleTableNames() const;
    std::wstring GetLocaleMediaName(const std::wstring& canonicalName) const;
    long GetTabOrder() const;
};
