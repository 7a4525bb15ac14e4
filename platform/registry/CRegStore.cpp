#include "CRegStore.h"

#include "CRegConnection.h"
#include "CRegError.h"
#include "RegApi.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <unistd.h>

namespace
{
// This thread's connection. It holds prepared statements only: every call
// still reads the file in its own transaction, so another process's change
// is seen by the next call. Opening per call would cost a schema read each
// time, several times the work of the call itself.
class CThreadConnection
{
public:
    ~CThreadConnection() { Drop(); }
    void Drop()
    {
        // A connection inherited over fork() is left alone on purpose.
        if (m_pConnection && !m_pConnection->BelongsToThisProcess())
            m_pConnection.release();
        m_pConnection.reset();
    }
    std::unique_ptr<CRegConnection> m_pConnection;
    bool m_bBatch = false;   // a batch's transaction is open on the connection
};
thread_local CThreadConnection t_connection;

std::string EnvPath(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string();
}

std::string HomeFolder()
{
    std::string home = EnvPath("HOME");
    if (!home.empty())
        return home;
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof(buffer), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return {};
}

// Resets a statement when a function leaves, whatever way it leaves, so no
// statement holds the transaction's snapshot open after its call.
class CStmtReset
{
public:
    explicit CStmtReset(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~CStmtReset() { sqlite3_reset(m_stmt); }
    CStmtReset(const CStmtReset&) = delete;
    CStmtReset& operator=(const CStmtReset&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

// Value data is kept as a blob whatever its type, so that its bytes come back
// as they went in.
struct CBlob
{
    const std::string& m_data;
};

void BindAt(sqlite3_stmt* stmt, int index, long long value)
{
    sqlite3_bind_int64(stmt, index, value);
}

void BindAt(sqlite3_stmt* stmt, int index, const std::string& text)
{
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BindAt(sqlite3_stmt* stmt, int index, const CBlob& blob)
{
    sqlite3_bind_blob(stmt, index, blob.m_data.data(), static_cast<int>(blob.m_data.size()),
                      SQLITE_TRANSIENT);
}

template <class... Args>
void BindAll([[maybe_unused]] sqlite3_stmt* stmt, const Args&... args)
{
    int index = 0;
    (BindAt(stmt, ++index, args), ...);
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column)
{
    const void* data = sqlite3_column_blob(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

void ReadRow(sqlite3_stmt* stmt, CRegStore::KeyRow& row)
{
    row.id = sqlite3_column_int64(stmt, 0);
    row.name = ColumnBytes(stmt, 1);
    row.readOnly = sqlite3_column_int(stmt, 2) != 0;
}

void ReadRow(sqlite3_stmt* stmt, CRegStore::ValueRow& row)
{
    row.name = ColumnBytes(stmt, 0);
    row.type = static_cast<DWORD>(sqlite3_column_int64(stmt, 1));
    row.data = ColumnBytes(stmt, 2);
}

void ReadRow(sqlite3_stmt* stmt, DWORD& count)
{
    count = static_cast<DWORD>(sqlite3_column_int64(stmt, 0));
}

// items in the order of their keys; they nearly always come so.
template <class Item, class Key>
void SortBy(std::vector<Item>& items, Key key)
{
    auto less = [&](const Item& a, const Item& b) { return key(a) < key(b); };
    if (!std::is_sorted(items.begin(), items.end(), less))
        std::sort(items.begin(), items.end(), less);
}

// A tree made from rows of the whole keys table: every key with its
// subkeys, then the tree's keys in listing order, then their values.
class CTreeWalk
{
public:
    // keys: how many the store has, so the walk is made once at its size.
    explicit CTreeWalk(size_t keys)
    {
        m_nodes.reserve(keys);
        m_index.reserve(keys);
    }

    // A row of id, parent, name, folded; the rows of one parent's subkeys
    // come in folded name order.
    void AddKey(sqlite3_stmt* stmt)
    {
        m_index.emplace(sqlite3_column_int64(stmt, 0), m_nodes.size());
        Node& node = m_nodes.emplace_back();
        node.id = sqlite3_column_int64(stmt, 0);
        node.parent = sqlite3_column_int64(stmt, 1);
        node.name = ColumnBytes(stmt, 2);
        node.folded = ColumnBytes(stmt, 3);
    }

    // Each key before its subkeys, subkeys in folded name order. False when
    // there is no key top. A damaged store whose parents make a loop lists
    // each key once.
    bool Order(CRegStore::KeyId top)
    {
        auto at = m_index.find(top);
        if (at == m_index.end())
            return false;
        LinkChildren();
        std::vector<size_t> stack = {at->second};
        while (!stack.empty())
        {
            Node& node = m_nodes[stack.back()];
            stack.pop_back();
            if (node.placed != kNone)
                continue;
            node.placed = m_order.size();
            m_order.push_back(&node - &m_nodes[0]);
            SortBy(node.children, [&](size_t child) -> const std::string& { return m_nodes[child].folded; });
            stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
        }
        return true;
    }

    size_t TreeSize() const { return m_order.size(); }
    size_t StoreSize() const { return m_nodes.size(); }
    CRegStore::KeyId TreeKeyId(size_t at) const { return m_nodes[m_order[at]].id; }

    // A row of key, folded, name, type, data; a value of a key outside the
    // tree is passed over. A key's values come in folded name order, as the
    // table keeps them; whether they did is noted instead of keeping each
    // one's folded name for sorting.
    void AddValue(sqlite3_stmt* stmt)
    {
        auto at = m_index.find(sqlite3_column_int64(stmt, 0));
        if (at == m_index.end() || m_nodes[at->second].placed == kNone)
            return;
        Node& node = m_nodes[at->second];
        const void* folded = sqlite3_column_blob(stmt, 1);
        const std::string_view foldedName(static_cast<const char*>(folded), folded ? sqlite3_column_bytes(stmt, 1) : 0);
        node.valuesInOrder = node.valuesInOrder && node.lastFolded <= foldedName;
        node.lastFolded.assign(foldedName);
        CRegStore::ValueRow& value = node.values.emplace_back();
        value.name = ColumnBytes(stmt, 2);
        value.type = static_cast<DWORD>(sqlite3_column_int64(stmt, 3));
        value.data = ColumnBytes(stmt, 4);
    }

    // The tree's keys in order, each with its path below the top and its values.
    void Place(std::vector<CRegStore::TreeKey>& keys)
    {
        keys.resize(m_order.size());
        for (size_t i = 0; i < m_order.size(); ++i)
        {
            Node& node = m_nodes[m_order[i]];
            if (i > 0)
            {
                const std::string& path = keys[m_nodes[node.parentAt].placed].path;
                keys[i].path = path.empty() ? node.name : path + "\\" + node.name;
            }
            if (!node.valuesInOrder)
                SortBy(node.values, [](const CRegStore::ValueRow& value) { return CRegStore::Fold(value.name); });
            keys[i].values = std::move(node.values);
        }
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    struct Node
    {
        CRegStore::KeyId id = 0;
        CRegStore::KeyId parent = 0;
        std::string name;
        std::string folded;
        size_t parentAt = kNone;
        std::vector<size_t> children;
        size_t placed = kNone;   // the key's place in the listing
        std::vector<CRegStore::ValueRow> values;
        std::string lastFolded;   // of the value read last
        bool valuesInOrder = true;
    };

    void LinkChildren()
    {
        for (size_t i = 0; i < m_nodes.size(); ++i)
        {
            auto parent = m_index.find(m_nodes[i].parent);
            if (parent == m_index.end())
                continue;   // a root
            m_nodes[i].parentAt = parent->second;
            m_nodes[parent->second].children.push_back(i);
        }
    }

    std::vector<Node> m_nodes;
    std::unordered_map<CRegStore::KeyId, size_t> m_index;
    std::vector<size_t> m_order;   // the tree's nodes in listing order
};

const char kSubTree[] = "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
                        "SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) ";
}

CRegStore::CRegStore(const std::string& path) : m_strPath(path) {}

CRegStore::~CRegStore()
{
    if (!m_bOpen)
        return;
    if (!m_bInBatch)
        RunSql("ROLLBACK");
    else if (RunSql("ROLLBACK TO registry_call") == ERROR_SUCCESS)
        RunSql("RELEASE registry_call");
}

std::string CRegStore::DefaultPath()
{
    std::string path = EnvPath("RUNVALE_REGISTRY");
    if (!path.empty())
        return path;
    std::string config = EnvPath("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/')
    {
        std::string home = HomeFolder();
        if (home.empty())
            return {};
        config = home + "/.config";
    }
    return config + "/runvale/registry.db";
}

std::string CRegStore::Fold(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

CRegConnection* CRegStore::Connect(const std::string& path, LONG& status)
{
    CRegConnection* current = t_connection.m_pConnection.get();
    status = ERROR_SUCCESS;
    // A batch holds the write lock: its file cannot change under it.
    if (t_connection.m_bBatch && current->Path() == path)
        return current;
    if (t_connection.m_bBatch)
    {
        CRegError::Note(L"Another registry store is being written in one transaction by this thread.");
        status = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    if (current && current->Path() == path && current->IsCurrent())
        return current;
    t_connection.Drop();
    auto connection = std::make_unique<CRegConnection>(path);
    status = connection->Open();
    if (status != ERROR_SUCCESS)
        return nullptr;   // a failing file is examined afresh by the next call
    t_connection.m_pConnection = std::move(connection);
    return t_connection.m_pConnection.get();
}

LONG CRegStore::Begin(bool write)
{
    if (m_strPath.empty())
    {
        CRegError::Note(L"The registry store has no place: neither RUNVALE_REGISTRY, "
                        L"XDG_CONFIG_HOME nor a home folder is set.");
        return ERROR_CANTOPEN;
    }
    LONG status = ERROR_SUCCESS;
    m_pConnection = Connect(m_strPath, status);
    if (!m_pConnection)
        return status;
    m_bInBatch = t_connection.m_bBatch;
    status = RunSql(m_bInBatch ? "SAVEPOINT registry_call" : write && CanWrite() ? "BEGIN IMMEDIATE" : "BEGIN");
    m_bOpen = status == ERROR_SUCCESS;
    return status;
}

LONG CRegStore::Commit()
{
    LONG status = RunSql(m_bInBatch ? "RELEASE registry_call" : "COMMIT");
    if (status == ERROR_SUCCESS)
        m_bOpen = false;
    return status;
}

LONG CRegStore::BeginBatch(const std::string& path, bool write)
{
    if (t_connection.m_bBatch)
        return ERROR_INVALID_PARAMETER;
    CRegStore store(path);
    LONG status = store.Begin(write);
    if (status != ERROR_SUCCESS)
        return status;
    store.m_bOpen = false;   // the transaction stays open for the batch
    t_connection.m_bBatch = true;
    return ERROR_SUCCESS;
}

LONG CRegStore::EndBatch(bool commit)
{
    if (!t_connection.m_bBatch)
        return ERROR_INVALID_PARAMETER;
    t_connection.m_bBatch = false;
    CRegStore store(t_connection.m_pConnection->Path());
    store.m_pConnection = t_connection.m_pConnection.get();
    store.m_bOpen = true;   // rolled back when it goes, unless committed
    return commit ? store.Commit() : ERROR_SUCCESS;
}

LONG CRegStore::RunSql(const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Prepare(sql, stmt);
    return status == ERROR_SUCCESS ? Run(stmt) : status;
}

bool CRegStore::CanWrite() const
{
    return m_pConnection && m_pConnection->CanWrite();
}

LONG CRegStore::Prepare(const char* sql, sqlite3_stmt*& stmt)
{
    return m_pConnection ? m_pConnection->Prepare(sql, stmt) : ERROR_INVALID_HANDLE;
}

// Runs a statement that returns no rows.
LONG CRegStore::Run(sqlite3_stmt* stmt)
{
    CStmtReset reset(stmt);
    int rc = sqlite3_step(stmt);
    return rc == SQLITE_DONE ? ERROR_SUCCESS : m_pConnection->Status(rc, "change the registry");
}

// One step that should give a row: ERROR_FILE_NOT_FOUND when there is none.
LONG CRegStore::StepRow(sqlite3_stmt* stmt, const char* what)
{
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return ERROR_SUCCESS;
    return rc == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : m_pConnection->Status(rc, what);
}

// The statement of sql with args bound to ?1, ?2, ...
template <class... Args>
LONG CRegStore::Bound(const char* sql, sqlite3_stmt*& stmt, const Args&... args)
{
    LONG status = Prepare(sql, stmt);
    if (status == ERROR_SUCCESS)
        BindAll(stmt, args...);
    return status;
}

// A query that should give one row; the row goes to row.
// ERROR_FILE_NOT_FOUND when there is none.
template <class Row, class... Args>
LONG CRegStore::SelectRow(const char* sql, const char* what, Row& row, const Args&... args)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Bound(sql, stmt, args...);
    if (status != ERROR_SUCCESS)
        return status;
    CStmtReset reset(stmt);
    status = StepRow(stmt, what);
    if (status == ERROR_SUCCESS)
        ReadRow(stmt, row);
    return status;
}

// A query whose rows are each handed to each(stmt) as they come.
template <class Each, class... Args>
LONG CRegStore::EachRow(const char* sql, const char* what, Each each, const Args&... args)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Bound(sql, stmt, args...);
    if (status != ERROR_SUCCESS)
        return status;
    CStmtReset reset(stmt);
    while ((status = StepRow(stmt, what)) == ERROR_SUCCESS)
        each(stmt);
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

// A query whose rows all go to rows.
template <class Row, class... Args>
LONG CRegStore::SelectRows(const char* sql, const char* what, std::vector<Row>& rows, const Args&... args)
{
    rows.clear();
    return EachRow(sql, what, [&](sqlite3_stmt* stmt) { ReadRow(stmt, rows.emplace_back()); }, args...);
}

// A statement that returns no rows.
template <class... Args>
LONG CRegStore::Change(const char* sql, const Args&... args)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Bound(sql, stmt, args...);
    return status == ERROR_SUCCESS ? Run(stmt) : status;
}

LONG CRegStore::GetKey(KeyId id, KeyRow& row)
{
    return SelectRow("SELECT id, name, readonly FROM keys WHERE id = ?1", "read a key", row, id);
}

LONG CRegStore::FindKey(KeyId parent, const std::string& name, KeyRow& row)
{
    return SelectRow("SELECT id, name, readonly FROM keys WHERE parent = ?1 AND folded = ?2",
                     "find a key", row, parent, Fold(name));
}

LONG CRegStore::AddKey(KeyId parent, const std::string& name, KeyRow& row)
{
    LONG status = SelectRow(
        "INSERT INTO keys(parent, name, folded) VALUES(?1, ?2, ?3) RETURNING id, name, readonly",
        "add a key", row, parent, name, Fold(name));
    return status == ERROR_FILE_NOT_FOUND ? ERROR_CANTWRITE : status;
}

LONG CRegStore::SetReadOnly(KeyId id, bool readOnly)
{
    return Change("UPDATE keys SET readonly = ?2 WHERE id = ?1", id, readOnly ? 1 : 0);
}

LONG CRegStore::CountSubKeys(KeyId id, DWORD& count)
{
    return SelectRow("SELECT count(*) FROM keys WHERE parent = ?1", "count", count, id);
}

LONG CRegStore::CountValues(KeyId id, DWORD& count)
{
    return SelectRow("SELECT count(*) FROM vals WHERE key = ?1", "count", count, id);
}

LONG CRegStore::SubKeyAt(KeyId id, DWORD index, KeyRow& row)
{
    LONG status = SelectRow("SELECT id, name, readonly FROM keys WHERE parent = ?1 "
                            "ORDER BY folded LIMIT 1 OFFSET ?2",
                            "enumerate keys", row, id, index);
    return status == ERROR_FILE_NOT_FOUND ? ERROR_NO_MORE_ITEMS : status;
}

LONG CRegStore::SubKeys(KeyId id, std::vector<KeyRow>& rows)
{
    return SelectRows("SELECT id, name, readonly FROM keys WHERE parent = ?1 ORDER BY folded", "enumerate keys", rows,
                      id);
}

LONG CRegStore::Values(KeyId key, std::vector<ValueRow>& rows)
{
    // Made once at its size: a key may have hundreds of thousands.
    DWORD count = 0;
    if (LONG status = CountValues(key, count); status != ERROR_SUCCESS)
        return status;
    rows.reserve(count);
    return SelectRows("SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY folded", "enumerate values", rows,
                      key);
}

// SQLite's recursive walk of a tree costs several times a pass over the
// whole keys table, so the tree is made from such a pass. Its values are
// read in one pass over all values when the tree holds at least half of the
// store's keys, else key by key.
LONG CRegStore::Tree(KeyId id, std::vector<TreeKey>& keys)
{
    keys.clear();
    DWORD count = 0;
    LONG status = SelectRow("SELECT count(*) FROM keys", "count", count);
    if (status != ERROR_SUCCESS)
        return status;
    CTreeWalk walk(count);
    status = EachRow("SELECT id, parent, name, folded FROM keys ORDER BY parent, folded", "enumerate keys",
                          [&](sqlite3_stmt* stmt) { walk.AddKey(stmt); });
    if (status != ERROR_SUCCESS)
        return status;
    if (!walk.Order(id))
        return ERROR_FILE_NOT_FOUND;
    auto addValue = [&](sqlite3_stmt* stmt) { walk.AddValue(stmt); };
    if (walk.TreeSize() * 2 >= walk.StoreSize())
        status = EachRow("SELECT key, folded, name, type, data FROM vals", "enumerate values", addValue);
    else
        for (size_t i = 0; i < walk.TreeSize() && status == ERROR_SUCCESS; ++i)
            status = EachRow("SELECT key, folded, name, type, data FROM vals WHERE key = ?1", "enumerate values",
                             addValue, walk.TreeKeyId(i));
    if (status == ERROR_SUCCESS)
        walk.Place(keys);
    return status;
}

LONG CRegStore::TreeHasReadOnly(KeyId id, bool& found)
{
    static const std::string sql =
        std::string(kSubTree) + "SELECT EXISTS(SELECT 1 FROM keys WHERE id IN tree AND readonly)";
    DWORD count = 0;
    LONG status = SelectRow(sql.c_str(), "count", count, id);
    found = count != 0;
    return status;
}

LONG CRegStore::DeleteTree(KeyId id, bool self)
{
    static const std::string values = std::string(kSubTree) + "DELETE FROM vals WHERE key IN tree";
    static const std::string keys =
        std::string(kSubTree) + "DELETE FROM keys WHERE id IN tree AND (?2 OR id <> ?1)";
    LONG status = Change(values.c_str(), id);
    return status == ERROR_SUCCESS ? Change(keys.c_str(), id, self ? 1 : 0) : status;
}

LONG CRegStore::GetValue(KeyId key, const std::string& name, ValueRow& row)
{
    return SelectRow("SELECT name, type, data FROM vals WHERE key = ?1 AND folded = ?2",
                     "read a value", row, key, Fold(name));
}

LONG CRegStore::ValueAt(KeyId key, DWORD index, ValueRow& row)
{
    LONG status = SelectRow("SELECT name, type, data FROM vals WHERE key = ?1 "
                            "ORDER BY folded LIMIT 1 OFFSET ?2",
                            "enumerate values", row, key, index);
    return status == ERROR_FILE_NOT_FOUND ? ERROR_NO_MORE_ITEMS : status;
}

LONG CRegStore::SetValue(KeyId key, const std::string& name, DWORD type, const std::string& data)
{
    return Change("INSERT INTO vals(key, name, folded, type, data) "
                  "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(key, folded) "
                  "DO UPDATE SET type = excluded.type, data = excluded.data",
                  key, name, Fold(name), type, CBlob{data});
}

// RETURNING gives a row for each value deleted, so no row means no such value.
LONG CRegStore::DeleteValue(KeyId key, const std::string& name)
{
    DWORD deleted = 0;
    return SelectRow("DELETE FROM vals WHERE key = ?1 AND folded = ?2 RETURNING 1",
                     "delete a value", deleted, key, Fold(name));
}
