// The registry calls against a real store: Win32's answers for names, sizes,
// types, deletion, enumeration, rights, read-only keys and deleted handles.
#include "CTestEnv.h"
#include <registry/RegApi.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
class RegApiTest : public ::testing::Test
{
protected:
    // Each test gets a fresh store from CTestEnv::NewRegistry. Its path is kept so the sqlite
    // checks can open the same database directly.
    void SetUp() override { m_strStore = CTestEnv::NewRegistry(); }
    void TearDown() override
    {
        // Closes every handle that Create or Open recorded, including handles whose keys a test
        // has since deleted. The close results are not checked.
        for (HKEY key : m_keys)
            RegCloseKey(key);
    }

    // Creates or opens a key with full access. The failure is an EXPECT, not an ASSERT, so the
    // test goes on, and the handle variable is recorded whatever the result.
    HKEY Create(const std::wstring& path, HKEY root = HKEY_CURRENT_USER)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS)
            << "creating " << testing::PrintToString(path);
        m_keys.push_back(key);
        return key;
    }
    LONG Open(const std::wstring& path, REGSAM access, HKEY& key, HKEY root = HKEY_CURRENT_USER)
    {
        // Reset first, so that a failed open leaves the caller's handle null unless the call
        // writes it. KeyPathForms relies on this when it compares the handle with nullptr.
        key = nullptr;
        LONG status = RegOpenKeyEx(root, path.c_str(), 0, access, &key);
        // Only a non-null handle is recorded for TearDown. The status is returned untouched so
        // tests can check exact error codes.
        if (key)
            m_keys.push_back(key);
        return status;
    }
    static LONG SetText(HKEY key, const wchar_t* name, const std::wstring& text)
    {
        // The size counts the terminating null. For "abc" it is (3 + 1) * sizeof(wchar_t) bytes,
        // the size QueryGivesWideSizes expects back.
        return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    static LONG SetDword(HKEY key, const wchar_t* name, DWORD value)
    {
        return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                             sizeof(value));
    }
    static std::wstring GetText(HKEY key, const wchar_t* name)
    {
        // The zero-filled 512-character buffer makes the text end at its first null, even for
        // stored data without one, as long as it is shorter than the buffer. Errors and non-REG_SZ
        // types come back as marker strings, so a failing EXPECT_EQ shows the status or type.
        wchar_t buffer[512] = {};
        DWORD size = sizeof(buffer);
        DWORD type = REG_NONE;
        LONG status =
            RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        if (status != ERROR_SUCCESS)
            return L"<status " + std::to_wstring(status) + L">";
        return type == REG_SZ ? std::wstring(buffer) : L"<type " + std::to_wstring(type) + L">";
    }
    // Walks indexes from 0 until any status other than success, normally ERROR_NO_MORE_ITEMS. The
    // length is reset to 256 each round because the call overwrites it with the name's length
    // without the null, and that length builds the string.
    static std::vector<std::wstring> SubKeys(HKEY key)
    {
        std::vector<std::wstring> names;
        wchar_t name[256];
        DWORD length = 256;
        for (DWORD i = 0; RegEnumKeyEx(key, i, name, &length, nullptr, nullptr, nullptr,
                                       nullptr) == ERROR_SUCCESS;
             ++i, length = 256)
            names.emplace_back(name, length);
        return names;
    }
    // Same walk over value names. The unnamed default value shows up as an empty name.
    static std::vector<std::wstring> ValueNames(HKEY key)
    {
        std::vector<std::wstring> names;
        wchar_t name[256];
        DWORD length = 256;
        for (DWORD i = 0; RegEnumValue(key, i, name, &length, nullptr, nullptr, nullptr,
                                       nullptr) == ERROR_SUCCESS;
             ++i, length = 256)
            names.emplace_back(name, length);
        return names;
    }

    std::string m_strStore;
    // Handles closed in TearDown. An entry may be null when a Create failed.
    std::vector<HKEY> m_keys;
};

