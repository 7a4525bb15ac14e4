#include "CSafeFile.h"

#include "CFilePath.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::set<std::string> Entries(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

mode_t Mode(const std::string& path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

std::wstring W(const std::string& path)
{
    return CFilePath::FromNative(path);
}
}

TEST(CSafeFileTest, NewFileTakesTheUmaskMode)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/目录.txt";
    mode_t oldMask = umask(027);
    std::wstring error;
    bool ok = CSafeFile::WriteAll(W(target), "line 1\r\n", error);
    umask(oldMask);
    ASSERT_TRUE(ok) << testing::PrintToString(error);
    EXPECT_EQ(CTestEnv::ReadFile(target), "line 1\r\n");
    EXPECT_EQ(Mode(target), 0640u);
    EXPECT_EQ(Entries(dir), std::set<std::string>{"目录.txt"});
}

TEST(CSafeFileTest, ReplacingKeepsTheOldMode)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/a.dxf";
    CTestEnv::WriteFile(target, "old contents that are longer");
    chmod(target.c_str(), 0604);
    CSafeFile file;
    ASSERT_TRUE(file.Open(W(target)));
    ASSERT_TRUE(file.Write("new ", 4));
    ASSERT_TRUE(file.Write(std::string("data")));
    EXPECT_EQ(CTestEnv::ReadFile(target), "old contents that are longer") << "nothing changes before Commit";
    ASSERT_TRUE(file.Commit()) << testing::PrintToString(file.GetError());
    EXPECT_EQ(CTestEnv::ReadFile(target), "new data");
    EXPECT_EQ(Mode(target), 0604u);
    EXPECT_EQ(Entries(dir), std::set<std::string>{"a.dxf"});
}

// Saving through a link replaces the file it names and keeps the link, also
// through a chain of relative links.
TEST(CSafeFileTest, LinkedTargetIsWrittenThrough)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::filesystem::create_directories(dir + "/real");
    CTestEnv::WriteFile(dir + "/real/plan.dxf", "old");
    ASSERT_EQ(symlink("real/plan.dxf", (dir + "/first").c_str()), 0);
    ASSERT_EQ(symlink("first", (dir + "/plan.dxf").c_str()), 0);
    std::wstring error;
    ASSERT_TRUE(CSafeFile::WriteAll(W(dir + "/plan.dxf"), "new", error)) << testing::PrintToString(error);
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/plan.dxf"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/first"));
    EXPECT_EQ(CTestEnv::ReadFile(dir + "/real/plan.dxf"), "new");
    EXPECT_EQ(Entries(dir + "/real"), std::set<std::string>{"plan.dxf"});
}

TEST(CSafeFileTest, WriterWithoutCommitLeavesTheTargetAlone)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/a.txt";
    CTestEnv::WriteFile(target, "old");
    {
        CSafeFile file;
        ASSERT_TRUE(file.Open(W(target)));
        ASSERT_TRUE(file.Write(std::string("new")));
    }
    EXPECT_EQ(CTestEnv::ReadFile(target), "old");
    EXPECT_EQ(Entries(dir), std::set<std::string>{"a.txt"});
}

TEST(CSafeFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/big.dat";
    CTestEnv::WriteFile(target, "old");
    // A file size limit makes the write itself fail, for root as for anyone.
    struct sigaction ignore {}, saved {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &saved);
    rlimit oldLimit {};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit small = oldLimit;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::wstring error;
    bool ok = CSafeFile::WriteAll(W(target), std::string(4096, 'x'), error);
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    sigaction(SIGXFSZ, &saved, nullptr);

    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(W(target)), std::wstring::npos) << testing::PrintToString(error);
    EXPECT_NE(error.find(L"File too large"), std::wstring::npos) << testing::PrintToString(error);
    EXPECT_EQ(CTestEnv::ReadFile(target), "old");
    EXPECT_EQ(Entries(dir), std::set<std::string>{"big.dat"});
}

TEST(CSafeFileTest, ReadOnlyFolderIsAReportedFailure)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/a.txt";
    CTestEnv::WriteFile(target, "old");
    chmod(dir.c_str(), 0500);
    std::wstring error;
    bool ok = CSafeFile::WriteAll(W(target), "new", error);
    chmod(dir.c_str(), 0700);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(L"Permission denied"), std::wstring::npos) << testing::PrintToString(error);
    EXPECT_EQ(CTestEnv::ReadFile(target), "old");
    EXPECT_EQ(Entries(dir), std::set<std::string>{"a.txt"});
}

TEST(CSafeFileTest, MissingFolderIsAReportedFailure)
{
    std::wstring target = W(CTestEnv::Dir() + "/no-such-folder/a.txt"), error;
    EXPECT_FALSE(CSafeFile::WriteAll(target, "new", error));
    EXPECT_NE(error.find(target), std::wstring::npos) << testing::PrintToString(error);
    EXPECT_NE(error.find(L"No such file or directory"), std::wstring::npos);
}

TEST(CSafeFileTest, NoReplaceNeverOverwrites)
{
    std::string dir = CTestEnv::NewFolder("safe");
    std::string target = dir + "/a.txt";
    CSafeFile first;
    ASSERT_TRUE(first.Open(W(target)));
    ASSERT_TRUE(first.Write(std::string("first")));
    ASSERT_TRUE(first.Commit(true)) << "no target yet";

    CSafeFile second;
    ASSERT_TRUE(second.Open(W(target)));
    ASSERT_TRUE(second.Write(std::string("second")));
    EXPECT_FALSE(second.Commit(true));
    EXPECT_NE(second.GetError().find(L"File exists"), std::wstring::npos);
    EXPECT_FALSE(second.Commit()) << "a failed writer stays failed";
    EXPECT_NE(second.GetError().find(L"File exists"), std::wstring::npos) << "the first error is kept";
    EXPECT_EQ(CTestEnv::ReadFile(target), "first");
    EXPECT_EQ(Entries(dir), std::set<std::string>{"a.txt"});

    CTestEnv::WriteFile(dir + "/b.txt", "b");
    std::wstring error;
    EXPECT_FALSE(CSafeFile::RenameNoReplace(W(dir + "/b.txt"), W(target), error));
    EXPECT_NE(error.find(L"File exists"), std::wstring::npos);
    ASSERT_TRUE(CSafeFile::RenameNoReplace(W(dir + "/b.txt"), W(dir + "/c.txt"), error));
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"a.txt", "c.txt"}));
}
