#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

class CAutoServer;

// Answers a server's calls busy from a thread of its own between Start and
// Stop: a command that holds the host's thread without polling (heavy work
// of a plug-in, a plot) still has other clients told busy at once, instead
// of leaving them unanswered until it ends.
class CAutoBusyWatcher
{
public:
    // How often the watcher looks; it never holds the server while it waits.
    static constexpr int kIntervalMs = 20;

    explicit CAutoBusyWatcher(CAutoServer& server) : m_server(server) {}
    CAutoBusyWatcher(const CAutoBusyWatcher&) = delete;
    CAutoBusyWatcher& operator=(const CAutoBusyWatcher&) = delete;
    virtual ~CAutoBusyWatcher();

    // Starts watching unless it already does.
    void Start();
    // Returns once the watcher has stopped and no longer touches the server.
    void Stop();

private:
    void Run();

    CAutoServer& m_server;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bStop = false;
};
