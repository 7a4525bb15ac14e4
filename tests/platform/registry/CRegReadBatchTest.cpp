// A read batch against a real store, with another connection (another
// thread) writing around it: what it sees, and that it leaves nothing open.
#include "CTestEnv.h"
#include <registry/CRegReadBatch.h>
#include <registry/CRegStore.h>
#include <registry/RegApi.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{
const wchar_t kBatchKey[] = L"SOFTWARE\\紫檀木工作室\\Batch";

// The value as a call on this thread reads it; -1 when the read fails.
long ReadCount()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kBatchKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return -1;
    DWORD value = 0;
    DWORD size = sizeof(value);
    LONG status = RegQueryValueEx(key, L"Count", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? static_cast<long>(value) : -1;
}

LONG WriteCountHere(DWORD value)
{
    HKEY key = nullptr;
    LONG status = RegCreateKeyEx(HKEY_LOCAL_MACHINE, kBatchKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    status = RegSetValueEx(key, L"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
    return status;
}

// Written through a connection of its own, as another process would.
LONG WriteCountElsewhere(DWORD value)
{
    LONG status = ERROR_INVALID_PARAMETER;
    std::thread([&]() { status = WriteCountHere(value); }).join();
    return status;
}

// Once no batch is open, this thread sees another connection's change.
void ExpectNothingLeftOpen(DWORD value)
{
    EXPECT_FALSE(CRegStore::InBatch());
    ASSERT_EQ(WriteCountElsewhere(value), ERROR_SUCCESS);
    EXPECT_EQ(ReadCount(), static_cast<long>(value));
}

class CRegReadBatchTest : public ::testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }
};

TEST_F(CRegReadBatchTest, SeesWhatWasWrittenBeforeAndLaterChangesOnceItEnds)
{
    ASSERT_EQ(WriteCountHere(1), ERROR_SUCCESS);
    EXPECT_EQ(ReadCount(), 1);   // this thread's connection is open and has read
    ASSERT_EQ(WriteCountElsewhere(2), ERROR_SUCCESS);
    {
        CRegReadBatch batch;
        EXPECT_TRUE(batch.IsOwner());
        EXPECT_EQ(ReadCount(), 2);
        EXPECT_EQ(ReadCount(), 2);
    }
    ExpectNothingLeftOpen(3);
}

// Nested batches join the outer one; failing calls inside (a missing key, a
// missing value, a closed handle) end nothing early and leave nothing open.
TEST_F(CRegReadBatchTest, NestedUseAndFailuresInsideLeaveNoTransactionOpen)
{
    ASSERT_EQ(WriteCountHere(1), ERROR_SUCCESS);
    {
        CRegReadBatch outer;
        EXPECT_TRUE(outer.IsOwner());
        {
            CRegReadBatch inner;
            EXPECT_FALSE(inner.IsOwner());
            HKEY key = nullptr;
            EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Nowhere", 0, KEY_READ, &key),
                      ERROR_FILE_NOT_FOUND);
            ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kBatchKey, 0, KEY_READ, &key), ERROR_SUCCESS);
            DWORD size = 0;
            EXPECT_EQ(RegQueryValueEx(key, L"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
            RegCloseKey(key);
            EXPECT_EQ(RegQueryValueEx(key, L"Count", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
        }
        EXPECT_TRUE(CRegStore::InBatch());
        EXPECT_EQ(ReadCount(), 1);
    }
    ExpectNothingLeftOpen(4);
}

// A change made inside is kept, not rolled back with the batch.
TEST_F(CRegReadBatchTest, AChangeMadeInsideIsKept)
{
    ASSERT_EQ(WriteCountHere(1), ERROR_SUCCESS);
    {
        CRegReadBatch batch;
        EXPECT_EQ(ReadCount(), 1);
        EXPECT_EQ(WriteCountHere(5), ERROR_SUCCESS);
        EXPECT_EQ(ReadCount(), 5);
    }
    long elsewhere = 0;
    std::thread([&]() { elsewhere = ReadCount(); }).join();
    EXPECT_EQ(elsewhere, 5);
}

// A store that cannot be opened gives no batch: the calls fail on their own.
TEST_F(CRegReadBatchTest, AnUnusableStoreLeavesTheCallsToFailAlone)
{
    const std::string garbage = "not a registry database\n";
    CTestEnv::WriteFile(CTestEnv::NewRegistry(), garbage);
    CRegReadBatch batch;
    EXPECT_FALSE(batch.IsOwner());
    EXPECT_FALSE(CRegStore::InBatch());
    EXPECT_EQ(ReadCount(), -1);
}
}
