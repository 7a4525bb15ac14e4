/*
 * Holds a non-blocking flock on a file through a descriptor owned by m_fd. Lock opens an existing
 * regular file, and LockCreate opens or creates one. Both release any earlier lock first and hand
 * the descriptor to Hold, which keeps it only when the lock is granted.
 */
#include <base/CFileLock.h>

#include <base/CFilePath.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <utility>

CFileLock::~CFileLock()
{
    Unlock();
}

bool CFileLock::Lock(const std::wstring& path, Mode mode, std::wstring& error)
{
    // Released before trying, so a failed attempt leaves no lock held from before.
    Unlock();
    CFileDescriptor fd = CFilePath::OpenRegular(path, O_RDONLY, error);
    if (!fd.IsOpen())
    {
        error = path + L": " + error;
        return false;
    }
    return Hold(std::move(fd), path, mode, error);
}

bool CFileLock::LockCreate(const std::wstring& path, Mode mode, std::wstring& error)
{
    Unlock();
    CFileDescriptor fd = OpenOrCreate(path, error);
    if (!fd.IsOpen())
    {
        error = path + L": " + error;
        return false;
    }
    return Hold(std::move(fd), path, mode, error);
}

// O_NONBLOCK keeps a FIFO put in the file's place from holding the open;
// the type is checked on what was opened, not on the name.
CFileDescriptor CFileLock::OpenOrCreate(const std::wstring& path, std::wstring& error)
{
    // O_NOFOLLOW makes a symbolic link at the name fail the open. Mode 0600 applies only when the
    // file is created.
    CFileDescriptor fd(::open(CFilePath::Native(path).c_str(),
                              O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    struct stat st;
    const int err = !fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 ? errno : 0;
    if (err != 0 || !S_ISREG(st.st_mode))
    {
        error = err != 0 ? CFilePath::ErrnoText(err) : L"不是普通文件，而是" + CFilePath::KindText(st.st_mode);
        return CFileDescriptor();
    }
    return fd;
}

bool CFileLock::Hold(CFileDescriptor fd, const std::wstring& path, Mode mode, std::wstring& error)
{
    int how = (mode == kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int rc;
    do
        rc = ::flock(fd.Get(), how);
    while (rc != 0 && errno == EINTR);
    if (rc != 0)
    {
        int err = errno;
        error = err == EWOULDBLOCK ? path + L": another process holds the file"
                                   : path + L": " + CFilePath::ErrnoText(err);
        return false;
    }
    // Kept only on success; on failure the descriptor closes when fd goes out of scope.
    m_fd = std::move(fd);
    return true;
}

void CFileLock::Unlock()
{
    // Closing the descriptor releases the flock.
    m_fd.Reset();
}
