/*
 * Tests the recent-list store on its own: reading and writing its values under the OpenFileList
 * key, the sixteen-entry limit kept oldest first, the menu items built from the newest entries,
 * label escaping, and which command ids reopen an entry. The fixture's helpers read and write that
 * key directly, so a test can seed what the store reads or check what it wrote. Each test owns a
 * COwnState and a folder from CTestEnv::NewFolder, where lists that must exist on disk are
 * created.
 */
#include <shell/CRecentListStore.h>

#include "COwnState.h"
#include "CTestEnv.h"

#include <base/CFilePath.h>
#include <registry/RegApi.h>
#include <shared/CProductKey.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
class CRecentListStoreTest : public ::testing::Test
{
protected:
    // Built from CProductKey so the helpers reach the key holding the store's values, under
    // HKEY_LOCAL_MACHINE.
    std::wstring Key() const { return CProductKey::ProductKey() + L"\\OpenFileList"; }

    void PutText(const std::wstring& name, const std::wstring& text) const
    {
        // ASSERT_TRUE in a void helper returns only from the helper, so a failed write ends this
        // seeding step while the test body goes on.
        ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, Key(), name, CQEXRegeditBase::TypeString,
                                                 &text, TRUE));
    }
    void PutInt(const std::wstring& name, std::int32_t value) const
    {
        ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, Key(), name, CQEXRegeditBase::TypeDword,
                                                 &value, TRUE));
    }
    std::wstring GetText(const std::wstring& name) const
    {
        // The sentinel survives when no string value is read, so a missing name never matches an
        // expected empty string.
        std::wstring text = L"<unread>";
        CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, Key(), name, CQEXRegeditBase::TypeString, &text);
        return text;
    }
    std::int32_t GetInt(const std::wstring& name) const
    {
        // Left as is when nothing is read; no expected setting in these tests equals it.
        std::int32_t value = -12345;
        CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, Key(), name, CQEXRegeditBase::TypeInt, &value);
        return value;
    }
    // Lists named /lists/a.mop, /lists/b.mop, ...: they need not exist.
    static std::wstring List(int i) { return L"/lists/" + std::wstring(1, static_cast<wchar_t>(L'a' + i)) + L".mop"; }
    // A real file in the test's own folder.
    std::wstring RealList(const std::string& name) const
    {
        const std::string path = m_folder + "/" + name;
        CTestEnv::WriteFile(path, "");
        // The file is created empty because only its existence matters to OnRecentFile; FromNative
        // gives the wide form the store takes.
        return CFilePath::FromNative(path);
    }

    COwnState m_state;
    const std::string m_folder = CTestEnv::NewFolder("lists");
};
}

// An empty key leaves the defaults: four shown, full paths, imported lists off, shell registration
// on, path verbs off, and no entries or menu items.
TEST_F(CRecentListStoreTest, WithoutTheStoreTheDefaultsHold)
{
    CRecentListStore store;
    EXPECT_EQ(store.GetKeyPath(), L"SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统\\OpenFileList");
    store.ReadRecentList();
    const CRecentListStore::Settings settings = store.GetSettings();
    EXPECT_EQ(settings.nRecentShown, 4);
    EXPECT_EQ(settings.bRecentFullPath, TRUE);
    EXPECT_EQ(settings.bRecentImported, FALSE);
    EXPECT_EQ(settings.bShellRegister, TRUE);
    EXPECT_EQ(settings.bShellPathVerbs, FALSE);
    EXPECT_TRUE(store.GetRecentFiles().empty());
    EXPECT_TRUE(store.BuildRecentMenu().empty());
}

// Zero-padded to two digits, so indexes 0 to 15 name the slots 00 to 15.
TEST_F(CRecentListStoreTest, ValueNamesAreTwoDigits)
{
    const std::vector<std::pair<int, std::wstring>> cases = {{0, L"00"}, {9, L"09"}, {10, L"10"}, {15, L"15"}};
    for (const auto& [index, name] : cases)
        EXPECT_EQ(CRecentListStore::ValueName(index), name);
}

