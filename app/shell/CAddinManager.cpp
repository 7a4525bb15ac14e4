/*
 * Reads the add-in list from the store, loads each enabled library behind a crash marker, and maps
 * the loaded commands onto a block of menu ids. ReadList checks the store's owner and mode, then
 * yields sorted entries with one entry per file. LoadAll passes each enabled entry to LoadAddin,
 * which checks the file and its folders, opens it with dlopen and reads its entry points into a
 * CAddinInfo. BuildMenu fills m_arrAddinCmds, which GetCommand, IsCommandEnabled and GetCommandTip
 * read, so it must run again after records are added, removed or unloaded. SaveList writes the
 * records back; destruction only frees libraries.
 */
#include <shell/CAddinManager.h>

#include <kit/CMessageBox.h>
#include <base/CDlError.h>
#include <base/CElfFile.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>
#include <registry/CRegStore.h>
#include <registry/RegApi.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace
{
// The Loading value when no load is in progress; GetLoadingMarker also returns it when the value
// is absent.
const wchar_t* const kNoMarker = L"NULL";

// The loader's last reason in its own words: the program has told gettext
// Chinese, whose phrases CDlError does not read; in the C locale gettext
// passes the loader's English through whatever LANGUAGE says.
std::wstring LoaderReason(const std::string& module)
{
    // The C locale is current for this thread only while dlerror runs, since dlerror builds its
    // text at that call; if newlocale fails, the text comes in the thread's present locale.
    locale_t plain = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    locale_t before = plain ? uselocale(plain) : static_cast<locale_t>(0);
    const std::wstring reason = CDlError::Reason(dlerror(), module);
    if (plain)
    {
        // The earlier locale is put back before plain is freed, because a locale still in use by a
        // thread may not be freed.
        uselocale(before);
        freelocale(plain);
    }
    return reason;
}

// Calls an entry of the add-in; an exception leaving it counts as failed.
template <class R, class F, class... A>
R Guarded(const char* entry, R failed, F fn, A... args)
{
    try
    {
        // Arguments are taken by value and passed on as they are. A throwing QEXA_GetCommandCount
        // thus yields 0, and the add-in lists no commands.
        return fn(args...);
    }
    catch (...)
    {
        std::fprintf(stderr, "runvale: an exception left the add-in's %s\n", entry);
        return failed;
    }
}

// A file or folder nobody but its owner, the user or root, may change.
BOOL OwnedSafely(const std::string& path, bool folder, std::wstring* why)
{
    // stat follows links, so the type, owner and mode are those of the target.
    struct stat st{};
    if (stat(path.c_str(), &st) != 0)
    {
        if (why)
            *why = CFilePath::FromNative(path) + L": " + CFilePath::ErrnoText(errno);
        return FALSE;
    }
    // The checks run in order: type, then owner, then the group or other write bits. Only the
    // first problem found is reported.
    const wchar_t* problem = nullptr;
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        problem = folder ? L"不是文件夹" : L"不是普通文件";
    else if (st.st_uid != getuid() && st.st_uid != 0)
        problem = L"属于其他用户";
    else if (st.st_mode & (S_IWGRP | S_IWOTH))
        problem = L"同组或其他用户可以写入";
    if (problem && why)
        *why = CFilePath::FromNative(path) + L": " + problem;
    return problem ? FALSE : TRUE;
}

// Everything before the last '/': "/opt/x/a.so" gives "/opt/x", and "/a.so" gives "/". Callers
// pass absolute paths, so a slash is always found.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

template <class P>
P Symbol(void* module, const char* name)
{
    // Null when the library lacks name; the cast gives the entry's function type.
    return reinterpret_cast<P>(dlsym(module, name));
}
}

CAddinManager::~CAddinManager()
{
    for (CAddinInfo& record : m_arrAddins)
        record.Unload();
}

std::wstring CAddinManager::ListKey()
{
    return CProductKey::ProductKey() + L"\\QEXSoftApps";
}

