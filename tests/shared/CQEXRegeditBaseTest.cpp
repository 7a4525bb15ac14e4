/*
 * Tests CQEXRegeditBase reads, writes, deletes and KeyExists against a fresh registry file for
 * each test. CRegReportLog checks the report code of each call, and "" means no report was made.
 * The cases cover text storage of reals, type and size mismatches, length limits, creation of
 * missing levels, read-only keys and an unreadable store file.
 */
#include <shared/CQEXRegeditBase.h>
#include "CRegReportLog.h"
#include "CTestEnv.h"
#include <registry/RegApi.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
const std::wstring kKey = L"SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统\\QEXSoftProf\\QUT_TEST";

class RegeditBaseTest : public ::testing::Test
{
protected:
    // Each test gets a new database file, so kKey starts out missing.
    void SetUp() override { CTestEnv::NewRegistry(); }

    static BOOL WriteText(const std::wstring& key, const std::wstring& name, const std::wstring& v)
    {
        return CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, key, name,
                                            CQEXRegeditBase::TypeString, &v, TRUE);
    }
    static BOOL WriteInt(const std::wstring& key, const std::wstring& name, int32_t v)
    {
        return CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, key, name, CQEXRegeditBase::TypeInt,
                                            &v, TRUE);
    }
    // Starts from "untouched", so a caller can tell whether the read wrote anything.
    static std::wstring ReadText(const std::wstring& name, BOOL* ok = nullptr)
    {
        std::wstring text = L"untouched";
        BOOL got = CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, kKey, name,
                                               CQEXRegeditBase::TypeString, &text);
        if (ok)
            *ok = got;
        return text;
    }

    // Constructed once per test, so its reports start empty.
    CRegReportLog m_log;
};

// Reals are stored as fixed-point text with trailing zeros dropped, seven decimals at most. So 1/3
// becomes "0.3333333" and 1e-8 becomes "0", and the read-back is checked only to within 1e-7.
TEST_F(RegeditBaseTest, RealsAreStoredAsTrimmedFixedText)
{
    const struct
    {
        double value;
        const wchar_t* text;
    } cases[] = {{2.5, L"2.5"},         {3.0, L"3"},    {100.0, L"100"}, {0.0, L"0"},
                 {1.0 / 3.0, L"0.3333333"}, {0.00000001, L"0"}, {-0.25, L"-0.25"}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Real",
                                                 CQEXRegeditBase::TypeReal, &c.value, TRUE));
        EXPECT_EQ(ReadText(L"Real"), c.text) << c.value;
        double back = -1.0;
        ASSERT_TRUE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Real",
                                                CQEXRegeditBase::TypeReal, &back));
        EXPECT_NEAR(back, c.value, 1e-7);
    }
    EXPECT_EQ(m_log.Code(), L"");
}

TEST_F(RegeditBaseTest, IntegersAndTextsRoundTrip)
{
    ASSERT_TRUE(WriteInt(kKey, L"Count", -7));
    // Reading "count" finds "Count", and both integer types return the same -7.
    for (int type : {CQEXRegeditBase::TypeInt, CQEXRegeditBase::TypeDword})
    {
        int32_t back = 0;
        ASSERT_TRUE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, kKey, L"count", type, &back));
        EXPECT_EQ(back, -7);
    }
    // A text of exactly MaxReadChars characters reads back whole.
    const std::wstring longest(CQEXRegeditBase::MaxReadChars, L'图');
    ASSERT_TRUE(WriteText(kKey, L"BatchInfo", longest));
    EXPECT_EQ(ReadText(L"BatchInfo"), longest);
    EXPECT_EQ(m_log.Code(), L"");
}

// A value stored with another type counts as read and leaves the
// destination alone; a read of a missing value fails and leaves it too.
TEST_F(RegeditBaseTest, ReadFlagsByStoredType)
{
    ASSERT_TRUE(WriteText(kKey, L"Text", L"12"));
    ASSERT_TRUE(WriteInt(kKey, L"Int", 5));

    int32_t number = 99;
    // Text read as an integer still returns TRUE, but number stays 99.
    EXPECT_TRUE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Text",
                                            CQEXRegeditBase::TypeInt, &number));
    EXPECT_EQ(number, 99);

    BOOL ok = FALSE;
    EXPECT_EQ(ReadText(L"Int", &ok), L"untouched");
    EXPECT_TRUE(ok);

    double real = 1.5;
    EXPECT_TRUE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Int",
                                            CQEXRegeditBase::TypeReal, &real));
    EXPECT_EQ(real, 1.5);

    // Reading with TypeNone succeeds with no report.
    EXPECT_TRUE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Text",
                                            CQEXRegeditBase::TypeNone, &number));
    EXPECT_EQ(m_log.Code(), L"");

    // Only the missing value fails, leaving the text untouched and reporting 1040100303.
    EXPECT_EQ(ReadText(L"Missing", &ok), L"untouched");
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_log.Code(), L"1040100303");
}

