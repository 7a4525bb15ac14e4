// The add-in host without a display: the stored list, start-up loading
// behind the crash marker, writing and deleting, and the test add-in's
// variants, all over this process's own registry store.
#include <shell/CAddinManager.h>

#include "CTestEnv.h"

#include <base/CFilePath.h>
#include <registry/CRegStore.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
const std::string kAddinDir = RUNVALE_ADDIN_DIR;

// Records instead of asking: every crash question goes into m_asked and is answered with m_answer,
// and every refusal is kept as a path and reason pair.
class CTestManager : public CAddinManager
{
public:
    BOOL AskDropCrashed(const std::wstring& path) override
    {
        m_asked.push_back(path);
        return m_answer;
    }
    void ReportRefused(const std::wstring& path, const std::wstring& why) override
    {
        m_refused.emplace_back(path, why);
    }

    // TRUE drops an entry named by the crash marker, unless a test sets it otherwise.
    BOOL m_answer = TRUE;
    std::vector<std::wstring> m_asked;
    std::vector<std::pair<std::wstring, std::wstring>> m_refused;
};

// A fresh folder set to 0755, since writable folders make the loader refuse the add-ins inside
// them.
std::string Folder(const std::string& stem = "addins")
{
    const std::string folder = CTestEnv::NewFolder(stem);
    chmod(folder.c_str(), 0755);
    return folder;
}

// A copy of a built add-in in folder, as an installation would place it.
std::wstring Place(const std::string& folder, const std::string& variant = "TestAddin",
                   const std::string& name = "TestAddin.so")
{
    const std::string path = folder + "/" + name;
    std::filesystem::copy_file(kAddinDir + "/" + variant + ".so", path,
                               std::filesystem::copy_options::overwrite_existing);
    chmod(path.c_str(), 0755);
    return CFilePath::FromNative(path);
}

// For example, "tool.so (2)" gives ListKey() + "\\tool.so (2)".
std::wstring KeyOf(const std::wstring& subKey)
{
    return CAddinManager::ListKey() + L"\\" + subKey;
}

// Writes Location, and EnableLoad only when enable >= 0, so passing -1 leaves EnableLoad absent,
// as the "absent" list case needs.
void Store(const std::wstring& subKey, const std::wstring& path, int enable = 1)
{
    ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, KeyOf(subKey), L"Location",
                                             CQEXRegeditBase::TypeString, &path, TRUE));
    const std::int32_t value = enable;
    if (enable >= 0)
    {
        ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, KeyOf(subKey), L"EnableLoad",
                                                 CQEXRegeditBase::TypeDword, &value, TRUE));
    }
}

// The read's result is not checked and path starts empty, so tests take an empty answer as no
// Location.
std::wstring Location(const std::wstring& subKey)
{
    std::wstring path;
    CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, KeyOf(subKey), L"Location", CQEXRegeditBase::TypeString, &path);
    return path;
}

class CAddinManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts from a new registry store; the list key is then created in it.
        CTestEnv::NewRegistry();
        // The store exists, made by the registry as the user's with 0600.
        ASSERT_TRUE(CQEXRegeditBase::CreateKey(HKEY_LOCAL_MACHINE, CAddinManager::ListKey()));
    }
};

struct ListCase
{
    const char* name;
    // Stores the entries and returns what ReadList must give: sub-key and
    // enabled flag, in order.
    std::function<std::vector<std::pair<std::wstring, BOOL>>()> setup;
};