BOOL CAddinManager::IsTrustedFile(const std::wstring& path, std::wstring* why)
{
    // A relative path is refused before realpath, which would resolve it against the current
    // folder.
    const std::string native = CFilePath::Native(path);
    if (native.empty() || native[0] != '/')
    {
        if (why)
            *why = path + L": 不是绝对路径";
        return FALSE;
    }
    // realpath resolves every link, and three checks follow: the resolved file, its folder, and
    // the folder of the path as given. Example: /home/u/a/x.so linking to /opt/x/x.so checks
    // /opt/x/x.so, /opt/x and /home/u/a. Because && stops at the first failure, why holds that
    // failure's reason.
    char resolved[PATH_MAX];
    if (!realpath(native.c_str(), resolved))
    {
        if (why)
            *why = path + L": " + CFilePath::ErrnoText(errno);
        return FALSE;
    }
    // The folder of a link is checked as well: whoever may write it may
    // point the link elsewhere.
    return OwnedSafely(resolved, false, why) && OwnedSafely(FolderOf(resolved), true, why) &&
           OwnedSafely(FolderOf(native), true, why);
}

BOOL CAddinManager::IsTrustedStore(std::wstring* why)
{
    // A missing store returns FALSE with why untouched, so LoadAll reports nothing. Unlike an
    // add-in file, a store owned by root fails the owner test below.
    const std::string store = CRegStore::DefaultPath();
    struct stat st{};
    // No store yet holds no list either: nothing to say.
    if (store.empty() || stat(store.c_str(), &st) != 0)
        return FALSE;
    // 077 refuses any group or other bit, reading as well as writing.
    if (st.st_uid != getuid() || (st.st_mode & 077) != 0)
    {
        if (why)
            *why = CFilePath::FromNative(store) + L": 注册表存储必须属于当前用户且权限为0600";
        return FALSE;
    }
    return TRUE;
}

BOOL CAddinManager::SameFile(const std::wstring& a, const std::wstring& b)
{
    // When either stat fails the answer is FALSE, so two missing paths never count as one file.
    struct stat sa{}, sb{};
    if (stat(CFilePath::Native(a).c_str(), &sa) != 0 || stat(CFilePath::Native(b).c_str(), &sb) != 0)
        return FALSE;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino ? TRUE : FALSE;
}

BOOL CAddinManager::ReadEntry(const std::wstring& key, Entry& entry)
{
    const std::wstring keyPath = ListKey() + L"\\" + key;
    // Location is required. EnableLoad is optional and starts at 1, and any nonzero value means
    // enabled.
    if (!CQEXRegeditBase::ValueExists(HKEY_LOCAL_MACHINE, keyPath, L"Location") ||
        !CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, keyPath, L"Location", CQEXRegeditBase::TypeString,
                                     &entry.path))
        return FALSE;
    std::int32_t enable = 1;
    if (CQEXRegeditBase::ValueExists(HKEY_LOCAL_MACHINE, keyPath, L"EnableLoad"))
        CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, keyPath, L"EnableLoad", CQEXRegeditBase::TypeDword, &enable);
    entry.key = key;
    entry.enabled = enable == 0 ? FALSE : TRUE;
    return TRUE;
}

BOOL CAddinManager::ReadList(std::vector<Entry>& entries, std::wstring* why)
{
    // Cleared first, so a FALSE return never leaves earlier entries behind.
    entries.clear();
    if (!IsTrustedStore(why))
        return FALSE;
    HKEY key = nullptr;
    // A store without the list key gives FALSE with why empty, which LoadAll treats as nothing to
    // report.
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, ListKey().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    std::vector<std::wstring> names;
    const LONG listed = RegEnumAllKeys(key, names);
    RegCloseKey(key);
    if (listed != ERROR_SUCCESS)
        return FALSE;

    // Read once before the loop; it names the file that an earlier start died loading, if any.
    const std::wstring marker = GetLoadingMarker();
    for (const std::wstring& name : names)
    {
        Entry entry;
        if (!ReadEntry(name, entry) || !CFilePath::Exists(entry.path))
            continue;
        // SameFile matches the marker by inode, so another spelling of the path still counts. On
        // No the entry is kept and loaded again. On Yes the marker is reset, so no later entry is
        // matched against it.
        if (marker != kNoMarker && SameFile(entry.path, marker) && AskDropCrashed(entry.path))
        {
            CQEXRegeditBase::DeleteNormKey(HKEY_LOCAL_MACHINE, ListKey(), name);
            SetLoadingMarker(kNoMarker);
            continue;
        }
        entries.push_back(entry);
    }
    // stable_sort keeps the store's order between keys that differ only in case.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return CStrUtil::Upper(a.key) < CStrUtil::Upper(b.key);
    });
    // i runs from the last entry down, and each entry is compared with every earlier one, so the
    // earliest in sorted order survives. Erasing at i leaves the unvisited indices below i in
    // place. Example: keys A.so, b.so and c.so, with c.so a link to A.so, drop c.so. The dropped
    // sub-key stays in the store.
    for (size_t i = entries.size(); i-- > 1;)
        for (size_t k = 0; k < i; ++k)
            if (SameFile(entries[i].path, entries[k].path))
            {
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    return entries.empty() ? FALSE : TRUE;
}

