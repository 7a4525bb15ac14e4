/*
 * Sets a layout's plot settings and reads its device, media and style lists through automation
 * properties and methods. The list getters return the raw CAutoValue for callers to unpack.
 */
#include <autocad/AcadLayout.h>

#include <automation/CAutoMember.h>

// device is the configuration name that the later plot will use.
void AcadLayout::SetConfigName(const std::wstring& device) const
{
    SetProperty(CAutoMember::kConfigName, device);
}

void AcadLayout::SetCenterPlot(BOOL center) const
{
    // Normalizes BOOL to bool, so any nonzero value such as 2 is sent as true.
    SetProperty(CAutoMember::kCenterPlot, center != 0);
}

void AcadLayout::SetUseStandardScale(BOOL useStandard) const
{
    SetProperty(CAutoMember::kUseStandardScale, useStandard != 0);
}

void AcadLayout::SetStandardScale(long scale) const
{
    SetProperty(CAutoMember::kStandardScale, scale);
}

// Both corners are passed through unchanged as the plot window's lower-left and upper-right
// points.
void AcadLayout::SetWindowToPlot(const CAutoValue& lowerLeft, const CAutoValue& upperRight) const
{
    InvokeMethod(CAutoMember::kSetWindowToPlot, {lowerLeft, upperRight});
}

// Returned undecoded; the caller unpacks the host's array.
CAutoValue AcadLayout::GetCanonicalMediaNames() const
{
    return InvokeMethod(CAutoMember::kGetCanonicalMediaNames);
}

CAutoValue AcadLayout::GetPlotDeviceNames() const
{
    return InvokeMethod(CAutoMember::kGetPlotDeviceNames);
}

CAutoValue AcadLayout::GetPlotStyleTableNames() const
{
    return InvokeMethod(CAutoMember::kGetPlotStyleTableNames);
}

std::wstring AcadLayout::GetLocaleMediaName(const std::wstring& canonicalName) const
{
    // Turns a canonical media name into the host's displayed name for it.
    return TextResult(InvokeMethod(CAutoMember::kGetLocaleMediaName, {canonicalName}));
}

long AcadLayout::GetTabOrder() const
{
    return LongResult(GetProperty(CAutoMember::kTabOrder));
}