TEST_F(RegApiTest, NamesMatchWithoutAsciiCaseAndKeepTheirFirstSpelling)
{
    HKEY key = Create(L"Software\\MixedCase\\子键");
    ASSERT_EQ(SetText(key, L"Location", L"first"), ERROR_SUCCESS);
    // Differs from the first name only in ASCII case, so this overwrites the same value: its data
    // becomes "second" while its name keeps the spelling "Location".
    ASSERT_EQ(SetText(key, L"LOCATION", L"second"), ERROR_SUCCESS);

    HKEY again = nullptr;
    // Only the ASCII parts change case. The CJK level must match exactly.
    ASSERT_EQ(Open(L"SOFTWARE\\mixedcase\\子键", KEY_READ, again), ERROR_SUCCESS);
    EXPECT_EQ(GetText(again, L"location"), L"second");
    EXPECT_EQ(ValueNames(again), std::vector<std::wstring>{L"Location"});

    HKEY software = nullptr;
    ASSERT_EQ(Open(L"software", KEY_READ, software), ERROR_SUCCESS);
    // The store is fresh, so Software holds just this one subkey, listed with the spelling it was
    // first created with.
    EXPECT_EQ(SubKeys(software), std::vector<std::wstring>{L"MixedCase"});

    // Only ASCII folds: letters beyond it are different names.
    Create(L"Software\\Ä");
    HKEY other = nullptr;
    EXPECT_EQ(Open(L"Software\\ä", KEY_READ, other), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegApiTest, KeyPathForms)
{
    HKEY key = Create(L"Software\\A\\B");
    ASSERT_EQ(SetText(key, nullptr, L"default"), ERROR_SUCCESS);
    const struct
    {
        const wchar_t* path;
        LONG status;
    } cases[] = {
        {L"Software\\A\\B", ERROR_SUCCESS},     {L"Software\\A\\B\\", ERROR_SUCCESS},
        {L"Software\\A\\\\B", ERROR_INVALID_PARAMETER}, {L"\\Software\\A", ERROR_INVALID_PARAMETER},
        {L"Software\\A\\B\\\\", ERROR_INVALID_PARAMETER}, {L"Software\\A\\C", ERROR_FILE_NOT_FOUND},
        {L"", ERROR_SUCCESS},
    };
    for (const auto& c : cases)
    {
        HKEY opened = nullptr;
        EXPECT_EQ(Open(c.path, KEY_READ, opened), c.status) << testing::PrintToString(std::wstring(c.path));
        // A handle comes back exactly when the open succeeds.
        EXPECT_EQ(opened != nullptr, c.status == ERROR_SUCCESS);
        HKEY created = nullptr;
        // Paths that open rejects as malformed are rejected by create too, so create never makes
        // an empty-named level from a doubled or leading separator.
        if (c.status == ERROR_INVALID_PARAMETER)
        {
            EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, c.path, 0, nullptr, 0, KEY_ALL_ACCESS,
                                     nullptr, &created, nullptr),
                      ERROR_INVALID_PARAMETER);
        }
    }
    HKEY opened = nullptr;
    // A single trailing separator names the same key B, whose default value was set above.
    ASSERT_EQ(Open(L"Software\\A\\B\\", KEY_READ, opened), ERROR_SUCCESS);
    // The unnamed default value: null and empty name are the same value.
    EXPECT_EQ(GetText(opened, L""), L"default");
    EXPECT_EQ(GetText(opened, nullptr), L"default");
}

