#pragma once

// The caller's say in a call that cannot be answered yet, as a message
// filter has it: the client asks it what to do when the server answers busy,
// and lets it handle the caller's own events while a call waits, so a user
// interface stays alive (and can ask its user) during a long command.
class CAutoMessageFilter
{
public:
    enum Answer
    {
        kRetry,    // call again now
        kWait,     // call again after the client's retry delay
        kCancel,   // give up: the call fails with kCancelled
    };

    virtual ~CAutoMessageFilter() = default;

    // The server answered busy; elapsedMs since its first busy answer to this
    // call.
    virtual Answer OnCallRejected(int elapsedMs) = 0;
    // Called about every CAutoClient::kPendingIntervalMs while a call waits
    // for its answer or for its next attempt; elapsedMs since the call began.
    virtual void OnMessagePending(int elapsedMs) = 0;
    // Asked after each OnMessagePending: true gives the waiting call up (a
    // person cancelled, or the program is to end). The call fails with
    // kCancelled and the connection closes, since its answer may still come.
    virtual bool IsWaitCancelled() { return false; }
    // The call returned or failed: what the waiting showed can go.
    virtual void OnCallEnded() {}
};
