// The store's file: where it lives and with which mode, what happens to a
// file that is not a registry database or cannot be written, and how
// several processes and threads share it.
#include <registry/CRegStore.h>
#include "CTestEnv.h"
#include <registry/RegApi.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Far beyond what any of these exchanges needs; only there so a broken store
// fails the test instead of hanging it.
const auto kHangGuard = std::chrono::seconds(60);

mode_t ModeOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

LONG SetDword(HKEY key, const std::wstring& name, DWORD value)
{
    return RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                         sizeof(value));
}

// The value, or 0 when it is missing; ~0 on any other failure.
DWORD GetDword(HKEY key, const std::wstring& name)
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    LONG status = RegQueryValueEx(key, name.c_str(), nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(&value), &size);
    if (status == ERROR_FILE_NOT_FOUND)
        return 0;
    return status == ERROR_SUCCESS ? value : ~DWORD(0);
}

HKEY CreateKey(const std::wstring& path, DWORD* disposition = nullptr)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                       &key, disposition) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Runs body in a child process; its return value is the exit status. The
// child never returns into the test framework.
pid_t Spawn(const std::function<int()>& body)
{
    pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    return pid;
}

// A child cannot report through the test framework; it tells why on
// standard error and exits with code.
int ChildFailure(int code)
{
    fprintf(stderr, "child %d: %ls\n", static_cast<int>(getpid()), RegLastErrorText().c_str());
    return code;
}

int WaitExit(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class CRegStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { m_strStore = CTestEnv::NewRegistry(); }
    std::string m_strStore;
};

// The folders and file the store makes itself have exactly the private
// modes, even under a umask that would take the owner's rights away.
TEST_F(CRegStoreTest, NewStoreIsPrivateWhateverTheUmask)
{
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string base = CTestEnv::NewFolder("private");
    unsetenv("RUNVALE_REGISTRY");

    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    EXPECT_EQ(CRegStore::DefaultPath(), base + "/config/runvale/registry.db");
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("HOME", (base + "/home").c_str(), 1);
    EXPECT_EQ(CRegStore::DefaultPath(), base + "/home/.config/runvale/registry.db");

    const mode_t oldMask = umask(0277);
    HKEY key = CreateKey(L"Software\\Private");
    umask(oldMask);
    ASSERT_NE(key, nullptr) << testing::PrintToString(RegLastErrorText());
    RegCloseKey(key);
    EXPECT_EQ(ModeOf(base + "/home/.config/runvale/registry.db"), 0600u);
    EXPECT_EQ(ModeOf(base + "/home/.config/runvale"), 0700u);
    EXPECT_EQ(ModeOf(base + "/home/.config"), 0700u);

    setenv("HOME", savedHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    m_strStore = CTestEnv::NewRegistry();
    ASSERT_NE(key = CreateKey(L"Software\\Private"), nullptr);
    RegCloseKey(key);
    EXPECT_EQ(ModeOf(m_strStore), 0600u);
}

std::string ForeignDatabase(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return CTestEnv::ReadFile(path);
}

// Every call fails with a status, explains itself naming the file, and the
// file keeps every byte: a store that cannot be used is never "repaired".
TEST_F(CRegStoreTest, UnusableFileFailsEveryCallAndKeepsItsBytes)
{
    std::string tail(4096, '\x5A');
    const struct
    {
        const char* what;
        std::function<std::string(const std::string&)> make;
        LONG status;
    } cases[] = {
        {"text", [](const std::string& p) { CTestEnv::WriteFile(p, "not a database\n"); return CTestEnv::ReadFile(p); }, ERROR_BADDB},
        {"short", [](const std::string& p) { CTestEnv::WriteFile(p, "SQLi"); return CTestEnv::ReadFile(p); }, ERROR_BADDB},
        {"damaged", [&](const std::string& p) { CTestEnv::WriteFile(p, std::string("SQLite format 3", 16) + tail); return CTestEnv::ReadFile(p); }, ERROR_BADDB},
        {"foreign", [](const std::string& p) { return ForeignDatabase(p, "CREATE TABLE t(x); INSERT INTO t VALUES(1);"); }, ERROR_BADDB},
        {"marked", [](const std::string& p) { return ForeignDatabase(p, "PRAGMA application_id = 42;"); }, ERROR_BADDB},
        {"folder", [](const std::string& p) { mkdir(p.c_str(), 0700); return std::string(); }, ERROR_CANTOPEN},
        // Opening a FIFO to read waits for a writer that never comes.
        {"FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); return std::string(); }, ERROR_CANTOPEN},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = CTestEnv::NewRegistry();
        const std::string bytes = c.make(path);
        HKEY key = nullptr;
        DWORD size = 0;
        wchar_t name[16];
        DWORD length = 16;
        const DWORD one = 1;
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE", 0, KEY_READ, &key), c.status);
        EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE\\X", 0, nullptr, 0, KEY_ALL_ACCESS,
                                 nullptr, &key, nullptr),
                  c.status);
        EXPECT_EQ(RegSetValueEx(HKEY_LOCAL_MACHINE, L"V", 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&one), sizeof(one)),
                  c.status);
        EXPECT_EQ(RegQueryValueEx(HKEY_LOCAL_MACHINE, L"V", nullptr, nullptr, nullptr, &size), c.status);
        EXPECT_EQ(RegEnumKeyEx(HKEY_LOCAL_MACHINE, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
                  c.status);
        EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, L"SOFTWARE"), c.status);
        EXPECT_EQ(key, nullptr);
        EXPECT_NE(RegLastErrorText().find(std::wstring(path.begin(), path.end())), std::wstring::npos)
            << testing::PrintToString(RegLastErrorText());
        EXPECT_EQ(CTestEnv::EnglishWords(RegLastErrorText()), L"") << testing::PrintToString(RegLastErrorText());
        if (c.status == ERROR_BADDB)
        {
            EXPECT_TRUE(CTestEnv::ReadFile(path) == bytes);
        }
    }
}

