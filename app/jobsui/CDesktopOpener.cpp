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
    switch (CShellOpen::Open(path))
    {
    case CShellOpen::OPENED:
        return TRUE;
    case CShellOpen::FILE_NOT_FOUND:
        error = L"文件不存在";
        return FALSE;
    case CShellOpen::NO_ASSOCIATION:
        error = L"桌面没有打开这种文件的程序（xdg-open 不可用）";
        return FALSE;
    default:
        error = L"系统资源不足，无法启动桌面程序";
        return FALSE;
    }
}