const ListCase kListCases[] = {
    {"order by upper-cased sub-key",
     [] {
         // Stored as b, A, c; the list must come back as A, b, c.
         Store(L"b.so", Place(Folder(), "TestAddin", "b.so"));
         Store(L"A.so", Place(Folder(), "TestAddin", "A.so"));
         Store(L"c.so", Place(Folder(), "TestAddin", "c.so"));
         return std::vector<std::pair<std::wstring, BOOL>>{{L"A.so", TRUE}, {L"b.so", TRUE}, {L"c.so", TRUE}};
     }},
    {"one file under two sub-keys: the earlier stays",
     [] {
         const std::wstring path = Place(Folder());
         // Both sub-keys name one file; "A" sorts first and is kept, "B" is left out as a repeat.
         Store(L"B", path);
         Store(L"A", path);
         return std::vector<std::pair<std::wstring, BOOL>>{{L"A", TRUE}};
     }},
    {"one file through a link: the earlier stays",
     [] {
         const std::string folder = Folder();
         const std::wstring path = Place(folder);
         // Link.so points at TestAddin.so, so "Z" and "L" name one file by different paths. "L"
         // sorts first and stays, which shows repeats are found by the file and not by the path
         // text.
         symlink((folder + "/TestAddin.so").c_str(), (folder + "/Link.so").c_str());
         Store(L"Z", path);
         Store(L"L", CFilePath::FromNative(folder + "/Link.so"));
         return std::vector<std::pair<std::wstring, BOOL>>{{L"L", TRUE}};
     }},
    {"one file name in two folders, differing in case: two add-ins",
     [] {
         Store(L"tool.so", Place(Folder(), "TestAddin", "tool.so"));
         // Both upper-case to "TOOL.SO", and the longer "TOOL.SO (2)" sorts after, giving tool.so,
         // then TOOL.so (2). They are different files, so both stay.
         Store(L"TOOL.so (2)", Place(Folder(), "TestAddin", "TOOL.so"));
         return std::vector<std::pair<std::wstring, BOOL>>{{L"tool.so", TRUE}, {L"TOOL.so (2)", TRUE}};
     }},
    {"no Location, a missing file: left out",
     [] {
         // A sub-key without Location and one naming a missing file are both skipped; the loop
         // later checks that the empty key is still in the store.
         CQEXRegeditBase::CreateKey(HKEY_LOCAL_MACHINE, KeyOf(L"Empty"));
         Store(L"Gone", CFilePath::FromNative(Folder() + "/Gone.so"));
         Store(L"Kept", Place(Folder()));
         return std::vector<std::pair<std::wstring, BOOL>>{{L"Kept", TRUE}};
     }},
    {"EnableLoad 0, 1, 5 and absent",
     [] {
         // EnableLoad 0 reads as FALSE; 1, 5 and an absent value all read as TRUE.
         Store(L"E0", Place(Folder()), 0);
         Store(L"E1", Place(Folder()), 1);
         Store(L"E5", Place(Folder()), 5);
         Store(L"Ex", Place(Folder()), -1);
         return std::vector<std::pair<std::wstring, BOOL>>{
             {L"E0", FALSE}, {L"E1", TRUE}, {L"E5", TRUE}, {L"Ex", TRUE}};
     }},
};

TEST_F(CAddinManagerTest, ReadListKeepsOneEntryPerFileInSubKeyOrder)
{
    for (const ListCase& c : kListCases)
    {
        SCOPED_TRACE(c.name);
        // The store is reset per case, because the cases reuse key names and each expects only its
        // own entries.
        CTestEnv::NewRegistry();
        CQEXRegeditBase::CreateKey(HKEY_LOCAL_MACHINE, CAddinManager::ListKey());
        const auto expected = c.setup();
        CTestManager manager;
        std::vector<CAddinManager::Entry> entries;
        EXPECT_TRUE(manager.ReadList(entries));
        std::vector<std::pair<std::wstring, BOOL>> got;
        for (const auto& entry : entries)
            got.emplace_back(entry.key, entry.enabled);
        EXPECT_EQ(got, expected);
        // Only the "no Location" case must keep its "Empty" key after ReadList; for the other
        // cases the second operand passes.
        EXPECT_TRUE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, KeyOf(L"Empty")) ||
                    std::string(c.name).find("no Location") == std::string::npos);
    }
}

