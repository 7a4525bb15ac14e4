#include <base/CSafeFile.h>

#include <base/CFilePath.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
// Long names are cut so that the temporary name stays within NAME_MAX.
const size_t kMaxStem = 120;

std::string FolderOf(const std::string& native)
{
    size_t slash = native.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

std::string TempTemplate(const std::string& native)
{
    size_t slash = native.rfind('/');
    std::string name = slash == std::string::npos ? native : native.substr(slash + 1);
    return (slash == std::string::npos ? std::string() : native.substr(0, slash + 1)) + "." +
           name.substr(0, kMaxStem) + ".XXXXXX";
}

// A target that is a symbolic link is written through: the file it names is
// replaced and the link stays, as an editor saving through a link does.
// Links are followed a bounded number of times, also when they dangle.
// named is what the name returned is (found false when nothing is there), so
// that the name is looked up once.
std::string FollowLinks(std::string native, struct stat& named, bool& found)
{
    for (int hops = 0; hops < 40; ++hops)
    {
        found = ::lstat(native.c_str(), &named) == 0;
        if (!found || !S_ISLNK(named.st_mode))
            return native;
        std::string link(static_cast<size_t>(named.st_size > 0 ? named.st_size : 4096), '\0');
        ssize_t n = ::readlink(native.c_str(), link.data(), link.size());
        if (n <= 0)
            return native;
        link.resize(static_cast<size_t>(n));
        native = link[0] == '/' ? link : FolderOf(native) + "/" + link;
    }
    return native;
}

// A folder whose mode lets nobody write in it was made read-only on
// purpose: root, whom the system would let through, makes no file there.
bool MadeReadOnly(const std::string& folder)
{
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0222) == 0;
}

