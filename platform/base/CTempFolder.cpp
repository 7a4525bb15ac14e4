#include <base/CTempFolder.h>

#include <base/CFileDescriptor.h>
#include <base/CFilePath.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* Env(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::wstring Describe(const std::string& folder)
{
    return L"临时文件夹“" + CFilePath::FromNative(folder) + L"”";
}

std::wstring Octal(mode_t mode)
{
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%04o", static_cast<unsigned>(mode & 07777));
    return buf;
}

bool Fail(std::wstring& error, const std::wstring& text)
{
    error = text;
    return false;
}

bool FailErrno(std::wstring& error, const std::string& folder, const wchar_t* what, int err)
{
    return Fail(error, Describe(folder) + what + CFilePath::ErrnoText(err));
}

// mkdir -p, each new level private; only $RUNVALE_TMPDIR may need parents.
bool MakeParents(const std::string& folder, std::wstring& error)
{
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
    {
        std::string parent = folder.substr(0, slash);
        if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST)
            return FailErrno(error, folder, L"无法创建：", errno);
    }
    return true;
}

// Creates the folder when missing; umask may not narrow it below 0700 nor
// widen it, so the mode is set explicitly on a folder this call made.
bool MakeFolder(const std::string& folder, std::wstring& error)
{
    if (::mkdir(folder.c_str(), 0700) == 0)
    {
        if (::chmod(folder.c_str(), 0700) != 0)
            return FailErrno(error, folder, L"无法设为私有：", errno);
        return true;
    }
    if (errno != EEXIST)
        return FailErrno(error, folder, L"无法创建：", errno);
    return true;
}

// Opening without following a link and checking the open folder leaves no
// gap in which the name could be swapped between the check and the use.
bool CheckFolder(const std::string& folder, std::wstring& error)
{
    CFileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen())
    {
        int err = errno;
        struct stat st;
        if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return Fail(error, Describe(folder) + L"是符号链接，不能使用");
        if (err == ENOTDIR)
            return Fail(error, Describe(folder) + L"不是文件夹，不能使用");
        return FailErrno(error, folder, L"无法打开：", err);
    }
    struct stat st;
    int rc = ::fstat(fd.Get(), &st);
    int err = errno;
    fd.Close();
    if (rc != 0)
        return FailErrno(error, folder, L"无法检查：", err);
    if (st.st_uid != ::geteuid())
        return Fail(error, Describe(folder) + L"属于其他用户（用户号" +
                               std::to_wstring(st.st_uid) + L"），不能使用");
    if ((st.st_mode & 077) != 0)
        return Fail(error, Describe(folder) + L"对其他用户开放（权限" + Octal(st.st_mode) +
                               L"），不能使用");
    return true;
}
}

std::wstring CTempFolder::Location()
{
    std::string folder;
    if (const char* own = Env("RUNVALE_TMPDIR"))
        folder = own;
    else if (const char* runtime = Env("XDG_RUNTIME_DIR"))
        folder = WithoutTrailingSlash(runtime) + "/runvale";
    else
    {
        const char* tmp = Env("TMPDIR");
        folder = WithoutTrailingSlash(tmp ? tmp : "/tmp") + "/runvale-" + std::to_string(::geteuid());
    }
    return CFilePath::FromNative(WithoutTrailingSlash(folder));
}

bool CTempFolder::Get(std::wstring& folder, std::wstring& error)
{
    std::wstring location = Location();
    std::string native = CFilePath::Native(location);
    if (native.empty() || native[0] != '/')
        return Fail(error, L"临时文件夹“" + location + L"”不是绝对路径");
    if (Env("RUNVALE_TMPDIR") && !MakeParents(native, error))
        return false;
    if (!MakeFolder(native, error) || !CheckFolder(native, error))
        return false;
    folder = location;
    return true;
}

bool CTempFolder::File(const std::wstring& name, std::wstring& path, std::wstring& error)
{
    std::wstring folder;
    if (!Get(folder, error))
        return false;
    path = CFilePath::Join(folder, name);
    return true;
}