TEST_F(CAddinManagerTest, LoadAllLoadsEnabledAddinsAndListsDisabledOnesUnloaded)
{
    const std::wstring on = Place(Folder());
    const std::wstring off = Place(Folder());
    Store(L"A", on, 1);
    Store(L"B", off, 0);
    CTestManager manager;
    // A is enabled and loads with its note fields and three commands. B is disabled and is listed
    // from its note alone. After a clean start the marker reads "NULL" and nothing is refused.
    manager.LoadAll();
    ASSERT_EQ(manager.m_arrAddins.size(), 2u);
    const CAddinInfo& loaded = manager.m_arrAddins[0];
    EXPECT_TRUE(loaded.m_bLoaded);
    EXPECT_NE(loaded.m_hModule, nullptr);
    EXPECT_EQ(loaded.m_strName, L"测试扩展");
    EXPECT_EQ(loaded.m_nVersion, 1);
    EXPECT_EQ(loaded.m_arrMenuText, (std::vector<std::wstring>{L"命令0(&0)", L"命令1(&1)", L"命令2(&2)"}));
    EXPECT_EQ(loaded.m_arrTipText, (std::vector<std::wstring>{L"提示0", L"提示1", L"提示2"}));
    EXPECT_EQ(loaded.m_strCompanyName, L"Runvale tests");
    EXPECT_NE(loaded.m_pOnCommandMessage, nullptr);
    const CAddinInfo& disabled = manager.m_arrAddins[1];
    EXPECT_FALSE(disabled.m_bLoaded);
    EXPECT_EQ(disabled.m_hModule, nullptr);
    EXPECT_EQ(disabled.m_nCommandCount, 0) << "a disabled add-in's code never ran";
    EXPECT_EQ(disabled.GetDisplayName(), L"测试扩展") << "named by its note's ProductName";
    EXPECT_EQ(manager.GetLoadingMarker(), L"NULL");
    EXPECT_TRUE(manager.m_refused.empty());
}

TEST_F(CAddinManagerTest, ADisabledAddinWithoutNoteIsListedByItsFileName)
{
    const std::string folder = Folder();
    const std::string path = folder + "/Plain.so";
    // A library without the add-in's note, stored disabled, so only its file name is left to name
    // it.
    std::filesystem::copy_file(RUNVALE_PLAIN_LIB, path);
    chmod(path.c_str(), 0755);
    Store(L"Plain.so", CFilePath::FromNative(path), 0);
    CTestManager manager;
    manager.LoadAll();
    ASSERT_EQ(manager.m_arrAddins.size(), 1u);
    EXPECT_EQ(manager.m_arrAddins[0].GetDisplayName(), L"Plain.so");
}

TEST_F(CAddinManagerTest, TheVariantsAreRefusedOrLoadedAsTheirEntriesSay)
{
    struct Case
    {
        const char* variant;
        BOOL loads;
        BOOL newer;
        int commands;
        const wchar_t* reason;
    };
    // The reasons are told to a person in the program's language.
    const Case cases[] = {
        {"TestAddin", TRUE, FALSE, 3, L""},
        {"TestAddinV2", FALSE, TRUE, 0, L"该二次开发程序需要更高版本的紫檀木批量处理系统"},
        {"TestAddinNoDoUI", FALSE, FALSE, 0, L"缺少必需的入口函数"},
        {"TestAddinNegative", TRUE, FALSE, 0, L""},
        // The loader's own English reason is said again in Chinese.
        {"TestAddinUnresolved", FALSE, FALSE, 0, L"TestAddin.so: 无法装入（缺少符号“rv_test_addin_given_by_nobody”）"},
    };
    // Each variant is copied into a fresh folder. A reason is given exactly when loading fails,
    // the "newer" flag is set only for V2, and Unload is called even after a failure.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.variant);
        CAddinInfo record;
        std::wstring why;
        BOOL newer = FALSE;
        EXPECT_EQ(CAddinManager::LoadAddin(Place(Folder(), c.variant), record, TRUE, &why, &newer), c.loads) << why;
        EXPECT_EQ(newer, c.newer);
        EXPECT_EQ(record.m_nCommandCount, c.commands);
        EXPECT_EQ(record.m_bLoaded, c.loads);
        EXPECT_EQ(why.empty(), c.loads == TRUE);
        EXPECT_NE(why.find(c.reason), std::wstring::npos) << CFilePath::Native(why);
        record.Unload();
    }
}

