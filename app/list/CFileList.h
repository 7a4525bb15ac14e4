#pragma once
#include <base/BaseTypes.h>
#include <jobs/CFileEntry.h>

#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CJobPrompter;

// The drawing list without its window: the entries the jobs run over, each
// row's status image, result text and selection, and the rules for adding,
// removing, moving, selecting and sorting rows, with their questions. The
// list view draws its rows from here and forwards the jobs' row reports here.
class CFileList
{
public:
    // Status images of a row, in the order of the list's image strip.
    enum
    {
        IMAGE_DONE = 0,      // green
        IMAGE_FAILED = 1,    // red
        IMAGE_WORKING = 2,   // purple
        IMAGE_NEW = 3,       // blue: not processed
    };

    // Sort modes as SortFileType stores them.
    enum
    {
        SORT_FOLDER_NAME = 0,
        SORT_NAME_FOLDER = 1,
        SORT_RESULT_TEXT = 2,
        SORT_RESULT_NUMBER = 3,
        SORT_STATUS = 4,
    };

    // Columns of the list.
    enum
    {
        COLUMN_NAME = 0,
        COLUMN_FOLDER = 1,
        COLUMN_RESULT = 2,
    };

    // Match kinds of a select condition: "*N*", "*N", "N*", "N"; any other
    // value matches always.
    enum
    {
        MATCH_CONTAINS = 0,
        MATCH_ENDS = 1,
        MATCH_BEGINS = 2,
        MATCH_EQUALS = 3,
    };

    // The nine values of the select-files conditions, under their setting names.
    struct FindParam
    {
        std::wstring m_strFindFileName;
        int m_nFindNameType = MATCH_CONTAINS;
        BOOL m_bFindHasFileName = FALSE;
        BOOL m_bFindHasFilePath = FALSE;
        std::wstring m_strFindFilePath;
        int m_nFindPathType = MATCH_CONTAINS;
        BOOL m_bFindHasInfoText = FALSE;
        std::wstring m_strFindInfoText;
        int m_nFindInfoTextType = MATCH_CONTAINS;
    };

    explicit CFileList(CJobPrompter* pPrompter = nullptr) : m_pPrompter(pPrompter) {}
    virtual ~CFileList() = default;

    // The owner of the questions and refusals; the list asks nothing without one
    // and takes the first answer (Yes) instead.
    void SetPrompter(CJobPrompter* pPrompter) { m_pPrompter = pPrompter; }
    // The application's copy of MenuEnable: when set, every list command is enabled.
    void SetMenuEnable(BOOL bMenuEnable) { m_bMenuEnable = bMenuEnable; }

    // The entries in row order; the jobs get this array as their m_pFiles.
    // They may change an entry, never the number of entries.
    CFileEntryArray* GetFiles() { return &m_arrFiles; }
    const CFileEntryArray& GetFileArray() const { return m_arrFiles; }
    int GetCount() const { return static_cast<int>(m_arrFiles.size()); }
    const CFileEntry& GetEntry(int row) const { return m_arrFiles[row]; }
    int GetImage(int row) const;
    const std::wstring& GetResult(int row) const;
    // Folder, separator and name of every row.
    std::vector<std::wstring> CollectListedPaths() const;

