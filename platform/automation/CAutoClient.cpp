/*
 * Runs calls over one socket. Connect reads the greeting to get the application handle. Invoke
 * sends each request through Attempt and AwaitReply, which pull framed messages off the socket
 * through ReadMessage. A busy reply is retried only when a message filter is set; the filter
 * decides through ShouldRetry and hears OnMessagePending while the client waits. Any fault that
 * leaves the stream in doubt goes through Broken, which closes the socket and throws, and
 * m_bInCall allows one call at a time.
 */
#include <automation/CAutoClient.h>

#include <automation/CAutoException.h>
#include <automation/CAutoMessageFilter.h>
#include <automation/CAutoReply.h>
#include <automation/CAutoRequest.h>

#include <algorithm>
#include <thread>

namespace
{
// What the person is told of a host that is gone, in the program's words.
const wchar_t* const kGone = L"没有任何可以工作的AutoCAD平台，请重新启动本程序！";
}

std::shared_ptr<CAutoClient> CAutoClient::Connect(const std::wstring& socketPath, int timeoutMs,
                                                  std::wstring& error)
{
    std::shared_ptr<CAutoClient> client(new CAutoClient());
    Clock::time_point begun = Clock::now();
    if (!CAutoSocket::Connect(socketPath, timeoutMs, client->m_socket, error))
        return nullptr;
    client->m_strPath = socketPath;
    client->m_nServerPid = client->m_socket.GetPeerPid();
    try
    {
        std::string message;
        // The greeting's deadline counts from before the connect, so connecting and greeting share
        // one timeoutMs.
        if (!client->ReadMessage(message, begun + std::chrono::milliseconds(timeoutMs), begun))
            throw CAutoException(CAutoException::kTimeout, L"自动化服务“" + socketPath +
                                                               L"”没有按时应答");
        CAutoReply greeting = CAutoReply::Decode(message);
        // An error reply carrying the greeting id is a refusal with the server's own code;
        // anything else unexpected below is a protocol fault.
        if (greeting.m_bError && greeting.m_nId == CAutoReply::kGreetingId)
            throw CAutoException(greeting.m_nCode, L"自动化服务“" + socketPath +
                                                       L"”拒绝了连接：" + greeting.m_strMessage);
        if (greeting.m_bError || greeting.m_nId != CAutoReply::kGreetingId ||
            greeting.m_result.GetType() != CAutoValue::kObject)
            throw CAutoException(CAutoException::kProtocol, L"自动化服务“" + socketPath +
                                                                L"”没有给出应用程序对象");
        client->m_nApplication = greeting.m_result.AsHandle();
    }
    catch (const CAutoException& e)
    {
        error = e.GetMessage();
        return nullptr;
    }
    return client;
}

CAutoValue CAutoClient::Invoke(std::int64_t object, const std::string& method,
                               const std::vector<CAutoValue>& args, int timeoutMs)
{
    // A filter that handles events may reach a handler that calls again.
    if (m_bInCall)
        throw CAutoException(CAutoException::kReentrant,
                             L"同一连接上的自动化调用尚未完成，又发出了新的调用");
    if (!IsConnected())
        throw CAutoException(CAutoException::kDisconnected, kGone);
    m_bInCall = true;
    ++m_nCalls;
    try
    {
        Clock::time_point begun = Clock::now();
        // A zero time point means no busy reply has come yet; ShouldRetry sets it at the first
        // one.
        Clock::time_point firstRejection{};
        for (;;)
        {
            CAutoRequest request;
            // Each attempt takes a fresh id, so AwaitReply can tell a late reply to a rejected
            // attempt apart and skip it.
            request.m_nId = m_nNextId++;
            request.m_nObject = object;
            request.m_strMethod = method;
            request.m_args = args;
            CAutoReply reply = Attempt(request, timeoutMs, begun);
            if (!reply.m_bError)
            {
                m_bInCall = false;
                return reply.m_result;
            }
            // Without a filter, a busy reply fails at once like any other error.
            if (reply.m_nCode != CAutoException::kBusy || !m_pFilter)
                throw CAutoException(reply.m_nCode, reply.m_strMessage);
            ShouldRetry(firstRejection, begun);
        }
    }
    catch (...)
    {
        // Any exception, including a cancel from ShouldRetry, clears the in-call flag before it
        // leaves.
        m_bInCall = false;
        throw;
    }
}

