/*
 * Keeps one optional observer in an atomic, so SetObserver and ReportError need no lock.
 * ReportError passes each failure to the observer when one is set and always returns 0.
 */
#include <shared/CQEXDSDebuging.h>

#include <atomic>

namespace
{
std::atomic<CQEXDSDebuging::Observer> g_observer{nullptr};
}

int CQEXDSDebuging::ReportError(const std::wstring& message, const std::wstring& className,
                                const std::wstring& operation, const std::wstring& code)
{
    // The observer is loaded once, so the one called is the one just tested for null.
    if (Observer observer = g_observer.load())
        observer(message, className, operation, code);
    return 0;
}

CQEXDSDebuging::Observer CQEXDSDebuging::SetObserver(Observer observer)
{
    return g_observer.exchange(observer);
}
