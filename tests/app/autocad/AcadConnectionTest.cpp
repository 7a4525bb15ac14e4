// The program's connection to its host against real hosts with the real
// plug-in: a started host and a taken-over one, F11 and Shift+F11, the exit,
// a host killed under the program, a file the host cannot load as a plug-in
// and a release that is not installed.
#include <autocad/CAcadConnection.h>
#include <autocad/CAcadInstallList.h>
#include <automation/CAutoClient.h>
#include <automation/CAutoProcess.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"
#include "CTestOptions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kR170 = 4;   // the version index of R17.0, "AutoCAD 2007"
const std::wstring kPlugIn = CFilePath::FromNative(RUNVALE2007);

bool WaitUntilGone(pid_t pid)
{
    for (int i = 0; i < 1000 && CAutoProcess::IsAlive(pid); ++i)
        std::this_thread::sleep_for(10ms);
    return !CAutoProcess::IsAlive(pid);
}

class AcadConnectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        ::setenv("RUNVALE_TMPDIR", (CTestEnv::NewFolder("tmp") + "/runvale").c_str(), 1);
        const std::string folder = CTestEnv::NewFolder("acad2007");
        fs::create_symlink(CADHOST, folder + "/cadhost");
        const std::string command = "'" + folder + "/cadhost' --register R17.0";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    void TearDown() override
    {
        for (pid_t pid : m_hosts)
            if (CAutoProcess::IsAlive(pid))
                ::kill(pid, SIGKILL);
    }

    pid_t Pid(CAcadConnection& connection)
    {
        const auto& client = connection.GetApplication().GetClient();
        const pid_t pid = client ? client->GetServerPid() : 0;
        if (pid)
            m_hosts.push_back(pid);
        return pid;
    }

    static std::wstring Caption(const AcadApplication& app)
    {
        return app.GetClient()->Invoke(app.GetHandle(), "Caption", {}, app.GetClient()->GetCallTimeout()).AsText();
    }

    // A host the user started, with the release's own caption.
    AcadApplication UsersHost()
    {
        AcadApplication app;
        std::wstring error;
        EXPECT_TRUE(app.CreateDispatch(CAcadInstallList::GetProgID(kR170), error)) << CCodePage::Utf8(error);
        if (!app.IsNull())
            m_hosts.push_back(app.GetClient()->GetServerPid());
        return app;
    }

    CAcadConnection::Notify Recorder()
    {
        return [this](const std::wstring& text, const std::wstring& caption) {
            m_messages.push_back(caption + L": " + text);
        };
    }

    CTestOptions m_options;
    std::vector<std::wstring> m_messages;
    std::vector<pid_t> m_hosts;
};
}

// F11 and Shift+F11 on a host the program started quit it before the new
// one starts, so no headless host is left; the exit quits the last one.
TEST_F(AcadConnectionTest, AStartedHostIsQuitBeforeANewOneAndAtTheExit)
{
    CAcadConnection connection(m_options, Recorder());
    ASSERT_TRUE(connection.Connect(FALSE, kR170, kPlugIn));
    EXPECT_TRUE(connection.IsAcadReady());
    EXPECT_TRUE(connection.IsStartedAcad());
    EXPECT_EQ(Caption(connection.GetApplication()), L"AutoCAD（紫檀木批量处理中）");
    pid_t first = Pid(connection);

    ASSERT_TRUE(connection.StartAutoCAD());
    pid_t second = Pid(connection);
    EXPECT_NE(second, first);
    EXPECT_TRUE(WaitUntilGone(first));
    EXPECT_EQ(Caption(connection.GetApplication()), L"AutoCAD（紫檀木批量处理中）");

    ASSERT_TRUE(connection.RestartAutoCAD());
    pid_t third = Pid(connection);
    EXPECT_TRUE(WaitUntilGone(second));
    EXPECT_TRUE(CAutoProcess::IsAlive(third));

    connection.Disconnect(TRUE);
    EXPECT_FALSE(connection.IsAcadReady());
    EXPECT_TRUE(WaitUntilGone(third));
    EXPECT_TRUE(m_messages.empty());
}

