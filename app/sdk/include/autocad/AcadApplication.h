#pragma once
#include <autocad/AcadDocuments.h>

#include <string>

// The CAD host's application object.
class AcadApplication : public CAutoDriver
{
public:
    using CAutoDriver::CAutoDriver;

    void SetVisible(BOOL visible) const;
    AcadApplication GetApplication() const;
    // Its first four characters name the release ("17.0").
    std::wstring GetVersion() const;
    void LoadArx(const std::wstring& path) const;
    void UnloadArx(const std::wstring& path) const;
    void Quit() const;
    AcadDocuments GetDocuments() const;
};
