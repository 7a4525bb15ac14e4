#pragma once
#include <cstdint>
#include <string>

// Whether anything opened a file, told by the kernel (inotify), not by the
// file's data: a FIFO's reader or writer that never read or wrote still
// opened it, and for a device the open is itself an act.
class COpenWatch
{
public:
    explicit COpenWatch(const std::string& path);
    COpenWatch(const COpenWatch&) = delete;
    COpenWatch& operator=(const COpenWatch&) = delete;
    virtual ~COpenWatch();

    bool IsWatching() const { return m_fd >= 0; }
    // The events since the watch began (or the last call), as mask bits:
    // IN_OPEN, IN_CLOSE_WRITE, IN_CLOSE_NOWRITE.
    std::uint32_t Seen() const;

private:
    int m_fd;
};
