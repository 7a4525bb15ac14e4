#pragma once
#include <base/BaseTypes.h>
#include <kit/CAddinInfo.h>

#include <string>
#include <utility>
#include <vector>

class wxMenu;

// The add-ins of the program: their list in the store's QEXSoftApps key,
// their loading at start-up behind the crash marker "Loading", and their
// commands in the extension menu. A list entry keeps the sub-key it was read
// from, so two add-ins of one file name in two folders stay two entries.
//
// The store decides what code runs in the program, so an entry is loaded only
// from a store of the user's that nobody else may write (mode 0600), and only
// when its path is an absolute path to a regular file owned by the user or
// root that neither group nor others may write, in a folder alike.
class CAddinManager
{
public:
    // One entry of the stored list.
    struct Entry
    {
        std::wstring key;    // the sub-key as stored
        std::wstring path;   // its Location
        BOOL enabled = TRUE;
    };

    // The menu ids of add-in commands: a block no other command of the
    // program uses, each id runs and has a tip.
    static constexpr int FirstCommandId = 20000;
    static constexpr int MaxCommands = 1000;

    CAddinManager() = default;
    CAddinManager(const CAddinManager&) = delete;
    CAddinManager& operator=(const CAddinManager&) = delete;
    // Frees every loaded library; the list is written by its owner
    // (SaveList), not here, so a manager never writes a store it was not
    // told to.
    virtual ~CAddinManager();

    static std::wstring ListKey();

    // The stored list, ordered by upper-cased sub-key, one entry per file
    // (the earliest of a file named twice, through a link or another case).
    // An entry without Location or whose file is gone is left out and kept
    // in the store. An entry that is the crash marker's file is asked about
    // (AskDropCrashed); Yes deletes its sub-key. FALSE when no entry remains
    // or the store cannot be trusted (why says so).
    BOOL ReadList(std::vector<Entry>& entries, std::wstring* why = nullptr);
    // Start-up loading: enabled entries are loaded behind the crash marker,
    // disabled ones listed without loading. Why an entry was refused goes to
    // stderr; its sub-key stays and it is tried again at the next start.
    void LoadAll();
    // Writes Location and EnableLoad of every record under its sub-key; a
    // record without one gets a new one: its file name, else "name (2)" and
    // so on. Sub-keys of other add-ins are left as they are.
    BOOL SaveList();
    // Deletes the record: its sub-key only when that still names its file,
    // then the library.
    void DeleteAddin(size_t index);

    // Loads one library into record. enable FALSE reads what the dialog
    // shows and frees the library again. FALSE with why when the file may
    // not be loaded, does not load, lacks a required entry or refuses the
    // name call; newer is set when it reports a newer interface.
    static BOOL LoadAddin(std::wstring path, CAddinInfo& record, BOOL enable, std::wstring* why = nullptr,
                          BOOL* newer = nullptr);
    // The record of a disabled entry: its version texts and name, no library.
    static CAddinInfo DisabledRecord(const Entry& entry);

    BOOL SetLoadingMarker(const std::wstring& path);
    std::wstring GetLoadingMarker();

    static BOOL IsTrustedFile(const std::wstring& path, std::wstring* why);
    static BOOL IsTrustedStore(std::wstring* why);
    // The same file: one device and inode, through links and case alike.
    static BOOL SameFile(const std::wstring& a, const std::wstring& b);

    // The extension menu: every item but the last ("加载应用程序(&L)") is
    // removed, then the commands of the loaded add-ins and a separator are
    // put above it. The number of command items.
    int BuildMenu(wxMenu* menu);
    // For an id of BuildMenu: -1 when it names no command, else whether the
    // add-in enables it.
    int IsCommandEnabled(int id);
    // Its tip, "[紫檀木]" in front; empty when the id names no command.
    std::wstring GetCommandTip(int id);
    // The record and the add-in's own command index; FALSE for an id that
    // names no command.
    BOOL GetCommand(int id, CAddinInfo*& record, int& cmdIndex, std::wstring* menuText = nullptr);

    // Yes to dropping the add-in that the last start died loading.
    virtual BOOL AskDropCrashed(const std::wstring& path);
    // Says why an entry was not loaded at start.
    virtual void ReportRefused(const std::wstring& path, const std::wstring& why);

    std::vector<CAddinInfo> m_arrAddins;
    // Per menu entry e (id FirstCommandId + e): record index and position.
    std::vector<std::pair<int, int>> m_arrAddinCmds;

private:
    std::wstring NewKey(const CAddinInfo& record) const;
    static BOOL ReadEntry(const std::wstring& key, Entry& entry);
};
