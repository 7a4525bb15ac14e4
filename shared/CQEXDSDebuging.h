#pragma once
#include <string>

// The failure hook of the registry access: it is told every failure and
// shows nothing, so a batch never stops on a registry message. Tests (and
// only tests) can watch what it is told through an observer.
class CQEXDSDebuging
{
public:
    using Observer = void (*)(const std::wstring& message, const std::wstring& className,
                              const std::wstring& operation, const std::wstring& code);

    virtual ~CQEXDSDebuging() = default;

    static int ReportError(const std::wstring& message, const std::wstring& className,
                           const std::wstring& operation, const std::wstring& code);
    // Returns the previous observer; null stops watching.
    static Observer SetObserver(Observer observer);
};
