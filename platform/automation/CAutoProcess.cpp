#include <automation/CAutoProcess.h>

#include <base/CFileDescriptor.h>
#include <base/CFilePath.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <thread>
#include <linux/close_range.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
bool Fail(std::wstring& error, const std::wstring& text)
{
    error = text;
    return false;
}

// Only async-signal-safe calls between fork and exec: the starter may have
// threads. Reports errno through the pipe when exec fails.
[[noreturn]] void RunServer(char* const* argv, int report)
{
    int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0)
        ::dup2(null, STDIN_FILENO);
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execv(argv[0], argv);
    int err = errno;
    [[maybe_unused]] ssize_t sent = ::write(report, &err, sizeof(err));
    ::_exit(127);
}

// The intermediate process: starts the server and ends at once, so the server
// is adopted by init and nobody has to wait for it. It has one thread and
// waits anyway, so the server shares its memory until exec rather than
// copying the page tables of a large program a second time.
[[noreturn]] void Intermediate(char* const* argv, int report)
{
    ::setsid();
    pid_t server = ::vfork();
    if (server == 0)
        RunServer(argv, report);
    [[maybe_unused]] ssize_t sent = ::write(report, &server, sizeof(server));
    ::_exit(server < 0 ? 1 : 0);
}

bool ReadAll(int fd, void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size)
    {
        ssize_t n = ::read(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool CheckProgram(const std::wstring& program, std::wstring& error)
{
    if (program.empty() || program[0] != L'/')
        return Fail(error, L"服务程序“" + program + L"”不是绝对路径");
    if (CFilePath::IsFolder(program))
        return Fail(error, L"服务程序“" + program + L"”是一个文件夹");
    if (::access(CFilePath::Native(program).c_str(), X_OK) != 0)
        return Fail(error, L"服务程序“" + program + L"”无法运行：" + CFilePath::ErrnoText(errno));
    return true;
}
}

bool CAutoProcess::StartDetached(const std::vector<std::wstring>& argv, pid_t& pid, std::wstring& error)
{
    if (argv.empty() || !CheckProgram(argv[0], error))
        return argv.empty() ? Fail(error, L"没有指定服务程序") : false;
    std::vector<std::string> native;
    for (const auto& arg : argv)
        native.push_back(CFilePath::Native(arg));
    std::vector<char*> args;
    for (auto& arg : native)
        args.push_back(arg.data());
    args.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return Fail(error, L"无法启动服务程序：" + CFilePath::ErrnoText(errno));
    CFileDescriptor reportIn(report[0]), reportOut(report[1]);
    pid_t intermediate = ::fork();
    if (intermediate == 0)
        Intermediate(args.data(), reportOut.Get());
    reportOut.Close();
    pid_t server = -1;
    int execError = 0;
    bool started = intermediate > 0 && ReadAll(reportIn.Get(), &server, sizeof(server)) && server > 0;
    if (started && ReadAll(reportIn.Get(), &execError, sizeof(execError)))
        started = false;
    reportIn.Close();
    if (intermediate > 0)
        while (::waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR)
            ;
    if (!started)
        return Fail(error, L"服务程序“" + argv[0] + L"”无法启动" +
                               (execError ? L"：" + CFilePath::ErrnoText(execError) : std::wstring()));
    pid = server;
    return true;
}

bool CAutoProcess::IsAlive(pid_t pid)
{
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH))
        return false;
    // /proc/<pid>/stat: "pid (name) state ..."; the name may hold blanks and
    // parentheses, so the state follows the last ')'.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    std::size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() || (line[close + 2] != 'Z' && line[close + 2] != 'X');
}

void CAutoProcess::Terminate(pid_t pid)
{
    // A stopped process sees the signal only once it runs again.
    if (pid > 0)
    {
        ::kill(pid, SIGTERM);
        ::kill(pid, SIGCONT);
    }
}

bool CAutoProcess::WaitGone(pid_t pid, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (IsAlive(pid))
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
