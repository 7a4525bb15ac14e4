/*
 * Wraps one open drawing of the host: it hands out its layouts, plot configurations and plotter,
 * reads its read-only state, and makes calls that save, close, set a system variable or send a
 * command line.
 */
#include "AcadDocument.h"

AcadLayouts AcadDocument::GetLayouts() const
{
    return ObjectResult<AcadLayouts>(GetProperty("Layouts"));
}

AcadPlotConfigurations AcadDocument::GetPlotConfigurations() const
{
    return ObjectResult<AcadPlotConfigurations>(GetProperty("PlotConfigurations"));
}

AcadPlot AcadDocument::GetPlot() const
{
    return ObjectResult<AcadPlot>(GetProperty("Plot"));
}

BOOL AcadDocument::GetReadOnly() const
{
    return BoolResult(GetProperty("ReadOnly"));
}

void AcadDocument::Save() const
{
    InvokeWork("Save");
}

void AcadDocument::SetVariable(const std::wstring& name, const CAutoValue& value) const
{
    InvokeMethod("SetVariable", {name, value});
}

void AcadDocument::Close(const CAutoValue& saveChanges, const CAutoValue& fileName) const
{
    InvokeWork("Close", {saveChanges, fileName});
}

void AcadDocument::SetActiveLayout(const AcadLayout& layout) const
{
    // A null layout has no handle to pass, so it is sent as an empty value instead.
    SetProperty("ActiveLayout", layout.IsNull() ? CAutoValue() : CAutoValue::FromHandle(layout.GetHandle()));
}

void AcadDocument::SendCommand(const std::wstring& command) const
{
    InvokeWork("SendCommand", {command});
}
