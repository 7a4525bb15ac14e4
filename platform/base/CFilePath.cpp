/*
 * Converts between wide paths and native byte paths, and names file errors in Chinese. FromNative
 * and Native form a round trip: bytes that are not UTF-8 travel as escape characters, which only
 * Native and Readable turn back into bytes. The other helpers take paths apart at '/' (or at '\\'
 * too) and ask the file system about them. OpenRegular checks the type before and after opening,
 * and ReadRegular builds a size-limited whole-file read on top of it.
 */
#include <base/CFilePath.h>

#include <base/CCodePage.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace
{
// A file name on Linux is any bytes, not always UTF-8. A byte that is not part
// of a valid UTF-8 character becomes U+DC80..U+DCFF and goes back to the same
// byte, so every name that FromNative reads, Native can open again.
const wchar_t kEscapeBase = 0xDC00;

// The length the lead byte announces. A stray continuation byte (0x80..0xBF) yields 2, and
// FromUtf8 then decides whether those bytes form a character.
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
    // "/a" gives "/", "a/b" gives "a", and a name without a separator gives "".
    return path.substr(0, sep == 0 ? 1 : sep);   // the root keeps its '/'
}

// Position of the extension's dot within the path, or npos.
size_t ExtensionDot(const std::wstring& path)
{
    size_t dot = path.rfind(L'.');
    size_t sep = path.rfind(L'/');
    // A point before the last '/' belongs to a folder: "d.x/file" has no extension. A leading
    // point counts, so "/a/.bashrc" gives ".bashrc".
    if (dot == std::wstring::npos || (sep != std::wstring::npos && dot < sep))
        return std::wstring::npos;
    return dot;
}
}

std::wstring CFilePath::Readable(const std::wstring& path)
{
    std::wstring readable;
    for (size_t i = 0; i < path.size();)
    {
        if (!IsEscapedByte(path[i]))
        {
            readable += path[i++];
            continue;
        }
        // A run of escaped bytes is shown as GBK text when it decodes as such; otherwise each byte
        // becomes U+FFFD. This is for display only, and Native must still be used to open the
        // file.
        std::string bytes;
        for (; i < path.size() && IsEscapedByte(path[i]); ++i)
            bytes += static_cast<char>(path[i] - kEscapeBase);
        std::wstring text;
        readable += CCodePage::FromGbk(bytes, text) ? text : std::wstring(bytes.size(), L'\xFFFD');
    }
    return readable;
}