CAddinInfo CAddinManager::DisabledRecord(const Entry& entry)
{
    CAddinInfo record;
    // The key is kept so SaveList writes back to the same sub-key.
    record.m_strPath = entry.path;
    record.m_strKey = entry.key;
    record.ReadVersionTexts();
    return record;
}

void CAddinManager::LoadAll()
{
    std::vector<Entry> entries;
    std::wstring why;
    // A missing or empty list returns quietly; only a store refused by IsTrustedStore leaves why
    // set to report.
    if (!ReadList(entries, &why))
    {
        if (!why.empty())
            ReportRefused(ListKey(), why);
        return;
    }
    for (const Entry& entry : entries)
    {
        if (!entry.enabled)
        {
            m_arrAddins.push_back(DisabledRecord(entry));
            continue;
        }
        CAddinInfo record;
        // The marker holds the path while LoadAddin runs, so if the process dies inside dlopen or
        // an entry call, the next ReadList finds it. It is reset only when it was written.
        const BOOL marked = SetLoadingMarker(entry.path);
        // Cleared so a reason from an earlier entry does not carry over.
        why.clear();
        const BOOL loaded = LoadAddin(entry.path, record, TRUE, &why);
        if (marked)
            SetLoadingMarker(kNoMarker);
        if (!loaded)
        {
            ReportRefused(entry.path, why);
            // Listed with its reason, unloaded; it stays enabled and is
            // tried again at the next start.
            CAddinInfo refused = DisabledRecord(entry);
            // m_strRefused is what makes SaveList write EnableLoad 1 for this unloaded record.
            refused.m_strRefused = why;
            m_arrAddins.push_back(refused);
            continue;
        }
        // LoadAddin reset the record, so the key is set after it.
        record.m_strKey = entry.key;
        m_arrAddins.push_back(record);
    }
}

std::wstring CAddinManager::NewKey(const CAddinInfo& record) const
{
    // Example: two records of tool.so without a key get tool.so and then tool.so (2), or tool.so
    // (3) when a sub-key tool.so (2) already exists.
    const std::wstring name = record.GetFileName();
    for (int n = 1;; ++n)
    {
        const std::wstring key = n == 1 ? name : name + L" (" + std::to_wstring(n) + L")";
        // A key counts as taken when the store holds it or any record in memory has it, compared
        // upper-cased.
        const bool taken = CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, ListKey() + L"\\" + key) ||
                           std::any_of(m_arrAddins.begin(), m_arrAddins.end(), [&](const CAddinInfo& other) {
                               return CStrUtil::Upper(other.m_strKey) == CStrUtil::Upper(key);
                           });
        if (!taken)
            return key;
    }
}

BOOL CAddinManager::SaveList()
{
    BOOL ok = TRUE;
    for (CAddinInfo& record : m_arrAddins)
    {
        // The key is assigned before the path is built and stays on the record, so later saves
        // reuse it.
        if (record.m_strKey.empty())
            record.m_strKey = NewKey(record);
        const std::wstring keyPath = ListKey() + L"\\" + record.m_strKey;
        // Loaded or refused records write 1. Only a record unloaded without a reason, such as one
        // unchecked in the dialog, writes 0.
        const std::int32_t enable = record.m_bLoaded || !record.m_strRefused.empty() ? 1 : 0;
        // A failed write sets ok to FALSE but the loop goes on, so the other records are still
        // written.
        if (!CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, keyPath, L"Location", CQEXRegeditBase::TypeString,
                                          &record.m_strPath, TRUE) ||
            !CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, keyPath, L"EnableLoad", CQEXRegeditBase::TypeDword,
                                          &enable, TRUE))
            ok = FALSE;
    }
    return ok;
}

