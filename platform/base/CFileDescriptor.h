#pragma once

// Owns one descriptor (a file, a pipe end, a socket) and closes it when it
// goes, so that no early return leaks it and nothing closes it twice.
class CFileDescriptor
{
public:
    CFileDescriptor() = default;
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    CFileDescriptor(CFileDescriptor&& other) noexcept;
    CFileDescriptor& operator=(CFileDescriptor&& other) noexcept;
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    ~CFileDescriptor();

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // The descriptor, which the caller now owns; this one holds none.
    int Release();
    // Closes the one held and takes fd.
    void Reset(int fd = -1);
    // Closes now: 0, or the errno of close() (a late write error shows there).
    int Close();

private:
    int m_fd = -1;
};
