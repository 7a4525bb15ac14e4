#pragma once
#include <base/BaseTypes.h>
#include <shared/CQEXRegeditBase.h>

#include <string>
#include <vector>

// The list files the user opened or saved, newest last, and the settings of
// the list-settings dialog, as the main window keeps them between its
// construction and its destruction. The store is the key "OpenFileList" of
// the product key: values "00" .. "15" for the paths, FileCount, FullPath,
// HasReadFile, FileExp and FileChn for the settings.
class CRecentListStore : public CQEXRegeditBase
{
public:
    static constexpr int MaxFiles = 16;
    // Recent items use the command ids FirstCommand .. FirstCommand + 16.
    static constexpr UINT FirstCommand = 1200;
    static constexpr UINT LastCommand = 1216;
    // A stored path shorter than this is no path.
    static constexpr size_t MinPathChars = 6;

    // The five settings of the list-settings dialog.
    struct Settings
    {
        int nRecentShown = 4;
        BOOL bRecentFullPath = TRUE;
        BOOL bRecentImported = FALSE;
        BOOL bShellRegister = TRUE;
        BOOL bShellPathVerbs = FALSE;
    };

    // One item of the recent sub-menu.
    struct MenuItem
    {
        std::wstring text;
        UINT id = 0;
    };

    // What a recent command found.
    enum RecentResult
    {
        RecentOpen,      // the file is there: open it
        RecentMissing,   // the entry's file is gone: tell the user, keep the entry
        RecentNone       // no entry behind the command
    };

    CRecentListStore();
    ~CRecentListStore() override = default;

    const std::wstring& GetKeyPath() const { return m_strKeyPath; }

    // Values that cannot be read keep their defaults.
    void ReadRecentList();
    // All sixteen paths (empty ones too) and the five settings.
    void WriteRecentList() const;
    // always FALSE (imported or dropped lists) counts only with HasReadFile 1.
    // The path becomes the newest entry, an entry naming the same file leaving
    // its place. Call BuildRecentMenu afterwards.
    void AddRecentFile(const std::wstring& path, BOOL always);
    // Keeps the 16 newest entries; the items to show, top (newest) first.
    std::vector<MenuItem> BuildRecentMenu();
    // The entry behind a recent command and whether its file is there.
    RecentResult OnRecentFile(UINT id, std::wstring& path) const;
    // The dialog's settings, and those it confirmed.
    Settings GetSettings() const { return m_settings; }
    void OnListSettings(const Settings& settings) { m_settings = settings; }

    const std::vector<std::wstring>& GetRecentFiles() const { return m_arrRecentFiles; }

    // The value name of path i: "00" .. "09", "10" .. "15".
    static std::wstring ValueName(int index);
    // Text of item k: "&k path", '&' doubled, control characters as blanks.
    static std::wstring MenuText(int index, const std::wstring& path, BOOL fullPath);
    // Whether two entries name one list file: the same text, or the same file
    // (device and inode) through another spelling or a link.
    static bool SameFile(const std::wstring& first, const std::wstring& second);

    static const wchar_t* const MissingText;
    static const wchar_t* const MissingCaption;

private:
    int ReadInt(const wchar_t* name, int defaultValue) const;
    void WriteInt(const wchar_t* name, int value) const;
    // How many items the menu shows.
    int ShownCount() const;

    std::wstring m_strKeyPath;
    std::vector<std::wstring> m_arrRecentFiles;
    Settings m_settings;
};