void CAddinManager::DeleteAddin(size_t index)
{
    // An index outside the list is ignored.
    if (index >= m_arrAddins.size())
        return;
    CAddinInfo& record = m_arrAddins[index];
    Entry stored;
    // The sub-key is deleted only when its stored Location equals the record's path as an exact
    // string, so a sub-key that names another file is left.
    if (!record.m_strKey.empty() && ReadEntry(record.m_strKey, stored) && stored.path == record.m_strPath)
        CQEXRegeditBase::DeleteNormKey(HKEY_LOCAL_MACHINE, ListKey(), record.m_strKey);
    record.Unload();
    m_arrAddins.erase(m_arrAddins.begin() + static_cast<std::ptrdiff_t>(index));
}

BOOL CAddinManager::LoadAddin(std::wstring path, CAddinInfo& record, BOOL enable, std::wstring* why,
                              BOOL* newer)
{
    // Every FALSE return leaves the record reset, and newer stays FALSE unless the version check
    // sets it.
    record.Reset();
    if (newer)
        *newer = FALSE;
    if (!IsTrustedFile(path, why))
        return FALSE;
    // A file cut short would kill the program inside dlopen, at every start.
    std::wstring damage;
    if (!CElfFile::IsLoadable(path, damage))
    {
        if (why)
            *why = path + L": " + damage;
        return FALSE;
    }
    const std::string native = CFilePath::Native(path);
    // RTLD_NOW resolves every symbol here, so a missing one fails dlopen rather than a later call.
    // RTLD_LOCAL keeps the add-in's symbols from serving later libraries, and RTLD_NODELETE keeps
    // the code mapped after dlclose.
    void* module = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module)
    {
        // LoaderReason runs right after the failure, before another loader call can replace
        // dlerror's text.
        if (why)
            *why = path + L": 无法装入（" + LoaderReason(native) + L"）";
        return FALSE;
    }
    // Used for each failure after dlopen: it closes the library and resets the record, so no
    // handle or entry pointer outlives the refusal.
    auto refuse = [&](const wchar_t* reason) {
        dlclose(module);
        record.Reset();
        if (why)
            *why = path + L": " + reason;
        return FALSE;
    };

    record.m_pGetAddSoftName = Symbol<QEXA_GetAddSoftNameProc>(module, "QEXA_GetAddSoftName");
    if (!record.m_pGetAddSoftName)
        return refuse(L"缺少入口函数QEXA_GetAddSoftName");
    char* name = nullptr;
    // Stays 1 when the add-in does not write it.
    int version = 1;
    const BOOL named = Guarded("QEXA_GetAddSoftName", BOOL(FALSE), record.m_pGetAddSoftName, &name, &version);
    // Noted before name is handed to TakeText. The text is taken whether or not the call
    // succeeded.
    const bool hadName = name != nullptr;
    record.m_strName = CAddinInfo::CutText(CAddinInfo::TakeText(name), CAddinInfo::MaxMenuText);
    if (!named || !hadName)
        return refuse(L"QEXA_GetAddSoftName拒绝加载");
    // Checked after the name call, which reports the version. newer lets the dialog tell a too-new
    // library apart from a bad file.
    if (version > RUNVALE_ADDIN_VERSION)
    {
        if (newer)
            *newer = TRUE;
        return refuse(L"该二次开发程序需要更高版本的紫檀木批量处理系统");
    }
    // The path and handle go into the record only now, with the name and version accepted.
    record.m_nVersion = version;
    record.m_strPath = path;
    record.m_hModule = module;
    record.ReadVersionTexts();

    record.m_pGetCommandCount = Symbol<QEXA_GetCommandCountProc>(module, "QEXA_GetCommandCount");
    record.m_pGetCommandMenuInfo = Symbol<QEXA_GetCommandMenuInfoProc>(module, "QEXA_GetCommandMenuInfo");
    record.m_pGetCommandDoUI = Symbol<QEXA_GetCommandDoUIProc>(module, "QEXA_GetCommandDoUI");
    if (!record.m_pGetCommandCount || !record.m_pGetCommandMenuInfo || !record.m_pGetCommandDoUI)
        return refuse(L"缺少必需的入口函数QEXA_GetCommandCount、QEXA_GetCommandMenuInfo或QEXA_GetCommandDoUI");

    // The menu has room for MaxCommands items; a larger count is no list of
    // commands anyone can use, and asking for each would keep the start.
    const int count = std::min(Guarded("QEXA_GetCommandCount", 0, record.m_pGetCommandCount), MaxCommands);
    // A negative count runs no iteration. A command whose info call fails is skipped, yet its
    // texts are still taken, and m_arrCommandIndex keeps the add-in's own index. Example: count 3
    // with index 1 refused stores indices 0 and 2 at positions 0 and 1, and m_nCommandCount
    // becomes 2.
    for (int index = 0; index < count; ++index)
    {
        char* menu = nullptr;
        char* tip = nullptr;
        const BOOL listed =
            Guarded("QEXA_GetCommandMenuInfo", BOOL(FALSE), record.m_pGetCommandMenuInfo, index, &menu, &tip);
        std::wstring menuText = CAddinInfo::TakeText(menu);
        std::wstring tipText = CAddinInfo::TakeText(tip);
        if (!listed)
            continue;
        record.m_arrCommandIndex.push_back(index);
        record.m_arrMenuText.push_back(CAddinInfo::MenuText(menuText, record.m_strName, index));
        record.m_arrTipText.push_back(CAddinInfo::CutText(tipText, CAddinInfo::MaxTipText));
    }
    record.m_nCommandCount = static_cast<int>(record.m_arrCommandIndex.size());

    // These four may be null; the record is loaded without them.
    record.m_pGetCommandMenuEnable = Symbol<QEXA_GetCommandMenuEnableProc>(module, "QEXA_GetCommandMenuEnable");
    record.m_pGetCommandMenuTip = Symbol<QEXA_GetCommandMenuTipProc>(module, "QEXA_GetCommandMenuTip");
    record.m_pGetCommandPrep = Symbol<QEXA_GetCommandPrepProc>(module, "QEXA_GetCommandPrep");
    record.m_pOnCommandMessage = Symbol<QEXA_OnCommandMessageProc>(module, "QEXA_OnCommandMessage");

    record.m_bLoaded = TRUE;
    // With enable FALSE, the whole record is read first, so the texts and command count remain
    // after Unload for the dialog to show.
    if (!enable)
        record.Unload();
    return TRUE;
}

