#include <base/CFilePath.h>

#include <base/CCodePage.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A file name on Linux is any bytes, not always UTF-8. A byte that is not part
// of a valid UTF-8 character becomes U+DC80..U+DCFF and goes back to the same
// byte, so every name that FromNative reads, Native can open again.
const wchar_t kEscapeBase = 0xDC00;

bool IsEscapedByte(wchar_t c)
{
    return c >= 0xDC80 && c <= 0xDCFF;
}

size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return 2;
}

size_t LastSeparator(const std::wstring& path, const wchar_t* separators)
{
    return path.find_last_of(separators);
}

std::wstring NameAfter(const std::wstring& path, const wchar_t* separators)
{
    size_t sep = LastSeparator(path, separators);
    return sep == std::wstring::npos ? path : path.substr(sep + 1);
}

std::wstring FolderBefore(const std::wstring& path, const wchar_t* separators)
{
    size_t sep = LastSeparator(path, separators);
    if (sep == std::wstring::npos)
        return L"";
    return path.substr(0, sep == 0 ? 1 : sep);   // the root keeps its '/'
}

// Position of the extension's dot within the path, or npos.
size_t ExtensionDot(const std::wstring& path)
{
    size_t dot = path.rfind(L'.');
    size_t sep = path.rfind(L'/');
    if (dot == std::wstring::npos || (sep != std::wstring::npos && dot < sep))
        return std::wstring::npos;
    return dot;
}
}

std::string CFilePath::Native(const std::wstring& path)
{
    std::string out;
    out.reserve(path.size());
    size_t run = 0;
    for (size_t i = 0; i <= path.size(); ++i)
    {
        if (i < path.size() && !IsEscapedByte(path[i]))
            continue;
        out += CCodePage::Utf8(path.substr(run, i - run));
        if (i < path.size())
            out += static_cast<char>(path[i] - kEscapeBase);
        run = i + 1;
    }
    return out;
}

std::wstring CFilePath::FromNative(const std::string& path)
{
    std::wstring out;
    if (CCodePage::FromUtf8(path, out))
        return out;
    out.clear();
    std::wstring piece;
    for (size_t pos = 0; pos < path.size();)
    {
        size_t len = SequenceLength(static_cast<unsigned char>(path[pos]));
        if (pos + len <= path.size() && CCodePage::FromUtf8(path.substr(pos, len), piece))
        {
            out += piece;
            pos += len;
        }
        else
            out += static_cast<wchar_t>(kEscapeBase + static_cast<unsigned char>(path[pos++]));
    }
    return out;
}

std::wstring CFilePath::GetFileName(const std::wstring& path)
{
    return NameAfter(path, L"/");
}

std::wstring CFilePath::GetFolder(const std::wstring& path)
{
    return FolderBefore(path, L"/");
}

std::wstring CFilePath::GetFileNameAnySep(const std::wstring& path)
{
    return NameAfter(path, L"\\/");
}

std::wstring CFilePath::GetFolderAnySep(const std::wstring& path)
{
    return FolderBefore(path, L"\\/");
}

std::wstring CFilePath::GetExtension(const std::wstring& path)
{
    size_t dot = ExtensionDot(path);
    return dot == std::wstring::npos ? L"" : path.substr(dot);
}

std::wstring CFilePath::RemoveExtension(const std::wstring& path)
{
    size_t dot = ExtensionDot(path);
    return dot == std::wstring::npos ? path : path.substr(0, dot);
}

std::wstring CFilePath::Join(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty())
        return name;
    bool folderEnds = folder.back() == L'/';
    bool nameStarts = !name.empty() && name.front() == L'/';
    if (folderEnds && nameStarts)
        return folder + name.substr(1);
    if (folderEnds || nameStarts)
        return folder + name;
    return folder + L'/' + name;
}

bool CFilePath::Exists(const std::wstring& path)
{
    struct stat st;
    return ::stat(Native(path).c_str(), &st) == 0;
}

bool CFilePath::ExistsNoFollow(const std::wstring& path)
{
    struct stat st;
    return ::lstat(Native(path).c_str(), &st) == 0;
}

bool CFilePath::IsFolder(const std::wstring& path)
{
    struct stat st;
    return ::stat(Native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CFilePath::IsLink(const std::wstring& path)
{
    struct stat st;
    return ::lstat(Native(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::wstring CFilePath::ErrnoText(int err)
{
    char buf[256];
    // GNU strerror_r: returns the text, which may or may not be in buf.
    const char* text = strerror_r(err, buf, sizeof buf);
    return CCodePage::Wide(text);
}

CFileDescriptor CFilePath::OpenRegular(const std::wstring& path, int flags, std::wstring& error)
{
    // Opening is itself an act on a FIFO (its writer sees a reader) or a
    // device (a tape rewinds, a watchdog arms): what is no regular file by
    // its name is refused unopened. The check after the open stays for a
    // name that changes in between.
    struct stat named;
    const std::string native = Native(path);
    const int found = (flags & O_NOFOLLOW) ? ::lstat(native.c_str(), &named) : ::stat(native.c_str(), &named);
    if (found != 0 || !S_ISREG(named.st_mode))
    {
        error = found != 0 ? ErrnoText(errno) : L"not a regular file but " + KindText(named.st_mode);
        return CFileDescriptor();
    }
    CFileDescriptor fd(::open(native.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.IsOpen())
    {
        error = ErrnoText(errno);
        return fd;
    }
    struct stat st;
    int err = ::fstat(fd.Get(), &st) == 0 ? 0 : errno;
    if (err != 0 || !S_ISREG(st.st_mode))
    {
        error = err != 0 ? ErrnoText(err) : L"not a regular file but " + KindText(st.st_mode);
        return CFileDescriptor();
    }
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool CFilePath::ReadRegular(const std::wstring& path, long long maxSize, std::string& bytes, std::wstring& error,
                            int flags)
{
    bytes.clear();
    CFileDescriptor fd = OpenRegular(path, O_RDONLY | flags, error);
    if (!fd.IsOpen())
        return false;
    const std::wstring tooLarge = L"larger than " + std::to_wstring(maxSize) + L" bytes";
    struct stat st;
    bool ok = ::fstat(fd.Get(), &st) == 0 && st.st_size <= maxSize;
    error = ok ? L"" : tooLarge;
    char chunk[65536];
    while (ok)
    {
        ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            ok = n == 0;
            error = ok ? L"" : ErrnoText(errno);
            break;
        }
        ok = static_cast<long long>(bytes.size()) + n <= maxSize;
        error = ok ? L"" : tooLarge;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    if (!ok)
        bytes.clear();
    return ok;
}

std::wstring CFilePath::KindText(unsigned mode)
{
    if (S_ISDIR(mode))
        return L"a folder";
    if (S_ISFIFO(mode))
        return L"a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return L"a device";
    if (S_ISSOCK(mode))
        return L"a socket";
    if (S_ISLNK(mode))
        return L"a symbolic link";
    return S_ISREG(mode) ? L"a regular file" : L"not a file";
}
