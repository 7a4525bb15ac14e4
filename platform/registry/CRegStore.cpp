#include <registry/CRegStore.h>

#include <registry/CRegConnection.h>
#include <registry/CRegError.h>
#include <registry/CRegTreeWalk.h>
#include <registry/RegApi.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <string_view>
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

std::string_view ColumnView(sqlite3_stmt* stmt, int column)
{
    const void* data = sqlite3_column_blob(stmt, column);
    return data ? std::string_view(static_cast<const char*>(data), sqlite3_column_bytes(stmt, column))
                : std::string_view();
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column)
{
    return std::string(ColumnView(stmt, column));
}

void ReadRow(sqlite3_stmt* stmt, CRegStore::KeyRow& row)
{
    row.id = sqlite3_column_int64(stmt, 0);
    row.name = ColumnBytes(stmt, 1);
    row.readOnly = sqlite3_column_int(stmt, 2) != 0;
}

// first: the column of the name, followed by type and data.
void ReadRow(sqlite3_stmt* stmt, CRegStore::ValueRow& row, int first = 0)
{
    row.name = ColumnBytes(stmt, first);
    row.type = static_cast<DWORD>(sqlite3_column_int64(stmt, first + 1));
    row.data = ColumnBytes(stmt, first + 2);
}

void ReadRow(sqlite3_stmt* stmt, DWORD& count)
{
    count = static_cast<DWORD>(sqlite3_column_int64(stmt, 0));
}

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
        CRegError::Note(L"本线程正在一个事务中写入另一个注册表存储。");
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
        CRegError::Note(L"注册表存储没有位置：RUNVALE_REGISTRY、XDG_CONFIG_HOME和主文件夹都没有设置。");
        return ERROR_CANTOPEN;
    }
    LONG status = ERROR_SUCCESS;
    m_pConnection = Connect(m_strPath, status);
    if (!m_pConnection)
        return status;
    m_bInBatch = t_connection.m_bBatch;
    // A read inside a batch leaves nothing for a failure to undo: it reads
    // straight in the batch's transaction, without a savepoint of its own.
    m_bBareRead = m_bInBatch && !write;
    if (m_bBareRead)
        return ERROR_SUCCESS;
    status = RunSql(m_bInBatch ? "SAVEPOINT registry_call" : write && CanWrite() ? "BEGIN IMMEDIATE" : "BEGIN");
    m_bOpen = status == ERROR_SUCCESS;
    return status;
}