    // The list file: its path (empty for an unnamed list) and modified flag.
    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL bModified = TRUE) { m_bModified = bModified; }
    const std::wstring& GetListPath() const { return m_strListPath; }
    void SetListPath(const std::wstring& path) { m_strListPath = path; }
    // A new, unnamed, unmodified and empty list.
    void NewList();
    // Every row replaced by new rows of the entries (an opened list); the
    // list is then unmodified.
    void SetFiles(const CFileEntryArray& files);
    // The same, taking over the entries of a list just read.
    void SetFiles(CFileEntryArray&& files);
    // TRUE when no row has an empty result text (also for an empty list).
    BOOL AllFilesHaveResult() const;

    // Inserts new paths with the duplicate and position questions; FALSE when
    // a question was cancelled. A path holding a control character is left
    // out and named.
    BOOL InsertFiles(const std::vector<std::wstring>& paths);
    // InsertFiles of paths a person chose one by one: a pipe or a device
    // among them is named and left out.
    BOOL InsertChosenFiles(const std::vector<std::wstring>& paths);
    // The same for rows already split into folder and name.
    BOOL InsertEntries(CFileEntryArray&& entries);
    // New rows, not processed and not selected, at the position (clamped).
    void InsertRows(int position, const CFileEntryArray& entries);
    void InsertRows(int position, CFileEntryArray&& entries);
    // Appends the drawings of a folder, its sub-folders' at their places when
    // recursive. FALSE when the folder itself cannot be read; folders that
    // cannot be read are named in one message.
    BOOL AddFolderFiles(const std::wstring& folder, BOOL bRecursive, std::vector<std::wstring>& paths);
    // A chosen folder: asks whether its sub-folders count, then inserts its
    // drawings. FALSE when cancelled or the folder cannot be read.
    BOOL AddFolder(const std::wstring& folder);
    // Items dropped on the list, in the order dropped: folders (the
    // sub-folder question asked once for all), drawings and list files. The
    // list files count only when no drawing came; each one read is added to
    // listsRead, for the recent list. FALSE when cancelled.
    BOOL DropFiles(const std::vector<std::wstring>& items, std::vector<std::wstring>& listsRead);
    // Whether a file name names a drawing (.dxf or .dwg, any case).
    static BOOL IsDrawingName(const std::wstring& name);

    // The jobs' row reports. A reset clears every row.
    void SetRowStatus(int row, int status);
    void SetRowResult(int row, const std::wstring& text);
    // After a status, the row to make visible (up to three rows below the
    // working one, so the next rows show), or -1 when the list stays.
    int GetRowToShow(int row, int status) const;

    // Selection. None of the select commands clears a selection.
    BOOL IsSelected(int row) const;
    void SetSelected(int row, BOOL bSelected);
    void ClearSelection();
    int GetSelectedCount() const;
    std::vector<int> GetSelectedRows() const;
    void SelectAll();
    void InvertSelection();
    // FALSE, with a message, when nothing is selected.
    BOOL SelectSameName();
    BOOL SelectSameStatus();
    void SelectFiles(const FindParam& param);
    // Whether an upper-cased text matches an upper-cased search text.
    static BOOL MatchText(const std::wstring& text, const std::wstring& find, int type);

    // Deletes the selected rows after asking; TRUE when rows were deleted.
    BOOL DeleteSelected();
    // Moves the selected block of rows by one; TRUE when it moved.
    BOOL MoveUp();
    BOOL MoveDown();

    // <0, 0, >0 as the two rows compare by the mode's key.
    int CompareItems(int mode, int first, int second) const;
    // Sorts stably in either direction; every row keeps its image and result.
    void SortList(int mode, BOOL bDescending);
    // A header click: the column's mode, ascending unless the column shows
    // the arrow already. FALSE for a column without a mode.
    BOOL SortByColumn(int column);
    // The column that shows the sort arrow (-1 for none) and its direction.
    int GetSortColumn() const { return m_nSortColumn; }
    BOOL IsSortDescending() const { return m_bSortDescending; }
    static int SortColumnOfMode(int mode);
    // Keys of the text compare: ASCII upper-cased, then GBK bytes unsigned,
    // characters GBK cannot hold last by code point.
    static std::string TextSortKey(const std::wstring& text);
    // The digits of a text as a number of any length: leading zeros off.
    static std::string NumberSortKey(const std::wstring& text);

    // The step hint for the information bar: after a job its summary.
    std::wstring GetStepHint(const std::wstring& summary) const;
    // The texts of the status panes 59142 and 59143.
    std::wstring GetFileCountText() const;
    std::wstring GetSelectionText() const;
    // Enabling of a list command by its rule; TRUE for a command without one.
    BOOL IsCommandEnabled(UINT id) const;
    BOOL NeedSelection() const;
    BOOL NeedFiles() const;
    BOOL NeedTwoFiles() const;

private:
    // What a row shows besides its entry.
    struct Row
    {
        int m_nImage = IMAGE_NEW;
        std::wstring m_strResult;
        bool m_bSelected = false;
    };

    // Which of the paths are kept: one holding a control character is named and left out.
    std::vector<bool> DropControlPaths(const CFileEntryArray& entries);
    // Whether the path names something on disk other than a file; it is noted.
    static bool IsOtherKind(const std::wstring& path, std::vector<std::wstring>& notFiles);
    void TellOtherKinds(const std::vector<std::wstring>& notFiles);
    // The drawings of dropped list files; unreadable ones are named.
    void ReadDroppedLists(const std::vector<std::wstring>& lists, std::vector<std::wstring>& paths,
                          std::vector<std::wstring>& listsRead);
    BOOL DropDuplicates(const CFileEntryArray& entries, std::vector<bool>& kept);
    BOOL GetInsertPosition(int& position);
    BOOL GetSelectedBlock(int& first, int& last);
    void SwapRows(int a, int b);
    void MoveRow(int from, int to);
    using FolderKeys = std::unordered_map<std::wstring, std::string>;
    std::string MakeSortKey(int mode, int row, FolderKeys* pFolderKeys = nullptr) const;
    static std::string FolderSortKey(const std::wstring& folder, FolderKeys* pFolderKeys);
    static void AppendTextSortKey(const std::wstring& text, std::string& key);
    // Folders met are kept by device and inode, so a loop of links ends and a
    // folder linked twice is searched once.
    using Visited = std::set<std::pair<unsigned long long, unsigned long long>>;
    // The drawings of a folder as rows; FALSE when it cannot be read.
    BOOL FindFolderFiles(const std::wstring& folder, BOOL bRecursive, CFileEntryArray& found);
    BOOL SearchFolder(const std::wstring& folder, BOOL bRecursive, Visited& visited, CFileEntryArray& found,
                      std::vector<std::wstring>& failed);
    int Ask(const std::wstring& text, const std::wstring& caption);
    void Tell(const std::wstring& text, const std::wstring& caption);

    CJobPrompter* m_pPrompter = nullptr;
    CFileEntryArray m_arrFiles;
    std::vector<Row> m_arrRows;
    BOOL m_bModified = FALSE;
    std::wstring m_strListPath;
    BOOL m_bMenuEnable = FALSE;
    int m_nSortColumn = -1;
    BOOL m_bSortDescending = FALSE;
};
