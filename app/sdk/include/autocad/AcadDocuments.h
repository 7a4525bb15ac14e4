#pragma once
#include <autocad/AcadDocument.h>

#include <string>

// The host's open drawings.
class AcadDocuments : public CAutoDriver
{
public:
    using CAutoDriver::CAutoDriver;

    // index: a position from 0 or a name.
    AcadDocument Item(const CAutoValue& index) const;
    long GetCount() const;
    // templateName: empty for the host's blank drawing.
    AcadDocument Add(const CAutoValue& templateName) const;
    // An empty document when the drawing could not be opened; that is the
    // host's answer, not an error of the call.
    AcadDocument Open(const std::wstring& path, const CAutoValue& readOnly) const;
};
