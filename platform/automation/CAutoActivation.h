#pragma once
#include <memory>
#include <string>

class CAutoClient;

// Getting hold of a server object as COM does: creating one starts the
// class's registered server and connects once the server has entered itself
// in the running object table; attaching connects to the server the table
// names. Failures give null and a reason; nothing here throws.
class CAutoActivation
{
public:
    static constexpr int kDefaultStartTimeoutMs = 60 * 1000;

    virtual ~CAutoActivation() = default;

    // Starts a new server for progId and waits up to timeoutMs for it. A
    // server that ends before it registers fails at once; one that does not
    // register in time is stopped.
    static std::shared_ptr<CAutoClient> CreateObject(const std::wstring& progId, int timeoutMs,
                                                     std::wstring& error);
    // The same in two steps, so that the caller can work while the server
    // starts: StartObject starts it (classId and pid for AwaitObject), and
    // AwaitObject waits as CreateObject does.
    static bool StartObject(const std::wstring& progId, std::wstring& classId, int& pid, std::wstring& error);
    static std::shared_ptr<CAutoClient> AwaitObject(const std::wstring& classId, int pid, int timeoutMs,
                                                    std::wstring& error);
    // Whether the server started as pid has made its object known, so that
    // AwaitObject would find it at once.
    static bool IsServerReady(const std::wstring& classId, int pid);
    // The running server of classId.
    static std::shared_ptr<CAutoClient> GetActiveObject(const std::wstring& classId, int timeoutMs,
                                                        std::wstring& error);

private:
    static bool StartServer(const std::wstring& classId, int& pid, std::wstring& error);
    static bool ServerSocket(const std::wstring& classId, int pid, std::wstring& socket);
    static std::shared_ptr<CAutoClient> AwaitServer(const std::wstring& classId, int pid, int timeoutMs,
                                                    std::wstring& error);
};
