#include <registry/CRegConnection.h>

#include <base/CFileDescriptor.h>
#include <base/CFilePath.h>
#include <registry/CRegError.h>
#include <registry/RegApi.h>

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
// Marks a file as ours in the SQLite header ("RVRG"), so that another
// program's database at the same path is refused instead of altered.
constexpr int kApplicationId = 0x52565247;
constexpr int kSchemaVersion = 1;
// Long enough for a burst of writers, short enough that a stuck process is
// reported instead of hanging a batch.
constexpr int kBusyTimeoutMs = 5000;

const char kSchema[] =
    "CREATE TABLE keys("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  parent INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  folded TEXT NOT NULL,"
    "  readonly INTEGER NOT NULL DEFAULT 0,"
    "  UNIQUE(parent, folded));"
    "CREATE TABLE vals("
    "  key INTEGER NOT NULL,"
    "  name TEXT NOT NULL,"
    "  folded TEXT NOT NULL,"
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  PRIMARY KEY(key, folded)) WITHOUT ROWID;"
    "INSERT INTO keys(id, parent, name, folded) VALUES"
    "  (1, 0, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine'),"
    "  (2, 0, 'HKEY_CURRENT_USER', 'hkey_current_user'),"
    "  (3, 0, 'HKEY_CLASSES_ROOT', 'hkey_classes_root');"
    "PRAGMA application_id = 1381388871;"
    "PRAGMA user_version = 1;";
static_assert(kApplicationId == 1381388871, "the schema text repeats the application id");

const char kSqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                               'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::wstring Wide(const std::string& native)
{
    return CFilePath::FromNative(native);
}

// SQLite speaks English; the causes a person can act on are said in
// Chinese, the rest keep SQLite's own words after a Chinese lead.
std::wstring SqliteReason(int rc, const char* message)
{
    switch (rc & 0xFF)
    {
    case SQLITE_BUSY: return L"数据库正忙";
    case SQLITE_LOCKED: return L"数据库表被锁定";
    case SQLITE_NOMEM: return L"内存不足";
    case SQLITE_READONLY: return L"数据库是只读的";
    case SQLITE_IOERR: return L"磁盘输入/输出错误";
    case SQLITE_CORRUPT: return L"数据库文件已损坏";
    case SQLITE_FULL: return L"磁盘已满";
    case SQLITE_CANTOPEN: return L"无法打开数据库文件";
    case SQLITE_NOTADB: return L"文件不是数据库";
    case SQLITE_PERM: return L"没有访问权限";
    default: return L"数据库错误：" + Wide(message);
    }
}

LONG StatusOf(int rc, int extended)
{
    switch (rc)
    {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:   // a table or column missing: not our schema
        return ERROR_BADDB;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_NOLFS:
        return ERROR_CANTOPEN;
    case SQLITE_READONLY: return ERROR_ACCESS_DENIED;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ERROR_LOCK_VIOLATION;
    case SQLITE_NOMEM: return ERROR_OUTOFMEMORY;
    case SQLITE_FULL: return ERROR_CANTWRITE;
    case SQLITE_IOERR:
        return extended == SQLITE_IOERR_READ || extended == SQLITE_IOERR_SHORT_READ
                   ? ERROR_CANTREAD
                   : ERROR_CANTWRITE;
    default: return ERROR_CANTREAD;
    }
}

// Creates the missing folders of path with mode 0700: the store holds the
// user's settings, nobody else's business.
bool MakeFolders(const std::string& folder, int& err)
{
    struct stat st;
    if (stat(folder.c_str(), &st) == 0)
        return true;
    std::string parent = FolderOf(folder);
    if (parent != folder && !MakeFolders(parent, err))
        return false;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        err = errno;
        return false;
    }
    chmod(folder.c_str(), 0700);   // whatever the umask took away
    return true;
}
}

CRegConnection::CRegConnection(const std::string& path) : m_strPath(path) {}

CRegConnection::~CRegConnection()
{
    for (auto& entry : m_statements)
        sqlite3_finalize(entry.second);
    if (m_pDb)
        sqlite3_close_v2(m_pDb);
}

LONG CRegConnection::Open()
{
    m_pid = getpid();
    m_id = Identify(m_strPath);
    LONG status = m_id.exists ? CheckHeader() : CreateFile();
    if (status != ERROR_SUCCESS)
        return status;
    if (!m_id.exists)
        m_id = Identify(m_strPath);
    if (!m_id.exists)
        return Fail(ERROR_CANTOPEN, L"文件在打开的过程中消失了");
    m_bWritable = m_id.writable;
    if (m_bWritable)
        MakeJournalsWritable();
    status = OpenDatabase();
    return status == ERROR_SUCCESS ? CheckSchema() : status;
}

bool CRegConnection::BelongsToThisProcess() const
{
    return getpid() == m_pid;
}

