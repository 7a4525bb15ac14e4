/*
 * Tests CDataFolder, which picks a per-user data folder from XDG_DATA_HOME or else HOME, creates
 * it private, and refuses folders other users could change. The fixture saves both variables
 * before each test and restores them after, and Use sets them per case, treating an empty string
 * as unset. Tests check the location chosen and the modes of created folders via lstat. They also
 * check that each refusal gives an error naming its reason without falling back to the other
 * variable.
 */
#include <base/CDataFolder.h>

#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Sets the variables that decide the folder for one test and puts the test
// environment's values back afterwards.
class CDataFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
        {
            const char* v = std::getenv(name);
            // An unset variable is saved as nullopt, so TearDown unsets it again instead of
            // setting it empty.
            m_saved[name] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        m_dir = CTestEnv::NewFolder("datafolder");
    }
    void TearDown() override
    {
        for (auto& [name, value] : m_saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    static void Use(const std::string& data, const std::string& home)
    {
        data.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", data.c_str(), 1);
        home.empty() ? unsetenv("HOME") : setenv("HOME", home.c_str(), 1);
    }
    static mode_t Mode(const std::string& path)
    {
        struct stat st {};
        // lstat reports a symlink's own mode rather than its target's; masking with 07777 keeps
        // only the permission and special bits.
        lstat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
    static bool GetFails(const std::wstring& why)
    {
        std::wstring folder, error;
        bool ok = CDataFolder::Get(folder, error);
        EXPECT_FALSE(ok) << "got " << testing::PrintToString(folder);
        EXPECT_NE(error.find(why), std::wstring::npos) << testing::PrintToString(error);
        // Returns whether Get failed, after recording both expectations.
        return !ok;
    }

    std::map<std::string, std::optional<std::string>> m_saved;
    std::string m_dir;
};
}

TEST_F(CDataFolderTest, LocationFollowsTheEnvironmentInOrder)
{
    const struct
    {
        std::string data, home;
        std::wstring location;
    } cases[] = {
        {m_dir + "/data/", m_dir + "/home", CFilePath::FromNative(m_dir + "/data/runvale")},
        {"", m_dir + "/home/", CFilePath::FromNative(m_dir + "/home/.local/share/runvale")},
        // A relative data home is ignored, as the base directory rules ask.
        {"data", m_dir + "/home", CFilePath::FromNative(m_dir + "/home/.local/share/runvale")},
        {"/", m_dir + "/home", L"/runvale"},
        {"", "", L""},
        {"", "home", L""},
    };
    for (const auto& c : cases)
    {
        Use(c.data, c.home);
        EXPECT_EQ(CDataFolder::Location(), c.location) << c.data << " | " << c.home;
    }
    // The last case left HOME relative and XDG_DATA_HOME unset, so Get must fail naming both.
    GetFails(L"XDG_DATA_HOME和HOME都不是绝对路径");
}

TEST_F(CDataFolderTest, CreatesAPrivateFolderWithItsParents)
{
    // With umask 0, nothing narrows the modes of created folders, so the 0700 results cannot come
    // from the umask.
    mode_t oldMask = umask(0);   // the folder must be private whatever the umask says
    Use("", m_dir + "/家");
    mkdir((m_dir + "/家").c_str(), 0755);
    std::wstring folder, error;
    bool ok = CDataFolder::Get(folder, error);
    umask(oldMask);
    ASSERT_TRUE(ok) << testing::PrintToString(error);
    EXPECT_EQ(folder, CFilePath::FromNative(m_dir + "/家/.local/share/runvale"));
    EXPECT_EQ(Mode(m_dir + "/家/.local/share/runvale"), 0700u);
    EXPECT_EQ(Mode(m_dir + "/家/.local"), 0700u);
    EXPECT_EQ(Mode(m_dir + "/家"), 0755u) << "an existing parent is left as it is";
    // A second Get on the folder it just made succeeds.
    ASSERT_TRUE(CDataFolder::Get(folder, error)) << "an existing private folder is fine";

    std::wstring path;
    ASSERT_TRUE(CDataFolder::File(L"Runvale.dat", path, error));
    EXPECT_EQ(path, folder + L"/Runvale.dat");

    // A folder the user opened for reading is the user's choice.
    Use(m_dir + "/data", "");
    mkdir((m_dir + "/data").c_str(), 0700);
    // An existing 0755 folder is accepted, since only writability by others is refused.
    mkdir((m_dir + "/data/runvale").c_str(), 0755);
    ASSERT_TRUE(CDataFolder::Get(folder, error)) << testing::PrintToString(error);
    EXPECT_EQ(folder, CFilePath::FromNative(m_dir + "/data/runvale"));
}

TEST_F(CDataFolderTest, RefusesFoldersOthersCouldSwapAndNeverFallsBack)
{
    std::string good = m_dir + "/good";
    mkdir(good.c_str(), 0700);
    mkdir((m_dir + "/home").c_str(), 0700);

    Use(m_dir + "/d1", m_dir + "/home");
    mkdir((m_dir + "/d1").c_str(), 0700);
    // The symlink points to a private folder, yet it is refused because a link could be repointed.
    ASSERT_EQ(symlink(good.c_str(), (m_dir + "/d1/runvale").c_str()), 0);
    GetFails(L"是符号链接");
    EXPECT_FALSE(CFilePath::ExistsNoFollow(CFilePath::FromNative(m_dir + "/home/.local")))
        << "a refused data home is a failure, not a reason to try the home folder";

    Use(m_dir + "/d2", "");
    mkdir((m_dir + "/d2").c_str(), 0700);
    mkdir((m_dir + "/d2/runvale").c_str(), 0700);
    // chmod after mkdir, because mkdir's mode is reduced by the umask.
    chmod((m_dir + "/d2/runvale").c_str(), 0777);
    GetFails(L"可被其他用户写入（权限0777）");
    EXPECT_EQ(Mode(m_dir + "/d2/runvale"), 0777u) << "a refused folder is left as it is";

    Use(m_dir + "/d3", "");
    mkdir((m_dir + "/d3").c_str(), 0700);
    CTestEnv::WriteFile(m_dir + "/d3/runvale", "x");
    GetFails(L"不是文件夹");
    EXPECT_EQ(CTestEnv::ReadFile(m_dir + "/d3/runvale"), "x");

    Use(m_dir + "/d4", "");
    CTestEnv::WriteFile(m_dir + "/d4", "x");
    // d4 is a file, so nothing can be created under it.
    GetFails(L"无法创建");
}

TEST_F(CDataFolderTest, RefusesAFolderOfAnotherUser)
{
    // Giving a folder to another user needs root, so the test is skipped otherwise.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder away";
    std::string theirs = m_dir + "/theirs";
    mkdir(theirs.c_str(), 0700);
    mkdir((theirs + "/runvale").c_str(), 0700);
    // 65534 is the user id the error must name.
    ASSERT_EQ(chown((theirs + "/runvale").c_str(), 65534, 65534), 0);
    Use(theirs, "");
    GetFails(L"属于其他用户（用户号65534）");
}
