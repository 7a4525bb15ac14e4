/*
 * Tests read and write command parameters in a new registry for each test. CAppParam reads under a
 * per-command profile key and returns the caller's default, plus false, when a value is missing;
 * the first write creates the key. An override name reads and writes under another profile key
 * instead of the command's. CParamReadAndSave keeps its values directly under the shared profile
 * root, stores reals as text, and reads a stored value of the wrong type in its own way for each
 * type.
 */
#include <jobs/CAppParam.h>
#include <jobs/CParamReadAndSave.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

namespace
{
class CommandParamTest : public ::testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }

    // Returns an empty string when the value is missing, since the read's result is ignored.
    static std::wstring StoredText(const std::wstring& key, const std::wstring& name)
    {
        std::wstring text;
        CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, key, name, CQEXRegeditBase::TypeString,
                                    &text);
        return text;
    }
};

TEST_F(CommandParamTest, FreshMachineGivesDefaultsAndFirstWriteCreatesTheProfile)
{
    CAppParam param;
    param.SetCommandName(L"QUT_PLTHTK");
    const std::wstring key = L"SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统\\QEXSoftProf\\QUT_PLTHTK";
    EXPECT_EQ(param.GetProfileKey(L""), key);

    std::wstring text = L"before";
    int number = 1;
    // Reading from a profile that does not exist returns false with the default, and it must not
    // create the key.
    EXPECT_FALSE(param.ReadString(L"FileName", text, L"默认"));
    EXPECT_FALSE(param.ReadInt(L"AttribOperator", number, 3));
    EXPECT_EQ(text, L"默认");
    EXPECT_EQ(number, 3);
    EXPECT_FALSE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, key));

    EXPECT_TRUE(param.WriteString(L"FileName", L"/图纸/块.dxf"));
    EXPECT_TRUE(param.WriteInt(L"AttribOperator", 5));
    EXPECT_TRUE(param.ReadString(L"FileName", text, L"默认"));
    EXPECT_TRUE(param.ReadInt(L"AttribOperator", number, 3));
    EXPECT_EQ(text, L"/图纸/块.dxf");
    EXPECT_EQ(number, 5);
}

TEST_F(CommandParamTest, WrongTypeLeavesTheCallersValue)
{
    CAppParam param;
    param.SetCommandName(L"SystemParam");
    ASSERT_TRUE(param.WriteString(L"SortType", L"2"));
    int sortType = 7;
    // The value is stored as text, so ReadInt returns true but leaves the caller's 7 in place.
    EXPECT_TRUE(param.ReadInt(L"SortType", sortType, 0));
    EXPECT_EQ(sortType, 7);
}

// An add-in's frame parameters live two levels below QEXSoftProf.
TEST_F(CommandParamTest, OverrideNameAddressesAnotherProfile)
{
    CAppParam param;
    param.SetCommandName(L"QUT_YHDYML");
    const std::wstring over = L"MYADDIN.DLL\\2";
    // Writing under the override creates the intermediate key "MYADDIN.DLL" as well.
    ASSERT_TRUE(param.WriteInt(L"FrameType", 1, over));
    EXPECT_TRUE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE,
                                           CProductKey::ProfileKey(L"MYADDIN.DLL")));
    EXPECT_EQ(param.GetProfileKey(over), CProductKey::ProfileKey(L"MYADDIN.DLL\\2"));
    int frameType = 0;
    EXPECT_FALSE(param.ReadInt(L"FrameType", frameType, -1));   // not under QUT_YHDYML
    EXPECT_EQ(frameType, -1);
    EXPECT_TRUE(param.ReadInt(L"FrameType", frameType, -1, over));
    EXPECT_EQ(frameType, 1);
    // A '%' in a name means nothing special.
    EXPECT_EQ(param.GetProfileKey(L"%s%d"), CProductKey::ProfileKey(L"%s%d"));
}

TEST_F(CommandParamTest, InstallFolder)
{
    // Without a Location value the install folder is empty.
    EXPECT_EQ(CCommandParam::GetInstallFolder(), L"");
    const std::wstring folder = L"/opt/紫檀木";
    ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(),
                                             L"Location", CQEXRegeditBase::TypeString, &folder,
                                             TRUE));
    EXPECT_EQ(CCommandParam::GetInstallFolder(), folder);
}

TEST_F(CommandParamTest, ExportedStoreKeepsValuesDirectlyInQEXSoftProf)
{
    CParamReadAndSave store;
    EXPECT_EQ(store.m_strKey, L"SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统\\QEXSoftProf\\");

    EXPECT_TRUE(store.SaveDValue(L"Scale", 12.5));
    EXPECT_EQ(StoredText(store.m_strKey, L"Scale"), L"12.5");
    // A whole real is stored without a fractional part, so 3.0 is stored as "3".
    EXPECT_TRUE(store.SaveDValue(L"Scale", 3.0));
    EXPECT_EQ(StoredText(store.m_strKey, L"Scale"), L"3");

    CParamReadAndSave copy(store);
    double real = 9.0;
    EXPECT_TRUE(copy.ReadDValue(L"Scale", real, -1.0));
    EXPECT_EQ(real, 3.0);
    ASSERT_TRUE(copy.SaveSValue(L"Name", L"abc"));
    // Reading the text "abc" as a real returns true and gives 0.0, unlike the integer read below,
    // which leaves the caller's value alone.
    EXPECT_TRUE(copy.ReadDValue(L"Name", real, -1.0));
    EXPECT_EQ(real, 0.0);

    int number = 4;
    EXPECT_TRUE(store.ReadIValue(L"Name", number, -1));   // stored as text
    EXPECT_EQ(number, 4);
    EXPECT_TRUE(store.SaveIValue(L"Count", 11));
    EXPECT_TRUE(store.ReadIValue(L"Count", number, -1));
    EXPECT_EQ(number, 11);

    std::wstring text;
    EXPECT_FALSE(store.ReadSValue(L"Missing", text, L"缺省"));
    EXPECT_EQ(text, L"缺省");
    EXPECT_FALSE(store.ReadIValue(L"Missing", number, -1));
    EXPECT_EQ(number, -1);
}
}
