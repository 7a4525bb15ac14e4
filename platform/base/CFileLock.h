#pragma once
#include <base/CFileDescriptor.h>

#include <string>

// An advisory lock (flock) on a file, held while the object lives. A shared
// lock lets others read but keeps a writer out; an exclusive one keeps every
// other lock out. Taking a lock never waits: a file another process holds in
// a conflicting way is refused at once, as a sharing violation is.
class CFileLock
{
public:
    enum Mode { kShared, kExclusive };

    CFileLock() = default;
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;
    virtual ~CFileLock();

    // False with the reason when the file cannot be opened or is held.
    bool Lock(const std::wstring& path, Mode mode, std::wstring& error);
    // Lock on a file made when missing, readable by its owner alone; a
    // link or anything but a regular file in its place is refused, so a
    // lock file can never be turned against another file.
    bool LockCreate(const std::wstring& path, Mode mode, std::wstring& error);
    void Unlock();
    bool IsLocked() const { return m_fd.IsOpen(); }

private:
    bool Hold(CFileDescriptor fd, const std::wstring& path, Mode mode, std::wstring& error);
    static CFileDescriptor OpenOrCreate(const std::wstring& path, std::wstring& error);

    CFileDescriptor m_fd;
};
