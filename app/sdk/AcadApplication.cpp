#include <autocad/AcadApplication.h>

#include <automation/CAutoMember.h>

void AcadApplication::SetVisible(BOOL visible) const
{
    SetProperty(CAutoMember::kVisible, visible != 0);
}

AcadApplication AcadApplication::GetApplication() const
{
    return ObjectResult<AcadApplication>(GetProperty(CAutoMember::kApplication));
}

std::wstring AcadApplication::GetVersion() const
{
    return TextResult(GetProperty(CAutoMember::kVersion));
}

// Loading and unloading are quick; a host that does not answer within the
// call timeout is taken as hung rather than held for the work timeout.
void AcadApplication::LoadArx(const std::wstring& path) const
{
    InvokeMethod(CAutoMember::kLoadArx, {path});
}

void AcadApplication::UnloadArx(const std::wstring& path) const
{
    InvokeMethod(CAutoMember::kUnloadArx, {path});
}

void AcadApplication::Quit() const
{
    InvokeMethod(CAutoMember::kQuit);
}

AcadDocuments AcadApplication::GetDocuments() const
{
    return ObjectResult<AcadDocuments>(GetProperty(CAutoMember::kDocuments));
}