// Seventeen adds against a sixteen-entry limit drop List(0), so slot 00 holds List(1) and slot 15
// holds List(16), the newest.
TEST_F(CRecentListStoreTest, SeventeenListsKeepTheSixteenNewestOldestFirst)
{
    {
        CRecentListStore store;
        store.ReadRecentList();
        for (int i = 0; i < 17; ++i)
        {
            store.AddRecentFile(List(i), TRUE);
            // Building the menu between adds, as a window does, must leave the stored order
            // checked below.
            store.BuildRecentMenu();
        }
        // Written inside the inner scope, so this store is gone before the key is read and a
        // second store reads it back.
        store.WriteRecentList();
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(GetText(CRecentListStore::ValueName(i)), List(i + 1)) << i;
    CRecentListStore again;
    again.ReadRecentList();
    EXPECT_EQ(again.GetRecentFiles().size(), 16u);
    EXPECT_EQ(again.GetRecentFiles().back(), List(16));
}

// One entry with seven shown: slot 00 holds it and slots 01 to 15 must be written as empty
// strings, since a missing value would read back as <unread>.
TEST_F(CRecentListStoreTest, WritingFillsEveryValueAndTheFiveSettings)
{
    CRecentListStore store;
    store.ReadRecentList();
    store.AddRecentFile(List(0), TRUE);
    // The fields go in order nRecentShown, bRecentFullPath, bRecentImported, bShellRegister,
    // bShellPathVerbs, so this maps to FileCount 7, FullPath 0, HasReadFile 1, FileExp 0 and
    // FileChn 1 below.
    store.OnListSettings({7, FALSE, TRUE, FALSE, TRUE});
    store.WriteRecentList();
    EXPECT_EQ(GetText(L"00"), List(0));
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(GetText(CRecentListStore::ValueName(i)), L"") << i;
    const std::vector<std::pair<std::wstring, int>> ints = {
        {L"FileCount", 7}, {L"FullPath", 0}, {L"HasReadFile", 1}, {L"FileExp", 0}, {L"FileChn", 1}};
    for (const auto& [name, value] : ints)
        EXPECT_EQ(GetInt(name), value) << name;
}

TEST_F(CRecentListStoreTest, ReadingSkipsShortOrMissingPathsAndClampsTheCount)
{
    PutText(L"00", L"/a.mo");          // five characters: no path
    PutText(L"01", L"/ab.mop");
    PutText(L"03", L"/cd.mop");        // "02" missing
    PutInt(L"04", 5);                  // another type: not read
    PutText(L"15", L"/ef.mop");
    // Each stored FileCount is paired with the nRecentShown it must read back as; 0 and 16 pass
    // through at the edges.
    const std::vector<std::pair<std::int32_t, int>> counts = {
        {-1, 0}, {0, 0}, {16, 16}, {17, 16}, {0x7FFFFFFF, 16}, {5, 5}};
    for (const auto& [stored, read] : counts)
    {
        PutInt(L"FileCount", stored);
        // A new store each round, so the count it reads comes from this round's FileCount alone.
        CRecentListStore store;
        store.ReadRecentList();
        store.ReadRecentList();   // reading again replaces, never adds
        EXPECT_EQ(store.GetSettings().nRecentShown, read) << stored;
        // Gaps are closed rather than kept: slots 01, 03 and 15 come back as three entries in slot
        // order.
        EXPECT_EQ(store.GetRecentFiles(), (std::vector<std::wstring>{L"/ab.mop", L"/cd.mop", L"/ef.mop"}));
    }
}

// Entries are added oldest first; items come newest first, and ids count down to 1200 for the
// oldest shown, so ten entries with four shown give 1203, 1202, 1201, 1200.
TEST_F(CRecentListStoreTest, TheMenuShowsTheNewestEntriesNewestFirst)
{
    struct Case
    {
        int entries;
        int shown;
        BOOL fullPath;
        std::vector<CRecentListStore::MenuItem> items;
    };
    const std::vector<Case> cases = {
        {10, 4, TRUE, {{L"&0 /lists/j.mop", 1203}, {L"&1 /lists/i.mop", 1202},
                       {L"&2 /lists/h.mop", 1201}, {L"&3 /lists/g.mop", 1200}}},
        {2, 4, FALSE, {{L"&0 b.mop", 1201}, {L"&1 a.mop", 1200}}},
        {3, 0, TRUE, {}},
        {0, 4, TRUE, {}},
    };
    for (const Case& c : cases)
    {
        CRecentListStore store;
        // Only the shown count and the full-path flag shape the menu here; with full paths off
        // only the file name is shown, as in a.mop and b.mop.
        store.OnListSettings({c.shown, c.fullPath, FALSE, TRUE, FALSE});
        for (int i = 0; i < c.entries; ++i)
            store.AddRecentFile(List(i), TRUE);
        const std::vector<CRecentListStore::MenuItem> items = store.BuildRecentMenu();
        // Sizes are checked with ASSERT first so the loop below never indexes past either vector;
        // a shown count of 0 or no entries must give no items.
        ASSERT_EQ(items.size(), c.items.size()) << c.entries << " " << c.shown;
        for (size_t k = 0; k < items.size(); ++k)
        {
            EXPECT_EQ(items[k].text, c.items[k].text);
            EXPECT_EQ(items[k].id, c.items[k].id);
        }
    }
}

// A label doubles each & so it is not taken as an accelerator, turning && into &&&&, and turns
// tabs, line breaks, DEL, NEL and the line separator into spaces.
TEST_F(CRecentListStoreTest, MenuTextsDoubleAmpersandsAndBlankControlCharacters)
{
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"/图纸/A&B.mop", L"&0 /图纸/A&&B.mop"},
        {L"/x/a\tb\nc\x7f\x85.mop", L"&0 /x/a b c  .mop"},
        {L"/x/line\x2028sep.mop", L"&0 /x/line sep.mop"},
        {L"/x/&&.mop", L"&0 /x/&&&&.mop"},
        // A name in GBK bytes shows its characters, never the bytes' escapes.
        {L"/x/\xDCB8\xDCF1.mop", L"&0 /x/格.mop"},
    };
    for (const auto& [path, text] : cases)
        EXPECT_EQ(CRecentListStore::MenuText(0, path, TRUE), text);
    // Without the full path only the part after the last slash is shown, so the & in the folder
    // never reaches the label; index 3 gives the &3 prefix.
    EXPECT_EQ(CRecentListStore::MenuText(3, L"/x&y/a&b.mop", FALSE), L"&3 a&&b.mop");
}