LONG CRegStore::Commit()
{
    if (m_bBareRead)
        return ERROR_SUCCESS;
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

bool CRegStore::InBatch()
{
    return t_connection.m_bBatch;
}

// Registry calls never throw, and neither does what stands in for them; a
// batch that cannot begin leaves every call to its own transaction, and the
// failure to the first call that meets it.
bool CRegStore::BeginOwnBatch(bool write) noexcept
{
    if (InBatch())
        return false;
    try
    {
        return BeginBatch(DefaultPath(), write) == ERROR_SUCCESS;
    }
    catch (...)
    {
        return false;
    }
}

bool CRegStore::EndOwnBatch(bool commit) noexcept
{
    try
    {
        return EndBatch(commit) == ERROR_SUCCESS;
    }
    catch (...)
    {
        return false;
    }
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
    return rc == SQLITE_DONE ? ERROR_SUCCESS : m_pConnection->Status(rc, "修改注册表");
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
    return SelectRow("SELECT id, name, readonly FROM keys WHERE id = ?1", "读取注册表项", row, id);
}

LONG CRegStore::FindKey(KeyId parent, const std::string& name, KeyRow& row)
{
    return SelectRow("SELECT id, name, readonly FROM keys WHERE parent = ?1 AND folded = ?2",
                     "查找注册表项", row, parent, Fold(name));
}

LONG CRegStore::AddKey(KeyId parent, const std::string& name, KeyRow& row)
{
    LONG status = SelectRow(
        "INSERT INTO keys(parent, name, folded) VALUES(?1, ?2, ?3) RETURNING id, name, readonly",
        "添加注册表项", row, parent, name, Fold(name));
    return status == ERROR_FILE_NOT_FOUND ? ERROR_CANTWRITE : status;
}

LONG CRegStore::SetReadOnly(KeyId id, bool readOnly)
{
    return Change("UPDATE keys SET readonly = ?2 WHERE id = ?1", id, readOnly ? 1 : 0);
}

LONG CRegStore::CountSubKeys(KeyId id, DWORD& count)
{
    return SelectRow("SELECT count(*) FROM keys WHERE parent = ?1", "计数", count, id);
}

LONG CRegStore::CountValues(KeyId id, DWORD& count)
{
    return SelectRow("SELECT count(*) FROM vals WHERE key = ?1", "计数", count, id);
}

LONG CRegStore::SubKeyAt(KeyId id, DWORD index, KeyRow& row)
{
    LONG status = SelectRow("SELECT id, name, readonly FROM keys WHERE parent = ?1 "
                            "ORDER BY folded LIMIT 1 OFFSET ?2",
                            "列举注册表项", row, id, index);
    return status == ERROR_FILE_NOT_FOUND ? ERROR_NO_MORE_ITEMS : status;
}

LONG CRegStore::SubKeys(KeyId id, std::vector<KeyRow>& rows)
{
    return SelectRows("SELECT id, name, readonly FROM keys WHERE parent = ?1 ORDER BY folded", "列举注册表项", rows,
                      id);
}

LONG CRegStore::Values(KeyId key, std::vector<ValueRow>& rows)
{
    // Made once at its size: a key may have hundreds of thousands.
    DWORD count = 0;
    if (LONG status = CountValues(key, count); status != ERROR_SUCCESS)
        return status;
    rows.reserve(count);
    return SelectRows("SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY folded", "列举注册表值", rows,
                      key);
}

LONG CRegStore::Tree(KeyId id, std::vector<TreeKey>& keys)
{
    keys.clear();
    DWORD count = 0;
    LONG status = SelectRow("SELECT count(*) FROM keys", "计数", count);
    if (status != ERROR_SUCCESS)
        return status;
    CRegTreeWalk walk(count);
    status = TreeKeys(walk);
    if (status == ERROR_SUCCESS && !walk.Order(id))
        status = ERROR_FILE_NOT_FOUND;
    if (status == ERROR_SUCCESS)
        status = TreeValues(walk);
    if (status == ERROR_SUCCESS)
        walk.Place(keys);
    return status;
}

// Every key of the store, each parent's subkeys in the order of the index.
LONG CRegStore::TreeKeys(CRegTreeWalk& walk)
{
    return EachRow("SELECT id, parent, name, folded FROM keys ORDER BY parent, folded", "列举注册表项",
                   [&](sqlite3_stmt* stmt) {
                       walk.AddKey(sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1),
                                   ColumnBytes(stmt, 2), ColumnBytes(stmt, 3));
                   });
}

// One pass over every value when the tree holds at least half of the
// store's keys, else the values key by key.
LONG CRegStore::TreeValues(CRegTreeWalk& walk)
{
    auto add = [&](sqlite3_stmt* stmt) {
        if (ValueRow* value = walk.AddValue(sqlite3_column_int64(stmt, 0), ColumnView(stmt, 1)))
            ReadRow(stmt, *value, 2);
    };
    if (walk.TreeSize() * 2 >= walk.StoreSize())
        return EachRow("SELECT key, folded, name, type, data FROM vals", "列举注册表值", add);
    LONG status = ERROR_SUCCESS;
    for (size_t i = 0; i < walk.TreeSize() && status == ERROR_SUCCESS; ++i)
        status = EachRow("SELECT key, folded, name, type, data FROM vals WHERE key = ?1", "列举注册表值", add,
                         walk.TreeKeyId(i));
    return status;
}

LONG CRegStore::TreeHasReadOnly(KeyId id, bool& found)
{
    static const std::string sql =
        std::string(kSubTree) + "SELECT EXISTS(SELECT 1 FROM keys WHERE id IN tree AND readonly)";
    DWORD count = 0;
    LONG status = SelectRow(sql.c_str(), "计数", count, id);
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
                     "读取注册表值", row, key, Fold(name));
}

LONG CRegStore::ValueAt(KeyId key, DWORD index, ValueRow& row)
{
    LONG status = SelectRow("SELECT name, type, data FROM vals WHERE key = ?1 "
                            "ORDER BY folded LIMIT 1 OFFSET ?2",
                            "列举注册表值", row, key, index);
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
                     "删除注册表值", deleted, key, Fold(name));
}
