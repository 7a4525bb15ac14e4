#include <base/CFileLock.h>

#include <base/CFilePath.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <utility>

CFileLock::~CFileLock()
{
    Unlock();
}

bool CFileLock::Lock(const std::wstring& path, Mode mode, std::wstring& error)
{
    Unlock();
    CFileDescriptor fd = CFilePath::OpenRegular(path, O_RDONLY, error);
    if (!fd.IsOpen())
    {
        error = path + L": " + error;
        return false;
    }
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
    m_fd = std::move(fd);
    return true;
}

void CFileLock::Unlock()
{
    m_fd.Reset();
}
