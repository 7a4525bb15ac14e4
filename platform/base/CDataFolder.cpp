#include <base/CDataFolder.h>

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
// Only an absolute value counts: the base directory rules say a relative
// one is invalid and must be ignored.
const char* AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::wstring Describe(const std::string& folder)
{
    return L"数据文件夹“" + CFilePath::FromNative(folder) + L"”";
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

// mkdir -p: ~/.local/share is missing on a fresh account. Levels this call
// makes are private, as the base directory rules ask.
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

// The mode is set explicitly on a folder this call made: umask may not
// narrow it below 0700 nor widen it.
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

// Checked on the open folder, not followed through a link, so the name
// cannot be swapped between the check and the use. A folder others may
// write into lets them plant or swap the store, so it is refused; one they
// may only read is the user's own choice.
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
    if ((st.st_mode & 022) != 0)
        return Fail(error, Describe(folder) + L"可被其他用户写入（权限" + Octal(st.st_mode) +
                               L"），不能使用");
    return true;
}
}

std::wstring CDataFolder::Location()
{
    std::string folder;
    if (const char* data = AbsoluteEnv("XDG_DATA_HOME"))
        folder = WithoutTrailingSlash(data) + "/runvale";
    else if (const char* home = AbsoluteEnv("HOME"))
        folder = WithoutTrailingSlash(home) + "/.local/share/runvale";
    else
        return L"";
    // "/" as the data home gives "//runvale".
    if (folder.compare(0, 2, "//") == 0)
        folder.erase(0, 1);
    return CFilePath::FromNative(folder);
}

bool CDataFolder::Get(std::wstring& folder, std::wstring& error)
{
    std::wstring location = Location();
    if (location.empty())
        return Fail(error, L"数据文件夹没有位置：XDG_DATA_HOME和HOME都不是绝对路径");
    std::string native = CFilePath::Native(location);
    if (!MakeParents(native, error) || !MakeFolder(native, error) || !CheckFolder(native, error))
        return false;
    folder = location;
    return true;
}

bool CDataFolder::File(const std::wstring& name, std::wstring& path, std::wstring& error)
{
    std::wstring folder;
    if (!Get(folder, error))
        return false;
    path = CFilePath::Join(folder, name);
    return true;
}
