#pragma once
#include <functional>
#include <string>

// The person's side of the console: lines read from standard input (UTF-8,
// a CR before the line end dropped). While it waits for a line it lets the
// host do its idle work (serving automation).
class CHostConsole
{
public:
    // Waits up to the given milliseconds for work and does it; false when
    // the host is to end, which ends the input as its end would.
    using IdleHandler = std::function<bool(int timeoutMs)>;

    explicit CHostConsole(int fd = 0) : m_fd(fd) {}
    CHostConsole(const CHostConsole&) = delete;
    CHostConsole& operator=(const CHostConsole&) = delete;
    virtual ~CHostConsole() = default;

    void SetIdleHandler(IdleHandler handler) { m_idle = std::move(handler); }
    // False at the end of input.
    bool ReadLine(std::wstring& line);

private:
    bool TakeLine(std::wstring& line);
    bool Fill();

    int m_fd;
    std::string m_strBuffer;
    bool m_bEnd = false;
    bool m_bStopped = false;
    IdleHandler m_idle;
};
