#pragma once
#include <automation/CAutoFrame.h>
#include <automation/CAutoSocket.h>
#include <automation/CAutoValue.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class CAutoMessageFilter;
class CAutoReply;
class CAutoRequest;

// A connection to an automation server: synchronous calls, each bounded by a
// timeout. A failed call throws CAutoException; a server that is gone is
// kDisconnected at once, and the connection stays broken afterwards. A call
// answered busy goes to the message filter (without one it fails kBusy).
class CAutoClient
{
public:
    static constexpr int kDefaultCallTimeoutMs = 60 * 1000;
    // Calls that do a drawing's work (open, command, save) may take long.
    static constexpr int kDefaultWorkTimeoutMs = 60 * 60 * 1000;
    static constexpr int kDefaultRetryDelayMs = 1000;
    // Pause before a retry the filter asks for "now", so that a filter that
    // always retries does not keep a busy host answering in a tight loop.
    static constexpr int kRetryPauseMs = 100;
    static constexpr int kPendingIntervalMs = 100;

    CAutoClient(const CAutoClient&) = delete;
    CAutoClient& operator=(const CAutoClient&) = delete;
    virtual ~CAutoClient() = default;

    // Connects and reads the server's greeting (the application object)
    // within timeoutMs; null with the reason in error on failure.
    static std::shared_ptr<CAutoClient> Connect(const std::wstring& socketPath, int timeoutMs,
                                                std::wstring& error);

    CAutoValue Invoke(std::int64_t object, const std::string& method, const std::vector<CAutoValue>& args,
                      int timeoutMs);

    std::int64_t GetApplicationHandle() const { return m_nApplication; }
    pid_t GetServerPid() const { return m_nServerPid; }
    bool IsConnected() const { return m_socket.IsOpen(); }
    // Calls made on this connection (a retried one once): the work a caller
    // asked of the server, which no clock measures.
    std::int64_t GetCallCount() const { return m_nCalls; }
    void Disconnect() { m_socket.Close(); }

    // Borrowed; null for none.
    void SetMessageFilter(CAutoMessageFilter* filter) { m_pFilter = filter; }
    void SetCallTimeout(int ms) { m_nCallTimeoutMs = ms; }
    int GetCallTimeout() const { return m_nCallTimeoutMs; }
    void SetWorkTimeout(int ms) { m_nWorkTimeoutMs = ms; }
    int GetWorkTimeout() const { return m_nWorkTimeoutMs; }
    void SetRetryDelay(int ms) { m_nRetryDelayMs = ms; }

private:
    using Clock = std::chrono::steady_clock;

    CAutoClient() = default;
    CAutoReply Attempt(const CAutoRequest& request, int timeoutMs, Clock::time_point begun);
    CAutoReply AwaitReply(std::int64_t id, Clock::time_point deadline, Clock::time_point begun);
    bool ReadMessage(std::string& message, Clock::time_point deadline, Clock::time_point begun);
    void Pause(int ms, Clock::time_point begun);
    void LetFilterWait(Clock::time_point begun);
    void EndCall();
    void ShouldRetry(Clock::time_point& firstRejection, Clock::time_point begun);
    [[noreturn]] void Broken(int code, const std::wstring& why);
    int Elapsed(Clock::time_point since) const;

    CAutoSocket m_socket;
    CAutoFrame m_frame;
    std::wstring m_strPath;
    std::int64_t m_nApplication = 0;
    pid_t m_nServerPid = -1;
    std::int64_t m_nNextId = 1;
    std::int64_t m_nCalls = 0;
    bool m_bInCall = false;
    CAutoMessageFilter* m_pFilter = nullptr;
    int m_nCallTimeoutMs = kDefaultCallTimeoutMs;
    int m_nWorkTimeoutMs = kDefaultWorkTimeoutMs;
    int m_nRetryDelayMs = kDefaultRetryDelayMs;
};