// An add-in cut short would kill the program inside dlopen, at every start
// since the crash question's default keeps it: it is refused unloaded, with
// the reason, and its entry stays.
TEST_F(CAddinManagerTest, AnAddinCutShortIsRefusedBeforeLoading)
{
    const std::wstring path = Place(Folder());
    // Cutting the file to 4000 bytes leaves load segments pointing past its end. The check refuses
    // it before any loading, and the reason says so.
    ASSERT_EQ(truncate(CFilePath::Native(path).c_str(), 4000), 0);
    CAddinInfo record;
    std::wstring why;
    EXPECT_FALSE(CAddinManager::LoadAddin(path, record, TRUE, &why));
    EXPECT_NE(why.find(L"文件不完整：装入段超出文件末尾"), std::wstring::npos) << CFilePath::Native(why);

    Store(L"Cut", path);
    CTestManager manager;
    // At start the refusal is reported once and the sub-key keeps its Location.
    manager.LoadAll();
    ASSERT_EQ(manager.m_refused.size(), 1u);
    EXPECT_NE(manager.m_refused[0].second.find(L"文件不完整"), std::wstring::npos);
    EXPECT_EQ(Location(L"Cut"), path);
    // Listed unloaded with its reason, for the dialog to show; it stays
    // enabled, to be tried at the next start.
    ASSERT_EQ(manager.m_arrAddins.size(), 1u);
    const CAddinInfo& refused = manager.m_arrAddins[0];
    EXPECT_FALSE(refused.m_bLoaded);
    EXPECT_EQ(refused.m_hModule, nullptr);
    EXPECT_EQ(refused.m_strRefused, manager.m_refused[0].second);
    // The refused record is unloaded, yet saving writes EnableLoad 1 for it. enable starts at 0,
    // so reading 1 shows the value was written as enabled.
    EXPECT_TRUE(manager.SaveList());
    std::int32_t enable = 0;
    CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, KeyOf(L"Cut"), L"EnableLoad", CQEXRegeditBase::TypeDword, &enable);
    EXPECT_EQ(enable, 1);
    EXPECT_EQ(Location(L"Cut"), path);
}

TEST_F(CAddinManagerTest, AnExceptionLeavingAnEntryCountsAsFailure)
{
    // The add-in reads its orders under its profile key.
    const std::wstring orders = CProductKey::ProfileKey(L"TestAddin");
    for (const std::wstring entry : {L"name", L"count"})
    {
        SCOPED_TRACE(CFilePath::Native(entry));
        // The Throw order names the entry from which the add-in throws. A throw from the name
        // entry refuses the add-in; a throw from the count entry still loads it, with no commands.
        ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, orders, L"Throw", CQEXRegeditBase::TypeString,
                                                 &entry, TRUE));
        CAddinInfo record;
        std::wstring why;
        const BOOL loaded = CAddinManager::LoadAddin(Place(Folder()), record, TRUE, &why);
        if (entry == L"name")
            EXPECT_FALSE(loaded);
        else
            EXPECT_TRUE(loaded && record.m_nCommandCount == 0) << "a count that threw counts as none";
        record.Unload();
    }
}