bool SameFile(int fd, int dirFd, const char* name)
{
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A target's temporary file takes one of a few fixed names, so that the
// next writer finds what a killed one left by name: looking for it through
// the folder would read the whole folder at every save, and a batch over a
// folder of many drawings would slow with every drawing in it. Only when
// every fixed name is in use at once does a random name follow.
constexpr int kFixedTemporaries = 8;

// What every fixed temporary name ends in, before its digit.
const std::string kFixedMark = ".RVTMP";

std::string FixedTemporary(const std::string& tempTemplate, int k)
{
    return tempTemplate.substr(0, tempTemplate.size() - 7) + kFixedMark + std::to_string(k);
}

// A writer killed in the middle leaves its full-size temporary file behind.
// Every live writer holds the lock of its temporary file, so one whose lock
// is free belongs to nobody and goes.
void RemoveIfStale(const std::string& path)
{
    struct stat named;
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return;
    CFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st;
    if (fd.IsOpen() && ::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && SameFile(fd.Get(), AT_FDCWD, path.c_str()))
        ::unlink(path.c_str());
}

void RemoveStaleTemporaries(const std::string& tempTemplate)
{
    for (int k = 0; k < kFixedTemporaries; ++k)
        RemoveIfStale(FixedTemporary(tempTemplate, k));
}

// The fixed temporary names of the target that are taken.
std::vector<std::string> TemporariesOf(const std::string& tempTemplate)
{
    std::vector<std::string> taken;
    struct stat named;
    for (int k = 0; k < kFixedTemporaries; ++k)
        if (std::string path = FixedTemporary(tempTemplate, k); ::lstat(path.c_str(), &named) == 0)
            taken.push_back(std::move(path));
    return taken;
}

// Whether the name is some target's fixed temporary name: "." and the
// target's name, the mark and a digit of a fixed name.
bool IsFixedTemporary(const std::string& name)
{
    const size_t digit = name.size() - 1;
    return name.size() > kFixedMark.size() + 2 && name.front() == '.' &&
           name.compare(digit - kFixedMark.size(), kFixedMark.size(), kFixedMark) == 0 && name[digit] >= '0' &&
           name[digit] < '0' + kFixedTemporaries;
}

// The names in the folder that are some target's fixed temporary name.
std::vector<std::string> TemporariesIn(const std::string& folder)
{
    std::vector<std::string> taken;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return taken;
    while (const dirent* entry = ::readdir(dir))
        if (IsFixedTemporary(entry->d_name))
            taken.push_back(folder + "/" + entry->d_name);
    ::closedir(dir);
    return taken;
}

// Removes the temporaries listed whose writer is gone, and again while any
// is left, up to waitMs: a writer seen to end may hold its file a moment.
void RemoveStaleUntilGone(const std::function<std::vector<std::string>()>& temporaries, int waitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (true)
    {
        for (const std::string& path : temporaries())
            RemoveIfStale(path);
        if (temporaries().empty() || std::chrono::steady_clock::now() >= end)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The first fixed name free, else a random one; -1 with errno set when no
// file can be made.
int MakeTemporary(std::string& path)
{
    const std::string tempTemplate = path;
    for (int k = 0; k < kFixedTemporaries; ++k)
    {
        path = FixedTemporary(tempTemplate, k);
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    path = tempTemplate;
    return ::mkostemp(path.data(), O_CLOEXEC);
}

// The process's umask, read without changing it: umask() itself would set it
// for a moment under every other thread's feet.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "Umask:") == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 022;
}

// The mode the new file takes: the replaced file's, or what a plain create
// would have given.
mode_t TargetMode(bool found, const struct stat& target)
{
    if (found && S_ISREG(target.st_mode))
        return target.st_mode & 07777;
    return 0666 & ~CurrentUmask();
}

// 0, or the errno of the failed write.
int WriteFully(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// link() fails on an existing name as RENAME_NOREPLACE does. When the old
// name cannot go, the new one is taken back, so the file never ends up under
// both names while the caller is told it moved.
int LinkThenUnlink(const std::string& from, const std::string& to)
{
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (::unlink(from.c_str()) == 0)
        return 0;
    int err = errno;
    ::unlink(to.c_str());
    return err;
}

// Some file systems lack RENAME_NOREPLACE; link() then unlink() gives the same
// "fail if it exists" guarantee there.
int RenameExclusive(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    return LinkThenUnlink(from, to);
}

int SyncFolder(const std::string& folder)
{
    CFileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen())
        return errno;
    return ::fsync(fd.Get()) == 0 || errno == EINVAL ? 0 : errno;   // EINVAL: no folder sync here
}

// what names the file where it holds "%s".
std::wstring ErrorText(const std::wstring& what, const std::string& path, int err)
{
    std::wstring text = what;
    const size_t at = text.find(L"%s");
    if (at != std::wstring::npos)
        text.replace(at, 2, CFilePath::FromNative(path));
    return text + L"：" + CFilePath::ErrnoText(err);
}
}

CSafeFile::~CSafeFile()
{
    Abort();
}

bool CSafeFile::Open(const std::wstring& target)
{
    Abort();
    m_strError.clear();
    m_strTarget = target;
    struct stat named;
    bool found = false;
    m_strNative = FollowLinks(CFilePath::Native(target), named, found);
    if (!CheckTarget(found, named.st_mode))
        return false;
    if (MadeReadOnly(FolderOf(m_strNative)))
        return Fail(L"无法创建“%s”", EACCES);
    RemoveStaleTemporaries(TempTemplate(m_strNative));
    return CreateTemporary();
}

// Refused, and the temporary file abandoned, when the target is there but
// not a regular file, or one made read-only: a rename replaces it whatever
// its mode says, and root would open it for writing anyway.
bool CSafeFile::CheckTarget(bool found, mode_t mode)
{
    if (!found || (S_ISREG(mode) && (mode & 0222) != 0))
        return true;
    Abort();
    m_strError = L"无法替换“" + CFilePath::FromNative(m_strNative) + L"”：" +
                 (S_ISREG(mode) ? L"是只读文件" : L"不是普通文件，而是" + CFilePath::KindText(mode));
    return false;
}

// Between its creation and its lock the new file could be taken for a
// leftover by another writer of the same target and removed: then another.
bool CSafeFile::CreateTemporary()
{
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        m_strTemp = TempTemplate(m_strNative);
        m_fd.Reset(MakeTemporary(m_strTemp));
        if (!m_fd.IsOpen())
        {
            int err = errno;
            m_strTemp.clear();
            return Fail(L"无法创建“%s”", err);
        }
        int rc;
        do
            rc = ::flock(m_fd.Get(), LOCK_EX);
        while (rc != 0 && errno == EINTR);
        // Without locks on this file system the file is written unlocked.
        if (rc != 0 || SameFile(m_fd.Get(), AT_FDCWD, m_strTemp.c_str()))
        {
            m_lockFd.Reset(rc == 0 ? ::fcntl(m_fd.Get(), F_DUPFD_CLOEXEC, 0) : -1);
            return true;
        }
        m_fd.Reset();
        m_strTemp.clear();
    }
    return Fail(L"无法创建“%s”", EEXIST);
}

bool CSafeFile::Write(const void* data, size_t size)
{
    if (!m_fd.IsOpen())
        return NotOpen();
    const char* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const size_t slice = std::min(size, kWritebackBytes);
        if (int err = WriteFully(m_fd.Get(), bytes, slice); err != 0)
            return Fail(L"无法写入“%s”", err);
        bytes += slice;
        size -= slice;
        m_nWritten += static_cast<off_t>(slice);
        if (m_nWritten - m_nFlushed >= static_cast<off_t>(kWritebackBytes))
            StartWriteback();
    }
    return true;
}

