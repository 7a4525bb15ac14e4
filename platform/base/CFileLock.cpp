#include "CFileLock.h"

#include "CFilePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CFileLock::~CFileLock()
{
    Unlock();
}

bool CFileLock::Lock(const std::wstring& path, Mode mode, std::wstring& error)
{
    Unlock();
    int fd = CFilePath::OpenRegular(path, O_RDONLY, error);
    if (fd < 0)
    {
        error = path + L": " + error;
        return false;
    }
    int how = (mode == kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int rc;
    do
        rc = ::flock(fd, how);
    while (rc != 0 && errno == EINTR);
    if (rc != 0)
    {
        int err = errno;
        ::close(fd);
        error = err == EWOULDBLOCK ? path + L": another process holds the file"
                                   : path + L": " + CFilePath::ErrnoText(err);
        return false;
    }
    m_fd = fd;
    return true;
}

void CFileLock::Unlock()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}
