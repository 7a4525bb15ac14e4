/*
 * Runs a CAutoServer on its own thread. The constructor listens on a socket in a fresh test folder
 * and starts Loop, which polls in 10 ms steps and runs tasks queued by Run between polls. Run
 * hands a task over under m_mutex and blocks up to 2 s for a promise the task fulfils on the
 * server thread. Stop, also called by the destructor, sets the atomic flag and joins.
 */
#include "CServerThread.h"

#include <automation/CAutoClient.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <chrono>
#include <future>
#include <stdexcept>

CServerThread::CServerThread(std::shared_ptr<CAutoObject> application)
    : m_server(std::move(application)),
      m_strSocketPath(CFilePath::FromNative(CTestEnv::NewFolder("srv") + "/auto.sock"))
{
    std::wstring error;
    if (!m_server.Listen(m_strSocketPath, error))
        throw std::runtime_error(CFilePath::Native(error));
    // The thread starts only after Listen succeeded; on failure the constructor throws with no
    // thread to join.
    m_thread = std::thread([this] { Loop(); });
}

CServerThread::~CServerThread()
{
    Stop();
}

void CServerThread::Stop()
{
    m_bStop = true;
    // joinable is false after the first join, so the destructor may call Stop again after a test
    // did.
    if (m_thread.joinable())
        m_thread.join();
}

std::shared_ptr<CAutoClient> CServerThread::Connect(int callTimeoutMs)
{
    std::wstring error;
    // The connect itself waits up to 2000 ms, whatever callTimeoutMs is.
    auto client = CAutoClient::Connect(m_strSocketPath, 2000, error);
    if (!client)
        throw std::runtime_error(CFilePath::Native(error));
    client->SetCallTimeout(callTimeoutMs);
    client->SetWorkTimeout(callTimeoutMs);
    return client;
}

void CServerThread::Run(std::function<void(CAutoServer&)> task)
{
    // Shared, so a task that runs after the wait gave up touches nothing gone.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back([task, done](CAutoServer& server) {
            task(server);
            done->set_value();
        });
    }
    if (finished.wait_for(std::chrono::seconds(2)) != std::future_status::ready)
        throw std::runtime_error("the server thread did not run the task");
}

void CServerThread::Loop()
{
    while (!m_bStop)
    {
        m_server.Poll(10);
        std::vector<std::function<void(CAutoServer&)>> tasks;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Swapping takes the whole queue and releases the lock before running, so Run can
            // queue more while tasks run; those wait for the next pass.
            tasks.swap(m_tasks);
        }
        for (auto& task : tasks)
            task(m_server);
    }
}