TEST_F(CRegStoreTest, StoreThatCannotBeCreatedOrReadFailsToOpen)
{
    const std::string blocker = CTestEnv::NewFolder("blocked") + "/file";
    CTestEnv::WriteFile(blocker, "x");
    setenv("RUNVALE_REGISTRY", (blocker + "/registry.db").c_str(), 1);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_CANTOPEN);
    if (geteuid() == 0)
        return;   // root reads any file, whatever its mode
    const std::string path = CTestEnv::NewRegistry();
    ASSERT_NE(key = CreateKey(L"Software"), nullptr);
    RegCloseKey(key);
    chmod(path.c_str(), 0);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_CANTOPEN);
    chmod(path.c_str(), 0600);
}

// A store file without write permission is read as usual; every change and
// every open for writing is refused, and the file is not touched.
TEST_F(CRegStoreTest, ReadOnlyFileIsReadableButNeverWritten)
{
    HKEY key = CreateKey(L"Software\\Settings");
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(SetDword(key, L"Count", 7), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(chmod(m_strStore.c_str(), 0444), 0);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Settings", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(GetDword(key, L"Count"), 7u);
    RegCloseKey(key);
    // Taken after the first read: letting go of the writable connection
    // may still move its committed data from the journal into the file.
    const std::string bytes = CTestEnv::ReadFile(m_strStore);
    HKEY writer = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Settings", 0, KEY_WRITE, &writer),
              ERROR_ACCESS_DENIED);
    EXPECT_NE(RegLastErrorText().find(L"是只读的"), std::wstring::npos);
    EXPECT_EQ(CTestEnv::EnglishWords(RegLastErrorText()), L"") << testing::PrintToString(RegLastErrorText());
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, L"Count", 8), ERROR_ACCESS_DENIED);
    EXPECT_EQ(CreateKey(L"Software\\New"), nullptr);
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, L"Software"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegSetKeyReadOnly(HKEY_CURRENT_USER, L"Software", true), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(CTestEnv::ReadFile(m_strStore) == bytes);

    // Writable again: the journal files the read-only time left behind must
    // not keep refusing changes.
    ASSERT_EQ(chmod(m_strStore.c_str(), 0600), 0);
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, L"Count", 8), ERROR_SUCCESS);
    EXPECT_EQ(ModeOf(m_strStore + "-shm") & 0600, 0600u);
}

// A store file replaced between two calls, as restoring a copy does, is
// read afresh by the next call, never through the old file's connection.
TEST_F(CRegStoreTest, ReplacedFileIsReadByTheNextCall)
{
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"Count", 1), ERROR_SUCCESS);
    const std::string copy = CTestEnv::NewRegistry();
    ASSERT_EQ(SetDword(HKEY_CURRENT_USER, L"Count", 2), ERROR_SUCCESS);
    setenv("RUNVALE_REGISTRY", m_strStore.c_str(), 1);
    ASSERT_EQ(GetDword(HKEY_CURRENT_USER, L"Count"), 1u);

    ASSERT_EQ(rename(copy.c_str(), m_strStore.c_str()), 0);
    EXPECT_EQ(GetDword(HKEY_CURRENT_USER, L"Count"), 2u);
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, L"Count", 3), ERROR_SUCCESS);
    EXPECT_EQ(GetDword(HKEY_CURRENT_USER, L"Count"), 3u);
}

