/*
 * Tests how servers are activated through the registry. Covered are ProgId-to-class lookup and the
 * running entries a server writes, which finders clear once its process has ended. Starting the
 * registered command line, attaching to a running server, and the errors for bad command lines,
 * servers that never register, die mid-call or are inside a command are covered too. Each test
 * gets a fresh registry in SetUp, and TearDown kills every server pid it recorded. Create
 * registers the command line, creates through the version-free ProgId, sets a 2 s call timeout and
 * records the server pid.
 */
#include <automation/CAutoActivation.h>
#include <automation/CAutoClient.h>
#include <automation/CAutoDriver.h>
#include <automation/CAutoException.h>
#include <automation/CAutoProcess.h>
#include <automation/CAutoRegKey.h>
#include <automation/CAutoRegistration.h>
#include "CCallCode.h"
#include <base/CFilePath.h>
#include <automation/CRunningObjectTable.h>
#include <base/CTempFolder.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
using namespace std::chrono_literals;

// The test server's path from a build definition, in the wide path form.
const std::wstring kServer = CFilePath::FromNative(RUNVALE_AUTO_TEST_SERVER);

// Polls up to 300 times at 10 ms, about three seconds, then reports the final state.
bool WaitUntilGone(pid_t pid)
{
    for (int i = 0; i < 300 && CAutoProcess::IsAlive(pid); ++i)
        std::this_thread::sleep_for(10ms);
    return !CAutoProcess::IsAlive(pid);
}

// Tells whether the running entry for the application class still exists, opening it read-only
// under HKEY_CURRENT_USER.
bool EntryExists()
{
    CAutoRegKey key;
    return key.Open(HKEY_CURRENT_USER, CRunningObjectTable::KeyPath(CAutoRegistration::AcadClassId()), KEY_READ);
}

// Invokes a method on the application object with the client's current call timeout; any exception
// passes to the caller.
CAutoValue Call(CAutoClient& client, const char* method, std::vector<CAutoValue> args = {})
{
    return client.Invoke(client.GetApplicationHandle(), method, args, client.GetCallTimeout());
}

// Each test has its own registry, so registrations and running entries of
// one test are never seen by another.
class CAutoActivationTest : public testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }
    void TearDown() override
    {
        for (pid_t pid : m_started)
            if (CAutoProcess::IsAlive(pid))
                ::kill(pid, SIGKILL);
    }

    std::shared_ptr<CAutoClient> Create(const std::wstring& commandLine, std::wstring& error,
                                        int timeoutMs = 5000)
    {
        std::wstring ignored;
        // The registration is checked but its message dropped; a failed create leaves its reason
        // in error.
        EXPECT_TRUE(CAutoRegistration::RegisterAcadServer(commandLine, ignored));
        auto client = CAutoActivation::CreateObject(L"AutoCAD.Application", timeoutMs, error);
        if (client)
        {
            client->SetCallTimeout(2000);
            m_started.push_back(client->GetServerPid());
        }
        return client;
    }

    std::vector<pid_t> m_started;
};
}

TEST_F(CAutoActivationTest, EveryProgIdNamesTheApplicationClass)
{
    const std::vector<std::wstring> expected = {
        L"AutoCAD.Application",      L"AutoCAD.Application.15",   L"AutoCAD.Application.16",
        L"AutoCAD.Application.16.1", L"AutoCAD.Application.16.2", L"AutoCAD.Application.17.0",
        L"AutoCAD.Application.17.1", L"AutoCAD.Application.17.2"};
    // Exactly these eight names, in this order.
    EXPECT_EQ(CAutoRegistration::AcadProgIds(), expected);
    std::wstring error;
    ASSERT_TRUE(CAutoRegistration::RegisterAcadServer(L"/opt/runvale/cadhost /Automation", error));
    for (const auto& progId : expected)
    {
        std::wstring classId;
        EXPECT_TRUE(CAutoRegistration::ClassIdFromProgId(progId, classId));
        EXPECT_EQ(classId, L"{1365A45F-0C8F-4806-A26A-6B22AD37EC66}");
    }
    std::wstring commandLine;
    ASSERT_TRUE(CAutoRegistration::GetLocalServer(CAutoRegistration::AcadClassId(), commandLine));
    EXPECT_EQ(commandLine, L"/opt/runvale/cadhost /Automation");

    // The key the program rewrites around a start is the one COM keeps.
    CAutoRegKey key;
    ASSERT_TRUE(key.Open(HKEY_CLASSES_ROOT, L"CLSID\\{1365A45F-0C8F-4806-A26A-6B22AD37EC66}\\LocalServer32",
                         KEY_READ));
    // An unregistered version, an empty name and a name carrying a subkey path must each fail, not
    // resolve to the class.
    for (const wchar_t* unknown : {L"AutoCAD.Application.18", L"", L"AutoCAD.Application\\CLSID"})
    {
        std::wstring classId;
        EXPECT_FALSE(CAutoRegistration::ClassIdFromProgId(unknown, classId));
    }
}