CAutoReply CAutoClient::Attempt(const CAutoRequest& request, int timeoutMs, Clock::time_point begun)
{
    std::string message = request.Encode();
    // The size is tested before anything is sent, so an oversize call leaves the stream usable.
    if (message.size() > CAutoFrame::kMaxMessage)
        throw CAutoException(CAutoException::kProtocol,
                             L"调用的大小" + std::to_wstring(message.size()) + L"字节超过上限" +
                                 std::to_wstring(CAutoFrame::kMaxMessage) + L"字节");
    // The reply deadline starts before the send, so time spent sending counts against timeoutMs.
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    switch (m_socket.Send(CAutoFrame::Encode(message), timeoutMs))
    {
    case CAutoSocket::kOk: break;
    // Part of a message may be out: the stream is lost either way.
    case CAutoSocket::kTimeout: Broken(CAutoException::kTimeout, L"AutoCAD平台没有按时接受调用");
    // Broken always throws, so no case falls through, and every other status is taken as a lost
    // connection.
    default: Broken(CAutoException::kDisconnected, kGone);
    }
    return AwaitReply(request.m_nId, deadline, begun);
}

CAutoReply CAutoClient::AwaitReply(std::int64_t id, Clock::time_point deadline, Clock::time_point begun)
{
    for (;;)
    {
        std::string message;
        if (!ReadMessage(message, deadline, begun))
            throw CAutoException(CAutoException::kTimeout, L"AutoCAD平台没有按时响应调用");
        CAutoReply reply;
        try
        {
            reply = CAutoReply::Decode(message);
        }
        catch (const CAutoException& e)
        {
            Broken(e.GetCode(), e.GetMessage());
        }
        // An earlier call that timed out may still be answered; its reply is
        // of no use any more.
        if (reply.m_nId == id || reply.m_nId == CAutoReply::kNoId)
            return reply;
        // With id 7 outstanding, a reply to 5 is skipped as stale, while a reply to 8 or to the
        // greeting breaks the connection.
        if (reply.m_nId > id || reply.m_nId == CAutoReply::kGreetingId)
            Broken(CAutoException::kProtocol, L"AutoCAD平台应答了一个没有发出的调用");
    }
}

bool CAutoClient::ReadMessage(std::string& message, Clock::time_point deadline, Clock::time_point begun)
{
    for (;;)
    {
        // Messages already in the frame buffer are taken before the socket is read again.
        switch (m_frame.Next(message))
        {
        case CAutoFrame::kMessage: return true;
        case CAutoFrame::kOversize:
            Broken(CAutoException::kProtocol, L"AutoCAD平台发来的消息有" +
                                                  std::to_wstring(m_frame.GetAnnounced()) + L"字节，超过上限" +
                                                  std::to_wstring(CAutoFrame::kMaxMessage) + L"字节");
        case CAutoFrame::kNeedMore: break;
        }
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0)
            return false;
        std::string bytes;
        // Each receive waits at most kPendingIntervalMs, so the filter hears of the wait at least
        // that often while the deadline allows.
        CAutoSocket::Status status = m_socket.Receive(bytes, std::min(left, kPendingIntervalMs));
        if (status == CAutoSocket::kClosed || status == CAutoSocket::kFailed)
            Broken(CAutoException::kDisconnected, kGone);
        m_frame.Append(bytes.data(), bytes.size());
        if (status == CAutoSocket::kTimeout && m_pFilter)
            m_pFilter->OnMessagePending(Elapsed(begun));
    }
}

void CAutoClient::ShouldRetry(Clock::time_point& firstRejection, Clock::time_point begun)
{
    if (firstRejection == Clock::time_point{})
        firstRejection = Clock::now();
    // The filter is given the time since the first rejection, while Pause reports the time since
    // the call began.
    switch (m_pFilter->OnCallRejected(Elapsed(firstRejection)))
    {
    case CAutoMessageFilter::kRetry: Pause(kRetryPauseMs, begun); return;
    case CAutoMessageFilter::kWait: Pause(m_nRetryDelayMs, begun); return;
    case CAutoMessageFilter::kCancel: break;
    }
    // kCancel, or any answer outside the three, gives up the call.
    throw CAutoException(CAutoException::kCancelled, L"AutoCAD平台正忙，调用已放弃");
}

void CAutoClient::Pause(int ms, Clock::time_point begun)
{
    Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    // A pause of 0 ms or less returns at once; otherwise it sleeps in steps of at most
    // kPendingIntervalMs and tells the filter after each step.
    while (Clock::now() < end)
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left, kPendingIntervalMs)));
        m_pFilter->OnMessagePending(Elapsed(begun));
    }
}

void CAutoClient::Broken(int code, const std::wstring& why)
{
    m_socket.Close();
    throw CAutoException(code, why);
}

int CAutoClient::Elapsed(Clock::time_point since) const
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}
