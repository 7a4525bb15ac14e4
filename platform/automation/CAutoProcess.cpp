/*
 * Starts a server program detached once it is known to be runnable, and tests for, ends and waits
 * out a process by id. StartDetached checks argv[0] through CheckProgram, converts each argument
 * to native text and hands them to CProcessStarter with no input. A server is ended by Terminate
 * and then WaitGone, which polls IsAlive every 10 ms. Failures come back as false, with text in
 * the error out-parameter.
 */
#include <automation/CAutoProcess.h>

#include <base/CFilePath.h>
#include <base/CProcessStarter.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace
{
bool Fail(std::wstring& error, const std::wstring& text)
{
    error = text;
    return false;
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
    // With an empty argv, CheckProgram never runs and the no-program text is set here; otherwise
    // CheckProgram has already filled error.
    if (argv.empty() || !CheckProgram(argv[0], error))
        return argv.empty() ? Fail(error, L"没有指定服务程序") : false;
    std::vector<std::string> native;
    for (const auto& arg : argv)
        native.push_back(CFilePath::Native(arg));
    CProcessStarter starter(std::move(native));
    starter.SetNoInput();
    // Start gives 0 on success and otherwise an errno value, which is turned into text.
    const int started = starter.Start(pid);
    if (started != 0)
        return Fail(error, L"服务程序“" + argv[0] + L"”无法启动：" + CFilePath::ErrnoText(started));
    return true;
}

bool CAutoProcess::IsAlive(pid_t pid)
{
    // Signal 0 only tests for existence; a failure other than ESRCH (such as EPERM) still means
    // the process exists, so it goes on to the stat check.
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH))
        return false;
    // /proc/<pid>/stat: "pid (name) state ..."; the name may hold blanks and
    // parentheses, so the state follows the last ')'.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // Kill found the process, so an unreadable stat file leaves it counted alive.
    if (!std::getline(stat, line))
        return true;
    std::size_t close = line.rfind(')');
    // In "7 (a) b) Z 1" the last ')' is the name's end and the character two past it is 'Z', so
    // the process is gone; a line too short to reach the state counts as alive.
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
    // Each check comes before the deadline test, so a timeout of 0 or less still reports a process
    // that is already gone.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (IsAlive(pid))
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
