#pragma once
#include <base/BaseTypes.h>
#include <jobsui/CDialogPrompter.h>
#include <jobsui/CJobLaunchView.h>
#include <jobs/CJobRowSink.h>
#include <kit/CBeforePaint.h>
#include <list/CFileList.h>

#include <wx/listctrl.h>
#include <wx/timer.h>

#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

class AcadApplication;
class CListFrameLink;
class CTextWidths;
class CTSCPopupMenu;
class wxDC;
class wxCommandEvent;
class wxContextMenuEvent;
class wxIdleEvent;
class wxKeyEvent;
class wxListEvent;
class wxMouseEvent;
class wxSizeEvent;
class wxUpdateUIEvent;

// The program's one view: the drawing list as a virtual report list drawn
// from the CFileList it owns, one row per entry, with its status dot, folder
// and result. It answers the list commands (by the system's command ids),
// keeps list files, reports the jobs' rows as their row sink, answers the
// checks before a batch operation starts, and reaches the main window only
// through a CListFrameLink.
//
// wx delivers the main menu's commands and update requests to the main
// window, which hands the view's own to DoCommand, IsCommandEnabled and
// IsCommandChecked (IsViewCommand tells them). The view's context menu sends
// its choice to the view itself; a command there that is not the view's goes
// on to the parent like any command event, so the main window must not hand
// such an event back to the view.
class CRunvaleView : public wxListCtrl, public CJobRowSink, public CJobLaunchView
{
public:
    enum
    {
        IDB_STATUS = 139,       // the four status dots
        IDR_MENUICONS = 129,    // tool bar whose images the context menu takes
        COLUMN_COUNT = 3,
    };

    // The view's commands, by the system's ids.
    enum
    {
        ID_ADD_FILES = 32777,
        ID_ADD_FOLDER = 32804,
        ID_DELETE_FILES = 32778,
        ID_MOVE_UP = 32779,
        ID_MOVE_DOWN = 32780,
        ID_SELECT_ALL = 32781,
        ID_INVERT_SELECTION = 32776,
        ID_SELECT_FILES = 32839,
        ID_SELECT_SAME_NAME = 32844,
        ID_SELECT_SAME_STATUS = 32856,
        ID_OPEN_IN_AUTOCAD = 32801,
        ID_OPEN_FOLDER = 32802,
        ID_BEST_COLUMN_WIDTH = 32793,
        ID_AUTO_COLUMN_WIDTH = 32859,
        ID_SCREEN_COLUMN_WIDTH = 32860,
        ID_NEW_LIST = 32785,
        ID_OPEN_LIST = 32784,
        ID_SAVE_LIST = 32782,
        ID_SAVE_LIST_AS = 32783,
        ID_IMPORT_LIST = 32812,
        ID_OUTPUT_RESULTS = 32821,
        ID_AUTO_SORT = 32811,
    };

    // parent: the main window (or a test's frame). link may be null until
    // the main window sets it; the view then tells nobody.
    CRunvaleView(wxWindow* parent, CListFrameLink* link, wxWindowID id = wxID_ANY);
    ~CRunvaleView() override;

    void SetLink(CListFrameLink* link) { m_pLink = link; }
    // Whom the list's questions and the view's messages go to; by default
    // message boxes over the view. Null returns to the default.
    void SetPrompter(CJobPrompter* prompter);

    // The list the view draws; its entries are what the jobs get.
    CFileList& GetFileList() { return m_list; }
    const CFileList& GetFileList() const { return m_list; }

    // Lent to every job: the listed drawings in row order.
    CFileEntryArray* m_pFiles;
    // The host the main window connected, null when none; not owned.
    AcadApplication* m_pAcadApp = nullptr;
    // The view started the host itself (the close rule asks).
    BOOL m_bStartedAcad = FALSE;
    // Decided by QueryClose: the host is to be quit when the program ends.
    BOOL m_bQuitAcad = FALSE;

    // The thirteen settings, profile "SystemParam".
    void LoadSettings();
    void SaveSettings();
    int m_nSortFileType = 0;
    int m_nSortFileDes = 0;
    CFileList::FindParam m_find;
    BOOL m_bAuotColWidth = TRUE;
    BOOL m_bColWidthScreen = TRUE;

