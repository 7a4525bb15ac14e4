#pragma once
#include <stdexcept>
#include <string>

// The one error of automation: what a call's {code, message} becomes on the
// client, and what a server object throws to have it sent back. It never
// crosses the wire itself: the server turns it into an error reply.
class CAutoException : public std::runtime_error
{
public:
    enum Code : int
    {
        kFailed = 1,         // the method ran and failed
        kBusy = 2,           // the server is inside a command
        kBadHandle = 3,      // no object with that handle
        kUnknownMethod = 4,
        kBadArguments = 5,
        kProtocol = 6,       // malformed or oversize message
        kTimeout = 7,        // no answer within the call's time
        kDisconnected = 8,   // the server is gone
        kCancelled = 9,      // the message filter gave up on a busy server
        kTypeMismatch = 10,  // a result of another type than the caller needs
        kReentrant = 11,     // a call was made while one is waiting on the same connection
    };

    CAutoException(int code, const std::wstring& message);

    int GetCode() const { return m_nCode; }
    const std::wstring& GetMessage() const { return m_strMessage; }

private:
    int m_nCode;
    std::wstring m_strMessage;
};
