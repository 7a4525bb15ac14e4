/*
 * Wraps a non-blocking Unix domain stream socket whose descriptor lives in m_fd, and replaces
 * every blocking step with a poll() or retry loop bounded by a deadline that is computed once per
 * call. Listen and Connect build the address with MakeAddress and create the socket with
 * NewSocket. They move the socket into the caller's object only after every step has succeeded, so
 * on failure the half-made descriptor is closed and the out-argument keeps its old value. A server
 * calls Listen and then Accept repeatedly, while a client calls Connect, which also checks the
 * peer's uid. Both sides then exchange bytes with Send and Receive, whose statuses tell a timeout
 * apart from a closed peer and from any other failure.
 */
#include <automation/CAutoSocket.h>

#include <base/CFilePath.h>

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, clamped at 0 so that a passed deadline makes poll() return
// at once; a negative poll() timeout would wait forever.
int Remaining(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// poll() for one event until the deadline, through interruptions.
CAutoSocket::Status WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;)
    {
        pollfd p{fd, events, 0};
        int rc = ::poll(&p, 1, Remaining(deadline));
        // A positive count also covers POLLERR or POLLHUP, which are reported as kOk so that the
        // caller's next send or recv reports the real condition.
        if (rc > 0)
            return CAutoSocket::kOk;
        if (rc == 0)
            return CAutoSocket::kTimeout;
        // After EINTR the loop recomputes the remaining time, so interruptions never stretch the
        // wait past the deadline.
        if (errno != EINTR)
            return CAutoSocket::kFailed;
    }
}

// Always returns false, so a caller can write "return Fail(...)" in one line.
bool Fail(std::wstring& error, const std::wstring& text, int err)
{
    error = text + CFilePath::ErrnoText(err);
    return false;
}

