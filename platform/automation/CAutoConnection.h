#pragma once
#include <automation/CAutoFrame.h>
#include <automation/CAutoSocket.h>

#include <string>

class CAutoReply;

// The server's side of one client: its socket, the bytes of a message still
// arriving, and whether the server is inside a call of this client (then a
// nested poll leaves it alone, so its later calls are answered in order).
class CAutoConnection
{
public:
    // How long a client may keep a reply waiting before it is dropped.
    static constexpr int kReplyTimeoutMs = 2000;

    explicit CAutoConnection(CAutoSocket socket) : m_socket(std::move(socket)) {}
    virtual ~CAutoConnection() = default;

    // Takes what has arrived; false (and closed) when the client is gone.
    bool ReadAvailable();
    // false (and closed) when the client does not take the reply.
    bool Send(const CAutoReply& reply);
    // What it held goes at once, not when the server gets to sweep it.
    void Close()
    {
        m_socket.Close();
        m_frame = CAutoFrame();
    }

    bool IsClosed() const { return !m_socket.IsOpen(); }
    int GetFd() const { return m_socket.GetFd(); }
    CAutoFrame& GetFrame() { return m_frame; }

    bool m_bServing = false;

private:
    CAutoSocket m_socket;
    CAutoFrame m_frame;
};