TEST_F(RegApiTest, CreateReportsItsDispositionAndMakesEveryMissingLevel)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    // One call creates all three missing levels under HKEY_LOCAL_MACHINE, and the disposition
    // reports a new key.
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统\\QEXSoftProf",
                             0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    m_keys.push_back(key);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // Lowercase "software" matches the level just created. An empty class string is accepted,
    // unlike the non-empty class below.
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"software\\紫檀木工作室", 0, L"", 0, KEY_READ,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    m_keys.push_back(key);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    // Classes and volatile keys are not kept, so asking for them fails.
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"X", 0, L"class", 0, KEY_READ, nullptr, &key,
                             nullptr),
              ERROR_INVALID_PARAMETER);
    // Option value 1 is the one Win32 names REG_OPTION_VOLATILE.
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"X", 0, nullptr, 1, KEY_READ, nullptr, &key,
                             nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST_F(RegApiTest, QueryGivesWideSizesAndNeverOverrunsABuffer)
{
    HKEY key = Create(L"Software\\Sizes");
    ASSERT_EQ(SetText(key, L"Text", L"abc"), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(RegQueryValueEx(key, L"Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // Four wide characters: "abc" plus its null.
    EXPECT_EQ(size, 4 * sizeof(wchar_t));

    wchar_t buffer[4];
    std::memset(buffer, 0xAB, sizeof(buffer));
    // One wide character short of the four needed.
    size = 3 * sizeof(wchar_t);
    EXPECT_EQ(RegQueryValueEx(key, L"Text", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_MORE_DATA);
    // On ERROR_MORE_DATA the size is set to what the value needs.
    EXPECT_EQ(size, 4 * sizeof(wchar_t));
    // Every byte still holds the 0xAB fill, so no partial copy happens on a short buffer.
    for (size_t i = 0; i < sizeof(buffer); ++i)
        ASSERT_EQ(reinterpret_cast<BYTE*>(buffer)[i], 0xAB) << "byte " << i << " was written";

    size = sizeof(buffer);
    ASSERT_EQ(RegQueryValueEx(key, L"Text", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(buffer), L"abc");

    // A data buffer without a size pointer is invalid.
    EXPECT_EQ(RegQueryValueEx(key, L"Text", nullptr, &type, reinterpret_cast<BYTE*>(buffer), nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueEx(key, L"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // With every output null, the call only checks that the value exists.
    EXPECT_EQ(RegQueryValueEx(key, L"Text", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
}

TEST_F(RegApiTest, EveryTypeComesBackAsStored)
{
    HKEY key = Create(L"Software\\Types");
    const std::wstring chinese = L"D:\\图纸\\总平面图.dwg";
    const DWORD number = 0xDEADBEEF;
    // Built with an explicit length so the embedded null bytes stay in the string.
    const std::string binary("\x00\x01\xFF\x00", 4);
    const unsigned long long qword = 0x0123456789ABCDEFull;
    struct Case
    {
        const wchar_t* name;
        DWORD type;
        std::string bytes;
    };
    // Includes the terminator bytes, so each text case is stored with its null. An empty text is a
    // single zero character.
    auto wide = [](const std::wstring& text) {
        return std::string(reinterpret_cast<const char*>(text.c_str()),
                           (text.size() + 1) * sizeof(wchar_t));
    };
    const Case cases[] = {
        {L"Chinese", REG_SZ, wide(chinese)},
        {L"Empty", REG_SZ, wide(L"")},
        {L"Expand", REG_EXPAND_SZ, wide(L"%HOME%/x")},
        {L"Dword", REG_DWORD, std::string(reinterpret_cast<const char*>(&number), 4)},
        {L"Binary", REG_BINARY, binary},
        {L"EmptyBinary", REG_BINARY, std::string()},
        {L"Qword", REG_QWORD, std::string(reinterpret_cast<const char*>(&qword), 8)},
        {L"None", REG_NONE, std::string("\x7F", 1)},
    };
    for (const Case& c : cases)
        ASSERT_EQ(RegSetValueEx(key, c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.bytes.data()),
                                static_cast<DWORD>(c.bytes.size())),
                  ERROR_SUCCESS);
    for (const Case& c : cases)
    {
        // 64 bytes fit the largest case: the Chinese path is 14 characters plus a null, 15 *
        // sizeof(wchar_t), which is at most 60 bytes.
        std::string back(64, '\0');
        DWORD size = static_cast<DWORD>(back.size());
        DWORD type = 0;
        ASSERT_EQ(RegQueryValueEx(key, c.name, nullptr, &type, reinterpret_cast<BYTE*>(back.data()),
                                  &size),
                  ERROR_SUCCESS);
        // Trimmed to the reported size so the comparison is byte-exact. EmptyBinary reads back as
        // size 0.
        back.resize(size);
        EXPECT_EQ(type, c.type) << testing::PrintToString(std::wstring(c.name));
        EXPECT_EQ(back, c.bytes) << testing::PrintToString(std::wstring(c.name));
    }

    // A text ends at its first null, or at the size given when it has none.
    const wchar_t cut[] = {L'a', L'b', L'\0', L'c'};
    ASSERT_EQ(RegSetValueEx(key, L"Cut", 0, REG_SZ, reinterpret_cast<const BYTE*>(cut), sizeof(cut)),
              ERROR_SUCCESS);
    EXPECT_EQ(GetText(key, L"Cut"), L"ab");
    ASSERT_EQ(RegSetValueEx(key, L"NoNull", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"xyz"),
                            2 * sizeof(wchar_t)),
              ERROR_SUCCESS);
    // Only two characters' worth of bytes are given, so the text is "xy" and the 'z' is not
    // stored.
    EXPECT_EQ(GetText(key, L"NoNull"), L"xy");
    // A character that is no Unicode scalar cannot be stored as UTF-8.
    const wchar_t bad[] = {L'a', static_cast<wchar_t>(0xD800), L'\0'};
    // 0xD800 on its own is a surrogate code unit, not a scalar value.
    EXPECT_EQ(RegSetValueEx(key, L"Bad", 0, REG_SZ, reinterpret_cast<const BYTE*>(bad), sizeof(bad)),
              ERROR_INVALID_PARAMETER);
    // The rejected write leaves no value behind.
    EXPECT_EQ(RegQueryValueEx(key, L"Bad", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegApiTest, ChineseNamesAndTextsAreUtf8InTheStore)
{
    const std::wstring path = L"SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统";
    HKEY key = Create(path, HKEY_LOCAL_MACHINE);
    ASSERT_EQ(SetText(key, L"图纸目录", L"/home/用户/图纸"), ERROR_SUCCESS);

    HKEY back = nullptr;
    ASSERT_EQ(Open(path, KEY_READ, back, HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    EXPECT_EQ(GetText(back, L"图纸目录"), L"/home/用户/图纸");
    EXPECT_EQ(ValueNames(back), std::vector<std::wstring>{L"图纸目录"});

    // Other tools read the same database: names and texts are UTF-8 there.
    sqlite3* db = nullptr;
    // Opens the very database file the registry calls write, read-only.
    ASSERT_EQ(sqlite3_open_v2(m_strStore.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // The store is fresh and holds only the one value set above, so the first row of vals is that
    // value.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, CAST(data AS TEXT) FROM vals", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))), "图纸目录");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))),
              "/home/用户/图纸");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(RegApiTest, DeleteKeyRefusesSubkeysWhileDeleteTreeTakesThemAll)
{
    HKEY parent = Create(L"Software\\Parent");
    HKEY child = Create(L"Software\\Parent\\Child\\Grandchild");
    ASSERT_EQ(SetText(parent, L"V", L"1"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(child, L"V", L"2"), ERROR_SUCCESS);
    HKEY software = Create(L"Software");

    // Parent still has Child, so nothing is deleted and the grandchild's value still reads back.
    EXPECT_EQ(RegDeleteKey(software, L"Parent"), ERROR_KEY_HAS_CHILDREN);
    EXPECT_EQ(GetText(child, L"V"), L"2");
    EXPECT_EQ(RegDeleteKey(software, L"Nowhere"), ERROR_FILE_NOT_FOUND);
    // A null subkey is invalid here, whereas RegDeleteTree below accepts null to clear the key
    // itself.
    EXPECT_EQ(RegDeleteKey(software, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L""), ERROR_ACCESS_DENIED);   // a root stays

    // The path is relative to the handle. Grandchild has no subkeys, so the plain delete succeeds,
    // but Child remains under Parent.
    EXPECT_EQ(RegDeleteKey(parent, L"Child\\Grandchild"), ERROR_SUCCESS);
    // Lowercase "parent" matches without ASCII case. The tree call removes Parent together with
    // the remaining Child.
    EXPECT_EQ(RegDeleteTree(software, L"parent"), ERROR_SUCCESS);
    HKEY gone = nullptr;
    EXPECT_EQ(Open(L"Software\\Parent", KEY_READ, gone), ERROR_FILE_NOT_FOUND);

    // Without a subkey, the key stays and loses its values and subkeys.
    HKEY kept = Create(L"Software\\Kept\\Sub");
    ASSERT_EQ(SetText(kept, L"V", L"3"), ERROR_SUCCESS);
    HKEY top = Create(L"Software\\Kept");
    ASSERT_EQ(SetText(top, L"V", L"4"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTree(top, nullptr), ERROR_SUCCESS);
    // Seeded with 9 so that a call leaving them untouched would fail the zero checks.
    DWORD subKeys = 9;
    DWORD values = 9;
    ASSERT_EQ(RegQueryInfoKey(top, &subKeys, &values), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 0u);
    EXPECT_EQ(values, 0u);
}

TEST_F(RegApiTest, ReadOnlyKeyReadsButNeverChanges)
{
    HKEY key = Create(L"Software\\Locked\\Inner");
    ASSERT_EQ(SetText(key, L"V", L"kept"), ERROR_SUCCESS);
    // Marks only Software\Locked, not its subkey Inner.
    ASSERT_EQ(RegSetKeyReadOnly(HKEY_CURRENT_USER, L"Software\\Locked", true), ERROR_SUCCESS);

    HKEY reader = nullptr;
    ASSERT_EQ(Open(L"Software\\Locked", KEY_READ, reader), ERROR_SUCCESS);
    // Any requested write right is refused when the key is opened, while KEY_READ above is
    // allowed.
    for (REGSAM access : {KEY_WRITE, KEY_SET_VALUE, KEY_CREATE_SUB_KEY, KEY_ALL_ACCESS})
    {
        HKEY writer = nullptr;
        EXPECT_EQ(Open(L"Software\\Locked", access, writer), ERROR_ACCESS_DENIED) << access;
        EXPECT_EQ(writer, nullptr);
    }
    HKEY created = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\Locked", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &created, nullptr),
              ERROR_ACCESS_DENIED);
    // Adding a subkey under the read-only key is refused even when only KEY_READ is asked for the
    // new key.
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\Locked\\New", 0, nullptr, 0, KEY_READ,
                             nullptr, &created, nullptr),
              ERROR_ACCESS_DENIED);
    // A tree holding a read-only key is not deleted, not even in part.
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, L"Software"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetText(key, L"V"), L"kept");
    HKEY inner = nullptr;
    // Inner is not read-only itself: the mark does not pass to subkeys for their own writes.
    EXPECT_EQ(Open(L"Software\\Locked\\Inner", KEY_WRITE, inner), ERROR_SUCCESS);

    ASSERT_EQ(RegSetKeyReadOnly(HKEY_CURRENT_USER, L"Software\\Locked", false), ERROR_SUCCESS);
    HKEY writer = nullptr;
    EXPECT_EQ(Open(L"Software\\Locked", KEY_WRITE, writer), ERROR_SUCCESS);
    // Once the mark is cleared, the whole tree, Locked included, can go.
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, L"Software"), ERROR_SUCCESS);
}

TEST_F(RegApiTest, HandleOfADeletedKeyAnswersKeyDeleted)
{
    HKEY key = Create(L"Software\\Doomed");
    ASSERT_EQ(SetText(key, L"V", L"1"), ERROR_SUCCESS);
    // Deleted by path while the handle `key` is still open.
    ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L"Software\\Doomed"), ERROR_SUCCESS);
    // A new key of the same name is another key: the old handle stays dead.
    HKEY reborn = Create(L"Software\\Doomed");
    ASSERT_EQ(SetText(reborn, L"V", L"2"), ERROR_SUCCESS);

    DWORD size = 0;
    wchar_t name[32];
    DWORD length = 32;
    // Every kind of call through the old handle answers ERROR_KEY_DELETED rather than not found or
    // success.
    EXPECT_EQ(RegQueryValueEx(key, L"V", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(SetText(key, L"V", L"3"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegDeleteValue(key, L"V"), ERROR_KEY_DELETED);
    EXPECT_EQ(RegEnumValue(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_KEY_DELETED);
    EXPECT_EQ(RegQueryInfoKey(key, nullptr, nullptr), ERROR_KEY_DELETED);
    HKEY child = nullptr;
    EXPECT_EQ(RegCreateKeyEx(key, L"Child", 0, nullptr, 0, KEY_READ, nullptr, &child, nullptr),
              ERROR_KEY_DELETED);
    // The handle to the new key sees only the new key's data.
    EXPECT_EQ(GetText(reborn, L"V"), L"2");
}

TEST_F(RegApiTest, HandleRightsDecideWhatItMayDo)
{
    HKEY key = Create(L"Software\\Rights\\Sub");
    ASSERT_EQ(SetText(key, L"V", L"1"), ERROR_SUCCESS);
    HKEY queryOnly = nullptr;
    HKEY setOnly = nullptr;
    ASSERT_EQ(Open(L"Software\\Rights", KEY_QUERY_VALUE, queryOnly), ERROR_SUCCESS);
    ASSERT_EQ(Open(L"Software\\Rights", KEY_SET_VALUE, setOnly), ERROR_SUCCESS);

    wchar_t name[32];
    DWORD length = 32;
    EXPECT_EQ(SetText(queryOnly, L"V", L"x"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(queryOnly, L"V"), ERROR_ACCESS_DENIED);
    // KEY_QUERY_VALUE alone does not allow listing subkeys.
    EXPECT_EQ(RegEnumKeyEx(queryOnly, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_ACCESS_DENIED);
    // A set-only handle cannot read values, not even to check that one exists.
    EXPECT_EQ(RegQueryValueEx(setOnly, L"V", nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(SetText(setOnly, L"W", L"y"), ERROR_SUCCESS);
    HKEY child = nullptr;
    EXPECT_EQ(RegCreateKeyEx(queryOnly, L"New", 0, nullptr, 0, KEY_READ, nullptr, &child, nullptr),
              ERROR_ACCESS_DENIED);
    // Deleting is decided by the deleted key, not by the handle's rights.
    EXPECT_EQ(RegDeleteTree(queryOnly, L"Sub"), ERROR_SUCCESS);

    // A null handle is invalid both for queries and for closing.
    EXPECT_EQ(RegQueryInfoKey(nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
    // Closing a predefined root handle reports success.
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    // A null result pointer is a parameter error, not a handle error.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST_F(RegApiTest, EnumerationIsInCaseInsensitiveNameOrder)
{
    HKEY key = Create(L"Software\\Enum");
    // Inserted out of order. Each name serves as both a subkey and a value of the same key.
    for (const wchar_t* name : {L"b", L"A", L"中", L"C"})
    {
        Create(std::wstring(L"Software\\Enum\\") + name);
        ASSERT_EQ(SetText(key, name, name), ERROR_SUCCESS);
    }
    ASSERT_EQ(SetText(key, nullptr, L"default"), ERROR_SUCCESS);
    // A, b, C sort as if ASCII case were folded, and 中 comes after the ASCII letters.
    EXPECT_EQ(SubKeys(key), (std::vector<std::wstring>{L"A", L"b", L"C", L"中"}));
    // The default value's empty name sorts before every other name.
    EXPECT_EQ(ValueNames(key), (std::vector<std::wstring>{L"", L"A", L"b", L"C", L"中"}));
    DWORD subKeys = 0;
    DWORD values = 0;
    ASSERT_EQ(RegQueryInfoKey(key, &subKeys, &values), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 4u);
    EXPECT_EQ(values, 5u);

    // It sorts between C and 中, so index 3 is now LongerName, whose ten characters do not fit the
    // 4-character buffer.
    Create(L"Software\\Enum\\LongerName");
    wchar_t name[4];
    std::wmemset(name, L'#', 4);
    DWORD length = 4;
    EXPECT_EQ(RegEnumKeyEx(key, 3, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    EXPECT_EQ(length, 11u);   // what it needs, with the null
    // The too-small name buffer is left untouched.
    EXPECT_EQ(std::wstring(name, 4), L"####");
    length = 4;
    // Index 9 is past the five subkeys.
    EXPECT_EQ(RegEnumKeyEx(key, 9, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);

    // A short data buffer leaves name and data alone and tells both sizes.
    BYTE data[4] = {1, 2, 3, 4};
    DWORD dataSize = sizeof(data);
    length = 4;
    // Index 0 is the default value. Its empty name would fit in four characters, but its data
    // L"default" needs 8 * sizeof(wchar_t) bytes, so neither buffer is written.
    EXPECT_EQ(RegEnumValue(key, 0, name, &length, nullptr, nullptr, data, &dataSize), ERROR_MORE_DATA);
    EXPECT_EQ(dataSize, 8 * sizeof(wchar_t));
    EXPECT_EQ(data[0], 1);
    EXPECT_EQ(std::wstring(name, 4), L"####");
}

// A tree is read in UTF-8, each key before its subkeys in name order. A
// damaged store whose parents make a loop is read to its end, each key once.
TEST_F(RegApiTest, ReadTreeGivesEachKeyOnceInNameOrder)
{
    HKEY top = Create(L"Software\\树");
    Create(L"Software\\树\\b\\Deep");
    Create(L"Software\\树\\A");
    ASSERT_EQ(SetText(top, L"名", L"值"), ERROR_SUCCESS);
    // Paths are relative to top and are UTF-8 std::string, with top itself as the empty path.
    std::vector<RegTreeKey> keys;
    ASSERT_EQ(RegReadTree(top, keys), ERROR_SUCCESS);
    // Captures keys by reference, so it also reflects the second read at 470.
    auto paths = [&]() {
        std::vector<std::string> found;
        for (const RegTreeKey& key : keys)
            found.push_back(key.path);
        return found;
    };
    // Each key comes before its subkeys, and b's child Deep follows b before any later sibling.
    EXPECT_EQ(paths(), (std::vector<std::string>{"", "A", "b", "b\\Deep"}));
    ASSERT_EQ(keys[0].values.size(), 1u);
    EXPECT_EQ(keys[0].values[0].name, "名");
    EXPECT_EQ(keys[0].values[0].data, "值");

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_strStore.c_str(), &db), SQLITE_OK);
    // Makes top's parent its own descendant Deep, closing a loop of parents. The UTF-8 name 树
    // matches because names are stored as UTF-8.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE keys SET parent = (SELECT id FROM keys WHERE name = 'Deep') WHERE name = '树'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The same vector is passed again, and the expected list shows it is refilled rather than
    // appended to.
    ASSERT_EQ(RegReadTree(top, keys), ERROR_SUCCESS);
    EXPECT_EQ(paths(), (std::vector<std::string>{"", "A", "b", "b\\Deep"}));
}
}
