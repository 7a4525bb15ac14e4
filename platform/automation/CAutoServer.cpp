#include <automation/CAutoServer.h>

#include <automation/CAutoConnection.h>
#include <automation/CAutoException.h>
#include <automation/CAutoObject.h>
#include <automation/CAutoProcess.h>
#include <automation/CAutoReply.h>
#include <automation/CAutoRequest.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CTempFolder.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <poll.h>
#include <unistd.h>

CAutoServer::CAutoServer(std::shared_ptr<CAutoObject> application)
    : m_nApplication(m_objects.Add(application))
{
}

CAutoServer::~CAutoServer()
{
    Close();
}

bool CAutoServer::DefaultSocketPath(std::wstring& path, std::wstring& error)
{
    return CTempFolder::File(L"automation-" + std::to_wstring(::getpid()) + L".sock", path, error);
}

void CAutoServer::RemoveDeadSockets()
{
    std::wstring folder;
    std::wstring error;
    if (!CTempFolder::Get(folder, error))
        return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(CFilePath::Native(folder), ec))
    {
        std::string name = entry.path().filename().string();
        const std::string prefix = "automation-";
        const std::string suffix = ".sock";
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid != ::getpid() && !CAutoProcess::IsAlive(pid) && entry.is_socket(ec))
            ::unlink(entry.path().c_str());
    }
}

bool CAutoServer::Listen(const std::wstring& socketPath, std::wstring& error)
{
    std::lock_guard lock(m_mutex);
    CloseLocked();
    if (!CAutoSocket::Listen(socketPath, m_listener, error))
        return false;
    m_strSocketPath = socketPath;
    return true;
}

void CAutoServer::Close()
{
    std::lock_guard lock(m_mutex);
    CloseLocked();
}

void CAutoServer::CloseLocked()
{
    for (auto& connection : m_connections)
        connection->Close();
    if (m_nDepth == 0)
        m_connections.clear();
    if (m_listener.IsOpen())
        ::unlink(CFilePath::Native(m_strSocketPath).c_str());
    m_listener.Close();
}

int CAutoServer::Poll(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return PollLocked(timeoutMs, false);
}

int CAutoServer::PollBusy(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return PollLocked(timeoutMs, true);
}

void CAutoServer::SetInCommand(bool inCommand)
{
    std::lock_guard lock(m_mutex);
    m_bInCommand = inCommand;
}

bool CAutoServer::IsBusy() const
{
    std::lock_guard lock(m_mutex);
    return Busy();
}

bool CAutoServer::HasClients() const
{
    std::lock_guard lock(m_mutex);
    return !m_connections.empty();
}

int CAutoServer::PollLocked(int timeoutMs, bool busyOnly)
{
    // A nested poll may add clients; only those here now are looked at, and
    // the pointers stay valid because nothing is erased below the top level.
    bool accepting = IsAccepting();
    std::vector<CAutoConnection*> watched;
    std::vector<pollfd> fds{{accepting ? m_listener.GetFd() : -1, POLLIN, 0}};
    for (auto& connection : m_connections)
        if (!connection->IsClosed() && !connection->m_bServing)
        {
            watched.push_back(connection.get());
            fds.push_back({connection->GetFd(), POLLIN, 0});
        }
    if (!accepting && (timeoutMs < 0 || timeoutMs > kAcceptRetryMs))
        timeoutMs = kAcceptRetryMs;
    int answered = 0;
    // Asleep in poll() until a call or the bound: the client's next call
    // wakes it at once, and an idle host takes no CPU.
    if (::poll(fds.data(), fds.size(), timeoutMs) > 0)
    {
        if (fds[0].revents & POLLIN)
            AcceptAll();
        // Each connection is read just before it is served: a call read
        // ahead of another's command would wait unseen until the command ends,
        // instead of being told the host is busy.
        for (std::size_t i = 0; i < watched.size(); ++i)
        {
            if (fds[i + 1].revents == 0 || watched[i]->IsClosed() || watched[i]->m_bServing ||
                !watched[i]->ReadAvailable())
                continue;
            RefuseOverBudget();
            if (!watched[i]->IsClosed())
                answered += ServeConnection(*watched[i], busyOnly);
        }
    }
    Sweep();
    return answered;
}

bool CAutoServer::IsAccepting()
{
    if (m_acceptPausedUntil && std::chrono::steady_clock::now() >= *m_acceptPausedUntil)
        m_acceptPausedUntil.reset();
    return !m_acceptPausedUntil;
}