// Ping-pong between two processes: each side only goes on when it has read
// the other's latest write, so a cached or delayed read would stall it.
TEST_F(CRegStoreTest, TwoProcessesSeeEachOthersWritesAtOnce)
{
    HKEY key = CreateKey(L"Software\\PingPong");
    ASSERT_NE(key, nullptr);
    const int rounds = 50;
    auto waitFor = [](HKEY k, const wchar_t* name, DWORD wanted) {
        const auto end = std::chrono::steady_clock::now() + kHangGuard;
        while (GetDword(k, name) != wanted)
            if (std::chrono::steady_clock::now() > end)
                return false;
        return true;
    };
    pid_t child = Spawn([&]() {
        HKEY own = CreateKey(L"Software\\PingPong");
        for (DWORD k = 1; k <= rounds; ++k)
            if (!waitFor(own, L"Ping", k) || SetDword(own, L"Pong", k) != ERROR_SUCCESS)
                return ChildFailure(1);
        return 0;
    });
    ASSERT_GT(child, 0);
    bool ok = true;
    for (DWORD k = 1; ok && k <= rounds; ++k)
        ok = SetDword(key, L"Ping", k) == ERROR_SUCCESS && waitFor(key, L"Pong", k);
    EXPECT_TRUE(ok);
    if (!ok)
        kill(child, SIGKILL);
    EXPECT_EQ(WaitExit(child), 0);
    RegCloseKey(key);
}

// Several processes write at once: every increment of a process's own
// counter and every appended value must be there at the end.
TEST_F(CRegStoreTest, ConcurrentWritersLoseNoUpdate)
{
    const int writers = 4;
    const DWORD cycles = 200;
    HKEY key = CreateKey(L"Software\\Race");
    ASSERT_NE(key, nullptr);
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w)
        children.push_back(Spawn([w, cycles]() {
            HKEY own = CreateKey(L"Software\\Race");
            const std::wstring counter = L"Counter" + std::to_wstring(w);
            for (DWORD n = 0; n < cycles; ++n)
            {
                const DWORD value = GetDword(own, counter);
                if (value != n || SetDword(own, counter, value + 1) != ERROR_SUCCESS)
                    return ChildFailure(1);
                const std::wstring item = L"P" + std::to_wstring(w) + L"-" + std::to_wstring(n);
                if (SetDword(own, item, n) != ERROR_SUCCESS)
                    return ChildFailure(2);
                HKEY shared = CreateKey(L"Software\\Race\\Shared\\" + std::to_wstring(n % 7));
                if (!shared)
                    return ChildFailure(3);
                RegCloseKey(shared);
            }
            return 0;
        }));
    for (pid_t child : children)
        EXPECT_EQ(WaitExit(child), 0);
    for (int w = 0; w < writers; ++w)
        EXPECT_EQ(GetDword(key, L"Counter" + std::to_wstring(w)), cycles);
    DWORD subKeys = 0;
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKey(key, &subKeys, &values), ERROR_SUCCESS);
    EXPECT_EQ(values, writers * cycles + writers);
    RegCloseKey(key);
}

