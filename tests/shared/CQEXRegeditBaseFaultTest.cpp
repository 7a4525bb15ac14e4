/*
 * Runs CQEXRegeditBase against CFakeRegApi and queues the results of its opens, to reach failures
 * that a real store cannot produce. CRegReportLog then shows which report code and message each
 * failure produced.
 */
#include "CFakeRegApi.h"
#include <shared/CQEXRegeditBase.h>
#include "CRegReportLog.h"

#include <gtest/gtest.h>

namespace
{
TEST(RegeditBaseFaultTest, KeyThatOpensForWritingButNotForReading)
{
    CRegReportLog log;
    // Reset clears results queued by earlier tests, since the fake's queue is static.
    CFakeRegApi::Reset();
    // The first open succeeds and the second is denied; the expected message names the open for
    // reading as the one that failed. The value stays 5.
    CFakeRegApi::OpenResults() = {ERROR_SUCCESS, ERROR_ACCESS_DENIED};
    int32_t value = 5;
    EXPECT_FALSE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, L"K", L"V",
                                             CQEXRegeditBase::TypeInt, &value));
    EXPECT_EQ(value, 5);
    ASSERT_EQ(log.Code(), L"1040100302");
    EXPECT_EQ(log.Reports()[0].message, L"以读的方式打开注册表主键失败，位置为K，名称为V");
    EXPECT_EQ(log.Reports()[0].operation, L"ReadKeyVal");
}

TEST(RegeditBaseFaultTest, KeyCreatedButNotOpenable)
{
    CRegReportLog log;
    CFakeRegApi::Reset();
    // The first open finds no key, so the call creates it because the create flag is TRUE; the
    // following open is then denied.
    CFakeRegApi::OpenResults() = {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED};
    int32_t value = 5;
    EXPECT_FALSE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, L"K", L"V",
                                              CQEXRegeditBase::TypeInt, &value, TRUE));
    ASSERT_EQ(log.Code(), L"1040100403");
    EXPECT_EQ(log.Reports()[0].message, L"打开注册表主键失败，位置为K，名称为V");
    EXPECT_EQ(log.Reports()[0].operation, L"WriteKeyVal");
}

// The deletion's last open is for reading; when it fails the call fails,
// without a report.
TEST(RegeditBaseFaultTest, DeleteWhoseFinalOpenFails)
{
    CRegReportLog log;
    CFakeRegApi::Reset();
    // Only the third open fails.
    CFakeRegApi::OpenResults() = {ERROR_SUCCESS, ERROR_SUCCESS, ERROR_ACCESS_DENIED};
    EXPECT_FALSE(CQEXRegeditBase::DeleteNormKey(HKEY_LOCAL_MACHINE, L"K", L"S"));
    EXPECT_EQ(log.Code(), L"");
}
}