bool CRegConnection::IsCurrent()
{
    if (!m_pDb || !BelongsToThisProcess())
        return false;
    FileId now;
    if (!StampOf(m_strPath, now.file) || now.file.dev != m_id.file.dev ||
        now.file.ino != m_id.file.ino)
        return false;
    StampOf(FolderOf(m_strPath), now.folder);
    if (now.file == m_id.file && now.folder == m_id.folder)
        return true;
    // Something that may decide writability changed: ask the system again.
    now.exists = true;
    now.writable = IsWritableFile(m_strPath);
    if (now.writable != m_id.writable)
        return false;
    m_id = now;
    return true;
}

bool CRegConnection::IsWritableFile(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || (st.st_mode & 0222) == 0)
        return false;
    // The journal files live beside the database, so its folder must take
    // new files as well.
    return access(path.c_str(), W_OK) == 0 && access(FolderOf(path).c_str(), W_OK | X_OK) == 0;
}

// The folder is stamped before the writability check, so that a change made
// during the check shows as a change at the next call.
CRegConnection::FileId CRegConnection::Identify(const std::string& path)
{
    FileId id;
    if (!StampOf(path, id.file))
        return id;
    StampOf(FolderOf(path), id.folder);
    id.exists = true;
    id.writable = IsWritableFile(path);
    return id;
}

bool CRegConnection::StampOf(const std::string& path, Stamp& stamp)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;
    stamp = {st.st_dev, st.st_ino, st.st_mode, st.st_uid, st.st_gid, st.st_ctim.tv_sec,
             st.st_ctim.tv_nsec};
    return true;
}