// Values written by other programs, larger or smaller than what is asked
// for: a type that is not asked for counts as read whatever its size, a
// number of the wrong size fails.
TEST_F(RegeditBaseTest, ReadFlagsBySizeOfValuesOfOtherPrograms)
{
    const struct
    {
        DWORD storedType;
        size_t size;
        int type;
        bool read;
    } cases[] = {
        {REG_BINARY, 4000, CQEXRegeditBase::TypeInt, true},
        {REG_BINARY, 4000, CQEXRegeditBase::TypeString, true},
        {REG_MULTI_SZ, 4000, CQEXRegeditBase::TypeString, true},
        {REG_DWORD, 8, CQEXRegeditBase::TypeInt, false},
        {REG_DWORD, 2, CQEXRegeditBase::TypeDword, false},
        {REG_DWORD, 4000, CQEXRegeditBase::TypeString, true},
    };
    // Creates the key, so the raw API opens below can succeed.
    ASSERT_TRUE(WriteInt(kKey, L"Other", 0));
    for (const auto& c : cases)
    {
        HKEY key = nullptr;
        // Writes the value through the raw API, to store types and sizes that WriteKeyVal would
        // not produce.
        ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey.c_str(), 0, KEY_WRITE, &key), ERROR_SUCCESS);
        const std::string bytes(c.size, '\x07');
        ASSERT_EQ(RegSetValueEx(key, L"Other", 0, c.storedType, reinterpret_cast<const BYTE*>(bytes.data()),
                                static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        // Clears the reports, so the code checked below belongs to this read alone.
        m_log.Clear();
        std::wstring text = L"untouched";
        int32_t number = 99;
        void* dest = c.type == CQEXRegeditBase::TypeString ? static_cast<void*>(&text) : &number;
        EXPECT_EQ(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Other", c.type, dest) != FALSE, c.read)
            << c.storedType << " " << c.size;
        // In no case does either destination get written, whether the read succeeds or fails.
        EXPECT_EQ(text, L"untouched");
        EXPECT_EQ(number, 99);
        EXPECT_EQ(m_log.Code(), c.read ? L"" : L"1040100304") << c.storedType << " " << c.size;
    }
}

TEST_F(RegeditBaseTest, TextNumbersReadAsTheirLeadingNumber)
{
    const struct
    {
        const wchar_t* text;
        double value;
    } cases[] = {{L"12.5mm", 12.5}, {L"  -3", -3.0}, {L"abc", 0.0}, {L"", 0.0}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(WriteText(kKey, L"Scale", c.text));
        double value = -1.0;
        EXPECT_TRUE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Scale",
                                                CQEXRegeditBase::TypeReal, &value));
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(RegeditBaseTest, WriteCreatesEveryMissingLevelOnlyWhenAsked)
{
    const std::wstring deep = kKey + L"\\A\\B\\C";
    int32_t one = 1;
    // With the create flag FALSE, a missing key makes the write fail with 1040100401, and nothing
    // is created.
    EXPECT_FALSE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, deep, L"V",
                                              CQEXRegeditBase::TypeInt, &one, FALSE));
    EXPECT_EQ(m_log.Code(), L"1040100401");
    ASSERT_EQ(m_log.Reports().size(), 1u);
    EXPECT_EQ(m_log.Reports()[0].message,
              L"没有注册表主键，同时放弃创建，位置为" + deep + L"，名称为V");
    EXPECT_EQ(m_log.Reports()[0].className, L"CQEXRegeditBase");
    EXPECT_EQ(m_log.Reports()[0].operation, L"WriteKeyVal");
    EXPECT_FALSE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, deep));

    m_log.Clear();
    // With the flag TRUE, every missing level from A down to C is created.
    EXPECT_TRUE(WriteInt(deep, L"V", 1));
    EXPECT_TRUE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, kKey + L"\\A"));
    EXPECT_TRUE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, deep));

    // Code 3 writes nothing and still succeeds.
    EXPECT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, deep, L"None",
                                             CQEXRegeditBase::TypeNone, &one, TRUE));
    DWORD subKeys = 0, values = 0;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, deep.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    // Only V is counted afterwards, because the TypeNone write stored nothing under "None".
    EXPECT_EQ(RegQueryInfoKey(key, &subKeys, &values), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(values, 1u);
    EXPECT_EQ(m_log.Code(), L"");
}

