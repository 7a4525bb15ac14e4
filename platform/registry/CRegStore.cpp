#include "CRegStore.h"

#include "CRegConnection.h"
#include "CRegError.h"
#include "RegApi.h"

#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <pwd.h>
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

void BindText(sqlite3_stmt* stmt, int index, const std::string& text)
{
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column)
{
    const void* data = sqlite3_column_blob(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

const char kSubTree[] = "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
                        "SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) ";
}

CRegStore::CRegStore(const std::string& path) : m_strPath(path) {}

CRegStore::~CRegStore()
{
    if (!m_bOpen)
        return;
    sqlite3_stmt* stmt = nullptr;
    if (Prepare("ROLLBACK", stmt) == ERROR_SUCCESS)
        Run(stmt);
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
    sqlite3_stmt* stmt = nullptr;
    status = Prepare(write && CanWrite() ? "BEGIN IMMEDIATE" : "BEGIN", stmt);
    if (status == ERROR_SUCCESS)
        status = Run(stmt);
    m_bOpen = status == ERROR_SUCCESS;
    return status;
}

LONG CRegStore::Commit()
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Prepare("COMMIT", stmt);
    if (status == ERROR_SUCCESS)
        status = Run(stmt);
    if (status == ERROR_SUCCESS)
        m_bOpen = false;
    return status;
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

void CRegStore::ReadKeyRow(sqlite3_stmt* stmt, KeyRow& row)
{
    row.id = sqlite3_column_int64(stmt, 0);
    row.name = ColumnBytes(stmt, 1);
    row.readOnly = sqlite3_column_int(stmt, 2) != 0;
}

void CRegStore::ReadValueRow(sqlite3_stmt* stmt, ValueRow& row)
{
    row.name = ColumnBytes(stmt, 0);
    row.type = static_cast<DWORD>(sqlite3_column_int64(stmt, 1));
    row.data = ColumnBytes(stmt, 2);
}

LONG CRegStore::GetKey(KeyId id, KeyRow& row)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Prepare("SELECT id, name, readonly FROM keys WHERE id = ?1", stmt);
    if (status != ERROR_SUCCESS)
        return status;
    CStmtReset reset(stmt);
    sqlite3_bind_int64(stmt, 1, id);
    status = StepRow(stmt, "read a key");
    if (status == ERROR_SUCCESS)
        ReadKeyRow(stmt, row);
    return status;
}

LONG CRegStore::FindKey(KeyId parent, const std::string& name, KeyRow& row)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status =
        Prepare("SELECT id, name, readonly FROM keys WHERE parent = ?1 AND folded = ?2", stmt);
    if (status != ERROR_SUCCESS)
        return status;
    CStmtReset reset(stmt);
    sqlite3_bind_int64(stmt, 1, parent);
    BindText(stmt, 2, Fold(name));
    status = StepRow(stmt, "find a key");
    if (status == ERROR_SUCCESS)
        ReadKeyRow(stmt, row);
    return status;
}

LONG CRegStore::AddKey(KeyId parent, const std::string& name, KeyRow& row)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Prepare(
        "INSERT INTO keys(parent, name, folded) VALUES(?1, ?2, ?3) RETURNING id, name, readonly",
        stmt);
    if (status != ERROR_SUCCESS)
        return status;
    CStmtReset reset(stmt);
    sqlite3_bind_int64(stmt, 1, parent);
    BindText(stmt, 2, name);
    BindText(stmt, 3, Fold(name));
    status = StepRow(stmt, "add a key");
    if (status == ERROR_SUCCESS)
        ReadKeyRow(stmt, row);
    return status == ERROR_FILE_NOT_FOUND ? ERROR_CANTWRITE : status;
}

LONG CRegStore::SetReadOnly(KeyId id, bool readOnly)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Prepare("UPDATE keys SET readonly = ?2 WHERE id = ?1", stmt);
    if (status != ERROR_SUCCESS)
        return status;
    sqlite3_bind_int64(stmt, 1, id);
    sqlite3_bind_int(stmt, 2, readOnly ? 1 : 0);
    return Run(stmt);
}

LONG CRegStore::CountOf(const char* sql, KeyId id, DWORD& count)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Prepare(sql, stmt);
    if (status != ERROR_SUCCESS)
        return status;
    CStmtReset reset(stmt);
    sqlite3_bind_int64(stmt, 1, id);
    status = StepRow(stmt, "count");
    if (status == ERROR_SUCCESS)
        count = static_cast<DWORD>(sqlite3_column_int64(stmt, 0));
    return status;
}

LONG CRegStore::CountSubKeys(KeyId id, DWORD& count)
{
    return CountOf("SELECT count(*) FROM keys WHERE parent = ?1", id, count);
}