TEST_F(CAddinManagerTest, UnsafePlacesAndStoresAreRefusedWithTheirReason)
{
    struct Case
    {
        const char* name;
        std::function<std::wstring()> place;
        const wchar_t* reason;
    };
    // Each case gives a path the loader must refuse and part of its reason: a relative path, a
    // group-writable file (0775), an others-writable folder (0757), a FIFO and a folder.
    const Case cases[] = {
        {"relative path", [] { return std::wstring(L"TestAddin.so"); }, L"不是绝对路径"},
        {"group-writable file",
         [] {
             const std::wstring path = Place(Folder());
             chmod(CFilePath::Native(path).c_str(), 0775);
             return path;
         },
         L"同组或其他用户可以写入"},
        {"others-writable folder",
         [] {
             const std::string folder = Folder();
             const std::wstring path = Place(folder);
             chmod(folder.c_str(), 0757);
             return path;
         },
         L"同组或其他用户可以写入"},
        {"a FIFO",
         [] {
             const std::string path = Folder() + "/Fifo.so";
             mkfifo(path.c_str(), 0600);
             return CFilePath::FromNative(path);
         },
         L"不是普通文件"},
        {"a folder", [] { return CFilePath::FromNative(Folder()); }, L"不是普通文件"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CAddinInfo record;
        std::wstring why;
        EXPECT_FALSE(CAddinManager::LoadAddin(c.place(), record, TRUE, &why));
        EXPECT_NE(why.find(c.reason), std::wstring::npos) << CFilePath::Native(why);
    }

    // The refused entry stays in the list, said at start.
    const std::string folder = Folder();
    const std::wstring path = Place(folder);
    // A file any user may write (0666), stored enabled: at start it is reported, listed unloaded
    // with its reason, and its entry stays.
    chmod(CFilePath::Native(path).c_str(), 0666);
    Store(L"Unsafe", path);
    CTestManager manager;
    manager.LoadAll();
    ASSERT_EQ(manager.m_refused.size(), 1u);
    EXPECT_EQ(manager.m_refused[0].first, path);
    ASSERT_EQ(manager.m_arrAddins.size(), 1u);
    EXPECT_FALSE(manager.m_arrAddins[0].m_bLoaded);
    EXPECT_NE(manager.m_arrAddins[0].m_strRefused.find(L"同组或其他用户可以写入"), std::wstring::npos);
    EXPECT_EQ(Location(L"Unsafe"), path);

    // A store others may read or write decides nothing.
    chmod(CFilePath::Native(path).c_str(), 0644);
    chmod(CRegStore::DefaultPath().c_str(), 0644);
    CTestManager open;
    std::vector<CAddinManager::Entry> entries;
    std::wstring why;
    EXPECT_FALSE(open.ReadList(entries, &why));
    EXPECT_NE(why.find(L"权限为0600"), std::wstring::npos);
    open.LoadAll();
    EXPECT_TRUE(open.m_arrAddins.empty());
    chmod(CRegStore::DefaultPath().c_str(), 0600);
}

TEST_F(CAddinManagerTest, OneFileNameInTwoFoldersIsSavedAndDeletedByItsOwnSubKey)
{
    // Two files named tool.so in different folders. Saving gives the first "tool.so" and the
    // second "tool.so (2)"; other.so was stored beforehand.
    const std::wstring first = Place(Folder(), "TestAddin", "tool.so");
    const std::wstring second = Place(Folder(), "TestAddin", "tool.so");
    Store(L"other.so", Place(Folder(), "TestAddin", "other.so"));
    CTestManager manager;
    for (const std::wstring& path : {first, second})
    {
        CAddinInfo record;
        ASSERT_TRUE(CAddinManager::LoadAddin(path, record, TRUE));
        manager.m_arrAddins.push_back(record);
    }
    manager.m_arrAddins[1].Unload();   // the second disabled
    ASSERT_TRUE(manager.SaveList());
    EXPECT_EQ(Location(L"tool.so"), first);
    EXPECT_EQ(Location(L"tool.so (2)"), second);

    CTestManager again;
    std::vector<CAddinManager::Entry> entries;
    // In upper-cased order, OTHER.SO < TOOL.SO < TOOL.SO (2), so the two tool.so entries come
    // second and third. The second is saved disabled because it was unloaded.
    ASSERT_TRUE(again.ReadList(entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].path, first);
    EXPECT_TRUE(entries[1].enabled);
    EXPECT_EQ(entries[2].path, second);
    EXPECT_FALSE(entries[2].enabled);

    // Deleting record 1 removes only the "tool.so (2)" sub-key.
    manager.DeleteAddin(1);
    EXPECT_EQ(Location(L"tool.so"), first) << "the other folder's add-in keeps its sub-key";
    EXPECT_FALSE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, KeyOf(L"tool.so (2)")));
    EXPECT_FALSE(Location(L"other.so").empty()) << "another add-in's sub-key is left alone";

    // A sub-key that names another file by now is not the record's to delete.
    Store(L"tool.so", second);
    // "tool.so" now names the second file, so deleting record 0 (the first file) leaves that key
    // alone. The record still leaves the list.
    manager.DeleteAddin(0);
    EXPECT_EQ(Location(L"tool.so"), second);
    EXPECT_TRUE(manager.m_arrAddins.empty());
}

