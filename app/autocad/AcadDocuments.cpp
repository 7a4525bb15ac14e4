/*
 * Wraps the host's collection of open drawings: it looks one up, counts them, creates a drawing
 * from a template or opens one from a path, and returns each drawing as a wrapper.
 */
#include "AcadDocuments.h"

AcadDocument AcadDocuments::Item(const CAutoValue& index) const
{
    return ObjectResult<AcadDocument>(InvokeMethod("Item", {index}));
}

long AcadDocuments::GetCount() const
{
    return LongResult(GetProperty("Count"));
}

AcadDocument AcadDocuments::Add(const CAutoValue& templateName) const
{
    return ObjectResult<AcadDocument>(InvokeWork("Add", {templateName}));
}

AcadDocument AcadDocuments::Open(const std::wstring& path, const CAutoValue& readOnly) const
{
    return ObjectResult<AcadDocument>(InvokeWork("Open", {path, readOnly}));
}
