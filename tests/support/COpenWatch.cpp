/*
 * Watches one path through a nonblocking inotify instance for opens and closes. Seen drains the
 * events waiting so far and ORs their masks together.
 */
#include "COpenWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

COpenWatch::COpenWatch(const std::string& path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    // If the watch cannot be added, the descriptor is closed and set to -1. IsWatching then
    // reports false, and each read in Seen fails at once.
    if (m_fd >= 0 && ::inotify_add_watch(m_fd, path.c_str(), IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0)
    {
        ::close(m_fd);
        m_fd = -1;
    }
}

COpenWatch::~COpenWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::uint32_t COpenWatch::Seen() const
{
    std::uint32_t seen = 0;
    // Aligned so the inotify_event headers can be read in place.
    alignas(inotify_event) char buffer[4096];
    // Because the instance is nonblocking, the loop ends once the queue is empty and read returns
    // -1.
    for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
        for (const char* p = buffer; p < buffer + n;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            seen |= event->mask;
            // Events vary in length: each is a header followed by len bytes of name.
            p += sizeof(inotify_event) + event->len;
        }
    return seen;
}
