#pragma once
#include <automation/CAutoBusyWatcher.h>
#include <automation/CAutoServer.h>

#include <chrono>
#include <memory>
#include <string>

class CHostApp;
class CHostAutoApplication;
class CHostContext;

// The host's automation: its application object served at a socket of its
// own, entered in the running object table under the CAD application's
// class while it listens, so that clients can create or attach to it. The
// command processor tells it when the host is inside a command; calls from
// other clients are then answered busy, by a watcher while the command holds
// the host's thread.
class CHostAutoServer
{
public:
    explicit CHostAutoServer(CHostApp& app);
    CHostAutoServer(const CHostAutoServer&) = delete;
    CHostAutoServer& operator=(const CHostAutoServer&) = delete;
    virtual ~CHostAutoServer();

    // Listens and registers; false, with the reason, when either fails.
    bool Start(std::wstring& error);
    // Serves what arrives within timeoutMs.
    void Poll(int timeoutMs);
    // Revokes the registration and stops listening.
    void Stop();
    // Whether no client is connected and none can come: the running-object
    // entry no longer names this host, since a later host took it (the
    // program that started this one was killed). Looked at once in
    // kReachInterval.
    bool IsUnreachable();

private:
    void OnCommandState(bool inCommand);

    static constexpr std::chrono::seconds kReachInterval{5};

    CHostContext& m_host;
    std::shared_ptr<CHostAutoApplication> m_application;
    CAutoServer m_server;
    CAutoBusyWatcher m_watcher{m_server};
    bool m_bRegistered = false;
    std::chrono::steady_clock::time_point m_tReachChecked{};
};