TEST_F(CAutoActivationTest, RunningEntriesAreFoundRevokedAndClearedWhenTheirProcessIsGone)
{
    const std::wstring& classId = CAutoRegistration::AcadClassId();
    DWORD pid = 0;
    std::wstring socket;
    std::wstring error;
    EXPECT_FALSE(CRunningObjectTable::Lookup(classId, pid, socket));

    // Register records this process's pid with the socket, and Revoke then removes the whole key.
    ASSERT_TRUE(CRunningObjectTable::Register(classId, L"/run/x.sock", error));
    ASSERT_TRUE(CRunningObjectTable::Lookup(classId, pid, socket));
    EXPECT_EQ(pid, static_cast<DWORD>(::getpid()));
    EXPECT_EQ(socket, L"/run/x.sock");
    CRunningObjectTable::Revoke(classId);
    EXPECT_FALSE(EntryExists());

    // Another live process's entry is not ours to revoke.
    CAutoRegKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, CRunningObjectTable::KeyPath(classId)));
    key.WriteText(L"Socket", L"/run/one.sock");
    key.WriteDword(L"Pid", 1);
    // Revoke leaves an entry whose pid is another live process, here pid 1.
    CRunningObjectTable::Revoke(classId);
    ASSERT_TRUE(CRunningObjectTable::Lookup(classId, pid, socket));
    EXPECT_EQ(pid, 1u);

    // A process that has ended leaves an entry that its finder removes.
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    key.WriteDword(L"Pid", static_cast<DWORD>(child));
    EXPECT_FALSE(CRunningObjectTable::Lookup(classId, pid, socket));
    EXPECT_FALSE(EntryExists());
    EXPECT_EQ(CAutoActivation::GetActiveObject(classId, 500, error), nullptr);
    EXPECT_FALSE(error.empty());
}

// A server that registers while a starter removes the entry of the server
// before it (killed, so it never revoked) keeps its registration: the
// starter would otherwise wait in vain on a server that is serving. The
// starter has a thread, and so a connection to the store, of its own, as
// another process would; this thread is the new server, in the middle of a
// write when the starter comes to remove the ended entry.
TEST_F(CAutoActivationTest, ARegistrationIsNotLostToTheRemovalOfAnEndedServersEntry)
{
    const std::wstring& classId = CAutoRegistration::AcadClassId();
    pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    {
        CAutoRegKey key;
        ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, CRunningObjectTable::KeyPath(classId)));
        ASSERT_TRUE(key.WriteText(L"Socket", L"/run/ended.sock"));
        ASSERT_TRUE(key.WriteDword(L"Pid", static_cast<DWORD>(ended)));
    }

    // Between RegBeginBatch and RegEndBatch this thread's Register is in progress while the
    // starter runs Lookup. Lookup must not delete the key the new registration writes.
    ASSERT_EQ(RegBeginBatch(true), ERROR_SUCCESS);
    std::thread starter([&] {
        DWORD pid = 0;
        std::wstring socket;
        // Fails because the entry it reads names the ended process.
        EXPECT_FALSE(CRunningObjectTable::Lookup(classId, pid, socket));
    });
    // Time for the starter to read the ended entry and wait to remove it.
    std::this_thread::sleep_for(200ms);
    std::wstring error;
    EXPECT_TRUE(CRunningObjectTable::Register(classId, L"/run/new.sock", error)) << error;
    EXPECT_EQ(RegEndBatch(true), ERROR_SUCCESS);
    starter.join();

    DWORD pid = 0;
    std::wstring socket;
    // Once both have finished, the entry holds this process and the new socket.
    ASSERT_TRUE(CRunningObjectTable::Lookup(classId, pid, socket));
    EXPECT_EQ(pid, static_cast<DWORD>(::getpid()));
    EXPECT_EQ(socket, L"/run/new.sock");
}