LONG CRegConnection::CreateFile()
{
    int err = 0;
    if (!MakeFolders(FolderOf(m_strPath), err))
        return Fail(ERROR_CANTOPEN, L"无法创建其文件夹（" + CFilePath::ErrnoText(err) + L"）");
    CFileDescriptor fd(::open(m_strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.IsOpen() && errno != EEXIST)
        return Fail(ERROR_CANTOPEN, L"无法创建文件（" + CFilePath::ErrnoText(errno) + L"）");
    if (fd.IsOpen())
    {
        fchmod(fd.Get(), 0600);   // exactly 0600, whatever the umask
        return ERROR_SUCCESS;
    }
    return CheckHeader();   // another process made it first
}

// A read-only connection makes the shared-memory file with the database's
// mode at that time; once the database may be written again, a journal left
// without write permission would refuse every change. Only our own files'
// modes are touched, never their content.
void CRegConnection::MakeJournalsWritable()
{
    for (const char* suffix : {"-wal", "-shm"})
    {
        const std::string journal = m_strPath + suffix;
        struct stat st;
        if (stat(journal.c_str(), &st) == 0 && st.st_uid == geteuid() && (st.st_mode & 0200) == 0)
            chmod(journal.c_str(), 0600);
    }
}

// SQLite would take a short file of any content for an empty database and
// write over it; a file that is not empty must already be a SQLite file.
//
// Closing any descriptor of the file gives up every lock the process holds
// on it, SQLite's too: another program closing the store would then take
// itself for its last user and remove the journal under the connections
// still open here. The descriptor the header is read with therefore stays
// open for the process's life, one per file.
LONG CRegConnection::CheckHeader()
{
    std::wstring why;
    const int fd = HeaderDescriptor(m_strPath, why);
    if (fd < 0)
        return Fail(ERROR_CANTOPEN, why);
    char head[sizeof(kSqliteMagic)];
    ssize_t got = ::pread(fd, head, sizeof(head), 0);
    int err = errno;
    if (got < 0)
        return Fail(ERROR_CANTOPEN, CFilePath::ErrnoText(err));
    if (got > 0 && (got < static_cast<ssize_t>(sizeof(head)) ||
                    std::memcmp(head, kSqliteMagic, sizeof(head)) != 0))
        return Fail(ERROR_BADDB, L"文件不是注册表数据库，已保持原样");
    return ERROR_SUCCESS;
}

// A file put in the place of the one held gets a descriptor of its own; the
// old one is kept too, as a connection may still be open on that file. Only
// a regular file is opened: opening a FIFO to read would wait for a writer.
int CRegConnection::HeaderDescriptor(const std::string& path, std::wstring& why)
{
    static std::mutex lock;
    static std::map<std::string, std::vector<int>> held;
    const std::lock_guard<std::mutex> guard(lock);
    struct stat now{};
    if (::stat(path.c_str(), &now) != 0)
    {
        why = CFilePath::ErrnoText(errno);
        return -1;
    }
    for (int fd : held[path])
    {
        struct stat st{};
        if (::fstat(fd, &st) == 0 && st.st_dev == now.st_dev && st.st_ino == now.st_ino)
            return fd;
    }
    CFileDescriptor fd = CFilePath::OpenRegular(Wide(path), O_RDONLY, why);
    if (!fd.IsOpen())
        return -1;
    held[path].push_back(fd.Get());
    return fd.Release();
}

LONG CRegConnection::OpenDatabase()
{
    int flags = (m_bWritable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(m_strPath.c_str(), &m_pDb, flags, nullptr);
    if (rc != SQLITE_OK)
        return Status(rc, "打开");
    sqlite3_extended_result_codes(m_pDb, 1);
    sqlite3_busy_timeout(m_pDb, kBusyTimeoutMs);
    sqlite3_db_config(m_pDb, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    return Exec("PRAGMA synchronous=NORMAL");
}

LONG CRegConnection::CheckSchema()
{
    int applicationId = 0;
    int userVersion = 0;
    LONG status = ReadHeaderInts(applicationId, userVersion);
    if (status != ERROR_SUCCESS)
        return status;
    if (applicationId == kApplicationId)
        return userVersion == kSchemaVersion
                   ? ERROR_SUCCESS
                   : Fail(ERROR_BADDB, L"文件由另一个版本的注册表存储创建");
    if (applicationId != 0)
        return Fail(ERROR_BADDB, L"文件是另一个程序的数据库，已保持原样");
    return CreateSchema();
}

LONG CRegConnection::ReadHeaderInts(int& applicationId, int& userVersion)
{
    sqlite3_stmt* stmt = nullptr;
    const char* sql = "SELECT (SELECT application_id FROM pragma_application_id),"
                      " (SELECT user_version FROM pragma_user_version),"
                      " (SELECT count(*) FROM sqlite_schema)";
    LONG status = Prepare(sql, stmt);
    if (status != ERROR_SUCCESS)
        return status;
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW)
        return Status(rc, "读取文件头");
    applicationId = sqlite3_column_int(stmt, 0);
    userVersion = sqlite3_column_int(stmt, 1);
    int objects = sqlite3_column_int(stmt, 2);
    sqlite3_reset(stmt);
    // An unmarked database with tables in it belongs to somebody else.
    if (applicationId == 0 && objects != 0)
        applicationId = -1;
    return ERROR_SUCCESS;
}

LONG CRegConnection::CreateSchema()
{
    if (!m_bWritable)
        return Fail(ERROR_CANTOPEN, L"文件是空的，而且无法写入");
    // WAL first, outside any transaction: readers then never block the writer.
    LONG status = SwitchToWal();
    if (status == ERROR_SUCCESS)
        status = Exec("BEGIN IMMEDIATE");
    if (status != ERROR_SUCCESS)
        return status;
    // Another process may have made the schema while this one waited.
    int applicationId = 0;
    int userVersion = 0;
    status = ReadHeaderInts(applicationId, userVersion);
    if (status == ERROR_SUCCESS && applicationId == 0)
        status = Exec(kSchema);
    else if (status == ERROR_SUCCESS && applicationId != kApplicationId)
        status = Fail(ERROR_BADDB, L"文件是另一个程序的数据库，已保持原样");
    if (status != ERROR_SUCCESS)
    {
        sqlite3_exec(m_pDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return status;
    }
    return Exec("COMMIT");
}

// SQLite answers a journal mode change at once with "busy" while another
// process looks at the new file, instead of waiting as for other locks; so
// this waits as the busy timeout would.
LONG CRegConnection::SwitchToWal()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (;;)
    {
        int rc = sqlite3_exec(m_pDb, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            return ERROR_SUCCESS;
        if ((rc & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() > end)
            return Status(rc, "切换到预写日志");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

LONG CRegConnection::Prepare(const char* sql, sqlite3_stmt*& stmt)
{
    auto found = m_statements.find(sql);
    if (found != m_statements.end())
    {
        stmt = found->second;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return ERROR_SUCCESS;
    }
    int rc = sqlite3_prepare_v3(m_pDb, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return Status(rc, "准备语句");
    m_statements.emplace(sql, stmt);
    return ERROR_SUCCESS;
}

LONG CRegConnection::Exec(const char* sql)
{
    int rc = sqlite3_exec(m_pDb, sql, nullptr, nullptr, nullptr);
    // The statement means nothing to the person who reads the reason.
    return rc == SQLITE_OK ? ERROR_SUCCESS : Status(rc, "读写数据库");
}

LONG CRegConnection::Status(int rc, const char* what)
{
    int extended = m_pDb ? sqlite3_extended_errcode(m_pDb) : rc;
    const char* reason = m_pDb ? sqlite3_errmsg(m_pDb) : sqlite3_errstr(rc);
    std::wstring why = Wide(what) + L"时出错（" + SqliteReason(rc, reason ? reason : "") + L"）";
    return Fail(StatusOf(rc & 0xFF, extended), why);
}

LONG CRegConnection::Fail(LONG status, const std::wstring& why)
{
    CRegError::Note(L"注册表存储“" + Wide(m_strPath) + L"”无法使用：" + why + L"。");
    return status;
}