// Ten real files with four shown: only ids 1200 to 1203 reopen anything.
TEST_F(CRecentListStoreTest, ARecentCommandReopensItsEntry)
{
    CRecentListStore store;
    std::vector<std::wstring> lists;
    for (int i = 0; i < 10; ++i)
    {
        lists.push_back(RealList("list" + std::to_string(i) + ".mop"));
        store.AddRecentFile(lists.back(), TRUE);
    }
    const std::vector<CRecentListStore::MenuItem> items = store.BuildRecentMenu();
    ASSERT_EQ(items.size(), 4u);
    std::wstring path;
    // items[0] is the newest, so its id reopens lists[9]; items[3], the oldest shown, reopens
    // lists[6].
    EXPECT_EQ(store.OnRecentFile(items[0].id, path), CRecentListStore::RecentOpen);
    EXPECT_EQ(path, lists[9]);
    EXPECT_EQ(store.OnRecentFile(items[3].id, path), CRecentListStore::RecentOpen);
    EXPECT_EQ(path, lists[6]);
    // 1199 and 1204 lie just outside the shown ids, 1216 lies past where a sixteenth id would end,
    // and 0 is no item.
    for (UINT id : {1199u, 1204u, 1216u, 0u})
        EXPECT_EQ(store.OnRecentFile(id, path), CRecentListStore::RecentNone) << id;

    // Once the file is removed the same id gives RecentMissing, still reporting its path, and the
    // entry stays in the list.
    ASSERT_EQ(::unlink(CFilePath::Native(lists[9]).c_str()), 0);
    EXPECT_EQ(store.OnRecentFile(items[0].id, path), CRecentListStore::RecentMissing);
    EXPECT_EQ(path, lists[9]);
    EXPECT_EQ(store.GetRecentFiles().size(), 10u);
    EXPECT_STREQ(CRecentListStore::MissingCaption, L"文件不存在");
}

// A list already present moves to the newest place instead of being added twice.
TEST_F(CRecentListStoreTest, AListAlreadyThereMovesToTheNewestPlace)
{
    const std::wstring real = RealList("same.mop");
    const std::string link = m_folder + "/link.mop";
    // The link is a second path text naming the same file.
    ASSERT_EQ(::symlink(CFilePath::Native(real).c_str(), link.c_str()), 0);
    // SAME.mop is never created, so it names another, absent file rather than matching real.
    const std::wstring upper = CFilePath::FromNative(m_folder + "/SAME.mop");
    struct Case
    {
        std::wstring added;
        std::vector<std::wstring> after;
    };
    const std::vector<Case> cases = {
        {real, {List(0), real}},                          // the same text
        {CFilePath::FromNative(link), {List(0), CFilePath::FromNative(link)}},   // the same file
        {upper, {real, List(0), upper}},                  // names are case-sensitive
    };
    for (const Case& c : cases)
    {
        CRecentListStore store;
        // Each case starts with real oldest and List(0) after it, so a match must move real past
        // List(0).
        store.AddRecentFile(real, TRUE);
        store.AddRecentFile(List(0), TRUE);
        store.AddRecentFile(c.added, TRUE);
        EXPECT_EQ(store.GetRecentFiles(), c.after) << CFilePath::Native(c.added);
    }
}

// A list added with FALSE is stored only when bRecentImported is set; one added with TRUE is
// stored either way and becomes the newest.
TEST_F(CRecentListStoreTest, ImportedListsCountOnlyWhenAskedFor)
{
    for (const BOOL imported : {FALSE, TRUE})
    {
        CRecentListStore store;
        store.OnListSettings({4, TRUE, imported, TRUE, FALSE});
        store.AddRecentFile(List(0), FALSE);
        EXPECT_EQ(store.GetRecentFiles().size(), imported ? 1u : 0u);
        store.AddRecentFile(List(1), TRUE);
        EXPECT_EQ(store.GetRecentFiles().back(), List(1));
    }
}
