#pragma once
#include <automation/CAutoObjectTable.h>
#include <automation/CAutoSocket.h>

#include <automation/CAutoFrame.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CAutoConnection;
class CAutoObject;
class CAutoRequest;
class CAutoReply;

// The automation server, driven by the host's own loop: the host calls Poll
// at its idle prompt, and again from inside a command while it waits (for
// the command's work or for input). Calls are served one at a time, in the
// order they arrive. While a call is being served (a Poll nested in it) or
// while the host says it is inside a command, every call that arrives is
// answered busy, so the host stays responsive without running two calls at
// once. Calls are served on the thread that calls Poll; another thread may
// only PollBusy, which answers every call busy, so a command that keeps the
// host's thread from polling still has other clients told busy. The two
// never poll at once; the host's thread lets go while it serves a call.
class CAutoServer
{
public:
    // Clients served at once: the program and a few attached to the same
    // host; one beyond is told so and dropped.
    static constexpr std::size_t kMaxClients = 64;
    // The bytes that clients' messages may hold in all: four of the largest
    // message. Past it the largest unfinished message is refused, its client
    // dropped, so no number of clients can run the host out of memory.
    static constexpr std::size_t kMaxBuffered = 4 * static_cast<std::size_t>(CAutoFrame::kMaxMessage);
    // With no descriptor free, waiting clients are left waiting (instead of
    // being looked at again and again) until a client leaves, or this long.
    static constexpr int kAcceptRetryMs = 1000;

    explicit CAutoServer(std::shared_ptr<CAutoObject> application);
    CAutoServer(const CAutoServer&) = delete;
    CAutoServer& operator=(const CAutoServer&) = delete;
    virtual ~CAutoServer();

    // The socket of this process in the private temporary folder.
    static bool DefaultSocketPath(std::wstring& path, std::wstring& error);

    // Removes the sockets that servers left in the private temporary folder
    // when they were killed (their process is gone).
    static void RemoveDeadSockets();

    bool Listen(const std::wstring& socketPath, std::wstring& error);
    // Stops listening, drops every client and removes the socket file.
    void Close();

    // Waits up to timeoutMs for something to do and does it: accepts clients
    // (refusing those of other users), serves or refuses calls. Returns the
    // number of calls answered.
    int Poll(int timeoutMs);
    // As Poll, but every call is answered busy and none is served.
    int PollBusy(int timeoutMs);

    // Set by the host while a command runs or waits for input inside one.
    void SetInCommand(bool inCommand);
    bool IsBusy() const;
    // Whether a client is connected.
    bool HasClients() const;

    // Only for the thread that calls Poll: a busy poll never looks at them.
    CAutoObjectTable& GetObjects() { return m_objects; }
    std::int64_t GetApplicationHandle() const { return m_nApplication; }
    const std::wstring& GetSocketPath() const { return m_strSocketPath; }

private:
    int PollLocked(int timeoutMs, bool busyOnly);
    void CloseLocked();
    bool Busy() const { return m_bInCommand || m_nDepth > 0; }
    void AcceptAll();
    bool IsAccepting();
    void RefuseOverBudget();
    int ServeConnection(CAutoConnection& connection, bool busyOnly);
    void Answer(CAutoConnection& connection, const std::string& message, bool busyOnly);
    CAutoReply Dispatch(const CAutoRequest& request);
    void Sweep();

    CAutoObjectTable m_objects;
    std::int64_t m_nApplication;
    CAutoSocket m_listener;
    std::wstring m_strSocketPath;
    std::vector<std::unique_ptr<CAutoConnection>> m_connections;
    bool m_bInCommand = false;
    int m_nDepth = 0;
    // While no descriptor is free, accepting waits until then.
    std::optional<std::chrono::steady_clock::time_point> m_acceptPausedUntil;
    // Guards everything above but the objects, whichever thread polls.
    mutable std::mutex m_mutex;
};
