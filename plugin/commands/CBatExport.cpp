#include <commands/CBatExport.h>

#include <cadhost/AcEdApi.h>

#include <iterator>

CBatExport::CBatExport()
{
    SetCommandKey(L"QUT_SCTXWJ");
    ReadFrameParameters();
    ReadNamingParameters();
    ReadProfileInt(L"FileType", FileType, 0);
    ReadPageIndex();
}

std::wstring CBatExport::Extension(int fileType)
{
    static const wchar_t* const extensions[] = {L"wmf", L"sat", L"stl", L"eps", L"dxx", L"bmp", L"3ds"};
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
    return WriteSheets(Extension(FileType),
                       [](const AcGePoint3d& lower, const AcGePoint3d& upper, const std::wstring& name) {
                           acedCommand({L"export", name, L"W", lower, upper, L""});
                       });
}
