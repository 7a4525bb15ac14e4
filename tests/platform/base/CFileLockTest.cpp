#include <base/CFileLock.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::wstring NewFile()
{
    std::string path = CTestEnv::NewFolder("lock") + "/a.dxf";
    CTestEnv::WriteFile(path, "0\nEOF\n");
    return CFilePath::FromNative(path);
}
}

// Two locks of one file conflict as two processes' locks do, since each
// lock opens the file anew.
TEST(CFileLockTest, ConflictingLocksAreRefusedAtOnce)
{
    struct Case
    {
        CFileLock::Mode held;
        CFileLock::Mode asked;
        bool granted;
    };
    for (const Case& c : {Case{CFileLock::kShared, CFileLock::kShared, true},
                          Case{CFileLock::kShared, CFileLock::kExclusive, false},
                          Case{CFileLock::kExclusive, CFileLock::kShared, false},
                          Case{CFileLock::kExclusive, CFileLock::kExclusive, false}})
    {
        std::wstring path = NewFile();
        CFileLock first, second;
        std::wstring error;
        ASSERT_TRUE(first.Lock(path, c.held, error));
        EXPECT_EQ(second.Lock(path, c.asked, error), c.granted) << c.held << " " << c.asked;
        EXPECT_EQ(second.IsLocked(), c.granted);
        if (!c.granted)
        {
            EXPECT_NE(error.find(L"another process"), std::wstring::npos);
            first.Unlock();
            EXPECT_TRUE(second.Lock(path, c.asked, error));
        }
    }
}

TEST(CFileLockTest, AMissingFileIsReported)
{
    CFileLock lock;
    std::wstring error;
    EXPECT_FALSE(lock.Lock(CFilePath::FromNative(CTestEnv::Dir() + "/none.dxf"), CFileLock::kShared, error));
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_NE(error.find(L"none.dxf"), std::wstring::npos);
}

// The single-instance lock: made when missing, private to its owner, and
// a second holder of the same name is refused while the first lives.
TEST(CFileLockTest, LockCreateMakesAPrivateFileAndConflictsAsLock)
{
    const std::string native = CTestEnv::NewFolder("create") + "/app.lock";
    const std::wstring path = CFilePath::FromNative(native);
    CFileLock first, second;
    std::wstring error;
    ASSERT_TRUE(first.LockCreate(path, CFileLock::kExclusive, error)) << CCodePage::Utf8(error);
    struct stat st;
    ASSERT_EQ(::stat(native.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(second.LockCreate(path, CFileLock::kExclusive, error));
    EXPECT_NE(error.find(L"another process"), std::wstring::npos);
    first.Unlock();
    EXPECT_TRUE(second.LockCreate(path, CFileLock::kExclusive, error));
}

// Whatever stands in the lock's place that is no regular file is refused
// at once, and a link's target is neither made nor opened.
TEST(CFileLockTest, LockCreateRefusesLinksFifosAndFolders)
{
    const std::string folder = CTestEnv::NewFolder("hostile");
    const std::string target = folder + "/target";
    ASSERT_EQ(::symlink(target.c_str(), (folder + "/link").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((folder + "/dir").c_str(), 0700), 0);
    for (const char* name : {"link", "fifo", "dir"})
    {
        CFileLock lock;
        std::wstring error;
        EXPECT_FALSE(lock.LockCreate(CFilePath::FromNative(folder + "/" + name), CFileLock::kExclusive, error)) << name;
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_NE(error.find(CFilePath::FromNative(folder + "/" + name)), std::wstring::npos) << name;
    }
    struct stat st;
    EXPECT_NE(::lstat(target.c_str(), &st), 0);
}
