/*
 * Wraps a drawing document's automation members. Property reads and quick methods use the call
 * timeout, while saving, closing and sending commands go through InvokeWork. Each result is
 * converted by the base's typed result helpers.
 */
#include <autocad/AcadDocument.h>

#include <automation/CAutoMember.h>

AcadLayouts AcadDocument::GetLayouts() const
{
    return ObjectResult<AcadLayouts>(GetProperty(CAutoMember::kLayouts));
}

AcadPlotConfigurations AcadDocument::GetPlotConfigurations() const
{
    return ObjectResult<AcadPlotConfigurations>(GetProperty(CAutoMember::kPlotConfigurations));
}

AcadPlot AcadDocument::GetPlot() const
{
    return ObjectResult<AcadPlot>(GetProperty(CAutoMember::kPlot));
}

BOOL AcadDocument::GetReadOnly() const
{
    return BoolResult(GetProperty(CAutoMember::kReadOnly));
}

// Saving may run long, so it is held for the work timeout instead of the call timeout.
void AcadDocument::Save() const
{
    InvokeWork(CAutoMember::kSave);
}

void AcadDocument::SetVariable(const std::wstring& name, const CAutoValue& value) const
{
    InvokeMethod(CAutoMember::kSetVariable, {name, value});
}

CAutoValue AcadDocument::GetVariable(const std::wstring& name) const
{
    return InvokeMethod(CAutoMember::kGetVariable, {name});
}

void AcadDocument::Close(const CAutoValue& saveChanges, const CAutoValue& fileName) const
{
    InvokeWork(CAutoMember::kClose, {saveChanges, fileName});
}

void AcadDocument::SetActiveLayout(const AcadLayout& layout) const
{
    // A null layout is sent as an empty CAutoValue; any other layout is passed as its handle.
    SetProperty(CAutoMember::kActiveLayout,
                layout.IsNull() ? CAutoValue() : CAutoValue::FromHandle(layout.GetHandle()));
}

BOOL AcadDocument::SendCommand(const std::wstring& command, std::wstring* shown) const
{
    const CAutoValue result = InvokeWork(CAutoMember::kSendCommand, {command});
    // A host that answers nothing says nothing of what its commands did.
    const BOOL told = result.GetType() == CAutoValue::kText;
    if (shown)
        *shown = told ? result.AsText() : std::wstring();
    return told;
}