// The user's host keeps running with the user's drawings: F11 and Shift+F11
// take the plug-in out of it and let it go, and start one of the program's.
TEST_F(AcadConnectionTest, ATakenOverHostIsLetGoNeverQuit)
{
    for (bool restart : {false, true})
    {
        SCOPED_TRACE(restart);
        AcadApplication users = UsersHost();
        ASSERT_FALSE(users.IsNull());
        const pid_t usersPid = users.GetClient()->GetServerPid();
        CAcadConnection connection(m_options, Recorder());
        ASSERT_TRUE(connection.Connect(TRUE, kR170, kPlugIn));
        EXPECT_FALSE(connection.IsStartedAcad());
        EXPECT_EQ(Pid(connection), usersPid);
        EXPECT_EQ(Caption(users), L"AutoCAD（紫檀木批量处理中）");

        ASSERT_TRUE(restart ? connection.RestartAutoCAD() : connection.StartAutoCAD());
        const pid_t own = Pid(connection);
        EXPECT_NE(own, usersPid);
        EXPECT_TRUE(connection.IsStartedAcad());
        std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(CAutoProcess::IsAlive(usersPid));
        EXPECT_EQ(Caption(users), L"AutoCAD 2007");

        connection.Disconnect(TRUE);
        EXPECT_TRUE(WaitUntilGone(own));
        EXPECT_TRUE(CAutoProcess::IsAlive(usersPid));
        users.Quit();
        EXPECT_TRUE(WaitUntilGone(usersPid));
    }
    EXPECT_TRUE(m_messages.empty());
}

// A host that died under the program: the exit passes over it, and F11
// starts a working one.
TEST_F(AcadConnectionTest, AKilledHostHoldsNeitherTheExitNorANewStart)
{
    CAcadConnection connection(m_options, Recorder());
    ASSERT_TRUE(connection.Connect(FALSE, kR170, kPlugIn));
    const pid_t first = Pid(connection);
    ::kill(first, SIGKILL);
    ASSERT_TRUE(WaitUntilGone(first));
    ASSERT_TRUE(connection.StartAutoCAD());
    EXPECT_EQ(Caption(connection.GetApplication()), L"AutoCAD（紫檀木批量处理中）");
    const pid_t second = Pid(connection);
    ::kill(second, SIGKILL);
    ASSERT_TRUE(WaitUntilGone(second));
    connection.Disconnect(TRUE);
    EXPECT_FALSE(connection.IsAcadReady());
    EXPECT_TRUE(m_messages.empty());
}

// A file the host cannot load as the plug-in: one message with the host's
// reason, no host ready, and the host started for it gone; a taken-over host
// stays.
TEST_F(AcadConnectionTest, APlugInTheHostRefusesLeavesNoHostOfOurs)
{
    const std::wstring text = CFilePath::FromNative(CTestEnv::NewFolder("bad") + "/Runvale2007.arx");
    CTestEnv::WriteFile(CFilePath::Native(text), "not a library\n");
    {
        CAcadConnection connection(m_options, Recorder());
        EXPECT_FALSE(connection.Connect(FALSE, kR170, text));
        EXPECT_FALSE(connection.IsAcadReady());
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].rfind(L"无法加载插件: 无法加载“" + text + L"”：", 0), 0u) << CCodePage::Utf8(m_messages[0]);
        EXPECT_EQ(m_messages[0].find(L"无法加载“", m_messages[0].find(L"“") + 1), std::wstring::npos);
        connection.Disconnect(TRUE);
    }
    // No host of ours is left running: a take-over finds none once it is gone.
    int running = 1;
    for (int i = 0; i < 100 && running; ++i, std::this_thread::sleep_for(50ms))
        running = CAcadInstallList::GetRunningVersion(nullptr);
    EXPECT_EQ(running, 0);

    AcadApplication users = UsersHost();
    const pid_t usersPid = users.GetClient()->GetServerPid();
    m_messages.clear();
    CAcadConnection connection(m_options, Recorder());
    EXPECT_FALSE(connection.Connect(TRUE, kR170, text));
    EXPECT_EQ(m_messages.size(), 1u);
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(CAutoProcess::IsAlive(usersPid));
}

