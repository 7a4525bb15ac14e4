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
        error = L"The class " + progId + L" is not registered";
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

std::shared_ptr<CAutoClient> CAutoActivation::GetActiveObject(const std::wstring& classId, int timeoutMs,
                                                              std::wstring& error)
{
    DWORD pid = 0;
    std::wstring socket;
    if (!CRunningObjectTable::Lookup(classId, pid, socket))
    {
        error = L"No server of " + classId + L" is running";
        return nullptr;
    }
    auto client = CAutoClient::Connect(socket, timeoutMs, error);
    if (client && client->GetServerPid() != static_cast<int>(pid))
    {
        error = L"Another process answers at the socket of the running server of " + classId;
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
        error = L"No server program is registered for " + classId;
        return false;
    }
    pid_t started = 0;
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
        DWORD registered = 0;
        std::wstring socket;
        if (CRunningObjectTable::Lookup(classId, registered, socket) && registered == static_cast<DWORD>(pid))
        {
            auto client = CAutoClient::Connect(socket, Remaining(deadline), error);
            // The socket must be served by the process we started.
            if (client && client->GetServerPid() != pid)
            {
                error = L"Another process answers at the started server's socket";
                return nullptr;
            }
            return client;
        }
        if (!CAutoProcess::IsAlive(pid))
        {
            error = L"The server of " + classId + L" ended before it was ready";
            return nullptr;
        }
        if (Remaining(deadline) == 0)
        {
            error = L"The server of " + classId + L" did not get ready in time";
            return nullptr;
        }
        std::this_thread::sleep_for(kLookupInterval);
    }
}
