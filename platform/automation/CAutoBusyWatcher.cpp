#include <automation/CAutoBusyWatcher.h>

#include <automation/CAutoServer.h>

#include <chrono>

CAutoBusyWatcher::~CAutoBusyWatcher()
{
    Stop();
}

void CAutoBusyWatcher::Start()
{
    if (m_thread.joinable())
        return;
    m_bStop = false;
    m_thread = std::thread([this] { Run(); });
}

void CAutoBusyWatcher::Stop()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void CAutoBusyWatcher::Run()
{
    std::unique_lock lock(m_mutex);
    while (!m_bStop)
    {
        // A poll that waited would hold the server and starve the host's own
        // thread when it polls or comes back from its call; so look, then
        // wait here, where Stop can wake the watcher at once.
        lock.unlock();
        m_server.PollBusy(0);
        lock.lock();
        m_wake.wait_for(lock, std::chrono::milliseconds(kIntervalMs), [this] { return m_bStop; });
    }
}