    // Reads the display options again (grid lines, row colours, tips, menu
    // icons, MenuEnable) and redraws; the main window calls it whenever it
    // applies the options.
    void ApplyListStyle();

    // The jobs' row reports.
    // A run's reports change the list's rows at once and its picture (the
    // rows redrawn, the working row shown) when it is next painted.
    void OnJobStatus(int row, int status) override;
    void OnJobResult(int row, const std::wstring& text) override;
    void OnJobRenamed(int row) override;
    // The step text for the information bar: after a job its summary, else
    // the step the list is at.
    void ShowStepHint(const std::wstring& summary) override;

    // Before a batch operation: a host is connected (m_pAcadApp set and
    // attached); the backup question by BackUp; an empty list by EmptyRun.
    BOOL IsAcadReady() const override;
    BOOL ConfirmBackup(const std::wstring& operation) override;
    BOOL CheckEmptyList() override;
    // The two status panes from the list.
    void UpdatePanes();

    // Runs one of the view's commands; FALSE for an id that is not the
    // view's. Sort commands 32831-32838, 32857, 32858 included.
    BOOL DoCommand(UINT id);
    static BOOL IsViewCommand(UINT id);
    // Whether a command is enabled now (by the rows selected in the
    // control), and whether it shows a check mark.
    BOOL IsCommandEnabled(UINT id);
    BOOL IsCommandChecked(UINT id) const;

    // List files.
    BOOL OpenListFile(const std::wstring& path);
    BOOL SaveList();
    BOOL SaveListAs();
    BOOL WriteListFile(const std::wstring& path);
    BOOL AllFilesHaveResult() const { return m_list.AllFilesHaveResult(); }
    // At the main window's closing: the list by QuitSave, then the host by
    // CloseAutoCAD; FALSE keeps the program open. A LastList.mop that
    // cannot be written is named and the user asked whether to close anyway.
    // Without asking (a signal's close) a changed list that would need a
    // question or a file chooser goes to LastList.mop, and CloseAutoCAD 3
    // keeps the host; a LastList.mop that cannot be written then keeps the
    // program open, its reason on the standard error and in a box. The
    // automatic last list lives in the data folder.
    BOOL QueryClose(BOOL bAsk = TRUE);
    // The automatic last list, empty when the data folder has no place.
    const std::wstring& GetLastListPath() const { return m_strLastListPath; }
    // The window title for the current list.
    std::wstring GetTitleText() const;

    // Command handlers.
    void OnNewList();
    void OnOpenList();
    void OnSaveList();
    void OnSaveListAs();
    void OnImportList();
    std::wstring ChooseImportList();
    void ImportList(const std::wstring& path);
    void OnOutputResults();
    void OnAddFiles();
    void OnAddFolder();
    void OnDeleteFiles();
    void OnMoveUp();
    void OnMoveDown();
    void OnSelectAll();
    void OnInvertSelection();
    void OnSelectFiles();
    void OnSelectSameName();
    void OnSelectSameStatus();
    void OnOpenInAutoCAD();
    void OnOpenFolder();
    void OnBestColumnWidth();
    void SetColumnWidths(const int (&widths)[COLUMN_COUNT]);
    void StretchColumnsToClient();
    // The width the columns share: the client width less a scroll bar that
    // stands over the rows.
    int ShareableWidth() const;
    bool ShareClientWidth(int (&widths)[COLUMN_COUNT]) const;
    void ForgetRowTip();
    void OnAutoColumnWidth();
    void OnScreenColumnWidth();
    void OnAutoSort();
    // One of the ten sort commands: stores its mode and direction, sorts.
    void OnSortCommand(UINT id);
    // A click on a column's header.
    void OnListColumnClick(int column);
    // Sorts, rebuilds the rows and shows the arrow of the mode's column.
    void SortList(int mode, BOOL bDescending);
    // Mode and direction of a sort command; FALSE for another id.
    static BOOL SortOfCommand(UINT id, int& mode, BOOL& bDescending);

    // Items dropped on the list, as a drop hands them over.
    void DropFiles(const std::vector<std::wstring>& items);

    // The context menu at a point of the view: "视图(2)" when exactly one
    // row is selected or shift is held, else "视图(1)". The caller owns it.
    CTSCPopupMenu* MakeContextMenu(BOOL shift);
    void ShowContextMenu(const wxPoint& point);

