/*
 * Wraps the CAD host's application object: each method reads or writes one named property, or
 * calls one named method, and converts the answer into text, a wrapper object or nothing.
 */
#include "AcadApplication.h"

void AcadApplication::SetVisible(BOOL visible) const
{
    // Any nonzero BOOL is sent as true, so a value such as 2 still shows the host.
    SetProperty("Visible", visible != 0);
}

AcadApplication AcadApplication::GetApplication() const
{
    return ObjectResult<AcadApplication>(GetProperty("Application"));
}

std::wstring AcadApplication::GetVersion() const
{
    return TextResult(GetProperty("Version"));
}

void AcadApplication::LoadArx(const std::wstring& path) const
{
    InvokeWork("LoadArx", {path});
}

void AcadApplication::UnloadArx(const std::wstring& path) const
{
    InvokeWork("UnloadArx", {path});
}

void AcadApplication::Quit() const
{
    InvokeMethod("Quit");
}

AcadDocuments AcadApplication::GetDocuments() const
{
    return ObjectResult<AcadDocuments>(GetProperty("Documents"));
}
