#pragma once
// The registry database of the user: keys and values in SQLite, one
// transaction per registry call. A CRegStore lives for one call: Begin()
// starts the transaction on this thread's connection to the file, the
// key and value operations run inside it, Commit() ends it, and a store
// destroyed without Commit() rolls back.
//
// Names are stored as typed (UTF-8) next to a folded form for lookup: ASCII
// letters fold to lower case, everything else (Chinese included) compares as
// it is, which is how the system's keys have always matched.
#include <base/BaseTypes.h>
#include <registry/RegApi.h>

#include <string>
#include <vector>

class CRegConnection;
class CRegTreeWalk;
struct sqlite3_stmt;

class CRegStore
{
public:
    using KeyId = long long;
    static constexpr KeyId RootLocalMachine = 1;
    static constexpr KeyId RootCurrentUser = 2;
    static constexpr KeyId RootClassesRoot = 3;

    struct KeyRow
    {
        KeyId id = 0;
        std::string name;
        bool readOnly = false;
    };
    using ValueRow = RegStoredValue;
    // A key of a tree with its values; path: its subkey names from the
    // tree's top key down, joined by '\' (empty for the top key).
    using TreeKey = RegTreeKey;

    explicit CRegStore(const std::string& path);
    ~CRegStore();
    CRegStore(const CRegStore&) = delete;
    CRegStore& operator=(const CRegStore&) = delete;

    // $RUNVALE_REGISTRY, else $XDG_CONFIG_HOME/runvale/registry.db, else
    // ~/.config/runvale/registry.db; empty when there is no home to use.
    static std::string DefaultPath();
    static std::string Fold(const std::string& name);

    // write: the call may change the store; it then takes the write lock at
    // once (BEGIN IMMEDIATE), so two read-modify-write calls never interleave.
    LONG Begin(bool write);
    LONG Commit();
    // Up to EndBatch, every call of this thread on the store at path runs
    // inside one transaction (a write one when asked), each call as a
    // savepoint of it: a large import costs one transaction and is applied
    // whole or not at all; a large export reads one state of the store.
    // EndBatch(false), or a commit that fails, rolls everything back.
    static LONG BeginBatch(const std::string& path, bool write);
    static LONG EndBatch(bool commit);
    // Whether a batch is open on this thread.
    static bool InBatch();
    // For guards over the user's store: a batch begun unless one is open on
    // this thread already; true when the caller holds it. Neither throws.
    static bool BeginOwnBatch(bool write) noexcept;
    static bool EndOwnBatch(bool commit) noexcept;

    // Whether the store's file may be written at all (known after Begin).
    bool CanWrite() const;

    // ERROR_FILE_NOT_FOUND when there is no such key.
    LONG GetKey(KeyId id, KeyRow& row);
    LONG FindKey(KeyId parent, const std::string& name, KeyRow& row);
    LONG AddKey(KeyId parent, const std::string& name, KeyRow& row);
    LONG SetReadOnly(KeyId id, bool readOnly);
    LONG CountSubKeys(KeyId id, DWORD& count);
    LONG CountValues(KeyId id, DWORD& count);
    // ERROR_NO_MORE_ITEMS past the last; in folded name order.
    LONG SubKeyAt(KeyId id, DWORD index, KeyRow& row);
    // Every subkey (every value) of a key in folded name order, read by one
    // statement: a key with many of them is read in one pass.
    LONG SubKeys(KeyId id, std::vector<KeyRow>& rows);
    LONG Values(KeyId key, std::vector<ValueRow>& rows);
    // The key and every key below it with their values, as a listing shows
    // them: each key before its subkeys, subkeys and values in folded name
    // order. Read by a pass over the keys table and one over the values (or,
    // for a tree of a small part of the store, one statement per key), never
    // by SQLite's recursive walk, which costs several times as much.
    LONG Tree(KeyId id, std::vector<TreeKey>& keys);
    // Whether the key or any key below it is marked read-only.
    LONG TreeHasReadOnly(KeyId id, bool& found);
    // Deletes the keys below id with their values; with self also id itself
    // and its values, else id's values only.
    LONG DeleteTree(KeyId id, bool self);

    LONG GetValue(KeyId key, const std::string& name, ValueRow& row);
    LONG ValueAt(KeyId key, DWORD index, ValueRow& row);
    // Keeps the name's spelling of an existing value of the same folded name.
    LONG SetValue(KeyId key, const std::string& name, DWORD type, const std::string& data);
    LONG DeleteValue(KeyId key, const std::string& name);

private:
    LONG Prepare(const char* sql, sqlite3_stmt*& stmt);
    LONG Run(sqlite3_stmt* stmt);
    LONG RunSql(const char* sql);
    LONG StepRow(sqlite3_stmt* stmt, const char* what);
    template <class... Args>
    LONG Bound(const char* sql, sqlite3_stmt*& stmt, const Args&... args);
    template <class Row, class... Args>
    LONG SelectRow(const char* sql, const char* what, Row& row, const Args&... args);
    template <class Row, class... Args>
    LONG SelectRows(const char* sql, const char* what, std::vector<Row>& rows, const Args&... args);
    template <class Each, class... Args>
    LONG EachRow(const char* sql, const char* what, Each each, const Args&... args);
    template <class... Args>
    LONG Change(const char* sql, const Args&... args);
    LONG TreeKeys(CRegTreeWalk& walk);
    LONG TreeValues(CRegTreeWalk& walk);
    static CRegConnection* Connect(const std::string& path, LONG& status);

    std::string m_strPath;
    CRegConnection* m_pConnection = nullptr;
    bool m_bOpen = false;
    bool m_bInBatch = false;   // a savepoint inside a batch, not a transaction
    bool m_bBareRead = false;  // a read inside a batch: neither savepoint nor transaction
};
