// What a started program inherits: the desktop's environment, the signals
// as a fresh program has them, standard descriptors only, a session of its
// own; and a start that fails says why.
#include <base/CProcessStarter.h>

#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Runs script in sh with the output file as $1 and waits for the program
// to end; its output.
std::string RunScript(const std::string& script)
{
    static int count = 0;
    const std::string out = CTestEnv::NewFolder("starter") + "/out" + std::to_string(++count);
    pid_t pid = 0;
    EXPECT_EQ(CProcessStarter({"/bin/sh", "-c", script, "sh", out}).Start(pid), 0);
    // Not a child of this process: waited for through a descriptor of it.
    const int gone = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (gone >= 0)
    {
        pollfd ended = {gone, POLLIN, 0};
        EXPECT_EQ(::poll(&ended, 1, 10000), 1);
        ::close(gone);
    }
    return CTestEnv::ReadFile(out);
}

// Restores one variable of this process's environment when it goes.
class CSavedVariable
{
public:
    explicit CSavedVariable(const char* name) : m_name(name)
    {
        const char* value = std::getenv(name);
        m_bSet = value != nullptr;
        m_value = value ? value : "";
    }
    ~CSavedVariable()
    {
        if (m_bSet)
            ::setenv(m_name.c_str(), m_value.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::string m_value;
    bool m_bSet = false;
};
} // namespace

TEST(CProcessStarterTest, TheProgramGetsTheDesktopsEnvironmentBack)
{
    CSavedVariable language("LANGUAGE");
    CSavedVariable marker("RUNVALE_DESKTOP_LANGUAGE");
    struct Row
    {
        const char* desktop;   // nullptr: the session had none
        std::string seen;
    } rows[] = {
        {"de_DE:en", "de_DE:en|0\n"},
        {"", "<unset>|0\n"},   // as gettext takes it
        {nullptr, "<unset>|0\n"},
    };
    for (const Row& row : rows)
    {
        ::unsetenv("RUNVALE_DESKTOP_LANGUAGE");
        if (row.desktop)
            ::setenv("LANGUAGE", row.desktop, 1);
        else
            ::unsetenv("LANGUAGE");
        // A second replacement (a second start in this process) keeps the
        // desktop's value.
        CProcessStarter::ReplaceForProgram("LANGUAGE", "zh_CN");
        CProcessStarter::ReplaceForProgram("LANGUAGE", "zh_CN");
        EXPECT_STREQ(std::getenv("LANGUAGE"), "zh_CN");
        EXPECT_EQ(RunScript("echo \"${LANGUAGE-<unset>}|$(env | grep -c ^RUNVALE_DESKTOP_)\" > \"$1\""), row.seen)
            << (row.desktop ? row.desktop : "unset");
    }
}

TEST(CProcessStarterTest, TheProgramStartsAloneWithFreshSignalsAndStandardDescriptors)
{
    sigset_t usr1, old;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &usr1, &old), 0);
    const auto ignored = ::signal(SIGUSR2, SIG_IGN);
    const int leaked = ::open("/dev/null", O_RDONLY);   // no close-on-exec
    ASSERT_GE(leaked, 3);

    // Looked at while it runs: exec has happened once the start returns.
    pid_t pid = 0;
    ASSERT_EQ(CProcessStarter({"/bin/sleep", "30"}).Start(pid), 0);
    ::close(leaked);
    ::signal(SIGUSR2, ignored);
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    const std::string proc = "/proc/" + std::to_string(pid);
    // The program's own start (its locale files) is over once it sleeps.
    for (int i = 0; i < 10000; ++i)
    {
        const std::string call = CTestEnv::ReadFile(proc + "/syscall");
        if (call.starts_with("230 ") || call.starts_with("35 "))
            break;
        ::usleep(1000);
    }
    std::string signals;
    std::istringstream status(CTestEnv::ReadFile(proc + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigBlk:") || line.starts_with("SigIgn:"))
            signals += line + "\n";
    std::set<std::string> descriptors;
    for (const auto& entry : std::filesystem::directory_iterator(proc + "/fd"))
        descriptors.insert(entry.path().filename().string());
    // Neither this process's session nor its process group: a signal to
    // either does not reach the program.
    const pid_t session = ::getsid(pid);
    ::kill(pid, SIGKILL);
    EXPECT_EQ(signals, "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
    EXPECT_EQ(descriptors, (std::set<std::string>{"0", "1", "2"}));
    EXPECT_GT(session, 0);
    EXPECT_NE(session, ::getsid(0));
}

TEST(CProcessStarterTest, AStartThatFailsGivesItsReason)
{
    const std::string folder = CTestEnv::NewFolder("starter");
    CTestEnv::WriteFile(folder + "/text", "no program\n");
    struct Row
    {
        std::string program;
        int error;
    } rows[] = {
        {folder + "/missing", ENOENT},
        {folder + "/text", EACCES},
        {folder, EACCES},
        {"", ENOENT},
    };
    for (const Row& row : rows)
    {
        pid_t pid = -5;
        EXPECT_EQ(CProcessStarter({row.program}).Start(pid), row.error) << row.program;
        EXPECT_EQ(pid, -5) << row.program;
    }
    // Arguments beyond what the system passes to a program.
    EXPECT_EQ(CProcessStarter({"/bin/true", std::string(300000, 'a')}).Start(), E2BIG);
}
