#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// A cadhost at its console, driven line by line as a person would: its input
// stays open between lines, and its output is read until an expected text
// shows. Every wait is bounded; the host is killed when the object goes.
class CHostConsoleProcess
{
public:
    CHostConsoleProcess() = default;
    CHostConsoleProcess(const CHostConsoleProcess&) = delete;
    CHostConsoleProcess& operator=(const CHostConsoleProcess&) = delete;
    virtual ~CHostConsoleProcess();

    bool Start(const std::vector<std::string>& args);
    bool Type(const std::string& text);
    // Reads output until it holds text after what earlier waits consumed;
    // false when timeoutMs passes first or the host ends.
    bool WaitFor(const std::string& text, int timeoutMs);
    // Ends the input and waits up to timeoutMs for the host to end; killed after.
    bool Finish(int timeoutMs);
    void Kill();

    pid_t GetPid() const { return m_pid; }
    const std::string& GetOutput() const { return m_strOutput; }
    // How the host ended as waitpid told it, once Finish saw it end; -1 before.
    int GetWaitStatus() const { return m_nWaitStatus; }

private:
    bool ReadSome(int timeoutMs);

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_strOutput;
    std::size_t m_nSeen = 0;
    int m_nWaitStatus = -1;
};
