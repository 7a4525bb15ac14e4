/*
 * Opens a target with xdg-open. An address is passed on as UTF-8; anything else must exist and is
 * passed as an absolute path. The opener is found along PATH and started directly, and the
 * starter's error is mapped to the shell-style codes that ReasonText puts into words.
 */
#include <kit/CShellOpen.h>

#include <base/CCodePage.h>
#include <base/CProcessStarter.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

std::string CShellOpen::FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    // An unset PATH is searched as empty, so nothing is found.
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
    {
        // An empty entry would mean the current folder, which is nobody's
        // choice of program.
        if (folder.empty())
            continue;
        std::string candidate = folder + "/" + name;
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

bool CShellOpen::IsAddress(const std::wstring& target)
{
    const size_t colon = target.find(L':');
    // A colon at index 0 or 1 is refused, so ":x" and "c:\x" are not addresses; "mailto:x" has its
    // colon at 6 and is one.
    if (colon == std::wstring::npos || colon < 2)
        return false;
    if (!((target[0] >= L'a' && target[0] <= L'z') || (target[0] >= L'A' && target[0] <= L'Z')))
        return false;
    for (size_t i = 1; i < colon; ++i)
    {
        const wchar_t c = target[i];
        const bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
        if (!letter && !(c >= L'0' && c <= L'9') && c != L'+' && c != L'-' && c != L'.')
            return false;
    }
    return true;
}

int CShellOpen::Open(const std::wstring& target)
{
    // An argument ends at its first NUL: what follows would be lost unseen.
    if (target.find(L'\0') != std::wstring::npos)
        return FILE_NOT_FOUND;
    std::string argument;
    if (IsAddress(target))
        argument = CCodePage::Utf8(target);
    else
    {
        std::error_code error;
        std::filesystem::path path(CCodePage::Utf8(target));
        if (target.empty() || !std::filesystem::exists(path, error))
            return FILE_NOT_FOUND;
        // absolute prefixes the working folder, so a file named "-x" reaches xdg-open as a path
        // beginning with "/", never as an option.
        argument = std::filesystem::absolute(path, error).string();
    }
    const std::string opener = FindProgram("xdg-open");
    if (opener.empty())
        return NO_ASSOCIATION;
    const int error = CProcessStarter({opener, argument}).Start();
    if (error == 0)
        return OPENED;
    // A missing, unreadable or non-executable opener counts as no association; any other start
    // failure counts as lack of resources.
    return error == ENOENT || error == EACCES || error == ENOEXEC ? NO_ASSOCIATION : OUT_OF_RESOURCES;
}

std::wstring CShellOpen::ReasonText(int result)
{
    switch (result)
    {
    case OPENED:
        return L"";
    case FILE_NOT_FOUND:
        return L"文件或目录不存在";
    case NO_ASSOCIATION:
        return L"桌面没有打开这种文件的程序（xdg-open 不可用）";
    default:
        return L"系统资源不足，无法启动桌面程序";
    }
}