// A release that is not installed starts nothing, nothing runs to take
// over either; each start that ends without a host says so.
TEST_F(AcadConnectionTest, NothingInstalledOrRunningConnectsNothingAndSaysSo)
{
    CAcadConnection connection(m_options, Recorder());
    EXPECT_FALSE(connection.Connect(FALSE, 2, kPlugIn));
    EXPECT_FALSE(connection.Connect(FALSE, 9, kPlugIn));
    EXPECT_FALSE(connection.Connect(TRUE, kR170, kPlugIn));
    EXPECT_FALSE(connection.IsAcadReady());
    EXPECT_TRUE(connection.GetApplication().IsNull());
    EXPECT_EQ(m_messages, std::vector<std::wstring>(3, L"无法继续: 没有任何可以工作的AutoCAD平台，请重新启动本程序！"));
    connection.Disconnect(TRUE);
}

// The caller's work that needs no host (the window being built) runs once
// per connect, while a started host gets ready; the work comes before the
// message when no host starts, and a new start by F11 does not run it
// again. The notice shows only while a host keeps the caller waiting after
// the work: a host that starts only once the notice lets it shows it, at a
// connect and at F11; work that lasts until the host is ready leaves
// nothing to tell.
TEST_F(AcadConnectionTest, TheCallersWorkRunsOnceWhileTheHostStarts)
{
    // The release installed again in a folder whose host waits to be let
    // go; the host's folder is the one it is started from.
    const std::string slow = CTestEnv::NewFolder("slow2007");
    const std::string gate = slow + "/gate";
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    fs::create_symlink(CADHOST, slow + "/installer");
    {
        std::ofstream script(slow + "/cadhost");
        // Let go by the notice, or after ten seconds without one, so that a
        // missing notice fails the test rather than holding it.
        script << "#!/bin/sh\ntimeout 10 cat '" << gate << "' >/dev/null\nexec '" << CADHOST << "' \"$@\"\n";
    }
    fs::permissions(slow + "/cadhost", fs::perms::owner_all);
    const std::string install = "'" + slow + "/installer' --register R17.0";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;

    std::vector<std::wstring> events;
    CAcadConnection connection(m_options, [&](const std::wstring&, const std::wstring& caption) {
        events.push_back(caption);
    });
    connection.SetNotice([&](int, bool starting) {
        events.push_back(starting ? L"notice" : L"notice gone");
        if (starting)
            std::ofstream(gate) << "go" << std::endl;
    });
    const auto work = [&] {
        events.push_back(connection.IsAcadReady() ? L"work with a host" : L"work");
    };
    ASSERT_TRUE(connection.Connect(FALSE, kR170, kPlugIn, work));
    Pid(connection);
    ASSERT_TRUE(connection.StartAutoCAD());
    Pid(connection);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"work", L"notice", L"notice gone", L"notice", L"notice gone"}));
    connection.Disconnect(TRUE);

    const std::string quick = "'" + CTestEnv::NewFolder("quick2007") + "/cadhost' --register R17.0";
    fs::create_symlink(CADHOST, quick.substr(1, quick.find("' ") - 1));
    ASSERT_EQ(std::system(quick.c_str()), 0) << quick;
    events.clear();
    const auto longWork = [&] {
        events.push_back(L"work");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!connection.GetApplication().IsDispatchReady() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    ASSERT_TRUE(connection.Connect(FALSE, kR170, kPlugIn, longWork));
    Pid(connection);
    EXPECT_EQ(events, (std::vector<std::wstring>{L"work"}));
    connection.Disconnect(TRUE);

    for (const BOOL attach : {FALSE, TRUE})
    {
        events.clear();
        EXPECT_FALSE(connection.Connect(attach, attach ? kR170 : 2, kPlugIn, work));
        EXPECT_EQ(events, (std::vector<std::wstring>{L"work", L"无法继续"})) << attach;
    }
}

TEST(AcadConnectionRule, TheCloseRuleQuitsByTheOption)
{
    CTestOptions options;
    CAcadConnection connection(options, nullptr);
    int asked = 0;
    auto yes = [&] { ++asked; return TRUE; };
    EXPECT_TRUE(connection.DecideQuit(0, yes));
    EXPECT_FALSE(connection.DecideQuit(1, yes));
    EXPECT_FALSE(connection.DecideQuit(2, yes));   // nothing started
    EXPECT_TRUE(connection.DecideQuit(3, yes));
    EXPECT_TRUE(connection.DecideQuit(7, yes));
    EXPECT_EQ(asked, 1);
}
