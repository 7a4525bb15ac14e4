/*
 * Opens a file in the desktop's default application after checking that it exists, and turns
 * CShellOpen's result codes into error text.
 */
#include <jobsui/CDesktopOpener.h>

#include <base/CFilePath.h>
#include <kit/CShellOpen.h>

BOOL CDesktopOpener::Open(const std::wstring& path, std::wstring& error)
{
    if (!CFilePath::Exists(path))
    {
        error = L"文件不存在";
        return FALSE;
    }
    const int result = CShellOpen::Open(path);
    if (result == CShellOpen::OPENED)
        return TRUE;
    // A not-found result from the shell gets the same text as the existence check. Any other
    // failure code takes CShellOpen's own reason text.
    error = result == CShellOpen::FILE_NOT_FOUND ? L"文件不存在" : CShellOpen::ReasonText(result);
    return FALSE;
}
