#include <automation/CAutoBusyWatcher.h>

#include <automation/CAutoServer.h>

#include <chrono>

CAutoBusyWatcher::~CAutoBusyWatcher()
{
    {
        std::lock_guard lock(m_mutex);
        m_bWatching = false;
        m_bEnd = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void CAutoBusyWatcher::Start()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_bWatching)
            return;
        m_bWatching = true;
        ++m_nWatch;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

void CAutoBusyWatcher::Stop()
{
    // The thread is not woken: it finds the watch over when its wait ends,
    // which spares the host's thread a switch after every command.
    std::unique_lock lock(m_mutex);
    m_bWatching = false;
    m_idle.wait(lock, [this] { return !m_bPolling; });
}

void CAutoBusyWatcher::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return m_bWatching || m_bEnd; });
        if (m_bEnd)
            return;
        const unsigned watch = m_nWatch;
        // A poll that waited would hold the server and starve the host's own
        // thread when it polls or comes back from its call; so look, then
        // wait here, where a new watch or the end wakes the watcher at once.
        m_bPolling = true;
        lock.unlock();
        m_server.PollBusy(0);
        lock.lock();
        m_bPolling = false;
        m_idle.notify_all();
        m_wake.wait_for(lock, std::chrono::milliseconds(kIntervalMs),
                        [&] { return !m_bWatching || m_nWatch != watch || m_bEnd; });
    }
}
