/*
 * Checks that CQEXClipboardData keeps text in a store made fresh for each test and reads it back
 * unchanged, and that a failed read or write reports false without changing the text.
 */
#include <framework/CQEXClipboardData.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
class CQEXClipboardDataTest : public ::testing::Test
{
protected:
    // Each test gets a new store, so nothing carries over between tests; its path is kept for the
    // permission test.
    void SetUp() override { m_strStore = CTestEnv::NewRegistry(); }
    std::string m_strStore;
};

TEST_F(CQEXClipboardDataTest, EmptyClipboardGivesFalseAndKeepsTheDestination)
{
    std::wstring text = L"old";
    EXPECT_FALSE(CQEXClipboardData::GetText(text));
    EXPECT_EQ(text, L"old");
}

TEST_F(CQEXClipboardDataTest, TextComesBackUnchanged)
{
    // The empty string also counts as stored text, so GetText still succeeds on it.
    for (const std::wstring& set : {std::wstring(L"QEXBatch:1,2,图框"), std::wstring()})
    {
        EXPECT_TRUE(CQEXClipboardData::SetText(set));
        std::wstring text = L"old";
        EXPECT_TRUE(CQEXClipboardData::GetText(text));
        EXPECT_EQ(text, set);
    }
}

TEST_F(CQEXClipboardDataTest, StoreThatCannotBeWrittenGivesFalse)
{
    ASSERT_TRUE(CQEXClipboardData::SetText(L"kept"));
    // With the store read-only for its owner, the write must fail and the earlier text must stay.
    ASSERT_EQ(chmod(m_strStore.c_str(), 0400), 0);
    EXPECT_FALSE(CQEXClipboardData::SetText(L"new"));
    std::wstring text;
    EXPECT_TRUE(CQEXClipboardData::GetText(text));
    EXPECT_EQ(text, L"kept");
    // Gives the owner write access back after the checks.
    chmod(m_strStore.c_str(), 0600);
}
}