// Creating a key checks and adds in one transaction: of processes racing
// to create the same key, exactly one is told it created it. Each process
// claims tickets that way; a ticket claimed twice shows as a missing key.
TEST_F(CRegStoreTest, OnlyOneCreatorWinsEachKey)
{
    const int claimers = 4;
    const int claims = 50;
    std::vector<pid_t> children;
    for (int c = 0; c < claimers; ++c)
        children.push_back(Spawn([c, claims]() {
            int claimed = 0;
            for (int ticket = 0; claimed < claims; ++ticket)
            {
                DWORD disposition = 0;
                HKEY key = CreateKey(L"Software\\Tickets\\" + std::to_wstring(ticket), &disposition);
                if (!key)
                    return ChildFailure(1);
                if (disposition == REG_CREATED_NEW_KEY && SetDword(key, L"Owner", c) == ERROR_SUCCESS)
                    ++claimed;
                RegCloseKey(key);
            }
            return 0;
        }));
    for (pid_t child : children)
        EXPECT_EQ(WaitExit(child), 0);
    HKEY tickets = CreateKey(L"Software\\Tickets");
    ASSERT_NE(tickets, nullptr);
    DWORD count = 0;
    ASSERT_EQ(RegQueryInfoKey(tickets, &count, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(count, static_cast<DWORD>(claimers * claims));
    std::vector<int> owned(claimers, 0);
    for (DWORD t = 0; t < count; ++t)
    {
        HKEY ticket = nullptr;
        ASSERT_EQ(RegOpenKeyEx(tickets, std::to_wstring(t).c_str(), 0, KEY_READ, &ticket), ERROR_SUCCESS);
        DWORD owner = GetDword(ticket, L"Owner");
        RegCloseKey(ticket);
        ASSERT_LT(owner, static_cast<DWORD>(claimers)) << "ticket " << t;
        ++owned[owner];
    }
    EXPECT_EQ(owned, std::vector<int>(claimers, claims));
    RegCloseKey(tickets);
}

// A tree made by one call and removed by one call is never seen half made
// or half removed: a key in the middle has its child, or is gone.
TEST_F(CRegStoreTest, TreeCreationAndDeletionAreEachOneStep)
{
    pid_t writer = Spawn([]() {
        for (int i = 0; i < 300; ++i)
        {
            HKEY key = CreateKey(L"Software\\Atom\\a\\b\\c\\d");
            if (!key)
                return ChildFailure(1);
            RegCloseKey(key);
            if (RegDeleteTree(HKEY_CURRENT_USER, L"Software\\Atom") != ERROR_SUCCESS)
                return ChildFailure(2);
        }
        return 0;
    });
    int halfSeen = 0;
    int status = -1;
    const auto end = std::chrono::steady_clock::now() + kHangGuard;
    while (waitpid(writer, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end)
    {
        HKEY middle = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Atom\\a\\b", 0, KEY_READ, &middle) !=
            ERROR_SUCCESS)
            continue;
        DWORD subKeys = 0;
        LONG info = RegQueryInfoKey(middle, &subKeys, nullptr);
        RegCloseKey(middle);
        if (info == ERROR_SUCCESS && subKeys != 1)
            ++halfSeen;
        EXPECT_TRUE(info == ERROR_SUCCESS || info == ERROR_KEY_DELETED) << info;
    }
    EXPECT_EQ(halfSeen, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(CRegStoreTest, ThreadsShareTheStoreSafely)
{
    HKEY key = CreateKey(L"Software\\Threads");
    ASSERT_NE(key, nullptr);
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, key, &failures]() {
            const std::wstring name = L"Counter" + std::to_wstring(t);
            for (DWORD n = 0; n < 100; ++n)
                if (GetDword(key, name) != n || SetDword(key, name, n + 1) != ERROR_SUCCESS)
                    ++failures[t];
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(GetDword(key, L"Counter" + std::to_wstring(t)), 100u);
    RegCloseKey(key);
}
}

namespace
{
// A connection made later in the process (another thread, another copy of
// the store in an add-in's library) looks at the file's header itself; the
// descriptor it reads with must not give up the locks SQLite holds for the
// first connection, or another process closing the store takes itself for
// the last user and removes the journal under the first connection, which
// then never sees a change again.
TEST_F(CRegStoreTest, ALaterConnectionKeepsTheFirstOnesViewOfOtherProcesses)
{
    HKEY key = CreateKey(L"Software\\Shared");
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(SetDword(key, L"First", 1), ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, L"Second", 1), ERROR_SUCCESS);
    std::thread([key] { EXPECT_EQ(GetDword(key, L"First"), 1u); }).join();
    // Another program changes the value and closes the store, as a quitting
    // host does; it cannot be its last user while this process is one.
    const std::string sql = "UPDATE vals SET data = X'02000000' WHERE name = 'Second';";
    const pid_t child = fork();
    if (child == 0)
    {
        execl("/usr/bin/sqlite3", "sqlite3", m_strStore.c_str(), sql.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_EQ(WaitExit(child), 0);
    EXPECT_EQ(access((m_strStore + "-wal").c_str(), F_OK), 0) << "the journal is still there";
    EXPECT_EQ(GetDword(key, L"Second"), 2u) << "the first connection sees the other program's change";
    RegCloseKey(key);
}
}
