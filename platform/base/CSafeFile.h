#pragma once
#include <base/CFileDescriptor.h>

#include <sys/types.h>

#include <string>

// Writes a file so that the target is either the old file or the whole new
// one: the data go to a temporary file in the target's folder, which is
// flushed, synced and renamed over the target on Commit(). A writer destroyed
// without Commit() removes its temporary file and leaves the target alone.
// A new file takes the mode of the file it replaces (0666 less umask when new).
// Only a regular file is ever replaced: a target that is a FIFO, a device or
// a folder (also at the end of a symbolic link) is refused and left alone,
// and so is a file whose mode lets nobody write it; a folder whose mode lets
// nobody write in it gets no file, also when root writes.
// The temporary file is locked while it is written, so that a later write of
// the same target can tell the leftovers of a killed writer from a live one's.
class CSafeFile
{
public:
    CSafeFile() = default;
    CSafeFile(const CSafeFile&) = delete;
    CSafeFile& operator=(const CSafeFile&) = delete;
    virtual ~CSafeFile();

    bool Open(const std::wstring& target);
    // The mode the new file takes in place of the replaced file's, for a
    // private file that must not inherit a wider mode.
    void SetMode(mode_t mode) { m_nMode = static_cast<int>(mode & 07777); }
    // Writeback of what was written starts every kWritebackBytes, so that
    // the sync at Commit() finds little left to wait for.
    bool Write(const void* data, size_t size);
    bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
    // Sync and rename over the target (or, with noReplace, only when no
    // target exists, a symbolic link of its name, even a dangling one,
    // counting as one); also syncs the folder so the rename itself lasts.
    bool Commit(bool noReplace = false);
    void Abort();
    const std::wstring& GetError() const { return m_strError; }

    // The whole write in one call.
    static bool WriteAll(const std::wstring& target, const std::string& bytes, std::wstring& error);
    // rename() that fails (EEXIST) instead of replacing an existing target.
    static bool RenameNoReplace(const std::wstring& from, const std::wstring& to, std::wstring& error);
    // What RenameNoReplace falls back to where the file system lacks
    // RENAME_NOREPLACE: a link under the new name, then the old name
    // removed. When the old name cannot be removed the link is undone and
    // the failure reported, so the file never stays under both names.
    static bool RenameByLink(const std::wstring& from, const std::wstring& to, std::wstring& error);
    // Removes what a writer of the target that was killed in the middle
    // left beside it; a live writer's file stays. A writer seen to end may
    // hold its file a moment longer, while the last of its process goes:
    // that is waited for up to waitMs.
    static void RemoveAbandoned(const std::wstring& target, int waitMs = 0);
    // The same for every target in the folder: what writers killed in the
    // middle of making or replacing any file there left.
    static void RemoveAbandonedIn(const std::wstring& folder, int waitMs = 0);
    static constexpr int kWriterEndMs = 1000;

    static constexpr size_t kWritebackBytes = size_t(1) << 20;

private:
    bool Fail(const std::wstring& what, int err);
    // true for err 0; otherwise false, with error naming both files.
    static bool RenameFailed(const std::wstring& from, const std::string& target, int err, std::wstring& error);
    bool NotOpen();
    // Refuses a target that is there (found) but not a regular file.
    bool CheckTarget(bool found, mode_t mode);
    bool CreateTemporary();
    void ReleaseLock();
    void StartWriteback();

    std::wstring m_strTarget;
    std::string m_strNative;   // native path written: the target, links followed
    std::string m_strTemp;     // native path of the temporary file
    CFileDescriptor m_fd;
    CFileDescriptor m_lockFd;   // the temporary file's lock, held up to the rename
    std::wstring m_strError;
    off_t m_nWritten = 0;   // bytes in the temporary file
    off_t m_nFlushed = 0;   // of them, those whose writeback was started
    int m_nMode = -1;       // the mode set, or -1 for the replaced file's
};
