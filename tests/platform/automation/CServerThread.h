#pragma once
#include <automation/CAutoServer.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CAutoClient;
class CAutoObject;

// An automation server polled on a thread of the test process, as the host's
// main loop will poll it. Work on the server's state goes through Run, so the
// server stays single-threaded as it is built to be.
class CServerThread
{
public:
    explicit CServerThread(std::shared_ptr<CAutoObject> application);
    ~CServerThread();

    CAutoServer& GetServer() { return m_server; }
    const std::wstring& GetSocketPath() const { return m_strSocketPath; }
    std::shared_ptr<CAutoClient> Connect(int callTimeoutMs = 2000);
    // Runs task on the server's thread between two polls and waits for it.
    void Run(std::function<void(CAutoServer&)> task);
    // Stops polling; clients then wait in vain (or see the closed socket after Close).
    void Stop();

private:
    void Loop();

    CAutoServer m_server;
    std::wstring m_strSocketPath;
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::vector<std::function<void(CAutoServer&)>> m_tasks;
    std::thread m_thread;
};
