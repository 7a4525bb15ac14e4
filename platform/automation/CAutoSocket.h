#pragma once
#include <base/CFileDescriptor.h>

#include <poll.h>
#include <string>

// One end of the wire: a non-blocking Unix domain stream socket owned by this
// object. Every wait is bounded by the caller's time; writes never raise
// SIGPIPE, so a vanished peer is a status, not a signal.
class CAutoSocket
{
public:
    enum Status { kOk, kTimeout, kClosed, kFailed };

    CAutoSocket() = default;
    explicit CAutoSocket(int fd) : m_fd(fd) {}
    CAutoSocket(CAutoSocket&& other) noexcept = default;
    CAutoSocket& operator=(CAutoSocket&& other) noexcept = default;
    CAutoSocket(const CAutoSocket&) = delete;
    CAutoSocket& operator=(const CAutoSocket&) = delete;
    virtual ~CAutoSocket();

    // Binds and listens at path, replacing a socket left there by a dead
    // process (never another kind of file); the socket file gets mode 0600.
    static bool Listen(const std::wstring& path, CAutoSocket& listener, std::wstring& error);
    // Connects within timeoutMs and refuses a server that runs as another user.
    static bool Connect(const std::wstring& path, int timeoutMs, CAutoSocket& socket, std::wstring& error);

    // A waiting connection (kOk), none waiting (kTimeout), or none taken
    // because this process has no descriptor free (kFailed); the listener
    // never blocks.
    Status Accept(CAutoSocket& client) const;
    // Whether the peer runs under our effective uid (SO_PEERCRED).
    bool IsPeerOurs(std::wstring& error) const;
    // The peer's process id (SO_PEERCRED), -1 when unknown.
    int GetPeerPid() const;

    // All of bytes within timeoutMs.
    Status Send(const std::string& bytes, int timeoutMs) const;
    // Waits up to timeoutMs (0: not at all) for bytes and appends what came.
    Status Receive(std::string& bytes, int timeoutMs) const;

    int GetFd() const { return m_fd.Get(); }
    bool IsOpen() const { return m_fd.IsOpen(); }
    void Close();

private:
    CFileDescriptor m_fd;
};
