/*
 * Keeps the descriptor that carries a drawing's flock lock. Lock tries a read-write open with an
 * exclusive lock, and otherwise reopens read-only with a shared lock. Closing the descriptor in
 * Unlock or the destructor releases the lock.
 */
#include <cadhost/CHostFileLock.h>

#include <base/CFilePath.h>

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
    if (!readOnly)
        m_fd = CFilePath::OpenRegular(path, O_RDWR, why);
    if (m_fd.IsOpen() && ::flock(m_fd.Get(), LOCK_EX | LOCK_NB) == 0)
    {
        m_strPath = path;
        m_bReadOnly = false;
        return true;
    }
    // Reached when reading only was asked, or when the read-write open or the exclusive lock
    // failed; the new descriptor replaces any read-write one.
    m_fd = CFilePath::OpenRegular(path, O_RDONLY, error);
    if (!m_fd.IsOpen())
        return false;
    // Another process may hold the file exclusively; then we read it unlocked
    // and never write it.
    ::flock(m_fd.Get(), LOCK_SH | LOCK_NB);
    m_strPath = path;
    m_bReadOnly = true;
    return true;
}

void CHostFileLock::Unlock()
{
    m_fd.Reset();
}

bool CHostFileLock::Relock(std::wstring& error)
{
    std::wstring path = m_strPath;
    return Lock(path, error, m_bAskedReadOnly);
}