    // Tooltips: the id of the cell under a point (row × 100 + column), -1
    // for none; the column found from the header's widths.
    static int ToolId(int row, int column) { return row * 100 + column; }
    int ColumnAt(int x) const;
    int ToolIdAt(const wxPoint& point) const;
    // The text for the row under a point, empty when there is none.
    std::wstring GetItemTipText(const wxPoint& point) const;
    // What the tip says of a drawing file.
    static std::wstring FileTipText(const std::wstring& path);

    // The row colours of the options by index: text and background.
    wxColour RowTextColour(long row) const;
    wxColour RowBackColour(long row) const;

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    class CDropTarget;

    wxWindow* RowsWindow() const;
    // A reported row to redraw, and the rows and the row to show held so far.
    void HoldRow(int row);
    void ShowHeldRows();
    // Brings the row a run asked to show into sight, with the rows the run
    // comes to next.
    void FollowRun();
    // The rows to redraw and the row to show held so far are drawn, or
    // need not be.
    void ForgetHeldRows();
    void CreateListColumns();
    // Column fitting: a cell's text, one column's best width, and the best
    // widths set (stretched to the window when set).
    const std::wstring& CellText(int row, int column) const;
    static bool IsShownOtherwise(const std::wstring& text);
    int FitColumn(wxDC& dc, CTextWidths& widths, int column, int floor) const;
    void ApplyFitWidths();
    void BindEvents();
    // Row count and selection of the control from the list after a change.
    void ShowRows();
    void PushSelection();
    void PullSelection();
    // After files were added: the columns fitted when set, and the hint.
    void AfterAdding(BOOL stepHint);
    void SetTitleFromList();
    void AddRecent(const std::wstring& path, BOOL always);
    BOOL AskSaveChanged();
    BOOL WriteLastList(std::wstring& error);
    static std::wstring LastListRefused(const std::wstring& error);
    // The changed list at a close that asks nothing; FALSE keeps the program open.
    BOOL CloseListUnasked();
    void DecideQuitAcad(BOOL bAsk);
    void ShowSortArrow();
    CJobPrompter& Prompter() const;
    void Tell(const std::wstring& text, const std::wstring& caption) const;

    void OnMenu(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnContextMenuEvent(wxContextMenuEvent& event);
    void OnColumnClickEvent(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnRowsKeyDown(wxKeyEvent& event);
    void OnSelectionEvent(wxListEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnIdle(wxIdleEvent& event);
    // The first size the shown view takes refits columns stretched while
    // it was hidden: until then it has no width of its own.
    void OnSizeEvent(wxSizeEvent& event);

    CFileList m_list;
    bool m_bFitWhenShown = false;   // stretched to a width the view had before it showed
    int m_nFitWidths[COLUMN_COUNT] = {};   // the best widths last found, unstretched
    // The widths the columns share the width in proportion to, and the
    // widths and shared width the program last gave them from these.
    int m_nShareFrom[COLUMN_COUNT] = {};
    int m_nSetWidths[COLUMN_COUNT] = {};
    int m_nSharedWidth = 0;
    CListFrameLink* m_pLink;
    CDialogPrompter m_dialogPrompter;
    CJobPrompter* m_pPrompter;
    std::wstring m_strLastListPath;
    wxImageList m_imlStatus;

    // The display options as last applied.
    BOOL m_bMenuIcon = TRUE;
    BOOL m_bListTip = TRUE;
    BOOL m_bListStagger = TRUE;
    BOOL m_bListGrid = FALSE;
    wxColour m_crNormTx, m_crNormBk, m_crOddTx, m_crOddBk, m_crEvenTx, m_crEvenBk;
    mutable wxItemAttr m_attr;
    int m_nTipId = -1;
    BOOL m_bPushing = FALSE;
    int m_nPulledSelection = 0;
    int m_nHeldFirst = INT_MAX;   // rows reported since the list was last painted
    int m_nHeldLast = -1;
    int m_nHeldShow = -1;   // the row a run last asked to show
    CBeforePaint m_showingRows{[this] { ShowHeldRows(); }};
    static constexpr std::chrono::milliseconds kShowInterval{500};
    std::chrono::steady_clock::time_point m_tLastShow{};
    wxTimer m_showTimer;   // shows the rows held back by kShowInterval
};
