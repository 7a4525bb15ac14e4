#pragma once
#include <base/BaseTypes.h>
#include <automation/CAutoValue.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAutoClient;

// A client-side reference to one server object, what a dispatch driver is to
// the system: the typed wrappers derive from it. A driver holding no object
// does nothing and answers empty values; errors of a call are thrown as
// CAutoException. Copies refer to the same object.
class CAutoDriver
{
public:
    static constexpr int kDefaultStartTimeoutMs = 60 * 1000;
    // A running host greets at once from its loop, inside a command too.
    static constexpr int kDefaultAttachTimeoutMs = 10 * 1000;

    CAutoDriver() = default;
    CAutoDriver(std::shared_ptr<CAutoClient> client, std::int64_t handle);
    virtual ~CAutoDriver() = default;

    // Starts a new server of progId and holds its application object.
    bool CreateDispatch(const std::wstring& progId, std::wstring& error,
                        int timeoutMs = kDefaultStartTimeoutMs);
    // The same in two steps, so that the caller can work while the server
    // starts; AwaitDispatch fails when no start is under way.
    bool StartDispatch(const std::wstring& progId, std::wstring& error);
    bool AwaitDispatch(std::wstring& error, int timeoutMs = kDefaultStartTimeoutMs);
    // Whether AwaitDispatch would find the started server at once.
    bool IsDispatchReady() const;
    // Holds the application object of the running server of classId.
    bool AttachRunning(const std::wstring& classId, std::wstring& error,
                       int timeoutMs = kDefaultAttachTimeoutMs);
    void AttachDispatch(std::shared_ptr<CAutoClient> client, std::int64_t handle);
    void ReleaseDispatch();

    bool IsNull() const { return !m_pClient || m_nHandle == 0; }
    std::int64_t GetHandle() const { return m_nHandle; }
    const std::shared_ptr<CAutoClient>& GetClient() const { return m_pClient; }

    // The object a result refers to, as a driver of type T on the same
    // connection; an empty T for a null result.
    template <class T>
    T ObjectResult(const CAutoValue& result) const
    {
        std::int64_t handle = result.AsHandle();
        return handle ? T(m_pClient, handle) : T();
    }

protected:
    // Calls bounded by the client's call timeout.
    CAutoValue InvokeMethod(const char* method, const std::vector<CAutoValue>& args = {}) const;
    // Calls that do a drawing's work, bounded by the client's work timeout.
    CAutoValue InvokeWork(const char* method, const std::vector<CAutoValue>& args = {}) const;
    CAutoValue GetProperty(const char* name) const;
    void SetProperty(const char* name, const CAutoValue& value) const;

    // Results as the wrappers return them. An empty result (a driver holding
    // nothing, or a server answering nothing) reads as empty text, 0 or
    // FALSE, as an empty VARIANT converts; any other type than asked for
    // throws kTypeMismatch.
    static std::wstring TextResult(const CAutoValue& result);
    static long LongResult(const CAutoValue& result);
    static BOOL BoolResult(const CAutoValue& result);

private:
    CAutoValue Call(const char* method, const std::vector<CAutoValue>& args, bool work) const;

    std::shared_ptr<CAutoClient> m_pClient;
    std::int64_t m_nHandle = 0;
    // A server started and not yet awaited.
    std::wstring m_strStartingClass;
    int m_nStartingPid = 0;
};