TEST_F(CAddinManagerTest, AnAddinThatKillsTheStartIsNamedByTheMarkerAndDroppedOnYes)
{
    GTEST_FLAG_SET(death_test_style, "fast");   // the child shares this store
    const std::wstring abort = Place(Folder(), "TestAddinAbort");
    const std::wstring good = Place(Folder());
    Store(L"A", abort);
    Store(L"B", good);
    // The child dies inside LoadAll while loading the abort variant, which leaves the marker
    // naming that path for the next manager to read.
    EXPECT_DEATH(
        {
            CTestManager manager;
            manager.LoadAll();
        },
        "");
    CTestManager manager;
    EXPECT_EQ(manager.GetLoadingMarker(), abort);

    // With No, the question is asked once for the marked path and both entries stay. With Yes,
    // entry A is deleted, only the good add-in remains, and the marker is reset to "NULL".
    manager.m_answer = FALSE;
    std::vector<CAddinManager::Entry> entries;
    ASSERT_TRUE(manager.ReadList(entries));
    EXPECT_EQ(manager.m_asked, std::vector<std::wstring>{abort});
    EXPECT_EQ(entries.size(), 2u) << "No keeps it";

    manager.m_answer = TRUE;
    ASSERT_TRUE(manager.ReadList(entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, good);
    EXPECT_FALSE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, KeyOf(L"A")));
    EXPECT_EQ(manager.GetLoadingMarker(), L"NULL");
}

TEST(CAddinInfoTest, TextsAreTakenAsUtf8AndMenuTextsMadeShowable)
{
    // Bad UTF-8 becomes U+FFFD: one for a stray 0xFF, two for a cut-off two-byte start, two for an
    // overlong NUL, and three for an encoded surrogate.
    const std::pair<std::string, std::wstring> texts[] = {
        {"命令", L"命令"},
        {"a\xff" "b", L"a\xFFFD" "b"},
        {"\xe5\x91", L"\xFFFD\xFFFD"},
        {"\xc0\x80", L"\xFFFD\xFFFD"},
        {"\xed\xa0\x80", L"\xFFFD\xFFFD\xFFFD"},
    };
    for (const auto& [bytes, expected] : texts)
    {
        // The buffer comes from new[] and is not deleted here. TakeText takes the pointer by
        // reference and leaves it null, and a null pointer gives an empty text.
        char* text = new char[bytes.size() + 1];
        std::copy(bytes.c_str(), bytes.c_str() + bytes.size() + 1, text);
        EXPECT_EQ(CAddinInfo::TakeText(text), expected);
        EXPECT_EQ(text, nullptr);
    }
    char* none = nullptr;
    EXPECT_EQ(CAddinInfo::TakeText(none), L"");

    // A tab becomes a space. An empty or tab-only text falls back to the second argument followed
    // by the index, e.g. "工具 2".
    EXPECT_EQ(CAddinInfo::MenuText(L"a\tCtrl+Q", L"工具", 2), L"a Ctrl+Q");
    EXPECT_EQ(CAddinInfo::MenuText(L"", L"工具", 2), L"工具 2");
    EXPECT_EQ(CAddinInfo::MenuText(L"\t", L"工具", 0), L"工具 0");
}
}
