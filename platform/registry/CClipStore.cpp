/*
 * Keeps the shared clipboard text in a one-row table of the registry database. SetText turns the
 * wide text into UTF-8 and GetText turns it back; each runs Store or Load through Guarded, which
 * opens a fresh connection, turns exceptions into status codes and closes the call's error
 * bookkeeping. Store writes in a write transaction and creates the table if needed; Load reads in
 * one transaction and reports a missing table or row as no text set. A CRollback guard undoes any
 * transaction a failing step leaves open.
 */
#include <registry/CClipStore.h>

#include <base/CCodePage.h>
#include <registry/CRegConnection.h>
#include <registry/CRegError.h>
#include <registry/CRegStore.h>
#include <registry/RegApi.h>

#include <sqlite3.h>

#include <ctime>
#include <new>

namespace
{
// Made on the first write, so a store that never saw a clipboard text keeps
// the registry's schema alone.
const char kCreate[] = "CREATE TABLE IF NOT EXISTS clipboard("
                       "  id INTEGER PRIMARY KEY CHECK (id = 1),"
                       "  text BLOB NOT NULL,"
                       "  settime INTEGER NOT NULL)";
// CHECK (id = 1) allows one row and INSERT OR REPLACE overwrites it, so the table holds at most
// one text.
const char kStore[] = "INSERT OR REPLACE INTO clipboard(id, text, settime) VALUES(1, ?1, ?2)";
const char kLoad[] = "SELECT text, settime FROM clipboard WHERE id = 1";
// Asking the schema lets a read on a store that never got a text answer "not found" without
// creating the table.
const char kHasTable[] = "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'clipboard'";

// Ends a transaction that is still open when a call leaves early.
class CRollback
{
public:
    explicit CRollback(CRegConnection& connection) : m_connection(connection) {}
    ~CRollback()
    {
        if (m_bOpen)
            m_connection.Exec("ROLLBACK");
    }
    CRollback(const CRollback&) = delete;
    CRollback& operator=(const CRollback&) = delete;
    LONG Commit()
    {
        LONG status = m_connection.Exec("COMMIT");
        // A failed COMMIT keeps m_bOpen set, so the destructor still rolls back.
        m_bOpen = status != ERROR_SUCCESS;
        return status;
    }
    bool m_bOpen = true;

private:
    CRegConnection& m_connection;
};

// Every call runs under the registry's error bookkeeping and throws nothing:
// the plug-in calls in, and no exception may cross into it.
template <class F>
LONG Guarded(F&& body)
{
    // The connection's own failure notes fall between BeginCall and EndCall, and EndCall's result
    // is what the caller gets.
    CRegError::BeginCall();
    LONG status = ERROR_SUCCESS;
    try
    {
        const std::string path = CRegStore::DefaultPath();
        // An empty default path is reported as ERROR_CANTOPEN without touching SQLite.
        if (path.empty())
            status = ERROR_CANTOPEN;
        else
        {
            // The connection is destroyed at the end of this block, so its statements and database
            // are closed on every path, exceptions included.
            CRegConnection connection(path);
            status = connection.Open();
            if (status == ERROR_SUCCESS)
                status = body(connection);
        }
    }
    catch (const std::bad_alloc&)
    {
        status = ERROR_OUTOFMEMORY;
    }
    catch (...)
    {
        status = ERROR_INVALID_PARAMETER;
    }
    return CRegError::EndCall(status);
}
}

long long CClipStore::Now()
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    // Microseconds since the epoch: tv_sec 2 and tv_nsec 1500000 give 2001500.
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

LONG CClipStore::SetText(const std::wstring& text)
{
    std::string utf8;
    // Text that cannot become UTF-8 is refused before any database is opened.
    if (!CCodePage::ToUtf8(text, utf8))
        return ERROR_INVALID_PARAMETER;
    return Guarded([&](CRegConnection& connection) { return Store(connection, utf8); });
}

LONG CClipStore::GetText(std::wstring& text, long long& setTime)
{
    std::string utf8;
    long long time = 0;
    LONG status = Guarded([&](CRegConnection& connection) { return Load(connection, utf8, time); });
    std::wstring wide;
    // Stored bytes that are not valid UTF-8 count as a damaged database; text and setTime are
    // written only after every check passed.
    if (status == ERROR_SUCCESS && !CCodePage::FromUtf8(utf8, wide))
        status = ERROR_BADDB;
    if (status != ERROR_SUCCESS)
        return status;
    text = wide;
    setTime = time;
    return ERROR_SUCCESS;
}

LONG CClipStore::Store(CRegConnection& connection, const std::string& utf8)
{
    // A read-only connection is refused before any transaction is begun.
    if (!connection.CanWrite())
        return ERROR_ACCESS_DENIED;
    // IMMEDIATE takes the write lock at once, so a busy database is met here rather than between
    // the CREATE and the INSERT.
    LONG status = connection.Exec("BEGIN IMMEDIATE");
    if (status != ERROR_SUCCESS)
        return status;
    CRollback transaction(connection);
    status = connection.Exec(kCreate);
    sqlite3_stmt* stmt = nullptr;
    if (status == ERROR_SUCCESS)
        status = connection.Prepare(kStore, stmt);
    if (status != ERROR_SUCCESS)
        return status;
    sqlite3_bind_blob(stmt, 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(stmt, 2, Now());
    int rc = sqlite3_step(stmt);
    // The cached statement is reset before COMMIT so it is not left running when the transaction
    // ends.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        return connection.Status(rc, "保存剪贴板文本");
    return transaction.Commit();
}

LONG CClipStore::Load(CRegConnection& connection, std::string& utf8, long long& setTime)
{
    // One read transaction, so the table check and the SELECT see the same state of the file.
    LONG status = connection.Exec("BEGIN");
    if (status != ERROR_SUCCESS)
        return status;
    CRollback transaction(connection);
    bool exists = false;
    status = HasTable(connection, exists);
    if (status != ERROR_SUCCESS)
        return status;
    if (!exists)
        return ERROR_FILE_NOT_FOUND;
    sqlite3_stmt* stmt = nullptr;
    status = connection.Prepare(kLoad, stmt);
    if (status != ERROR_SUCCESS)
        return status;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
    {
        const void* data = sqlite3_column_blob(stmt, 0);
        // A zero-length blob may come back as a null pointer; "" with size 0 then gives an empty
        // text.
        utf8.assign(data ? static_cast<const char*>(data) : "", sqlite3_column_bytes(stmt, 0));
        setTime = sqlite3_column_int64(stmt, 1);
    }
    sqlite3_reset(stmt);
    // A table without its row is reported like a missing table.
    if (rc == SQLITE_DONE)
        return ERROR_FILE_NOT_FOUND;
    if (rc != SQLITE_ROW)
        return connection.Status(rc, "读取剪贴板文本");
    return transaction.Commit();
}

LONG CClipStore::HasTable(CRegConnection& connection, bool& exists)
{
    sqlite3_stmt* stmt = nullptr;
    LONG status = connection.Prepare(kHasTable, stmt);
    if (status != ERROR_SUCCESS)
        return status;
    int rc = sqlite3_step(stmt);
    exists = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) > 0;
    sqlite3_reset(stmt);
    return rc == SQLITE_ROW ? ERROR_SUCCESS : connection.Status(rc, "查找剪贴板");
}
