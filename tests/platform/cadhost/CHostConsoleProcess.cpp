/*
 * Runs a child program with its standard input fed from one pipe and its standard output and error
 * merged into another, so a test can type lines and watch the replies. Start spawns the child and
 * keeps the parent's ends of both pipes. Type writes to the input. WaitFor pulls output through
 * ReadSome into one growing buffer and searches it past an offset that each successful wait
 * advances. Finish closes the input, drains output until end or deadline and reaps a child that
 * has exited; Kill then closes what remains and kills any child not reaped.
 */
#include "CHostConsoleProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, floored at zero so a passed deadline makes poll return at
// once instead of blocking forever, as a negative timeout would.
int Left(Clock::time_point deadline)
{
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return ms > 0 ? static_cast<int>(ms) : 0;
}
}

CHostConsoleProcess::~CHostConsoleProcess()
{
    Kill();
}

bool CHostConsoleProcess::Start(const std::vector<std::string>& args)
{
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC))
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // argv[0] is used as the program path with no PATH search, so args must hold at least the
    // program.
    int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    m_in = in[1];
    m_out = out[0];
    // With SIGPIPE ignored, Type on a host that has exited fails with an error instead of ending
    // the test process.
    signal(SIGPIPE, SIG_IGN);
    if (rc != 0)
        m_pid = -1;
    return rc == 0;
}

bool CHostConsoleProcess::Type(const std::string& text)
{
    // A short write counts as failure, and after Finish or Kill the closed input fails without
    // writing.
    return m_in >= 0 && write(m_in, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool CHostConsoleProcess::ReadSome(int timeoutMs)
{
    // On a timeout or poll error the result is only whether the output is still open, so callers
    // can tell "nothing yet" from "host gone".
    pollfd p{m_out, POLLIN, 0};
    if (m_out < 0 || poll(&p, 1, timeoutMs) <= 0)
        return m_out >= 0;
    char chunk[4096];
    ssize_t got = read(m_out, chunk, sizeof chunk);
    if (got > 0)
        m_strOutput.append(chunk, static_cast<size_t>(got));
    if (got == 0 || (got < 0 && errno != EINTR))
    {
        close(m_out);
        m_out = -1;
    }
    return m_out >= 0;
}

bool CHostConsoleProcess::WaitFor(const std::string& text, int timeoutMs)
{
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        std::size_t at = m_strOutput.find(text, m_nSeen);
        if (at != std::string::npos)
        {
            // Later waits search only past this match, so one piece of output satisfies at most
            // one wait.
            m_nSeen = at + text.size();
            return true;
        }
        if (Left(deadline) == 0 || !ReadSome(Left(deadline)))
            return false;
    }
}

bool CHostConsoleProcess::Finish(int timeoutMs)
{
    if (m_in >= 0)
        close(m_in);
    m_in = -1;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_out >= 0 && Left(deadline) > 0)
        ReadSome(Left(deadline));
    bool ended = m_out < 0;
    // The output closed: the host is ending or gone, and how it ended is kept.
    const int process = ended && m_pid > 0 ? static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0)) : -1;
    // The pidfd becomes readable when the child exits, so waitpid runs only then and never
    // outlasts the deadline; a host still running keeps status -1 and is killed below.
    if (process >= 0)
    {
        pollfd p{process, POLLIN, 0};
        if (poll(&p, 1, Left(deadline)) == 1)
            waitpid(m_pid, &m_nWaitStatus, 0);
        close(process);
    }
    Kill();
    return ended;
}

void CHostConsoleProcess::Kill()
{
    if (m_in >= 0)
        close(m_in);
    if (m_out >= 0)
        close(m_out);
    m_in = m_out = -1;
    // A reaped child keeps its status and is left alone; otherwise it is killed and waited for so
    // no zombie remains.
    if (m_pid > 0 && m_nWaitStatus == -1)
    {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
}
