/*
 * Tests CMultThreadRegedit against a fresh registry store for each test. The getters answer 0
 * before anything is written and do not create the key, while the first setter does create it. The
 * tests then check that set values read back, that a value stored as text reads as 0, and that the
 * typed reads return FALSE and assign the given default when the value is missing.
 */
#include <shared/CMultThreadRegedit.h>
#include <shared/CQEXRegeditBase.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

namespace
{
class MultThreadRegeditTest : public ::testing::Test
{
protected:
    // Points the registry at a new, unused database file, so the key never exists when a test
    // starts.
    void SetUp() override { CTestEnv::NewRegistry(); }
};

TEST_F(MultThreadRegeditTest, KeyPath)
{
    EXPECT_EQ(CMultThreadRegedit::GetKeyPath(),
              L"SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统\\MultThread");
}

TEST_F(MultThreadRegeditTest, GettersAnswerZeroUntilSetAndSettersCreateTheKey)
{
    EXPECT_EQ(CMultThreadRegedit::GetFileIndex(), 0);
    EXPECT_EQ(CMultThreadRegedit::GetPageCount(), 0);
    EXPECT_EQ(CMultThreadRegedit::GetPageIndex(), 0);
    EXPECT_EQ(CMultThreadRegedit::GetDoStatic(), 0);
    // The four getter calls above did not create the key.
    EXPECT_FALSE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, CMultThreadRegedit::GetKeyPath()));

    // Even setting 0 creates the key.
    EXPECT_TRUE(CMultThreadRegedit::SetPageCount(0));
    EXPECT_TRUE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, CMultThreadRegedit::GetKeyPath()));

    EXPECT_TRUE(CMultThreadRegedit::SetFileIndex(12));
    EXPECT_TRUE(CMultThreadRegedit::SetPageCount(3));
    EXPECT_TRUE(CMultThreadRegedit::SetPageIndex(2));
    EXPECT_TRUE(CMultThreadRegedit::SetDoStatic(2));
    EXPECT_EQ(CMultThreadRegedit::GetFileIndex(), 12);
    EXPECT_EQ(CMultThreadRegedit::GetPageCount(), 3);
    EXPECT_EQ(CMultThreadRegedit::GetPageIndex(), 2);
    EXPECT_EQ(CMultThreadRegedit::GetDoStatic(), 2);
}

TEST_F(MultThreadRegeditTest, ValueStoredAsTextReadsAsZero)
{
    // Storing "7" as text under FileIndex makes GetFileIndex answer 0, not 7.
    ASSERT_TRUE(CMultThreadRegedit::WriteString(L"FileIndex", L"7"));
    EXPECT_EQ(CMultThreadRegedit::GetFileIndex(), 0);
}

TEST_F(MultThreadRegeditTest, TypedReadsFallBackToTheDefault)
{
    std::wstring text = L"x";
    int number = 1;
    double real = 1.0;
    // A missing value makes each read return FALSE, yet it still overwrites the destination with
    // the default.
    EXPECT_FALSE(CMultThreadRegedit::ReadString(L"S", text, L"default"));
    EXPECT_FALSE(CMultThreadRegedit::ReadInt(L"I", number, 9));
    EXPECT_FALSE(CMultThreadRegedit::ReadDouble(L"D", real, 2.5));
    EXPECT_EQ(text, L"default");
    EXPECT_EQ(number, 9);
    EXPECT_EQ(real, 2.5);

    ASSERT_TRUE(CMultThreadRegedit::WriteString(L"S", L"文本"));
    ASSERT_TRUE(CMultThreadRegedit::WriteInt(L"I", -4));
    ASSERT_TRUE(CMultThreadRegedit::WriteDouble(L"D", 0.125));
    EXPECT_TRUE(CMultThreadRegedit::ReadString(L"S", text, L"default"));
    EXPECT_TRUE(CMultThreadRegedit::ReadInt(L"I", number, 9));
    EXPECT_TRUE(CMultThreadRegedit::ReadDouble(L"D", real, 2.5));
    EXPECT_EQ(text, L"文本");
    EXPECT_EQ(number, -4);
    EXPECT_EQ(real, 0.125);
}
}
