/*
 * Makes and checks a folder that only the current user may use. Get turns the location into a
 * native path, makes any missing parents when asked, makes the folder itself with mode 0700, then
 * checks it through a descriptor opened without following links. The check looks at the folder's
 * owner and at the mode bits in m_closedTo. Each failure writes a message built by Describe into
 * error and returns false. File joins a name onto whatever folder a getter of that shape returns.
 */
#include <base/CPrivateFolder.h>

#include <base/CFileDescriptor.h>
#include <base/CFilePath.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{
// Keeps only the permission, setuid, setgid and sticky bits, so mode 040755 prints as "0755".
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
}

CPrivateFolder::CPrivateFolder(std::wstring noun, unsigned closedTo, std::wstring openText)
    : m_noun(std::move(noun)), m_closedTo(closedTo), m_openText(std::move(openText))
{
}

// Keeps a lone root: "/a//" becomes "/a", and "/" stays "/".
std::string CPrivateFolder::WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::wstring CPrivateFolder::Describe(const std::string& folder) const
{
    return m_noun + L"“" + CFilePath::FromNative(folder) + L"”";
}

bool CPrivateFolder::FailErrno(std::wstring& error, const std::string& folder, const wchar_t* what, int err) const
{
    return Fail(error, Describe(folder) + what + CFilePath::ErrnoText(err));
}

// mkdir -p: a fresh account may lack the levels above. Levels this call
// makes are private, as the base directory rules ask.
bool CPrivateFolder::MakeParents(const std::string& folder, std::wstring& error) const
{
    // Starting the search at index 1 skips the root slash, so "/a/b/c" makes "/a", then "/a/b",
    // and leaves "c" to MakeFolder.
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
bool CPrivateFolder::MakeFolder(const std::string& folder, std::wstring& error) const
{
    if (::mkdir(folder.c_str(), 0700) == 0)
    {
        if (::chmod(folder.c_str(), 0700) != 0)
            return FailErrno(error, folder, L"无法设为私有：", errno);
        return true;
    }
    // An existing entry is accepted here even when it is not a folder; CheckFolder judges it next.
    if (errno != EEXIST)
        return FailErrno(error, folder, L"无法创建：", errno);
    return true;
}

// Checked on the open folder, not followed through a link, so the name
// cannot be swapped between the check and the use.
bool CPrivateFolder::CheckFolder(const std::string& folder, std::wstring& error) const
{
    CFileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen())
    {
        // errno is saved first because lstat may overwrite it.
        int err = errno;
        struct stat st;
        // O_NOFOLLOW makes the open fail on a link; lstat tells that case apart so the message can
        // say so.
        if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return Fail(error, Describe(folder) + L"是符号链接，不能使用");
        if (err == ENOTDIR)
            return Fail(error, Describe(folder) + L"不是文件夹，不能使用");
        return FailErrno(error, folder, L"无法打开：", err);
    }
    struct stat st;
    int rc = ::fstat(fd.Get(), &st);
    // errno is read before Close can change it.
    int err = errno;
    fd.Close();
    if (rc != 0)
        return FailErrno(error, folder, L"无法检查：", err);
    if (st.st_uid != ::geteuid())
        return Fail(error, Describe(folder) + L"属于其他用户（用户号" +
                               std::to_wstring(st.st_uid) + L"），不能使用");
    // With closedTo 077 and mode 0750, 0750 & 077 is 050, so the folder is refused.
    if ((st.st_mode & m_closedTo) != 0)
        return Fail(error, Describe(folder) + m_openText + L"（权限" + Octal(st.st_mode) + L"），不能使用");
    return true;
}

bool CPrivateFolder::Get(const std::wstring& location, bool withParents, std::wstring& folder,
                         std::wstring& error) const
{
    std::string native = CFilePath::Native(location);
    if (withParents && !MakeParents(native, error))
        return false;
    if (!MakeFolder(native, error) || !CheckFolder(native, error))
        return false;
    // The caller's location text is returned, not the native path.
    folder = location;
    return true;
}

bool CPrivateFolder::File(bool (*get)(std::wstring&, std::wstring&), const std::wstring& name, std::wstring& path,
                          std::wstring& error)
{
    std::wstring folder;
    // A getter's failure keeps its own error, and path is left unchanged.
    if (!get(folder, error))
        return false;
    path = CFilePath::Join(folder, name);
    return true;
}
