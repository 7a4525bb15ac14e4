#include <cadhost/CHostAutoServer.h>

#include <automation/CAutoRegistration.h>
#include <cadhost/CHostApp.h>
#include <cadhost/CHostAutoApplication.h>
#include <automation/CRunningObjectTable.h>

CHostAutoServer::CHostAutoServer(CHostApp& app)
    : m_host(app.GetContext()),
      m_application(std::make_shared<CHostAutoApplication>(app)),
      m_server(m_application)
{
}

CHostAutoServer::~CHostAutoServer()
{
    Stop();
}

bool CHostAutoServer::Start(std::wstring& error)
{
    // What killed hosts left behind goes first: their sockets would pile up
    // in the folder and their entries would name a process that is gone.
    CAutoServer::RemoveDeadSockets();
    CRunningObjectTable::RemoveDead();
    std::wstring socket;
    if (!CAutoServer::DefaultSocketPath(socket, error) || !m_server.Listen(socket, error))
        return false;
    if (!CRunningObjectTable::Register(CAutoRegistration::AcadClassId(), socket, error))
    {
        m_server.Close();
        return false;
    }
    m_bRegistered = true;
    m_host.GetProcessor().SetStateListener([this](bool inCommand) { OnCommandState(inCommand); });
    return true;
}

void CHostAutoServer::OnCommandState(bool inCommand)
{
    // Busy before the watcher starts, and the watcher gone before the host's
    // thread may serve calls again.
    if (inCommand)
    {
        m_server.SetInCommand(true);
        m_watcher.Start();
        return;
    }
    m_watcher.Stop();
    m_server.SetInCommand(false);
}

void CHostAutoServer::Poll(int timeoutMs)
{
    // Before the wait rather than after a call: the client is not kept
    // waiting for the next answer while the host tidies up.
    m_application->Sweep(m_server.GetObjects());
    m_server.Poll(timeoutMs);
}

bool CHostAutoServer::IsUnreachable()
{
    const auto now = std::chrono::steady_clock::now();
    if (!m_bRegistered || now - m_tReachChecked < kReachInterval)
        return false;
    m_tReachChecked = now;
    return !m_server.HasClients() && !CRunningObjectTable::IsRegistered(CAutoRegistration::AcadClassId());
}

void CHostAutoServer::Stop()
{
    if (!m_bRegistered)
        return;
    // Out of the table first, so no client finds a host that is going.
    CRunningObjectTable::Revoke(CAutoRegistration::AcadClassId());
    m_bRegistered = false;
    m_host.GetProcessor().SetStateListener(nullptr);
    m_watcher.Stop();
    m_server.Close();
}
