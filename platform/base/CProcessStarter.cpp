#include <base/CProcessStarter.h>

#include <base/CFileDescriptor.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/close_range.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// What the intermediate process reports: the program's process, or why it
// could not start.
struct Report
{
    pid_t pid = -1;
    int error = 0;
};

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& each : strings)
        pointers.push_back(each.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Only async-signal-safe calls from here on: the starter may have threads.
// Every signal stays blocked until each has its default action, so that no
// handler of the starter runs in the child.
void ResetSignals()
{
    struct sigaction fresh = {};
    fresh.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &fresh, nullptr);   // SIGKILL, SIGSTOP and the C library's own refuse: nothing to reset
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void RunProgram(char* const* argv, char* const* envp, bool noInput, volatile int& error)
{
    if (noInput)
    {
        const int null = ::open("/dev/null", O_RDONLY);
        if (null > STDIN_FILENO)
            ::dup2(null, STDIN_FILENO);
    }
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ResetSignals();
    ::execve(argv[0], argv, envp);
    error = errno;
    ::_exit(127);
}

// The intermediate process: starts the program and ends at once, so the
// program is adopted by init and nobody has to wait for it. It has one
// thread and waits anyway (vfork), so the program shares its memory until
// exec rather than copying the page tables of a large program a second
// time, and a failed exec leaves its errno where the intermediate reads it.
[[noreturn]] void Intermediate(char* const* argv, char* const* envp, bool noInput, int report)
{
    ::setsid();
    volatile int error = 0;
    Report sent;
    sent.pid = ::vfork();
    if (sent.pid == 0)
        RunProgram(argv, envp, noInput, error);
    sent.error = sent.pid < 0 ? errno : error;
    [[maybe_unused]] ssize_t written = ::write(report, &sent, sizeof sent);
    ::_exit(0);
}

bool ReadAll(int fd, void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size)
    {
        const ssize_t n = ::read(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

CProcessStarter::CProcessStarter(std::vector<std::string> argv) : m_argv(std::move(argv))
{
}

int CProcessStarter::Start()
{
    pid_t pid = 0;
    return Start(pid);
}

int CProcessStarter::Start(pid_t& pid)
{
    if (m_argv.empty() || m_argv[0].empty())
        return ENOENT;
    // Made before the fork: nothing may allocate after it.
    std::vector<std::string> arguments = m_argv;
    std::vector<std::string> variables = DesktopEnvironment();
    const std::vector<char*> argv = Pointers(arguments);
    const std::vector<char*> envp = Pointers(variables);
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return errno;
    CFileDescriptor reportIn(pipe[0]), reportOut(pipe[1]);

    sigset_t all, old;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &old);
    const pid_t intermediate = ::fork();
    if (intermediate == 0)
        Intermediate(argv.data(), envp.data(), m_bNoInput, reportOut.Get());
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (intermediate < 0)
        return forkError;
    reportOut.Close();
    Report report;
    const bool reported = ReadAll(reportIn.Get(), &report, sizeof report);
    while (::waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR)
    {
    }
    if (!reported)
        return ECHILD;
    if (report.error != 0 || report.pid <= 0)
        return report.error ? report.error : ECHILD;
    pid = report.pid;
    return 0;
}

void CProcessStarter::ReplaceForProgram(const char* variable, const char* value)
{
    const std::string marker = std::string(DesktopPrefix) + variable;
    const char* desktop = std::getenv(variable);
    ::setenv(marker.c_str(), desktop ? desktop : "", 0);
    ::setenv(variable, value, 1);
}

std::vector<std::string> CProcessStarter::DesktopEnvironment()
{
    const std::string prefix = DesktopPrefix;
    std::vector<std::string> replaced;   // "NAME=" of each
    std::vector<std::string> desktop;
    for (char** each = environ; each && *each; ++each)
    {
        const std::string entry = *each;
        const size_t equals = entry.find('=');
        if (!entry.starts_with(prefix) || equals == std::string::npos || equals == prefix.size())
            continue;
        const std::string name = entry.substr(prefix.size(), equals - prefix.size());
        replaced.push_back(name + "=");
        if (equals + 1 < entry.size())
            desktop.push_back(name + entry.substr(equals));
    }
    std::vector<std::string> variables;
    for (char** each = environ; each && *each; ++each)
    {
        const std::string entry = *each;
        bool drop = entry.starts_with(prefix) && entry.find('=') != prefix.size();
        for (const std::string& name : replaced)
            drop = drop || entry.starts_with(name);
        if (!drop)
            variables.push_back(entry);
    }
    variables.insert(variables.end(), desktop.begin(), desktop.end());
    return variables;
}
