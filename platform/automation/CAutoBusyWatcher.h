#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

class CAutoServer;

// Answers a server's calls busy from a thread of its own between Start and
// Stop: a command that holds the host's thread without polling (heavy work
// of a plug-in, a plot) still has other clients told busy at once, instead
// of leaving them unanswered until it ends. The thread is made at the first
// Start and kept, idle between commands, until the watcher goes: a batch
// runs a command per drawing, and a thread made and joined for each cost a
// good part of a short command.
class CAutoBusyWatcher
{
public:
    // How often the watcher looks; it never holds the server while it waits.
    static constexpr int kIntervalMs = 20;

    explicit CAutoBusyWatcher(CAutoServer& server) : m_server(server) {}
    CAutoBusyWatcher(const CAutoBusyWatcher&) = delete;
    CAutoBusyWatcher& operator=(const CAutoBusyWatcher&) = delete;
    virtual ~CAutoBusyWatcher();

    // Starts watching, with a look at once, unless it already watches.
    void Start();
    // Returns once the watcher no longer touches the server.
    void Stop();

private:
    void Run();

    CAutoServer& m_server;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    bool m_bWatching = false;
    unsigned m_nWatch = 0;   // counts the Starts, so that each looks at once
    bool m_bPolling = false;
    bool m_bEnd = false;
};