LONG CRegStore::CountValues(KeyId id, DWORD& count)
{
    return CountOf("SELECT count(*) FROM vals WHERE key = ?1", id, count);
}

LONG CRegStore::SubKeyAt(KeyId id, DWORD index, KeyRow& row)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Prepare("SELECT id, name, readonly FROM keys WHERE parent = ?1 "
                          "ORDER BY folded LIMIT 1 OFFSET ?2",
                          stmt);
    if (status != ERROR_SUCCESS)
        return status;
    CStmtReset reset(stmt);
    sqlite3_bind_int64(stmt, 1, id);
    sqlite3_bind_int64(stmt, 2, index);
    status = StepRow(stmt, "enumerate keys");
    if (status == ERROR_SUCCESS)
        ReadKeyRow(stmt, row);
    return status == ERROR_FILE_NOT_FOUND ? ERROR_NO_MORE_ITEMS : status;
}

LONG CRegStore::TreeHasReadOnly(KeyId id, bool& found)
{
    static const std::string sql =
        std::string(kSubTree) + "SELECT EXISTS(SELECT 1 FROM keys WHERE id IN tree AND readonly)";
    DWORD count = 0;
    LONG status = CountOf(sql.c_str(), id, count);
    found = count != 0;
    return status;
}

LONG CRegStore::DeleteTree(KeyId id, bool self)
{
    static const std::string values = std::string(kSubTree) + "DELETE FROM vals WHERE key IN tree";
    static const std::string keys =
        std::string(kSubTree) + "DELETE FROM keys WHERE id IN tree AND (?2 OR id <> ?1)";
    LONG status = Changed(values.c_str(), id, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    sqlite3_stmt* stmt = nullptr;
    status = Prepare(keys.c_str(), stmt);
    if (status != ERROR_SUCCESS)
        return status;
    sqlite3_bind_int64(stmt, 1, id);
    sqlite3_bind_int(stmt, 2, self ? 1 : 0);
    return Run(stmt);
}

LONG CRegStore::GetValue(KeyId key, const std::string& name, ValueRow& row)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status =
        Prepare("SELECT name, type, data FROM vals WHERE key = ?1 AND folded = ?2", stmt);
    if (status != ERROR_SUCCESS)
        return status;
    CStmtReset reset(stmt);
    sqlite3_bind_int64(stmt, 1, key);
    BindText(stmt, 2, Fold(name));
    status = StepRow(stmt, "read a value");
    if (status == ERROR_SUCCESS)
        ReadValueRow(stmt, row);
    return status;
}

LONG CRegStore::ValueAt(KeyId key, DWORD index, ValueRow& row)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Prepare("SELECT name, type, data FROM vals WHERE key = ?1 "
                          "ORDER BY folded LIMIT 1 OFFSET ?2",
                          stmt);
    if (status != ERROR_SUCCESS)
        return status;
    CStmtReset reset(stmt);
    sqlite3_bind_int64(stmt, 1, key);
    sqlite3_bind_int64(stmt, 2, index);
    status = StepRow(stmt, "enumerate values");
    if (status == ERROR_SUCCESS)
        ReadValueRow(stmt, row);
    return status == ERROR_FILE_NOT_FOUND ? ERROR_NO_MORE_ITEMS : status;
}

LONG CRegStore::SetValue(KeyId key, const std::string& name, DWORD type, const std::string& data)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Prepare("INSERT INTO vals(key, name, folded, type, data) "
                          "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(key, folded) "
                          "DO UPDATE SET type = excluded.type, data = excluded.data",
                          stmt);
    if (status != ERROR_SUCCESS)
        return status;
    sqlite3_bind_int64(stmt, 1, key);
    BindText(stmt, 2, name);
    BindText(stmt, 3, Fold(name));
    sqlite3_bind_int64(stmt, 4, type);
    sqlite3_bind_blob(stmt, 5, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
    return Run(stmt);
}

LONG CRegStore::DeleteValue(KeyId key, const std::string& name)
{
    return Changed("DELETE FROM vals WHERE key = ?1 AND folded = ?2 RETURNING 1", key, &name);
}

// Runs a change with the key id (and a folded name) bound; with a name, it
// answers ERROR_FILE_NOT_FOUND when nothing matched.
LONG CRegStore::Changed(const char* sql, KeyId id, const std::string* name)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = Prepare(sql, stmt);
    if (status != ERROR_SUCCESS)
        return status;
    sqlite3_bind_int64(stmt, 1, id);
    if (!name)
        return Run(stmt);
    CStmtReset reset(stmt);
    BindText(stmt, 2, Fold(*name));
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return ERROR_SUCCESS;
    return rc == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : m_pConnection->Status(rc, "delete a value");
}
