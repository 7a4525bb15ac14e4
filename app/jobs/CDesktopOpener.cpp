/*
 * Checks that the file exists, then has wxWidgets open it with the desktop's default application;
 * otherwise error says why.
 */
#include <jobs/CDesktopOpener.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>

#include <wx/utils.h>

BOOL CDesktopOpener::Open(const std::wstring& path, std::wstring& error)
{
    if (!CFilePath::Exists(path))
    {
        error = L"文件不存在";
        return FALSE;
    }
    // The wide path goes over as UTF-8, so names outside ASCII reach the launcher whole.
    if (::wxLaunchDefaultApplication(wxString::FromUTF8(CCodePage::Utf8(path))))
        return TRUE;
    error = L"桌面没有打开这种文件的程序（xdg-open 不可用）";
    return FALSE;
}
