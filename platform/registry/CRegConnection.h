#pragma once
// One open SQLite connection to a registry database file: opening (and on
// first use creating) the file with the store's rules, checking that it is a
// registry database, prepared statements, and turning SQLite's results into
// the registry's status codes with a text that names the file.
//
// A connection keeps statements, never data: every read runs against the
// file inside the caller's transaction.
#include <base/BaseTypes.h>

#include <sys/types.h>

#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class CRegConnection
{
public:
    explicit CRegConnection(const std::string& path);
    ~CRegConnection();
    CRegConnection(const CRegConnection&) = delete;
    CRegConnection& operator=(const CRegConnection&) = delete;

    // Opens the file read-write when it can be written, else read-only;
    // creates a missing file (mode 0600, missing folders 0700) and its
    // schema. Never writes to a file that is not a registry database.
    LONG Open();

    // True while this connection still stands for the file at its path as it
    // is now: same process, same file, same writability. A connection carried
    // over fork(), or one whose file was replaced or changed mode, is not.
    // Writability is asked of the system again only when the file or its
    // folder shows a change (mode, owner, status change time).
    bool IsCurrent();
    bool CanWrite() const { return m_bWritable; }
    // A connection inherited over fork() belongs to the parent: closing it
    // in the child could make SQLite drop the parent's journal.
    bool BelongsToThisProcess() const;
    const std::string& Path() const { return m_strPath; }

    // A cached prepared statement, reset and with its bindings cleared.
    LONG Prepare(const char* sql, sqlite3_stmt*& stmt);
    LONG Exec(const char* sql);
    // The registry status for a SQLite result; notes the failure's text.
    LONG Status(int rc, const char* what);

    // Whether the file at path can be written by this process. A file with
    // no write permission bit counts as read-only even for root, so that an
    // administrator's "chmod a-w" means the same for everyone.
    static bool IsWritableFile(const std::string& path);

private:
    // What of a file decides which file it is and who may write it.
    struct Stamp
    {
        dev_t dev = 0;
        ino_t ino = 0;
        mode_t mode = 0;
        uid_t uid = 0;
        gid_t gid = 0;
        long long ctimeSec = 0;
        long ctimeNsec = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct FileId
    {
        Stamp file;
        Stamp folder;
        bool writable = false;
        bool exists = false;
    };
    static FileId Identify(const std::string& path);
    static bool StampOf(const std::string& path, Stamp& stamp);

    LONG CreateFile();
    LONG CheckHeader();
    // The process's descriptor of the regular file at path for reading its
    // header, never closed; -1 with the reason when there is none.
    static int HeaderDescriptor(const std::string& path, std::wstring& why);
    void MakeJournalsWritable();
    LONG OpenDatabase();
    LONG CheckSchema();
    LONG CreateSchema();
    LONG SwitchToWal();
    LONG ReadHeaderInts(int& applicationId, int& userVersion);
    LONG Fail(LONG status, const std::wstring& why);

    std::string m_strPath;
    sqlite3* m_pDb = nullptr;
    pid_t m_pid = 0;
    FileId m_id;
    bool m_bWritable = false;
    std::map<const char*, sqlite3_stmt*> m_statements;
};
