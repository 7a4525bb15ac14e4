#include <base/CFileDescriptor.h>

#include <cerrno>
#include <unistd.h>
#include <utility>

CFileDescriptor::CFileDescriptor(CFileDescriptor&& other) noexcept : m_fd(other.Release())
{
}

CFileDescriptor& CFileDescriptor::operator=(CFileDescriptor&& other) noexcept
{
    if (this != &other)
        Reset(other.Release());
    return *this;
}

CFileDescriptor::~CFileDescriptor()
{
    Close();
}

int CFileDescriptor::Release()
{
    return std::exchange(m_fd, -1);
}

void CFileDescriptor::Reset(int fd)
{
    Close();
    m_fd = fd;
}

// Linux releases the descriptor even when close() fails (EINTR included), so
// it is never tried again.
int CFileDescriptor::Close()
{
    int fd = Release();
    if (fd < 0)
        return 0;
    return ::close(fd) == 0 ? 0 : errno;
}