BOOL CAddinManager::SetLoadingMarker(const std::wstring& path)
{
    // Written under the list key itself, not under any add-in's sub-key.
    return CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, ListKey(), L"Loading", CQEXRegeditBase::TypeString,
                                        &path, TRUE);
}

std::wstring CAddinManager::GetLoadingMarker()
{
    // When the value is absent or cannot be read, the marker reads as kNoMarker.
    std::wstring marker = kNoMarker;
    if (CQEXRegeditBase::ValueExists(HKEY_LOCAL_MACHINE, ListKey(), L"Loading"))
        CQEXRegeditBase::ReadWithDefault(HKEY_LOCAL_MACHINE, ListKey(), L"Loading", CQEXRegeditBase::TypeString,
                                         marker, std::wstring(kNoMarker));
    return marker;
}

int CAddinManager::BuildMenu(wxMenu* menu)
{
    // Cleared first, even for a null menu, so ids of an earlier menu stop resolving in GetCommand.
    m_arrAddinCmds.clear();
    if (!menu)
        return 0;
    // Removes the item at the top while more than one remains, so the last item survives and the
    // earlier add-in items and their separator go.
    while (menu->GetMenuItemCount() > 1)
        menu->Destroy(menu->FindItemByPosition(0));
    size_t position = 0;
    // Ids are consecutive across add-ins, FirstCommandId plus the entry's index, up to MaxCommands
    // in all. Example: add-ins 0 and 1 with two and one commands get ids 20000 to 20002 and map
    // (0,0), (0,1), (1,0), with the separator at position 3 and the kept item at 4.
    for (size_t r = 0; r < m_arrAddins.size(); ++r)
    {
        const CAddinInfo& record = m_arrAddins[r];
        if (!record.m_bLoaded)
            continue;
        for (size_t p = 0; p < record.m_arrMenuText.size() && m_arrAddinCmds.size() < MaxCommands; ++p)
        {
            const int id = FirstCommandId + static_cast<int>(m_arrAddinCmds.size());
            menu->Insert(position++, id, wxString(record.m_arrMenuText[p]));
            m_arrAddinCmds.emplace_back(static_cast<int>(r), static_cast<int>(p));
        }
    }
    // No separator is added when no command was added.
    if (position > 0)
        menu->InsertSeparator(position);
    return static_cast<int>(position);
}