void CAutoServer::AcceptAll()
{
    CAutoSocket client;
    CAutoSocket::Status status = CAutoSocket::kTimeout;
    while (m_listener.IsOpen() && (status = m_listener.Accept(client)) == CAutoSocket::kOk)
    {
        std::wstring error;
        if (!client.IsPeerOurs(error))
            continue;   // closed unanswered when client is replaced or leaves scope
        auto connection = std::make_unique<CAutoConnection>(std::move(client));
        std::size_t open = std::count_if(m_connections.begin(), m_connections.end(),
                                         [](const auto& c) { return !c->IsClosed(); });
        if (open >= kMaxClients)
        {
            connection->Send(CAutoReply::Error(CAutoReply::kGreetingId, CAutoException::kBusy,
                                               L"AutoCAD平台最多同时服务" + std::to_wstring(kMaxClients) +
                                                   L"个客户程序"));
            continue;
        }
        if (connection->Send(CAutoReply::Result(CAutoReply::kGreetingId, CAutoValue::FromHandle(m_nApplication))))
            m_connections.push_back(std::move(connection));
    }
    // The waiting clients stay queued, and the listener stays readable: it
    // is left alone until a descriptor may be free again.
    if (m_listener.IsOpen() && status == CAutoSocket::kFailed)
        m_acceptPausedUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAcceptRetryMs);
}

void CAutoServer::RefuseOverBudget()
{
    std::size_t held = 0;
    for (const auto& connection : m_connections)
        if (!connection->IsClosed())
            held += connection->GetFrame().GetHeld();
    while (held > kMaxBuffered)
    {
        // The largest unfinished message goes, so small calls still pass
        // while a few clients hold large ones; of equal ones, the newest.
        CAutoConnection* largest = nullptr;
        for (const auto& connection : m_connections)
            if (!connection->IsClosed() && !connection->m_bServing && connection->GetFrame().IsUnfinished() &&
                (!largest || connection->GetFrame().GetHeld() >= largest->GetFrame().GetHeld()))
                largest = connection.get();
        if (!largest)
            return;
        std::size_t size = largest->GetFrame().GetHeld();
        largest->Send(CAutoReply::Error(CAutoReply::kNoId, CAutoException::kProtocol,
                                        L"AutoCAD平台保存的客户消息共" + std::to_wstring(held) +
                                            L"字节，超过上限" + std::to_wstring(kMaxBuffered) + L"字节；拒绝了" +
                                            std::to_wstring(size) + L"字节的消息"));
        largest->Close();
        held -= std::min(held, size);
    }
}

int CAutoServer::ServeConnection(CAutoConnection& connection, bool busyOnly)
{
    int answered = 0;
    std::string message;
    for (;;)
    {
        CAutoFrame::Status status = connection.GetFrame().Next(message);
        if (status == CAutoFrame::kNeedMore || connection.IsClosed())
            return answered;
        if (status == CAutoFrame::kOversize)
        {
            // The rest of the stream cannot be trusted; say why and hang up.
            connection.Send(CAutoReply::Error(CAutoReply::kNoId, CAutoException::kProtocol,
                                              L"客户消息的大小" +
                                                  std::to_wstring(connection.GetFrame().GetAnnounced()) +
                                                  L"字节超过上限" + std::to_wstring(CAutoFrame::kMaxMessage) +
                                                  L"字节"));
            connection.Close();
            return answered;
        }
        Answer(connection, message, busyOnly);
        ++answered;
    }
}

void CAutoServer::Answer(CAutoConnection& connection, const std::string& message, bool busyOnly)
{
    CAutoRequest request;
    request.m_nId = CAutoReply::kNoId;
    try
    {
        CAutoRequest::Decode(message, request);
    }
    catch (const CAutoException& e)
    {
        connection.Send(CAutoReply::Error(request.m_nId, e.GetCode(), e.GetMessage()));
        return;
    }
    if (busyOnly || Busy())
    {
        connection.Send(CAutoReply::Error(request.m_nId, CAutoException::kBusy,
                                          L"AutoCAD平台正在执行命令"));
        return;
    }
    connection.m_bServing = true;
    ++m_nDepth;
    // The call may run a command for long; meanwhile a busy poll (or one
    // nested in the call) must get in. Dispatch lets nothing escape, and the
    // depth keeps this poll's connections from being swept until it is back.
    m_mutex.unlock();
    CAutoReply reply = Dispatch(request);
    m_mutex.lock();
    --m_nDepth;
    connection.m_bServing = false;
    connection.Send(reply);
}

CAutoReply CAutoServer::Dispatch(const CAutoRequest& request)
{
    try
    {
        auto object = m_objects.Find(request.m_nObject);
        if (!object)
            throw CAutoObjectTable::NoObject(request.m_nObject);
        return CAutoReply::Result(request.m_nId, object->Invoke(request.m_strMethod, request.m_args, m_objects));
    }
    catch (const CAutoException& e)
    {
        return CAutoReply::Error(request.m_nId, e.GetCode(), e.GetMessage());
    }
    catch (const std::exception& e)
    {
        return CAutoReply::Error(request.m_nId, CAutoException::kFailed,
                                 L"调用在AutoCAD平台中失败：" + CCodePage::Wide(e.what()));
    }
    catch (...)
    {
        return CAutoReply::Error(request.m_nId, CAutoException::kFailed, L"调用在AutoCAD平台中失败");
    }
}

void CAutoServer::Sweep()
{
    if (m_nDepth > 0)
        return;
    // A client that leaves frees a descriptor for one that waits.
    if (std::erase_if(m_connections, [](const auto& connection) { return connection->IsClosed(); }) > 0)
        m_acceptPausedUntil.reset();
}