TEST_F(RegeditBaseTest, ReadOnlyKeyCountsAsMissing)
{
    ASSERT_TRUE(WriteInt(kKey, L"Count", 3));
    // A read-only key reads as missing (1040100301), KeyExists denies it, and a write fails with
    // 1040100402.
    ASSERT_EQ(RegSetKeyReadOnly(HKEY_LOCAL_MACHINE, kKey.c_str(), true), ERROR_SUCCESS);

    int32_t count = 42;
    EXPECT_FALSE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Count",
                                             CQEXRegeditBase::TypeInt, &count));
    EXPECT_EQ(count, 42);
    EXPECT_EQ(m_log.Code(), L"1040100301");
    EXPECT_EQ(m_log.Reports()[0].message, L"注册表主键不存在，位置为" + kKey + L"，名称为Count");
    EXPECT_FALSE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, kKey));

    m_log.Clear();
    EXPECT_FALSE(WriteInt(kKey, L"Count", 4));
    EXPECT_EQ(m_log.Code(), L"1040100402");
}

TEST_F(RegeditBaseTest, TextLimitsNeverOverrunAndNeverShortenSilently)
{
    ASSERT_TRUE(WriteText(kKey, L"Old", L"kept"));
    const std::wstring tooLongToRead(CQEXRegeditBase::MaxReadChars + 1, L'x');
    // MaxReadChars + 1 characters can still be written, but reading them fails with 1040100304
    // instead of being cut short.
    ASSERT_TRUE(WriteText(kKey, L"Long", tooLongToRead));
    BOOL ok = TRUE;
    EXPECT_EQ(ReadText(L"Long", &ok), L"untouched");
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_log.Code(), L"1040100304");

    m_log.Clear();
    // A text one character over MaxWriteChars is refused, and the old value stays; exactly
    // MaxWriteChars characters are accepted.
    EXPECT_FALSE(WriteText(kKey, L"Old", std::wstring(CQEXRegeditBase::MaxWriteChars + 1, L'y')));
    EXPECT_EQ(m_log.Code(), L"1040100404");
    EXPECT_EQ(ReadText(L"Old"), L"kept");
    EXPECT_TRUE(WriteText(kKey, L"Max", std::wstring(CQEXRegeditBase::MaxWriteChars, L'y')));
}

TEST_F(RegeditBaseTest, DeleteNormKey)
{
    ASSERT_TRUE(WriteInt(kKey + L"\\Sub", L"V", 1));
    ASSERT_TRUE(WriteInt(kKey + L"\\Parent\\Child", L"V", 1));

    // A missing parent path still returns TRUE but reports 1040100501.
    EXPECT_TRUE(CQEXRegeditBase::DeleteNormKey(HKEY_LOCAL_MACHINE, kKey + L"\\Nowhere", L"Sub"));
    EXPECT_EQ(m_log.Code(), L"1040100501");
    EXPECT_EQ(m_log.Reports()[0].operation, L"DeleteNormKey");
    EXPECT_EQ(m_log.Reports()[0].message,
              L"不存在需要删除的主键，位置为" + kKey + L"\\Nowhere，名称为Sub");

    m_log.Clear();
    // A missing subkey returns TRUE with no report, and "sub" deletes "Sub".
    EXPECT_TRUE(CQEXRegeditBase::DeleteNormKey(HKEY_LOCAL_MACHINE, kKey, L"Missing"));
    EXPECT_TRUE(CQEXRegeditBase::DeleteNormKey(HKEY_LOCAL_MACHINE, kKey, L"sub"));
    EXPECT_FALSE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, kKey + L"\\Sub"));
    // A subkey that has children is not deleted, and the call returns FALSE without a report.
    EXPECT_FALSE(CQEXRegeditBase::DeleteNormKey(HKEY_LOCAL_MACHINE, kKey, L"Parent"));
    EXPECT_TRUE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, kKey + L"\\Parent\\Child"));
    EXPECT_EQ(m_log.Code(), L"");
}

TEST_F(RegeditBaseTest, UnusableStoreFailsEveryCallAndIsLeftAlone)
{
    const std::string garbage = "this is not a registry database, and it must stay as it is\n";
    // NewRegistry returns the store path, which is then overwritten with text to make the store
    // unusable. Every call must fail and leave the file byte for byte as it was.
    const std::string path = CTestEnv::NewRegistry();
    CTestEnv::WriteFile(path, garbage);

    int32_t value = 8;
    EXPECT_FALSE(CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, kKey, L"Count",
                                             CQEXRegeditBase::TypeInt, &value));
    EXPECT_EQ(value, 8);
    EXPECT_FALSE(WriteInt(kKey, L"Count", 1));
    EXPECT_FALSE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, kKey));
    EXPECT_EQ(CTestEnv::ReadFile(path), garbage);
}
}
