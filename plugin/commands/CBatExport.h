#pragma once
#include <framework/BatOutputBase.h>

#include <span>

// QUT_SCTXWJ: exports what lies inside every frame's window to a file of
// its own in the format FileType names, through the host's export; the
// drawing is not changed.
class CBatExport : public BatOutputBase
{
public:
    CBatExport();
    ~CBatExport() override = default;

    // false only when the drawing's layouts cannot be listed.
    bool DoCommand();
    // The output file's name for the current PageIndex.
    std::wstring GetExportFileName() const;
    // wmf, sat, stl, eps, dxx, bmp, 3ds for 0 to 6; other values write
    // drawings, which are DXF here.
    static std::wstring Extension(int fileType);

    int FileType = 0;

private:
    // FileType: the values after the frame and naming blocks.
    static std::span<const CProfileBinding<CBatExport>> Bindings();
};
