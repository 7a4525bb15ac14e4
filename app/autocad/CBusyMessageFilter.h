#pragma once
#include <automation/CAutoMessageFilter.h>

class CAcadOptions;

// The program's say in calls to a busy host: retry silently, or ask the user
// in the busy dialog whether to retry or give the call up. While a call
// waits, the program's windows are only repainted: no other event is
// handled, so nothing can start another call on the waiting connection.
class CBusyMessageFilter : public CAutoMessageFilter
{
public:
    // Silent retries end here and the dialog asks, so a host that stays busy
    // cannot hold the program without the user knowing.
    static constexpr int kSilentRetryMs = 60 * 1000;

    explicit CBusyMessageFilter(CAcadOptions& options) : m_options(options) {}
    ~CBusyMessageFilter() override = default;

    Answer OnCallRejected(int elapsedMs) override;
    void OnMessagePending(int elapsedMs) override;

private:
    CAcadOptions& m_options;
};
