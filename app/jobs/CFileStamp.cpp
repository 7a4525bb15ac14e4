/*
 * Snapshots a path with stat (whether it is a regular file, its device, inode and modification
 * time) so that a later snapshot can tell whether the file was replaced or written. A failed stat
 * gives an empty stamp.
 */
#include <jobs/CFileStamp.h>

#include <base/CFilePath.h>

#include <sys/stat.h>

CFileStamp CFileStamp::Of(const std::wstring& path)
{
    CFileStamp stamp;
    struct stat info{};
    if (::stat(CFilePath::Native(path).c_str(), &info) != 0)
        return stamp;
    stamp.m_bExists = S_ISREG(info.st_mode);
    stamp.m_dev = info.st_dev;
    stamp.m_ino = info.st_ino;
    stamp.m_mtime = info.st_mtim;
    return stamp;
}

BOOL CFileStamp::RewrittenSince(const CFileStamp& before) const
{
    // A missing or non-regular file never counts as rewritten. One that appeared where there was
    // none, or whose identity or time changed, does.
    return m_bExists && (!before.m_bExists || before.m_dev != m_dev || before.m_ino != m_ino ||
                         before.m_mtime.tv_sec != m_mtime.tv_sec || before.m_mtime.tv_nsec != m_mtime.tv_nsec);
}
