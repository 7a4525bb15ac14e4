#pragma once
#include <base/CFileDescriptor.h>

#include <string>

// The advisory lock a host holds on a drawing it has open: exclusive while
// it may write the file, shared while it only reads it. A drawing that
// another process holds exclusively, or that cannot be written, is open
// read-only here.
class CHostFileLock
{
public:
    CHostFileLock() = default;
    CHostFileLock(const CHostFileLock&) = delete;
    CHostFileLock& operator=(const CHostFileLock&) = delete;
    // Hands a lock over without letting go of the file in between.
    CHostFileLock& operator=(CHostFileLock&& other) noexcept = default;
    virtual ~CHostFileLock();

    // Locks the file; false (with the reason) when it cannot be opened at all.
    // Asked for reading only, it takes the shared lock at once: other
    // readers (a side database reading with "deny write") may share the file,
    // and no writer takes it while it is open here.
    bool Lock(const std::wstring& path, std::wstring& error, bool readOnly = false);
    void Unlock();
    // Locks the file again after a save replaced it with a new one.
    bool Relock(std::wstring& error);
    bool IsReadOnly() const { return m_bReadOnly; }
    const std::wstring& GetPath() const { return m_strPath; }

private:
    std::wstring m_strPath;
    CFileDescriptor m_fd;
    bool m_bReadOnly = false;
    bool m_bAskedReadOnly = false;
};
