/*
 * Checks where the private temporary folder is placed, based on RUNVALE_TMPDIR, XDG_RUNTIME_DIR
 * and TMPDIR, how it is created, and which existing paths are refused. The fixture saves those
 * three variables before each test and restores them afterwards, so tests set them freely through
 * Use. Mode reads a path's own bits with lstat. GetFails asserts that Get fails with a message
 * containing the given text.
 */
#include <base/CTempFolder.h>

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
class CTempFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"RUNVALE_TMPDIR", "XDG_RUNTIME_DIR", "TMPDIR"})
        {
            const char* v = std::getenv(name);
            // An unset variable is remembered as nullopt, so TearDown unsets it again instead of
            // leaving it set to empty.
            m_saved[name] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        m_dir = CTestEnv::NewFolder("tmpfolder");
    }
    void TearDown() override
    {
        for (auto& [name, value] : m_saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    static void Set(const char* name, const std::string& value)
    {
        // An empty value unsets the variable, so Use's defaults remove the lower-priority sources.
        value.empty() ? unsetenv(name) : setenv(name, value.c_str(), 1);
    }
    void Use(const std::string& own, const std::string& runtime = "", const std::string& tmp = "")
    {
        Set("RUNVALE_TMPDIR", own);
        Set("XDG_RUNTIME_DIR", runtime);
        Set("TMPDIR", tmp);
    }
    static mode_t Mode(const std::string& path)
    {
        struct stat st {};
        lstat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
    // Returns true when Get failed. If Get succeeds, the expectation prints the folder it gave.
    bool GetFails(const std::wstring& why)
    {
        std::wstring folder, error;
        bool ok = CTempFolder::Get(folder, error);
        EXPECT_FALSE(ok) << "got " << testing::PrintToString(folder);
        EXPECT_NE(error.find(why), std::wstring::npos) << testing::PrintToString(error);
        return !ok;
    }

    std::map<std::string, std::optional<std::string>> m_saved;
    std::string m_dir;
};
}

TEST_F(CTempFolderTest, LocationFollowsTheEnvironmentInOrder)
{
    // The first variable that is set wins. RUNVALE_TMPDIR is used as given, minus a trailing
    // slash. XDG_RUNTIME_DIR gets /runvale added. TMPDIR gets /runvale- and the effective uid.
    // With none set, /tmp stands in for TMPDIR.
    std::string uid = std::to_string(geteuid());
    Use(m_dir + "/own/", m_dir + "/run", m_dir + "/t");
    EXPECT_EQ(CTempFolder::Location(), CFilePath::FromNative(m_dir + "/own"));
    Use("", m_dir + "/run/", m_dir + "/t");
    EXPECT_EQ(CTempFolder::Location(), CFilePath::FromNative(m_dir + "/run/runvale"));
    Use("", "", m_dir + "/t");
    EXPECT_EQ(CTempFolder::Location(), CFilePath::FromNative(m_dir + "/t/runvale-" + uid));
    Use("", "", "");
    EXPECT_EQ(CTempFolder::Location(), L"/tmp/runvale-" + CFilePath::FromNative(uid));
}

TEST_F(CTempFolderTest, CreatesAPrivateFolderWithItsParents)
{
    mode_t oldMask = umask(0);   // the folder must be private whatever the umask says
    Use(m_dir + "/a/b/临时");
    std::wstring folder, error;
    bool ok = CTempFolder::Get(folder, error);
    umask(oldMask);
    ASSERT_TRUE(ok) << testing::PrintToString(error);
    EXPECT_EQ(folder, CFilePath::FromNative(m_dir + "/a/b/临时"));
    EXPECT_EQ(Mode(m_dir + "/a/b/临时"), 0700u);
    // Parents made on the way are private too.
    EXPECT_EQ(Mode(m_dir + "/a"), 0700u);
    ASSERT_TRUE(CTempFolder::Get(folder, error)) << "an existing private folder is fine";

    std::wstring path;
    ASSERT_TRUE(CTempFolder::File(L"QUTString.txt", path, error));
    EXPECT_EQ(path, folder + L"/QUTString.txt");

    // The runtime choice creates only its runvale folder, inside a parent that already exists.
    Use("", m_dir + "/run");
    mkdir((m_dir + "/run").c_str(), 0700);
    ASSERT_TRUE(CTempFolder::Get(folder, error)) << testing::PrintToString(error);
    EXPECT_EQ(Mode(m_dir + "/run/runvale"), 0700u);
}

TEST_F(CTempFolderTest, RefusesFoldersThatAreNotPrivateAndNeverFallsBack)
{
    std::string good = m_dir + "/good";
    mkdir(good.c_str(), 0700);

    Use(m_dir + "/link");
    ASSERT_EQ(symlink(good.c_str(), (m_dir + "/link").c_str()), 0);
    GetFails(L"是符号链接");

    Use(m_dir + "/open");
    mkdir((m_dir + "/open").c_str(), 0700);
    chmod((m_dir + "/open").c_str(), 0755);
    GetFails(L"对其他用户开放（权限0755）");
    EXPECT_EQ(Mode(m_dir + "/open"), 0755u) << "a refused folder is left as it is";

    Use(m_dir + "/file");
    CTestEnv::WriteFile(m_dir + "/file", "x");
    GetFails(L"不是文件夹");

    // A refused runtime folder is a failure, not a reason to try $TMPDIR.
    Use("", m_dir + "/run", m_dir + "/t");
    mkdir((m_dir + "/run").c_str(), 0700);
    mkdir((m_dir + "/t").c_str(), 0700);
    symlink(good.c_str(), (m_dir + "/run/runvale").c_str());
    GetFails(L"是符号链接");
    EXPECT_FALSE(CFilePath::Exists(CFilePath::FromNative(m_dir + "/t/runvale-" + std::to_string(geteuid()))));

    // Without parents the runtime folder's own folder is not made up.
    Use("", m_dir + "/no-such-run");
    GetFails(L"无法创建");
}

TEST_F(CTempFolderTest, RefusesAFolderOfAnotherUser)
{
    // Giving a folder to another uid with chown needs root, so other users skip this test.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder away";
    std::string theirs = m_dir + "/theirs";
    mkdir(theirs.c_str(), 0700);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    Use(theirs);
    // The refusal message carries the owner's uid.
    GetFails(L"属于其他用户（用户号65534）");
}