// sun_path must also hold the terminating NUL, hence the >= test; on Linux its 108 bytes take a
// path of at most 107 bytes.
bool MakeAddress(const std::wstring& path, sockaddr_un& address, std::wstring& error)
{
    std::string native = CFilePath::Native(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (native.empty() || native.size() >= sizeof(address.sun_path))
    {
        error = L"套接字路径“" + path + L"”为空或过长，套接字地址容纳不下";
        return false;
    }
    // copy() writes no terminator; the zero-filled address supplies it.
    native.copy(address.sun_path, native.size());
    return true;
}

int NewSocket()
{
    // Non-blocking so that every wait goes through poll() with a deadline; close-on-exec keeps the
    // descriptor out of programs started by exec.
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// A socket file left behind by a dead server may be replaced; anything else
// at that path is somebody's file and stays.
bool ClearStaleSocket(const std::string& native, const std::wstring& path, std::wstring& error)
{
    struct stat st;
    // lstat judges a symbolic link itself rather than its target; when nothing can be examined
    // there is nothing to clear, and bind reports any real problem.
    if (::lstat(native.c_str(), &st) != 0)
        return true;
    if (!S_ISSOCK(st.st_mode))
    {
        error = L"“" + path + L"”已经存在，而且不是套接字";
        return false;
    }
    ::unlink(native.c_str());
    return true;
}
}

CAutoSocket::~CAutoSocket()
{
    Close();
}

void CAutoSocket::Close()
{
    m_fd.Reset();
}

bool CAutoSocket::Listen(const std::wstring& path, CAutoSocket& listener, std::wstring& error)
{
    sockaddr_un address;
    // The stale file must go before bind, which fails with EADDRINUSE when a file already occupies
    // the path; sun_path is passed because it is already the NUL-terminated native path.
    if (!MakeAddress(path, address, error) || !ClearStaleSocket(address.sun_path, path, error))
        return false;
    CAutoSocket s(NewSocket());
    if (!s.IsOpen())
        return Fail(error, L"无法创建套接字：", errno);
    if (::bind(s.m_fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return Fail(error, L"无法绑定套接字“" + path + L"”：", errno);
    // The folder is private already; the mode keeps the socket so if it moves.
    if (::chmod(address.sun_path, 0600) != 0 || ::listen(s.m_fd.Get(), 16) != 0)
    {
        // errno is saved before unlink can overwrite it; the unlink removes the file that bind
        // just created, so a failed Listen leaves nothing behind.
        int err = errno;
        ::unlink(address.sun_path);
        return Fail(error, L"无法设置套接字“" + path + L"”：", err);
    }
    listener = std::move(s);
    return true;
}

bool CAutoSocket::Connect(const std::wstring& path, int timeoutMs, CAutoSocket& socket, std::wstring& error)
{
    sockaddr_un address;
    if (!MakeAddress(path, address, error))
        return false;
    CAutoSocket s(NewSocket());
    if (!s.IsOpen())
        return Fail(error, L"无法创建套接字：", errno);
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // A full backlog answers EAGAIN on a non-blocking Unix socket; try again
    // in small steps until the deadline rather than block in connect().
    while (::connect(s.m_fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        // Any other error, such as a missing socket file, fails at once without retrying.
        if (errno != EAGAIN && errno != EINTR)
            return Fail(error, L"自动化服务“" + path + L"”没有应答：", errno);
        // With timeoutMs 0 only one attempt is made, because the first EAGAIN already finds no
        // time left.
        if (Remaining(deadline) == 0)
        {
            error = L"自动化服务“" + path + L"”没有按时接受连接";
            return false;
        }
        // Steps of 10 ms, so a 100 ms timeout allows about ten retries.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // On refusal s goes out of scope and the connection is closed; socket is assigned only after
    // the check.
    if (!s.IsPeerOurs(error))
        return false;
    socket = std::move(s);
    return true;
}

CAutoSocket::Status CAutoSocket::Accept(CAutoSocket& client) const
{
    for (;;)
    {
        // accept4 makes the new socket non-blocking and close-on-exec in the same call.
        int fd = ::accept4(m_fd.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0)
        {
            client = CAutoSocket(fd);
            return kOk;
        }
        // A client that gave up while waiting leaves no connection to take.
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        // Only exhaustion of descriptors or memory counts as kFailed; EAGAIN and every other errno
        // come back as kTimeout.
        return errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM ? kFailed : kTimeout;
    }
}

bool CAutoSocket::IsPeerOurs(std::wstring& error) const
{
    ucred cred{};
    socklen_t size = sizeof(cred);
    if (::getsockopt(m_fd.Get(), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return Fail(error, L"无法识别自动化连接的另一方：", errno);
    if (cred.uid != ::geteuid())
    {
        error = L"自动化连接的另一方属于另一个用户（用户编号" + std::to_wstring(cred.uid) + L"），已拒绝";
        return false;
    }
    return true;
}

int CAutoSocket::GetPeerPid() const
{
    ucred cred{};
    socklen_t size = sizeof(cred);
    // -1 when the credentials cannot be read.
    if (::getsockopt(m_fd.Get(), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return -1;
    return cred.pid;
}

CAutoSocket::Status CAutoSocket::Send(const std::string& bytes, int timeoutMs) const
{
    // One deadline covers every partial write, so the whole message, not each chunk, is bounded by
    // timeoutMs.
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t sent = 0;
    while (sent < bytes.size())
    {
        ssize_t n = ::send(m_fd.Get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0)
        {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        // MSG_NOSIGNAL turns a vanished peer into EPIPE here instead of a signal.
        if (errno == EPIPE || errno == ECONNRESET)
            return kClosed;
        if (errno != EAGAIN && errno != EINTR)
            return kFailed;
        // Reached only after EAGAIN or EINTR; after EINTR the poll returns at once if the socket
        // is still writable.
        if (Status s = WaitFor(m_fd.Get(), POLLOUT, deadline); s != kOk)
            return s;
    }
    return kOk;
}

// Returns after the first chunk that arrives, so a caller that needs a whole message calls it
// again.
CAutoSocket::Status CAutoSocket::Receive(std::string& bytes, int timeoutMs) const
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // A waiter for an answer expects none yet: it sleeps in poll() until the
    // answer or its bound, which spares the read that would find nothing and
    // leaves the CPU to the peer that works on the answer.
    bool wait = timeoutMs > 0;
    for (;;)
    {
        if (wait)
            if (Status s = WaitFor(m_fd.Get(), POLLIN, deadline); s != kOk)
                return s;
        // At most 64 KiB is taken per call.
        char chunk[65536];
        ssize_t n = ::recv(m_fd.Get(), chunk, sizeof(chunk), 0);
        if (n > 0)
        {
            bytes.append(chunk, static_cast<std::size_t>(n));
            return kOk;
        }
        // A zero-length read is the peer's orderly shutdown.
        if (n == 0 || errno == ECONNRESET)
            return kClosed;
        if (errno != EAGAIN && errno != EINTR)
            return kFailed;
        // With no wait there is exactly one read, and EAGAIN becomes kTimeout; with a wait, EAGAIN
        // or EINTR goes back to poll() for the time that is left.
        if (!wait)
            return kTimeout;
    }
}
