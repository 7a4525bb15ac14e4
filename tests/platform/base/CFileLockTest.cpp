#include <base/CFileLock.h>

#include <base/CFilePath.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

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