BOOL CAddinManager::GetCommand(int id, CAddinInfo*& record, int& cmdIndex, std::wstring* menuText)
{
    // Subtracted in long long so an id near INT_MIN cannot overflow.
    const long long entry = static_cast<long long>(id) - FirstCommandId;
    if (entry < 0 || entry >= static_cast<long long>(m_arrAddinCmds.size()))
        return FALSE;
    const auto [r, p] = m_arrAddinCmds[static_cast<size_t>(entry)];
    // The entry is checked against the records as they are now, since a record may have been
    // unloaded or removed since BuildMenu ran.
    if (r < 0 || static_cast<size_t>(r) >= m_arrAddins.size() || !m_arrAddins[r].m_bLoaded ||
        static_cast<size_t>(p) >= m_arrAddins[r].m_arrCommandIndex.size())
        return FALSE;
    record = &m_arrAddins[r];
    // The menu position becomes the add-in's own command index, which the add-in's calls take.
    cmdIndex = record->m_arrCommandIndex[p];
    if (menuText)
        *menuText = record->m_arrMenuText[p];
    return TRUE;
}

int CAddinManager::IsCommandEnabled(int id)
{
    CAddinInfo* record = nullptr;
    int index = 0;
    if (!GetCommand(id, record, index))
        return -1;
    // Without an enable entry every command is enabled; an exception from the add-in counts as
    // disabled.
    if (!record->m_pGetCommandMenuEnable)
        return TRUE;
    return Guarded("QEXA_GetCommandMenuEnable", BOOL(FALSE), record->m_pGetCommandMenuEnable, index) ? TRUE : FALSE;
}

std::wstring CAddinManager::GetCommandTip(int id)
{
    CAddinInfo* record = nullptr;
    int index = 0;
    if (!GetCommand(id, record, index))
        return {};
    // GetCommand has checked the id, so this entry and its position exist.
    const size_t p = static_cast<size_t>(m_arrAddinCmds[static_cast<size_t>(id - FirstCommandId)].second);
    std::wstring text = record->m_arrTipText[p];
    if (record->m_pGetCommandMenuTip)
    {
        char* tip = nullptr;
        // The add-in's answer replaces the stored tip only when the call returns TRUE and gives
        // text; the text is taken either way.
        const BOOL told = Guarded("QEXA_GetCommandMenuTip", BOOL(FALSE), record->m_pGetCommandMenuTip, index, &tip);
        const bool hadTip = tip != nullptr;
        std::wstring asked = CAddinInfo::TakeText(tip);
        if (told && hadTip)
            text = CAddinInfo::CutText(asked, CAddinInfo::MaxTipText);
    }
    const std::wstring prefix = L"[紫檀木]";
    // The prefix is added only when it is missing, so it is never doubled. Example: 导出 becomes
    // [紫檀木]导出.
    if (text.compare(0, prefix.size(), prefix) != 0)
        text = prefix + text;
    return text;
}

BOOL CAddinManager::AskDropCrashed(const std::wstring& path)
{
    const wxString text = wxString(L"系统检测到上一次启动失败，错误是由以下二次开发程序造成的，是否需要取消该程序自动加载？\n") + wxString(path);
    // TRUE only for Yes; any other answer counts as No.
    return CMessageBox::Show(text, L"确认取消（紫檀木批量处理系统）", wxYES_NO | wxICON_QUESTION, nullptr) == wxYES ? TRUE
                                                                                                           : FALSE;
}

void CAddinManager::ReportRefused(const std::wstring& path, const std::wstring& why)
{
    // The whole text is converted to the native encoding before it is printed with %s.
    std::fprintf(stderr, "runvale: %s\n", CFilePath::Native(L"二次开发程序“" + path + L"”没有加载：" + why).c_str());
}
