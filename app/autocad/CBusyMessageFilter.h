#pragma once
#include <automation/CAutoMessageFilter.h>

#include <functional>

class CAcadOptions;

// The program's say in calls to a busy host: retry silently, or ask the user
// in the busy dialog whether to retry or give the call up. While a call
// waits, the program's windows are only repainted, so nothing can start
// another call on the waiting connection; only a run's progress dialog,
// which keeps every other window disabled, handles its events meanwhile.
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
    bool IsWaitCancelled() override { return m_bCancelled; }

    // While a run shows its progress, a wait also asks it (handling its
    // events: Cancel, Esc, a signal's close) whether the run was cancelled;
    // empty for none.
    void SetWaitCancel(std::function<bool()> cancelled)
    {
        m_cancelled = std::move(cancelled);
        m_bCancelled = false;
    }

private:
    CAcadOptions& m_options;
    std::function<bool()> m_cancelled;
    bool m_bCancelled = false;
};
