/*
 * Starts and finds automation servers through their registration and the running object table.
 * Creation is split in two. StartObject resolves progId to a class id and launches the registered
 * command line detached. AwaitObject polls the table until the new server's entry appears, then
 * connects to its socket. Both connection paths compare the peer pid with the pid they expect, so
 * a socket served by another process is refused.
 */
#include <automation/CAutoActivation.h>

#include <automation/CAutoClient.h>
#include <automation/CAutoCommandLine.h>
#include <automation/CAutoProcess.h>
#include <automation/CAutoRegistration.h>
#include <automation/CRunningObjectTable.h>

#include <chrono>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr auto kLookupInterval = std::chrono::milliseconds(20);

int Remaining(Clock::time_point deadline)
{
    // Clamped at 0, so a passed deadline gives Connect a zero timeout rather than a negative one.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}
}

std::shared_ptr<CAutoClient> CAutoActivation::CreateObject(const std::wstring& progId, int timeoutMs,
                                                           std::wstring& error)
{
    std::wstring classId;
    int pid = 0;
    if (!StartObject(progId, classId, pid, error))
        return nullptr;
    return AwaitObject(classId, pid, timeoutMs, error);
}

bool CAutoActivation::StartObject(const std::wstring& progId, std::wstring& classId, int& pid, std::wstring& error)
{
    if (!CAutoRegistration::ClassIdFromProgId(progId, classId))
    {
        error = L"类“" + progId + L"”没有注册";
        return false;
    }
    return StartServer(classId, pid, error);
}

std::shared_ptr<CAutoClient> CAutoActivation::AwaitObject(const std::wstring& classId, int pid, int timeoutMs,
                                                          std::wstring& error)
{
    auto client = AwaitServer(classId, pid, timeoutMs, error);
    if (!client)
        CAutoProcess::Terminate(pid);
    return client;
}

bool CAutoActivation::IsServerReady(const std::wstring& classId, int pid)
{
    std::wstring socket;
    return ServerSocket(classId, pid, socket);
}

// The socket the server started as pid made known for classId.
bool CAutoActivation::ServerSocket(const std::wstring& classId, int pid, std::wstring& socket)
{
    DWORD registered = 0;
    // An entry made by another instance of the class does not count; only an entry recorded by the
    // pid this call started does.
    return CRunningObjectTable::Lookup(classId, registered, socket) && registered == static_cast<DWORD>(pid);
}

std::shared_ptr<CAutoClient> CAutoActivation::GetActiveObject(const std::wstring& classId, int timeoutMs,
                                                              std::wstring& error)
{
    DWORD pid = 0;
    std::wstring socket;
    if (!CRunningObjectTable::Lookup(classId, pid, socket))
    {
        error = L"“" + classId + L"”的服务程序没有运行";
        return nullptr;
    }
    auto client = CAutoClient::Connect(socket, timeoutMs, error);
    // The pid the table recorded must be the one answering on the socket; when the connect itself
    // fails, Connect's error is kept.
    if (client && client->GetServerPid() != static_cast<int>(pid))
    {
        error = L"“" + classId + L"”的服务程序的套接字被另一个进程占用";
        return nullptr;
    }
    return client;
}

bool CAutoActivation::StartServer(const std::wstring& classId, int& pid, std::wstring& error)
{
    std::wstring commandLine;
    std::vector<std::wstring> argv;
    if (!CAutoRegistration::GetLocalServer(classId, commandLine))
    {
        error = L"没有为“" + classId + L"”注册服务程序";
        return false;
    }
    pid_t started = 0;
    // The registered command line is split into arguments here, and a split error fails the start
    // before anything is launched.
    if (!CAutoCommandLine::Split(commandLine, argv, error) || !CAutoProcess::StartDetached(argv, started, error))
        return false;
    pid = started;
    return true;
}

std::shared_ptr<CAutoClient> CAutoActivation::AwaitServer(const std::wstring& classId, int pid, int timeoutMs,
                                                          std::wstring& error)
{
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        std::wstring socket;
        // Each turn looks in the table first, then checks that the process is alive, then checks
        // the deadline, and sleeps kLookupInterval between turns.
        if (ServerSocket(classId, pid, socket))
        {
            auto client = CAutoClient::Connect(socket, Remaining(deadline), error);
            // The socket must be served by the process we started.
            if (client && client->GetServerPid() != pid)
            {
                error = L"启动的服务程序的套接字被另一个进程占用";
                return nullptr;
            }
            // A null client from Connect is returned as it is, with Connect's error.
            return client;
        }
        if (!CAutoProcess::IsAlive(pid))
        {
            error = L"“" + classId + L"”的服务程序在就绪前就退出了";
            return nullptr;
        }
        if (Remaining(deadline) == 0)
        {
            error = L"“" + classId + L"”的服务程序没有按时就绪";
            return nullptr;
        }
        std::this_thread::sleep_for(kLookupInterval);
    }
}