// Only a start: a file system that cannot do it leaves it all to fsync.
void CSafeFile::StartWriteback()
{
    ::sync_file_range(m_fd.Get(), m_nFlushed, m_nWritten - m_nFlushed, SYNC_FILE_RANGE_WRITE);
    m_nFlushed = m_nWritten;
}

bool CSafeFile::Commit(bool noReplace)
{
    if (!m_fd.IsOpen())
        return NotOpen();
    const std::string& target = m_strNative;
    if (::fsync(m_fd.Get()) != 0)
        return Fail(L"无法写入“%s”", errno);
    // The target may have been replaced by something else since Open().
    // The name is not a link (Open followed them): its own status gives
    // both the mode to keep and what it is now.
    struct stat named;
    const bool found = ::lstat(target.c_str(), &named) == 0;
    mode_t mode = m_nMode >= 0 ? static_cast<mode_t>(m_nMode) : TargetMode(found, named);
    if (::fchmod(m_fd.Get(), mode) != 0)
        return Fail(L"无法设置“%s”的权限", errno);
    if (int err = m_fd.Close(); err != 0)
        return Fail(L"无法写入“%s”", err);
    if (!CheckTarget(found, named.st_mode))
        return false;
    // A name that is a link is taken, also when it leads nowhere: the new
    // file would appear wherever the link leads.
    if (noReplace && CFilePath::IsLink(m_strTarget))
        return Fail(L"无法替换“%s”", EEXIST);
    int err = noReplace ? RenameExclusive(m_strTemp, target)
                        : (::rename(m_strTemp.c_str(), target.c_str()) == 0 ? 0 : errno);
    if (err != 0)
        return Fail(L"无法替换“%s”", err);
    m_strTemp.clear();
    ReleaseLock();
    err = SyncFolder(FolderOf(target));
    if (err != 0)
    {
        // The new file is in place; only its lasting through a crash is in doubt.
        m_strError = ErrorText(L"已写入“%s”，但无法同步其文件夹", target, err);
        return false;
    }
    return true;
}

void CSafeFile::Abort()
{
    m_fd.Reset();
    m_nWritten = m_nFlushed = 0;
    if (!m_strTemp.empty())
        ::unlink(m_strTemp.c_str());
    m_strTemp.clear();
    ReleaseLock();
}

void CSafeFile::ReleaseLock()
{
    m_lockFd.Reset();
}

// Every failure abandons the temporary file, so the target stays as it was
// and no half-written file is left behind.
bool CSafeFile::Fail(const std::wstring& what, int err)
{
    m_strError = ErrorText(what, CFilePath::Native(m_strTarget), err);
    Abort();
    return false;
}

// After a failure the first error is the one worth reporting.
bool CSafeFile::NotOpen()
{
    if (m_strError.empty())
        m_strError = ErrorText(L"“%s”没有以写入方式打开", CFilePath::Native(m_strTarget), EBADF);
    return false;
}

bool CSafeFile::WriteAll(const std::wstring& target, const std::string& bytes, std::wstring& error)
{
    CSafeFile file;
    bool ok = file.Open(target) && file.Write(bytes) && file.Commit();
    error = file.GetError();
    return ok;
}

bool CSafeFile::RenameNoReplace(const std::wstring& from, const std::wstring& to, std::wstring& error)
{
    std::string target = CFilePath::Native(to);
    return RenameFailed(from, target, RenameExclusive(CFilePath::Native(from), target), error);
}

bool CSafeFile::RenameByLink(const std::wstring& from, const std::wstring& to, std::wstring& error)
{
    std::string target = CFilePath::Native(to);
    return RenameFailed(from, target, LinkThenUnlink(CFilePath::Native(from), target), error);
}

void CSafeFile::RemoveAbandoned(const std::wstring& target, int waitMs)
{
    struct stat named;
    bool found = false;
    const std::string tempTemplate = TempTemplate(FollowLinks(CFilePath::Native(target), named, found));
    RemoveStaleUntilGone([&tempTemplate] { return TemporariesOf(tempTemplate); }, waitMs);
}

void CSafeFile::RemoveAbandonedIn(const std::wstring& folder, int waitMs)
{
    if (folder.empty())
        return;
    const std::string native = CFilePath::Native(folder);
    RemoveStaleUntilGone([&native] { return TemporariesIn(native); }, waitMs);
}

bool CSafeFile::RenameFailed(const std::wstring& from, const std::string& target, int err, std::wstring& error)
{
    if (err == 0)
        return true;
    error = ErrorText(L"无法将“" + from + L"”改名为“%s”", target, err);
    return false;
}