TEST_F(CAutoActivationTest, AProcessThatEndedIsGoneBeforeItIsReaped)
{
    EXPECT_TRUE(CAutoProcess::IsAlive(::getpid()));
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    // Until it is reaped the ended child still answers kill(pid, 0).
    siginfo_t info{};
    // WNOWAIT leaves the child unreaped, so IsAlive must report it gone while kill(pid, 0) still
    // succeeds.
    ASSERT_EQ(::waitid(P_PID, child, &info, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(CAutoProcess::IsAlive(child));
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(CAutoProcess::IsAlive(child));
}

TEST_F(CAutoActivationTest, CreatingStartsTheServerAndAttachingFindsIt)
{
    std::wstring error;
    auto client = Create(kServer + L" /Automation", error);
    ASSERT_TRUE(client) << CFilePath::Native(error);
    // Version and Pid run in the server's own process, so Pid equals the recorded server pid and
    // differs from the test's pid.
    EXPECT_EQ(Call(*client, "Version").AsText(), L"17.0s (test server)");
    pid_t server = client->GetServerPid();
    EXPECT_EQ(Call(*client, "Pid").AsInt(), server);
    EXPECT_NE(server, ::getpid());

    DWORD pid = 0;
    std::wstring socket;
    ASSERT_TRUE(CRunningObjectTable::Lookup(CAutoRegistration::AcadClassId(), pid, socket));
    EXPECT_EQ(pid, static_cast<DWORD>(server));
    EXPECT_EQ(CFilePath::GetFolder(socket), CTempFolder::Location());

    CAutoDriver attached;
    // A second driver attaches through the running entry and reaches the same server.
    ASSERT_TRUE(attached.AttachRunning(CAutoRegistration::AcadClassId(), error)) << CFilePath::Native(error);
    EXPECT_EQ(attached.GetClient()->GetServerPid(), server);

    // After Quit the server exits and no running entry remains.
    Call(*client, "Quit");
    EXPECT_TRUE(WaitUntilGone(server));
    EXPECT_FALSE(EntryExists());
}

TEST_F(CAutoActivationTest, AServerPathWithBlanksIsQuotedNotGuessed)
{
    std::string folder = CTestEnv::NewFolder("with blank");
    std::filesystem::create_symlink(RUNVALE_AUTO_TEST_SERVER, folder + "/cad host");
    std::wstring program = CFilePath::FromNative(folder + "/cad host");
    std::wstring error;
    // Unquoted, the path splits at its blank and fails within 1 s; quoted, the same program
    // starts.
    EXPECT_FALSE(Create(program + L" /Automation", error, 1000));
    auto client = Create(L"\"" + program + L"\" /Automation", error);
    ASSERT_TRUE(client) << CFilePath::Native(error);
    Call(*client, "Quit");
}

TEST_F(CAutoActivationTest, ADriverCreatesThroughAReleaseProgId)
{
    std::wstring error;
    ASSERT_TRUE(CAutoRegistration::RegisterAcadServer(kServer + L" /Automation", error));
    CAutoDriver app;
    ASSERT_TRUE(app.CreateDispatch(L"AutoCAD.Application.16.2", error, 5000)) << CFilePath::Native(error);
    m_started.push_back(app.GetClient()->GetServerPid());
    EXPECT_FALSE(app.IsNull());
    Call(*app.GetClient(), "Quit");
}

TEST_F(CAutoActivationTest, StartsThatCannotWorkFailWithAReason)
{
    std::wstring error;
    EXPECT_EQ(CAutoActivation::CreateObject(L"AutoCAD.Application", 1000, error), nullptr);
    EXPECT_NE(error.find(L"没有注册"), std::wstring::npos);

    // A missing program, a bare name, an unbalanced quote and a server that exits early must each
    // fail within 3 s with a non-empty error.
    const std::wstring lines[] = {
        L"/nonexistent/cadhost /Automation",
        L"cadhost /Automation",
        L"\"" + kServer + L" /Automation",
        kServer + L" --exit-early",
    };
    for (const auto& line : lines)
    {
        error.clear();
        EXPECT_EQ(Create(line, error, 3000), nullptr) << CFilePath::Native(line);
        EXPECT_FALSE(error.empty());
    }

    // Runnable by its mode, refused by exec: the reason comes back from the
    // server's own process.
    const std::string text = CTestEnv::NewFolder("server") + "/cadhost";
    CTestEnv::WriteFile(text, "not a program\n");
    std::filesystem::permissions(text, std::filesystem::perms::owner_all);
    error.clear();
    EXPECT_EQ(Create(L"\"" + CFilePath::FromNative(text) + L"\" /Automation", error, 3000), nullptr);
    EXPECT_NE(error.find(L"无法启动："), std::wstring::npos) << CFilePath::Native(error);
}

TEST_F(CAutoActivationTest, AServerThatNeverRegistersIsStoppedAfterTheWait)
{
    std::wstring error;
    ASSERT_TRUE(CAutoRegistration::RegisterAcadServer(kServer + L" --never-register", error));
    // With a 300 ms wait the never-registering server times out. CreateObject must then stop it,
    // which is checked through the pid it wrote to its file.
    EXPECT_EQ(CAutoActivation::CreateObject(L"AutoCAD.Application", 300, error), nullptr);
    EXPECT_NE(error.find(L"没有按时就绪"), std::wstring::npos);
    // The stand-in says who it is in the temporary folder.
    std::wstring pidFile;
    ASSERT_TRUE(CTempFolder::File(L"never-register.pid", pidFile, error));
    std::string text = CTestEnv::ReadFile(CFilePath::Native(pidFile));
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(WaitUntilGone(std::stoi(text)));
}

TEST_F(CAutoActivationTest, AKilledServerIsAnErrorBeforeTheTimeoutAndItsEntryGoes)
{
    std::wstring error;
    auto client = Create(kServer + L" /Automation", error);
    ASSERT_TRUE(client) << CFilePath::Native(error);
    client->SetCallTimeout(10000);
    pid_t server = client->GetServerPid();
    std::atomic<int> code{-1};
    // Hang blocks in the server. Killing the server after 100 ms must end the 10 s call with
    // kDisconnected, not a timeout.
    std::thread waiting([&] { code = CCallCode::Of([&] { Call(*client, "Hang"); }); });
    std::this_thread::sleep_for(100ms);
    ::kill(server, SIGKILL);
    waiting.join();
    EXPECT_EQ(code, CAutoException::kDisconnected);
    ASSERT_TRUE(WaitUntilGone(server));
    EXPECT_EQ(CAutoActivation::GetActiveObject(CAutoRegistration::AcadClassId(), 500, error), nullptr);
    EXPECT_FALSE(EntryExists());
}

TEST_F(CAutoActivationTest, AClientOfAServerInsideACommandIsBusy)
{
    std::wstring error;
    auto a = Create(kServer + L" /Automation", error);
    ASSERT_TRUE(a) << CFilePath::Native(error);
    // b attaches to the server a started, and so shares it.
    auto b = CAutoActivation::GetActiveObject(CAutoRegistration::AcadClassId(), 2000, error);
    ASSERT_TRUE(b) << CFilePath::Native(error);
    b->SetCallTimeout(2000);

    // While a's Command with argument 300 runs on another thread, b's Echo is retried every 5 ms,
    // up to 100 times, until it gives kBusy. Once the command ends, Echo answers again.
    std::thread command([&] { Call(*a, "Command", {CAutoValue(300)}); });
    int code = 0;
    for (int i = 0; i < 100 && code != CAutoException::kBusy; ++i)
    {
        code = CCallCode::Of([&] { Call(*b, "Echo", {CAutoValue(1)}); });
        std::this_thread::sleep_for(5ms);
    }
    command.join();
    EXPECT_EQ(code, CAutoException::kBusy);
    EXPECT_EQ(Call(*b, "Echo", {CAutoValue(2)}).AsInt(), 2);
    Call(*a, "Quit");
}
