#pragma once
#include <automation/CAutoMessageFilter.h>

#include <functional>
#include <memory>

class wxBusyCursor;
class wxWindow;

class CAcadOptions;

// The program's say in calls to a busy host: retry silently, or ask the user
// in the busy dialog whether to retry or give the call up. While a call
// waits, the program's windows are only repainted (and the clock goes on),
// so nothing can start another call on the waiting connection; only a run's
// progress dialog, which keeps every other window disabled, handles its
// events meanwhile.
class CBusyMessageFilter : public CAutoMessageFilter
{
public:
    // Silent retries end here and the dialog asks, so a host that stays busy
    // cannot hold the program without the user knowing.
    static constexpr int kSilentRetryMs = 60 * 1000;

    // A call waiting this long shows the busy cursor, and this long the
    // notice that the host does not answer.
    static constexpr int kBusyCursorMs = 300;
    static constexpr int kNoticeMs = 2000;

    explicit CBusyMessageFilter(CAcadOptions& options);
    ~CBusyMessageFilter() override;

    Answer OnCallRejected(int elapsedMs) override;
    void OnMessagePending(int elapsedMs) override;
    bool IsWaitCancelled() override { return m_bCancelled; }
    void OnCallEnded() override;

    // While a run shows its progress (shown), a wait also asks it (handling
    // its events: Cancel, Esc, a signal's close) whether the run was
    // cancelled, and the progress stands for the notice; empty for none.
    void SetRunProgress(std::function<bool()> shown, std::function<bool()> cancelled)
    {
        m_runShown = std::move(shown);
        m_cancelled = std::move(cancelled);
        m_bCancelled = false;
    }

private:
    CAcadOptions& m_options;
    void ShowNotice();
    void Repaint();

    bool IsRunShown() const { return m_runShown && m_runShown(); }

    std::function<bool()> m_runShown;
    std::function<bool()> m_cancelled;
    bool m_bCancelled = false;
    std::unique_ptr<wxBusyCursor> m_pBusyCursor;
    wxWindow* m_pNotice = nullptr;
};
