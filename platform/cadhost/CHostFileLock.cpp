#include "CHostFileLock.h"

#include "CFilePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CHostFileLock::~CHostFileLock()
{
    Unlock();
}

bool CHostFileLock::Lock(const std::wstring& path, std::wstring& error, bool readOnly)
{
    Unlock();
    m_bAskedReadOnly = readOnly;
    std::wstring why;
    m_fd = readOnly ? -1 : CFilePath::OpenRegular(path, O_RDWR, why);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
    {
        m_strPath = path;
        m_bReadOnly = false;
        return true;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = CFilePath::OpenRegular(path, O_RDONLY, error);
    if (m_fd < 0)
        return false;
    // Another process may hold the file exclusively; then we read it unlocked
    // and never write it.
    ::flock(m_fd, LOCK_SH | LOCK_NB);
    m_strPath = path;
    m_bReadOnly = true;
    return true;
}

CHostFileLock& CHostFileLock::operator=(CHostFileLock&& other) noexcept
{
    if (this != &other)
    {
        Unlock();
        m_strPath = std::move(other.m_strPath);
        m_fd = other.m_fd;
        m_bReadOnly = other.m_bReadOnly;
        m_bAskedReadOnly = other.m_bAskedReadOnly;
        other.m_fd = -1;
    }
    return *this;
}

void CHostFileLock::Unlock()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool CHostFileLock::Relock(std::wstring& error)
{
    std::wstring path = m_strPath;
    return Lock(path, error, m_bAskedReadOnly);
}
