/*
 * Holds a client connection and one server object's handle, and forwards calls with the client's
 * timeouts. Starting a server takes two steps. StartDispatch records the class and pid, and
 * AwaitDispatch waits for the server and attaches its application object; CreateDispatch runs
 * both. AttachRunning connects to an already running server instead. A driver without a client, or
 * with handle 0, returns empty values without calling.
 */
#include <automation/CAutoDriver.h>

#include <automation/CAutoActivation.h>
#include <automation/CAutoClient.h>

CAutoDriver::CAutoDriver(std::shared_ptr<CAutoClient> client, std::int64_t handle)
    : m_pClient(std::move(client)), m_nHandle(handle)
{
}

bool CAutoDriver::CreateDispatch(const std::wstring& progId, std::wstring& error, int timeoutMs)
{
    return StartDispatch(progId, error) && AwaitDispatch(error, timeoutMs);
}

bool CAutoDriver::StartDispatch(const std::wstring& progId, std::wstring& error)
{
    // Releasing first means that a failed start leaves the driver null rather than still holding
    // the previous object.
    ReleaseDispatch();
    m_strStartingClass.clear();
    m_nStartingPid = 0;
    return CAutoActivation::StartObject(progId, m_strStartingClass, m_nStartingPid, error);
}

bool CAutoDriver::AwaitDispatch(std::wstring& error, int timeoutMs)
{
    // A pid of 0 marks that no start is under way; only a successful StartObject sets one.
    if (m_nStartingPid == 0)
    {
        error = L"没有正在启动的服务程序";
        return false;
    }
    auto client = CAutoActivation::AwaitObject(m_strStartingClass, m_nStartingPid, timeoutMs, error);
    // The pending start is cleared whether or not the wait succeeded, so a second AwaitDispatch
    // fails at once instead of waiting again.
    m_strStartingClass.clear();
    m_nStartingPid = 0;
    if (!client)
        return false;
    // The driver then refers to the application object from the server's greeting.
    AttachDispatch(client, client->GetApplicationHandle());
    return true;
}

bool CAutoDriver::IsDispatchReady() const
{
    return m_nStartingPid != 0 && CAutoActivation::IsServerReady(m_strStartingClass, m_nStartingPid);
}

bool CAutoDriver::AttachRunning(const std::wstring& classId, std::wstring& error, int timeoutMs)
{
    // Released before connecting, so a failure leaves the driver null.
    ReleaseDispatch();
    auto client = CAutoActivation::GetActiveObject(classId, timeoutMs, error);
    if (!client)
        return false;
    AttachDispatch(client, client->GetApplicationHandle());
    return true;
}

void CAutoDriver::AttachDispatch(std::shared_ptr<CAutoClient> client, std::int64_t handle)
{
    m_pClient = std::move(client);
    m_nHandle = handle;
}

void CAutoDriver::ReleaseDispatch()
{
    m_pClient.reset();
    m_nHandle = 0;
}

CAutoValue CAutoDriver::InvokeMethod(const char* method, const std::vector<CAutoValue>& args) const
{
    return Call(method, args, false);
}

CAutoValue CAutoDriver::InvokeWork(const char* method, const std::vector<CAutoValue>& args) const
{
    return Call(method, args, true);
}

CAutoValue CAutoDriver::GetProperty(const char* name) const
{
    return Call(name, {}, false);
}

void CAutoDriver::SetProperty(const char* name, const CAutoValue& value) const
{
    Call(name, {value}, false);
}

// The timeout is read from the client at each call: by default one hour for work and one minute
// otherwise, and later changes to either apply to the next call.
CAutoValue CAutoDriver::Call(const char* method, const std::vector<CAutoValue>& args, bool work) const
{
    if (IsNull())
        return CAutoValue();
    return m_pClient->Invoke(m_nHandle, method, args,
                             work ? m_pClient->GetWorkTimeout() : m_pClient->GetCallTimeout());
}

std::wstring CAutoDriver::TextResult(const CAutoValue& result)
{
    // Only the null case is handled here; any other type is left to AsText's conversion.
    return result.IsNull() ? std::wstring() : result.AsText();
}

long CAutoDriver::LongResult(const CAutoValue& result)
{
    return result.IsNull() ? 0 : static_cast<long>(result.AsInt());
}

BOOL CAutoDriver::BoolResult(const CAutoValue& result)
{
    // A null result gives FALSE without AsBool being called.
    return !result.IsNull() && result.AsBool() ? TRUE : FALSE;
}