std::string CFilePath::Native(const std::wstring& path)
{
    std::string out;
    out.reserve(path.size());
    size_t run = 0;
    // Runs to i == size so the last run of ordinary characters is flushed. L"a", U+DCFF, L"b"
    // becomes 'a', byte 0xFF, 'b'.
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

bool CFilePath::IsEscapedByte(wchar_t c)
{
    // Only 0xDC80..0xDCFF, which map to the bytes 0x80..0xFF.
    return c >= 0xDC80 && c <= 0xDCFF;
}

std::wstring CFilePath::FromNative(const std::string& path)
{
    std::wstring out;
    // Valid UTF-8 converts in one call. Otherwise each character is tried alone: with bytes 'a',
    // 0xFF, 'b', the 0xFF announces 4 bytes but only 2 remain, so it becomes U+DCFF, and 'a' and
    // 'b' convert normally.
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
    // Exactly one '/' joins them: "/a/" and "/b" give "/a/b", "a" and "b" give "a/b", and an empty
    // folder gives the name alone.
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

std::wstring CFilePath::WhyNoNewFile(const std::wstring& path)
{
    // The name's own look-up says what is wrong with the name: too long, a
    // step of its folder that is no folder.
    struct stat st;
    // lstat, so a dangling link already takes the name and is reported as existing.
    if (::lstat(Native(path).c_str(), &st) == 0)
        return ErrnoText(EEXIST);
    // Any failure other than ENOENT is itself the reason, for example a name that is too long.
    if (errno != ENOENT)
        return ErrnoText(errno);
    const std::wstring folder = GetFolder(path);
    return WhyNoFileIn(folder.empty() ? L"." : folder);
}

std::wstring CFilePath::WhyNoFileIn(const std::wstring& folder)
{
    struct stat st;
    const std::string native = Native(folder);
    if (::stat(native.c_str(), &st) != 0)
        return ErrnoText(errno);
    if (!S_ISDIR(st.st_mode))
        return ErrnoText(ENOTDIR);
    // A folder with no write bit is refused even for root, the same rule OpenRegular applies to
    // files.
    if ((st.st_mode & 0222) == 0)
        return ErrnoText(EACCES);
    // access() judges by the real user and group.
    if (::access(native.c_str(), W_OK | X_OK) != 0)
        return ErrnoText(errno);
    // Empty means no reason was found.
    return L"";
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

// The program speaks Chinese whatever the locale, so it names the reasons
// itself rather than take the C library's, which are English under the C
// locale and may be any language elsewhere.
std::wstring CFilePath::ErrnoText(int err)
{
    static const std::pair<int, const wchar_t*> reasons[] = {
        {EPERM, L"不允许的操作"},
        {ENOENT, L"没有那个文件或目录"},
        {ESRCH, L"没有那个进程"},
        {EINTR, L"被中断的系统调用"},
        {EIO, L"输入/输出错误"},
        {ENXIO, L"没有那个设备或地址"},
        {E2BIG, L"参数列表过长"},
        {ENOEXEC, L"可执行文件格式错误"},
        {EBADF, L"错误的文件描述符"},
        {ECHILD, L"没有子进程"},
        {EAGAIN, L"资源暂时不可用"},
        {ENOMEM, L"无法分配内存"},
        {EACCES, L"权限不够"},
        {EFAULT, L"错误的地址"},
        {EBUSY, L"设备或资源忙"},
        {EEXIST, L"文件已存在"},
        {EXDEV, L"无效的跨设备链接"},
        {ENODEV, L"没有那个设备"},
        {ENOTDIR, L"不是目录"},
        {EISDIR, L"是一个目录"},
        {EINVAL, L"无效的参数"},
        {ENFILE, L"系统中打开的文件过多"},
        {EMFILE, L"打开的文件过多"},
        {ETXTBSY, L"文本文件忙"},
        {EFBIG, L"文件过大"},
        {ENOSPC, L"设备上没有空间"},
        {ESPIPE, L"非法的定位操作"},
        {EROFS, L"只读文件系统"},
        {EMLINK, L"过多的链接"},
        {EPIPE, L"断开的管道"},
        {ERANGE, L"数值结果超出范围"},
        {EDEADLK, L"已避免资源死锁"},
        {ENAMETOOLONG, L"文件名过长"},
        {ENOLCK, L"没有可用的锁"},
        {ENOSYS, L"函数未实现"},
        {ENOTEMPTY, L"目录非空"},
        {ELOOP, L"符号链接的层数过多"},
        {EOVERFLOW, L"对已定义的数据类型来说值过大"},
        {ENOTSOCK, L"对非套接字进行套接字操作"},
        {EOPNOTSUPP, L"不支持的操作"},
        {EADDRINUSE, L"地址已在使用"},
        {ENETUNREACH, L"网络不可达"},
        {ECONNRESET, L"连接被对方重置"},
        {ENOTCONN, L"传输端点尚未连接"},
        {ETIMEDOUT, L"连接超时"},
        {ECONNREFUSED, L"拒绝连接"},
        {EHOSTUNREACH, L"没有到主机的路由"},
        {EDQUOT, L"超出磁盘限额"},
        {ECANCELED, L"操作已取消"},
    };
    for (const auto& [code, text] : reasons)
        if (code == err)
            return text;
    // A code missing from the table falls back to a generic phrase followed by the number.
    return L"系统错误" + std::to_wstring(err);
}

CFileDescriptor CFilePath::OpenRegular(const std::wstring& path, int flags, std::wstring& error)
{
    // Opening is itself an act on a FIFO (its writer sees a reader) or a
    // device (a tape rewinds, a watchdog arms): what is no regular file by
    // its name is refused unopened. The check after the open stays for a
    // name that changes in between.
    struct stat named;
    const std::string native = Native(path);
    // With O_NOFOLLOW the link itself is examined, so a link is refused as a link rather than
    // followed.
    const int found = (flags & O_NOFOLLOW) ? ::lstat(native.c_str(), &named) : ::stat(native.c_str(), &named);
    if (found != 0 || !S_ISREG(named.st_mode))
    {
        error = found != 0 ? ErrnoText(errno) : L"不是普通文件，而是" + KindText(named.st_mode);
        return CFileDescriptor();
    }
    // A file whose mode lets nobody write it was made read-only on purpose:
    // root, whom the open would let through, is refused as anyone else is.
    if ((flags & O_ACCMODE) != O_RDONLY && (named.st_mode & 0222) == 0)
    {
        error = ErrnoText(EACCES);
        return CFileDescriptor();
    }
    // O_NONBLOCK keeps the open from waiting on anything that took the name's place after the
    // check.
    CFileDescriptor fd(::open(native.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.IsOpen())
    {
        error = ErrnoText(errno);
        return fd;
    }
    struct stat st;
    // Once fstat confirms a regular file, O_NONBLOCK, which served only the open, is cleared so
    // later reads and writes behave normally. On success error is left untouched.
    int err = ::fstat(fd.Get(), &st) == 0 ? 0 : errno;
    if (err != 0 || !S_ISREG(st.st_mode))
    {
        error = err != 0 ? ErrnoText(err) : L"不是普通文件，而是" + KindText(st.st_mode);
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
    const std::wstring tooLarge = L"大于" + std::to_wstring(maxSize) + L"字节";
    struct stat st;
    // The size is checked before reading, and again for every chunk, since the file may grow
    // meanwhile.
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
        // With maxSize 100, 80 bytes held and a 30-byte chunk, 110 > 100 fails as too large. On
        // any failure the bytes already read are cleared, so a false return never carries partial
        // data.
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
    // Takes an st_mode value and gives the Chinese word for its file type; a type not listed is
    // named as unknown.
    if (S_ISDIR(mode))
        return L"文件夹";
    if (S_ISFIFO(mode))
        return L"命名管道";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return L"设备";
    if (S_ISSOCK(mode))
        return L"套接字";
    if (S_ISLNK(mode))
        return L"符号链接";
    return S_ISREG(mode) ? L"普通文件" : L"未知类型的文件";
}
