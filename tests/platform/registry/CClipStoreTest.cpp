/*
 * Tests CClipStore's text clipboard, which is kept in the registry store that
 * CTestEnv::NewRegistry makes fresh for each test. The cases cover reading when nothing was set,
 * overwriting with a microsecond timestamp, and hand-off between a forked child and its parent in
 * both directions. They also check that a read-only store file refuses a new text, and that a
 * store holding a clipboard still serves ordinary keys and values. Children report only through
 * their exit status, which WaitExit turns into a number the parent can compare.
 */
#include <registry/CClipStore.h>
#include "CTestEnv.h"
#include <registry/RegApi.h>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Mixes ASCII, CJK text and CR LF line ends, so a round trip that changed the encoding or the line
// endings would no longer compare equal.
const std::wstring kText = L"QEXBatch:图框\r\n第二行\r\n";

class CClipStoreTest : public ::testing::Test
{
protected:
    // NewRegistry returns the store file's path; it is kept so a test can change the file's mode
    // with chmod.
    void SetUp() override { m_strStore = CTestEnv::NewRegistry(); }
    std::string m_strStore;
};

int WaitExit(pid_t pid)
{
    int status = 0;
    // -1 when waitpid fails or reports some other child.
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    // A normal exit gives its status; a death by signal maps to 128 plus the signal number, so it
    // can never equal the 0 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The child's verdict as its exit status: 0 when it read what it expected.
int ChildReads(const std::wstring& expected)
{
    std::wstring text;
    long long time = 0;
    // 1 for a failed read and 2 for the wrong text keep the two ways of failing apart.
    if (CClipStore::GetText(text, time) != ERROR_SUCCESS)
        return 1;
    return text == expected ? 0 : 2;
}
}

TEST_F(CClipStoreTest, NothingSetIsNotFoundAndLeavesTheDestination)
{
    std::wstring text = L"unchanged";
    long long time = 7;
    EXPECT_EQ(CClipStore::GetText(text, time), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(text, L"unchanged");
    EXPECT_EQ(time, 7);
}

TEST_F(CClipStoreTest, KeepsTheLastTextWithTheTimeItWasSet)
{
    // Times are compared in microseconds: time() seconds times 1000000. The upper bound adds one
    // second, so a set that lands late in the current second still passes.
    const long long before = static_cast<long long>(time(nullptr)) * 1000000;
    ASSERT_EQ(CClipStore::SetText(L"first"), ERROR_SUCCESS);
    ASSERT_EQ(CClipStore::SetText(kText), ERROR_SUCCESS);
    std::wstring text;
    long long setTime = 0;
    ASSERT_EQ(CClipStore::GetText(text, setTime), ERROR_SUCCESS);
    EXPECT_EQ(text, kText);
    EXPECT_GE(setTime, before);
    EXPECT_LE(setTime, (static_cast<long long>(time(nullptr)) + 1) * 1000000);

    // An empty text is still a stored value, so GetText succeeds with it rather than reporting not
    // found.
    ASSERT_EQ(CClipStore::SetText(L""), ERROR_SUCCESS);
    long long emptyTime = 0;
    ASSERT_EQ(CClipStore::GetText(text, emptyTime), ERROR_SUCCESS);
    EXPECT_EQ(text, L"");
    EXPECT_GE(emptyTime, setTime);
}

TEST_F(CClipStoreTest, TextSetInOneProcessIsReadInAnother)
{
    // Child sets, parent reads.
    pid_t pid = fork();
    if (pid == 0)
        _exit(CClipStore::SetText(kText) == ERROR_SUCCESS ? 0 : 1);
    ASSERT_EQ(WaitExit(pid), 0);
    std::wstring text;
    long long setTime = 0;
    ASSERT_EQ(CClipStore::GetText(text, setTime), ERROR_SUCCESS);
    EXPECT_EQ(text, kText);

    // Parent sets over it, child reads.
    ASSERT_EQ(CClipStore::SetText(L"从宿主复制"), ERROR_SUCCESS);
    pid = fork();
    if (pid == 0)
        _exit(ChildReads(L"从宿主复制"));
    EXPECT_EQ(WaitExit(pid), 0);
}

TEST_F(CClipStoreTest, ReadOnlyStoreKeepsItsTextAndRefusesANewOne)
{
    ASSERT_EQ(CClipStore::SetText(L"kept"), ERROR_SUCCESS);
    // 0400 takes away the owner's write bit; the mode is set back to 0600 at the end of the test.
    ASSERT_EQ(chmod(m_strStore.c_str(), 0400), 0);
    EXPECT_EQ(CClipStore::SetText(L"new"), ERROR_ACCESS_DENIED);
    std::wstring text;
    long long setTime = 0;
    EXPECT_EQ(CClipStore::GetText(text, setTime), ERROR_SUCCESS);
    EXPECT_EQ(text, L"kept");
    chmod(m_strStore.c_str(), 0600);
}

// The clipboard's table must not make the store look like somebody else's
// database to a connection opened afterwards (here: a new process's).
TEST_F(CClipStoreTest, StoreWithAClipboardStaysARegistry)
{
    ASSERT_EQ(CClipStore::SetText(L"x"), ERROR_SUCCESS);
    pid_t pid = fork();
    if (pid == 0)
    {
        HKEY key = nullptr;
        const DWORD value = 5;
        DWORD read = 0;
        DWORD size = sizeof(read);
        bool ok = RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\Runvale", 0, nullptr, 0,
                                 KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS &&
                  RegSetValueEx(key, L"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                sizeof(value)) == ERROR_SUCCESS &&
                  RegQueryValueEx(key, L"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&read),
                                  &size) == ERROR_SUCCESS &&
                  read == value;
        _exit(ok ? 0 : 1);
    }
    EXPECT_EQ(WaitExit(pid), 0);
}
