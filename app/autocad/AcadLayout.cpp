/*
 * Wraps one layout's plot setup: the device, centring, scale and plot window are written as
 * properties or method calls, and the host's lists of media, devices and style tables come back as
 * raw values.
 */
#include "AcadLayout.h"

void AcadLayout::SetConfigName(const std::wstring& device) const
{
    SetProperty("ConfigName", device);
}

void AcadLayout::SetCenterPlot(BOOL center) const
{
    // Nonzero BOOLs become true, so any truthy value sets the flag.
    SetProperty("CenterPlot", center != 0);
}

void AcadLayout::SetUseStandardScale(BOOL useStandard) const
{
    SetProperty("UseStandardScale", useStandard != 0);
}

void AcadLayout::SetStandardScale(long scale) const
{
    SetProperty("StandardScale", scale);
}

void AcadLayout::SetWindowToPlot(const CAutoValue& lowerLeft, const CAutoValue& upperRight) const
{
    InvokeMethod("SetWindowToPlot", {lowerLeft, upperRight});
}

// This is returned without conversion, and the caller unpacks the host's list.
CAutoValue AcadLayout::GetCanonicalMediaNames() const
{
    return InvokeMethod("GetCanonicalMediaNames");
}

CAutoValue AcadLayout::GetPlotDeviceNames() const
{
    return InvokeMethod("GetPlotDeviceNames");
}

CAutoValue AcadLayout::GetPlotStyleTableNames() const
{
    return InvokeMethod("GetPlotStyleTableNames");
}

std::wstring AcadLayout::GetLocaleMediaName(const std::wstring& canonicalName) const
{
    return TextResult(InvokeMethod("GetLocaleMediaName", {canonicalName}));
}

long AcadLayout::GetTabOrder() const
{
    return LongResult(GetProperty("TabOrder"));
}
