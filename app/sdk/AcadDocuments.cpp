/*
 * Reaches the host's document collection. Add and Open create or load a drawing under the work
 * timeout, while Item and Count use the quicker call timeout.
 */
#include <autocad/AcadDocuments.h>

#include <automation/CAutoMember.h>

AcadDocument AcadDocuments::Item(const CAutoValue& index) const
{
    return ObjectResult<AcadDocument>(InvokeMethod(CAutoMember::kItem, {index}));
}

long AcadDocuments::GetCount() const
{
    return LongResult(GetProperty(CAutoMember::kCount));
}

// templateName is passed through unchanged, so an empty CAutoValue sends no template.
AcadDocument AcadDocuments::Add(const CAutoValue& templateName) const
{
    return ObjectResult<AcadDocument>(InvokeWork(CAutoMember::kAdd, {templateName}));
}

AcadDocument AcadDocuments::Open(const std::wstring& path, const CAutoValue& readOnly) const
{
    return ObjectResult<AcadDocument>(InvokeWork(CAutoMember::kOpen, {path, readOnly}));
}
