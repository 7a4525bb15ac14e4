/*
 * Turns FileType into a file extension. For each frame, it hands the frame's window and a file
 * name built from that extension to the host's export command, using the base's sheet walk.
 */
#include <commands/CBatExport.h>

#include <cadhost/AcEdApi.h>
#include <shared/ExportProfile.h>

#include <iterator>

CBatExport::CBatExport()
{
    SetCommandKey(kExportProfile);
    ReadFrameParameters();
    ReadNamingParameters();
    ReadProfileBindings(*this, Bindings());
    ReadPageIndex();
}

std::span<const CProfileBinding<CBatExport>> CBatExport::Bindings()
{
    static constexpr CProfileBinding<CBatExport> bindings[] = {
        {kExportProfile.Field(L"FileType"), &CBatExport::FileType},
    };
    static_assert(CProfileBinding<CBatExport>::Covers(CProfileSchema{L"", kExportRows}, bindings));
    return bindings;
}

std::wstring CBatExport::Extension(int fileType)
{
    static const wchar_t* const extensions[] = {L"wmf", L"sat", L"stl", L"eps", L"dxx", L"bmp", L"3ds"};
    // Values below 0 or from 7 up fall back to dxf; for example 4 gives dxx and 9 gives dxf.
    if (fileType < 0 || fileType >= static_cast<int>(std::size(extensions)))
        return L"dxf";
    return extensions[fileType];
}

std::wstring CBatExport::GetExportFileName() const
{
    return OutputFileName(Extension(FileType));
}

bool CBatExport::DoCommand()
{
    // The lambda sends each frame's corners to export as a window and reports nothing back, so the
    // result comes only from WriteSheets.
    return WriteSheets(Extension(FileType),
                       [](const AcGePoint3d& lower, const AcGePoint3d& upper, const std::wstring& name) {
                           acedCommand({L"export", name, L"W", lower, upper, L""});
                       });
}
