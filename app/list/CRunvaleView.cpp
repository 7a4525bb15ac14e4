#include <list/CRunvaleView.h>

#include <automation/CAutoException.h>
#include <base/CCodePage.h>
#include <base/CDataFolder.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>
#include <jobs/CAppParam.h>
#include <pages/CAutoSortDlg.h>
#include <pages/COutputResultDlg.h>
#include <pages/CSelectFileDlg.h>
#include <res/CResMenu.h>
#include <res/CResToolBar.h>
#include <jobs/CAcadOpenJob.h>
#include <kit/CFolderBrowser.h>
#include <list/CListFile.h>
#include <list/CListFrameLink.h>
#include <list/CTextWidths.h>
#include <kit/CQEXIconFileDlg.h>
#include <kit/CResImage.h>
#include <kit/CResMenuLoader.h>
#include <kit/CShellOpen.h>
#include <kit/CSystemParam.h>
#include <kit/CToolkitFileName.h>
#include <ui/CCommandIds.h>
#include <ui/CTSCPopupMenu.h>
#include <ui/CToolBarStrip.h>

#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ctime>
#include <memory>
#include <unordered_map>

#include <gtk/gtk.h>

namespace
{
const wchar_t* const kProfile = L"SystemParam";
const wchar_t* const kListFilter = L"文件名称列表(*.mop)|*.mop||";
const wchar_t* const kCaptionCannotGoOn = L"无法继续";
const wchar_t* const kCaptionCannotSave = L"无法保存";
const wchar_t* const kCaptionCannotRead = L"无法读取列表文件";
const wchar_t* const kLastList = L"LastList.mop";
constexpr UINT kIconProgram = 135;
constexpr double kVersion = 2.22;

// Initial widths of the three columns, before any fitting.
constexpr int kColumnWidths[] = {150, 500, 100};
// The widths best fitting starts from.
constexpr int kFitStart[] = {80, 80, 150};
// How many cells of a column a fit shapes at most. A guess can exceed what
// its text draws by the pixel a ligature with the run's lead rounds to
// (names like "f01..."); the texts left would then be shaped one by one, a
// long list's worth on the window's thread.
constexpr int kMaxShaped = 64;

wxColour FromColorRef(COLORREF color)
{
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
}

// Files dropped on the list go to the view, as a drop hands them over.
class CRunvaleView::CDropTarget : public wxFileDropTarget
{
public:
    explicit CDropTarget(CRunvaleView& view) : m_view(view) {}

    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override
    {
        std::vector<std::wstring> items;
        for (const wxString& name : names)
            items.push_back(CToolkitFileName::FileNameOf(name));
        m_view.DropFiles(items);
        return true;
    }

private:
    CRunvaleView& m_view;
};

CRunvaleView::CRunvaleView(wxWindow* parent, CListFrameLink* link, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxBORDER_SUNKEN),
      m_pFiles(nullptr), m_pLink(link), m_dialogPrompter(this), m_pPrompter(&m_dialogPrompter),
      m_imlStatus(16, 16, true, 4)
{
    m_pFiles = m_list.GetFiles();
    m_list.SetPrompter(m_pPrompter);
    if (const std::wstring data = CDataFolder::Location(); !data.empty())
        m_strLastListPath = CFilePath::Join(data, kLastList);
    const wxBitmap dots = CResImage::LoadBitmap(IDB_STATUS);
    if (dots.IsOk())
        m_imlStatus.Add(dots, *wxWHITE);
    SetImageList(&m_imlStatus, wxIMAGE_LIST_SMALL);
    CreateListColumns();
    RowsWindow()->SetDropTarget(new CDropTarget(*this));
    BindEvents();
    ApplyListStyle();
    LoadSettings();
}

CRunvaleView::~CRunvaleView()
{
    SaveSettings();
    // The rows' window outlives this part of the view; with rows left it
    // would tell their removal and the lost focus to a view whose list is
    // gone, and on to a main window that is being destroyed.
    SetItemCount(0);
}

void CRunvaleView::SetPrompter(CJobPrompter* prompter)
{
    m_pPrompter = prompter ? prompter : &m_dialogPrompter;
    m_list.SetPrompter(m_pPrompter);
}

void CRunvaleView::CreateListColumns()
{
    const wchar_t* const headers[] = {L"文件名称", L"文件路径", L"处理结果"};
    for (int column = 0; column < COLUMN_COUNT; ++column)
        InsertColumn(column, headers[column], wxLIST_FORMAT_LEFT, kColumnWidths[column]);
}

void CRunvaleView::BindEvents()
{
    const int first = CCommandIds::ToWx(CCommandIds::FirstCommand);
    const int last = CCommandIds::ToWx(CCommandIds::LastCommand);
    Bind(wxEVT_MENU, &CRunvaleView::OnMenu, this, first, last);
    Bind(wxEVT_UPDATE_UI, &CRunvaleView::OnUpdateUI, this, first, last);
    m_showTimer.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowHeldRows(); }, m_showTimer.GetId());
    Bind(wxEVT_CONTEXT_MENU, &CRunvaleView::OnContextMenuEvent, this);
    Bind(wxEVT_LIST_COL_CLICK, &CRunvaleView::OnColumnClickEvent, this);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CRunvaleView::OnItemActivated, this);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CRunvaleView::OnSelectionEvent, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &CRunvaleView::OnSelectionEvent, this);
    Bind(wxEVT_IDLE, &CRunvaleView::OnIdle, this);
    Bind(wxEVT_SIZE, &CRunvaleView::OnSizeEvent, this);
    // The rows are drawn by a window inside the control, which gets the
    // pointer's moves.
    RowsWindow()->Bind(wxEVT_MOTION, &CRunvaleView::OnMouseMove, this);
    // The rows' window has the focus, so it gets the keys first.
    RowsWindow()->Bind(wxEVT_KEY_DOWN, &CRunvaleView::OnRowsKeyDown, this);
}

// The generic list draws its rows in a child window of its own, made
// before the header; it gets the pointer's moves and the drops.
wxWindow* CRunvaleView::RowsWindow() const
{
    for (wxWindow* child : GetChildren())
    {
        if (child->GetClassInfo() && wxString(child->GetClassInfo()->GetClassName()) == wxS("wxListMainWindow"))
            return child;
    }
    const wxWindowList& children = GetChildren();
    return children.empty() ? const_cast<CRunvaleView*>(this) : children.front();
}

// ---------------------------------------------------------------- settings

void CRunvaleView::LoadSettings()
{
    CAppParam param;
    param.SetCommandName(kProfile);
    int value = 0;
    param.ReadInt(L"SortFileType", m_nSortFileType, 0);
    param.ReadInt(L"SortFileDes", m_nSortFileDes, 0);
    param.ReadString(L"FindFileName", m_find.m_strFindFileName, L"");
    param.ReadInt(L"FindNameType", m_find.m_nFindNameType, 0);
    param.ReadInt(L"FindHasFileName", value, 1);
    m_find.m_bFindHasFileName = value;
    param.ReadInt(L"FindHasFilePath", value, 0);
    m_find.m_bFindHasFilePath = value;
    param.ReadString(L"FindFilePath", m_find.m_strFindFilePath, L"");
    param.ReadInt(L"FindPathType", m_find.m_nFindPathType, 0);
    param.ReadInt(L"FindHasInfoText", value, 0);
    m_find.m_bFindHasInfoText = value;
    param.ReadString(L"FindInfoText", m_find.m_strFindInfoText, L"");
    param.ReadInt(L"FindInfoTextType", m_find.m_nFindInfoTextType, 0);
    param.ReadInt(L"AuotColWidth", value, 1);
    m_bAuotColWidth = value;
    param.ReadInt(L"ColWidthScreen", value, 1);
    m_bColWidthScreen = value;
}

void CRunvaleView::SaveSettings()
{
    CAppParam param;
    param.SetCommandName(kProfile);
    param.WriteInt(L"SortFileType", m_nSortFileType);
    param.WriteInt(L"SortFileDes", m_nSortFileDes);
    param.WriteString(L"FindFileName", m_find.m_strFindFileName);
    param.WriteInt(L"FindNameType", m_find.m_nFindNameType);
    param.WriteInt(L"FindHasFileName", m_find.m_bFindHasFileName);
    param.WriteInt(L"FindHasFilePath", m_find.m_bFindHasFilePath);
    param.WriteString(L"FindFilePath", m_find.m_strFindFilePath);
    param.WriteInt(L"FindPathType", m_find.m_nFindPathType);
    param.WriteInt(L"FindHasInfoText", m_find.m_bFindHasInfoText);
    param.WriteString(L"FindInfoText", m_find.m_strFindInfoText);
    param.WriteInt(L"FindInfoTextType", m_find.m_nFindInfoTextType);
    param.WriteInt(L"AuotColWidth", m_bAuotColWidth);
    param.WriteInt(L"ColWidthScreen", m_bColWidthScreen);
}

void CRunvaleView::ApplyListStyle()
{
    const CSystemParam options;
    m_bListGrid = options.GetListGrid() != 0;
    m_bListStagger = options.GetListStagger() != 0;
    m_bListTip = options.GetListTip() != 0;
    m_bMenuIcon = options.GetMenuIcon() != 0;
    m_list.SetMenuEnable(options.GetMenuEnable() != 0);
    m_crNormTx = FromColorRef(options.GetListNormTxColor());
    m_crNormBk = FromColorRef(options.GetListNormBkColor());
    m_crOddTx = FromColorRef(options.GetListOddTxColor());
    m_crOddBk = FromColorRef(options.GetListOddBkColor());
    m_crEvenTx = FromColorRef(options.GetListEvenTxColor());
    m_crEvenBk = FromColorRef(options.GetListEvenBkColor());
    // wx's list always highlights whole rows, so ListFull has nothing to change.
    long style = GetWindowStyleFlag() & ~(wxLC_HRULES | wxLC_VRULES);
    if (m_bListGrid)
        style |= wxLC_HRULES | wxLC_VRULES;
    SetWindowStyleFlag(style);
    SetBackgroundColour(m_crNormBk);
    Refresh();
    Update();
}

// ---------------------------------------------------------------- drawing rows

wxString CRunvaleView::OnGetItemText(long item, long column) const
{
    if (item < 0 || item >= m_list.GetCount())
        return wxString();
    const CFileEntry& entry = m_list.GetEntry(static_cast<int>(item));
    switch (column)
    {
    // A name in bytes that are no UTF-8 is shown readable; a result (a
    // host's reason among them) may hold line feeds, and a row keeps its
    // one line.
    case CFileList::COLUMN_NAME:
        return CFilePath::Readable(entry.m_strName);
    case CFileList::COLUMN_FOLDER:
        return CFilePath::Readable(entry.m_strFolder);
    case CFileList::COLUMN_RESULT:
        return CStrUtil::Shown(m_list.GetResult(static_cast<int>(item)), std::wstring::npos);
    default:
        return wxString();
    }
}

int CRunvaleView::OnGetItemImage(long item) const
{
    if (item < 0 || item >= m_list.GetCount())
        return -1;
    return m_list.GetImage(static_cast<int>(item));
}

wxColour CRunvaleView::RowTextColour(long row) const
{
    if (!m_bListStagger)
        return m_crNormTx;
    return row % 2 == 0 ? m_crOddTx : m_crEvenTx;
}

wxColour CRunvaleView::RowBackColour(long row) const
{
    if (!m_bListStagger)
        return m_crNormBk;
    return row % 2 == 0 ? m_crOddBk : m_crEvenBk;
}

wxItemAttr* CRunvaleView::OnGetItemAttr(long item) const
{
    m_attr.SetTextColour(RowTextColour(item));
    m_attr.SetBackgroundColour(RowBackColour(item));
    return &m_attr;
}

void CRunvaleView::ShowRows()
{
    // Rows a run held back are drawn with the others; the row it asked to
    // show may be another list's.
    ForgetHeldRows();
    SetItemCount(m_list.GetCount());
    PushSelection();
    Refresh();
    UpdatePanes();
    ForgetRowTip();
}

// The rows under the pointer changed without it moving (a dialog took them
// away): the tip of the row that was there would show over what is there
// now.
void CRunvaleView::ForgetRowTip()
{
    if (m_nTipId < 0)
        return;
    m_nTipId = -1;
    RowsWindow()->SetToolTip(wxString());
}

void CRunvaleView::PushSelection()
{
    const int count = m_list.GetCount();
    m_nPulledSelection = 0;
    if (count == 0)
        return;
    // Each change below is reported back as a selection event, which must
    // not read the half-made selection into the list.
    m_bPushing = TRUE;
    // The control's selection store knows ranges; setting or clearing all
    // at once keeps a long list quick.
    const int selected = m_list.GetSelectedCount();
    SetItemState(-1, selected == count ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    for (int row = 0; row < count && selected != count; ++row)
    {
        if (m_list.IsSelected(row))
            SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    m_bPushing = FALSE;
    m_nPulledSelection = selected;
}

void CRunvaleView::PullSelection()
{
    m_list.ClearSelection();
    long row = -1;
    while ((row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1)
        m_list.SetSelected(static_cast<int>(row), TRUE);
    m_nPulledSelection = GetSelectedItemCount();
}

void CRunvaleView::UpdatePanes()
{
    if (!m_pLink)
        return;
    m_pLink->SetPaneText(CListFrameLink::ID_PANE_FILES, m_list.GetFileCountText());
    m_pLink->SetPaneText(CListFrameLink::ID_PANE_SELECTION, m_list.GetSelectionText());
}

// ---------------------------------------------------------------- job reports

void CRunvaleView::OnJobStatus(int row, int status)
{
    m_list.SetRowStatus(row, status);
    if (status == JOB_ROW_RESET)
    {
        ForgetHeldRows();
        Refresh();
        return;
    }
    HoldRow(row);
    const int show = m_list.GetRowToShow(row, status);
    // A run's rows go forward, so the last row asked for leaves the list
    // where showing each in turn would have.
    if (show >= 0)
        m_nHeldShow = show;
}

void CRunvaleView::OnJobResult(int row, const std::wstring& text)
{
    m_list.SetRowResult(row, text);
    // The name column is drawn from the entry, which a job may have renamed.
    HoldRow(row);
}

void CRunvaleView::HoldRow(int row)
{
    if (row >= 0 && row < m_list.GetCount())
    {
        m_nHeldFirst = std::min(m_nHeldFirst, row);
        m_nHeldLast = std::max(m_nHeldLast, row);
    }
    m_showingRows.Request(this);
}

// Scrolled first, so the rows are redrawn where they now stand. Each pass
// redraws every row in sight that changed, and a scroll every row in sight,
// which costs more than the rest of a run's painting together: a quick
// run's rows are shown at most once in kShowInterval, the last ones when it
// ends.
void CRunvaleView::ShowHeldRows()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_tLastShow < kShowInterval)
    {
        if (!m_showTimer.IsRunning())
        {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(kShowInterval - (now - m_tLastShow));
            m_showTimer.StartOnce(std::max(1, static_cast<int>(wait.count())));
        }
        return;
    }
    m_tLastShow = now;
    FollowRun();
    const int count = GetItemCount();
    if (m_nHeldFirst < count && m_nHeldFirst <= m_nHeldLast)
        RefreshItems(m_nHeldFirst, std::min(m_nHeldLast, count - 1));
    ForgetHeldRows();
}

void CRunvaleView::ForgetHeldRows()
{
    m_nHeldFirst = INT_MAX;
    m_nHeldLast = -1;
    m_nHeldShow = -1;
    m_showTimer.Stop();
}

// The row to show is the working row's third successor: a scroll down
// puts the working row on top, so that the rows after it come into sight
// without another scroll for a page.
void CRunvaleView::FollowRun()
{
    const int count = GetItemCount();
    const int show = m_nHeldShow;
    if (show < 0 || show >= count)
        return;
    const long top = GetTopItem();
    const int page = std::max(1, GetCountPerPage());
    if (show >= top && show < top + page)
        return;
    constexpr int kAhead = 3;   // how far the row to show runs ahead of the working row
    if (show < top)
        EnsureVisible(std::max(0, show - kAhead));
    else
        EnsureVisible(std::min(count - 1, show - kAhead + page - 1));
}

// The list file still names the old files: closing asks, saving writes the
// new names.
void CRunvaleView::OnJobRenamed(int row)
{
    m_list.SetModified(TRUE);
    HoldRow(row);
}

void CRunvaleView::ShowStepHint(const std::wstring& summary)
{
    if (m_pLink)
        m_pLink->SetStepHint(m_list.GetStepHint(summary));
}

// ---------------------------------------------------------------- starting a batch operation

BOOL CRunvaleView::IsAcadReady() const
{
    return m_pAcadApp && !m_pAcadApp->IsNull();
}

BOOL CRunvaleView::ConfirmBackup(const std::wstring& operation)
{
    if (CSystemParam().GetBackUp() == 0)
        return TRUE;
    return Prompter().AskYesNo(
        CStrUtil::Format(L"%s命令将对列表中的图形文件进行不可逆的操作，强烈建议处理前备份\n现在是否继续运行命令？", operation),
        L"确认继续");
}

BOOL CRunvaleView::CheckEmptyList()
{
    if (m_list.GetCount() > 0)
        return TRUE;
    switch (CSystemParam().GetEmptyRun())
    {
    case 0:
        Tell(L"文件列表为空时不允许执行任何批处理操作（可以通过系统参数设置调整本设置）", L"文件列表为空");
        return FALSE;
    case 1:
        return TRUE;
    default:
        return Prompter().AskYesNo(L"当前文件列表为空，是否需要继续执行批处理操作（可以通过系统参数设置调整本设置）？",
                                   L"确认继续");
    }
}

// ---------------------------------------------------------------- commands

BOOL CRunvaleView::SortOfCommand(UINT id, int& mode, BOOL& bDescending)
{
    struct Sort
    {
        UINT id;
        int mode;
        BOOL descending;
    };
    static constexpr Sort sorts[] = {
        {32833, 0, FALSE}, {32834, 0, TRUE}, {32831, 1, FALSE}, {32832, 1, TRUE}, {32835, 2, FALSE},
        {32836, 2, TRUE},  {32837, 3, FALSE}, {32838, 3, TRUE}, {32857, 4, FALSE}, {32858, 4, TRUE},
    };
    for (const Sort& sort : sorts)
    {
        if (sort.id == id)
        {
            mode = sort.mode;
            bDescending = sort.descending;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CRunvaleView::IsViewCommand(UINT id)
{
    int mode = 0;
    BOOL descending = FALSE;
    switch (id)
    {
    case ID_ADD_FILES:
    case ID_ADD_FOLDER:
    case ID_DELETE_FILES:
    case ID_MOVE_UP:
    case ID_MOVE_DOWN:
    case ID_SELECT_ALL:
    case ID_INVERT_SELECTION:
    case ID_SELECT_FILES:
    case ID_SELECT_SAME_NAME:
    case ID_SELECT_SAME_STATUS:
    case ID_OPEN_IN_AUTOCAD:
    case ID_OPEN_FOLDER:
    case ID_BEST_COLUMN_WIDTH:
    case ID_AUTO_COLUMN_WIDTH:
    case ID_SCREEN_COLUMN_WIDTH:
    case ID_NEW_LIST:
    case ID_OPEN_LIST:
    case ID_SAVE_LIST:
    case ID_SAVE_LIST_AS:
    case ID_IMPORT_LIST:
    case ID_OUTPUT_RESULTS:
    case ID_AUTO_SORT:
        return TRUE;
    default:
        return SortOfCommand(id, mode, descending);
    }
}

BOOL CRunvaleView::DoCommand(UINT id)
{
    if (!IsViewCommand(id))
        return FALSE;
    PullSelection();
    switch (id)
    {
    case ID_ADD_FILES: OnAddFiles(); break;
    case ID_ADD_FOLDER: OnAddFolder(); break;
    case ID_DELETE_FILES: OnDeleteFiles(); break;
    case ID_MOVE_UP: OnMoveUp(); break;
    case ID_MOVE_DOWN: OnMoveDown(); break;
    case ID_SELECT_ALL: OnSelectAll(); break;
    case ID_INVERT_SELECTION: OnInvertSelection(); break;
    case ID_SELECT_FILES: OnSelectFiles(); break;
    case ID_SELECT_SAME_NAME: OnSelectSameName(); break;
    case ID_SELECT_SAME_STATUS: OnSelectSameStatus(); break;
    case ID_OPEN_IN_AUTOCAD: OnOpenInAutoCAD(); break;
    case ID_OPEN_FOLDER: OnOpenFolder(); break;
    case ID_BEST_COLUMN_WIDTH: OnBestColumnWidth(); break;
    case ID_AUTO_COLUMN_WIDTH: OnAutoColumnWidth(); break;
    case ID_SCREEN_COLUMN_WIDTH: OnScreenColumnWidth(); break;
    case ID_NEW_LIST: OnNewList(); break;
    case ID_OPEN_LIST: OnOpenList(); break;
    case ID_SAVE_LIST: OnSaveList(); break;
    case ID_SAVE_LIST_AS: OnSaveListAs(); break;
    case ID_IMPORT_LIST: OnImportList(); break;
    case ID_OUTPUT_RESULTS: OnOutputResults(); break;
    case ID_AUTO_SORT: OnAutoSort(); break;
    default: OnSortCommand(id); break;
    }
    return TRUE;
}

// The rules count rows only, so a selection of the same size needs no new
// look at the control; the menus and tool bars ask often. A selection
// pulled here is shown too: the view's idle check, which shows a range
// chosen with Shift, then finds it pulled already.
BOOL CRunvaleView::IsCommandEnabled(UINT id)
{
    if (GetSelectedItemCount() != m_nPulledSelection)
    {
        PullSelection();
        UpdatePanes();
    }
    return m_list.IsCommandEnabled(id);
}

BOOL CRunvaleView::IsCommandChecked(UINT id) const
{
    if (id == ID_AUTO_COLUMN_WIDTH)
        return m_bAuotColWidth;
    if (id == ID_SCREEN_COLUMN_WIDTH)
        return m_bColWidthScreen;
    return FALSE;
}

void CRunvaleView::OnMenu(wxCommandEvent& event)
{
    const int id = CCommandIds::FromWx(event.GetId());
    if (id < 0 || !DoCommand(static_cast<UINT>(id)))
        event.Skip();
}

void CRunvaleView::OnUpdateUI(wxUpdateUIEvent& event)
{
    const int id = CCommandIds::FromWx(event.GetId());
    if (id < 0 || !IsViewCommand(static_cast<UINT>(id)))
    {
        event.Skip();
        return;
    }
    event.Enable(IsCommandEnabled(static_cast<UINT>(id)));
    if (id == ID_AUTO_COLUMN_WIDTH || id == ID_SCREEN_COLUMN_WIDTH)
        event.Check(IsCommandChecked(static_cast<UINT>(id)));
}

// ---------------------------------------------------------------- list files

std::wstring CRunvaleView::GetTitleText() const
{
    const std::wstring name = m_list.GetListPath().empty() ? L"未命名" : CListFile::ShownPath(m_list.GetListPath());
    return CStrUtil::Format(L"紫檀木批量处理系统%.2f - [%s]", kVersion, name);
}

void CRunvaleView::SetTitleFromList()
{
    if (m_pLink)
        m_pLink->SetTitle(GetTitleText());
}

void CRunvaleView::AddRecent(const std::wstring& path, BOOL always)
{
    if (m_pLink)
        m_pLink->AddRecentFile(path, always);
}

CJobPrompter& CRunvaleView::Prompter() const
{
    return *m_pPrompter;
}

void CRunvaleView::Tell(const std::wstring& text, const std::wstring& caption) const
{
    Prompter().ShowError(text, caption);
}

// The question before a changed list is left; FALSE stops.
BOOL CRunvaleView::AskSaveChanged()
{
    if (!m_list.IsModified())
        return TRUE;
    switch (Prompter().AskYesNoCancel(L"当前列表已经改变，是否需要保存", L"确认保存"))
    {
    case CJobPrompter::IDYES:
        return SaveList();
    case CJobPrompter::IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CRunvaleView::WriteListFile(const std::wstring& path)
{
    CListFile file(path);
    const BOOL relative = m_pLink && m_pLink->IsRelativePath();
    if (!file.WriteListFile(m_list.GetFileArray(), relative))
    {
        Tell(file.GetError(), kCaptionCannotSave);
        return FALSE;
    }
    m_list.SetModified(FALSE);
    return TRUE;
}

BOOL CRunvaleView::OpenListFile(const std::wstring& path)
{
    if (!path.empty() && CListFile(path).GetPath() == m_list.GetListPath())
        return FALSE;
    PullSelection();
    if (!AskSaveChanged())
        return FALSE;
    std::wstring chosen = path;
    if (chosen.empty())
    {
        CQEXIconFileDlg dialog(kIconProgram, TRUE, L"mop", L"", wxFD_FILE_MUST_EXIST, kListFilter, this);
        dialog.SetMessage(L"打开文件名称列表");
        if (dialog.ShowModal() != wxID_OK)
            return FALSE;
        chosen = dialog.GetPath().ToStdWstring();
    }
    // Only a list read whole replaces the one shown.
    CListFile file(chosen);
    CFileEntryArray entries;
    if (!file.ReadListFile(entries))
    {
        Tell(file.GetError(), kCaptionCannotRead);
        return FALSE;
    }
    if (const std::wstring skipped = file.SkippedText(); !skipped.empty())
        Tell(skipped, L"无法添加文件");
    m_list.SetFiles(std::move(entries));
    m_list.SetListPath(file.GetPath());
    ShowRows();
    if (m_bAuotColWidth)
        OnBestColumnWidth();
    ShowStepHint(L"");
    AddRecent(file.GetPath(), TRUE);
    SetTitleFromList();
    return TRUE;
}

void CRunvaleView::OnNewList()
{
    if (!AskSaveChanged())
        return;
    m_list.NewList();
    ShowRows();
    ShowStepHint(L"");
    SetTitleFromList();
}

void CRunvaleView::OnOpenList()
{
    OpenListFile(L"");
}

BOOL CRunvaleView::SaveList()
{
    if (m_list.GetListPath().empty())
        return SaveListAs();
    // A file that cannot take the list is asked for anew, without touching it.
    if (!CListFile(m_list.GetListPath()).CanWrite())
        return SaveListAs();
    return WriteListFile(m_list.GetListPath());
}

BOOL CRunvaleView::SaveListAs()
{
    CQEXIconFileDlg dialog(kIconProgram, FALSE, L"mop", L"", wxFD_OVERWRITE_PROMPT, kListFilter, this);
    dialog.SetMessage(L"保存文件名称列表");
    if (dialog.ShowModal() != wxID_OK)
        return FALSE;
    const std::wstring path = CListFile(dialog.GetPath().ToStdWstring()).GetPath();
    if (!WriteListFile(path))
        return FALSE;
    m_list.SetListPath(path);
    return TRUE;
}

void CRunvaleView::OnSaveList()
{
    if (!SaveList())
        return;
    AddRecent(m_list.GetListPath(), TRUE);
    SetTitleFromList();
}

void CRunvaleView::OnSaveListAs()
{
    if (!SaveListAs())
        return;
    AddRecent(m_list.GetListPath(), TRUE);
    SetTitleFromList();
}

// The chooser is gone before the list is read: the list's rows then take
// the room it gave back, not fresh room beside it.
std::wstring CRunvaleView::ChooseImportList()
{
    CQEXIconFileDlg dialog(kIconProgram, TRUE, L"mop", L"", 0, kListFilter, this);
    dialog.SetMessage(L"读入文件名称列表");
    if (dialog.ShowModal() != wxID_OK)
        return L"";
    return dialog.GetPath().ToStdWstring();
}

void CRunvaleView::OnImportList()
{
    const std::wstring chosen = ChooseImportList();
    if (chosen.empty())
        return;
    ImportList(chosen);
    // The file's lines, read whole before they became rows, are freed by
    // now; the heap would keep their pages.
    ::malloc_trim(0);
}

void CRunvaleView::ImportList(const std::wstring& path)
{
    CListFile file(path);
    std::vector<std::wstring> paths;
    if (!file.ReadPaths(paths))
    {
        Tell(file.GetError(), kCaptionCannotRead);
        return;
    }
    if (const std::wstring skipped = file.SkippedText(); !skipped.empty())
        Tell(skipped, L"无法添加文件");
    m_list.InsertFiles(paths);
    ShowRows();
    if (m_bAuotColWidth)
        OnBestColumnWidth();
    AddRecent(file.GetPath(), FALSE);
}

void CRunvaleView::OnOutputResults()
{
    COutputResultDlg dialog(this);
    if (!dialog.Create() || dialog.ShowModal() != wxID_OK)
        return;
    std::vector<std::wstring> results;
    for (int row = 0; row < m_list.GetCount(); ++row)
        results.push_back(m_list.GetResult(row));
    std::wstring error;
    if (!CListFile::WriteResults(dialog.m_strFileName, m_list.GetFileArray(), results, dialog.m_nFormat, error))
        Tell(L"指定的文件无法保存，请确认该文件是否正在使用！\n" + error, kCaptionCannotSave);
}

// The data folder outlasts the session, whose end empties the temporary
// folder: the moment a signal comes to keep the list.
BOOL CRunvaleView::WriteLastList(std::wstring& error)
{
    std::wstring path;
    if (!CDataFolder::File(kLastList, path, error))
        return FALSE;
    m_strLastListPath = path;
    error = CListFile::LinkRefusal(path);
    if (!error.empty())
        return FALSE;
    CListFile file(m_strLastListPath);
    const BOOL relative = m_pLink && m_pLink->IsRelativePath();
    if (!file.WriteListFile(m_list.GetFileArray(), relative))
    {
        error = file.GetError();
        return FALSE;
    }
    m_list.SetModified(FALSE);
    return TRUE;
}

void CRunvaleView::DecideQuitAcad(BOOL bAsk)
{
    switch (CSystemParam().GetCloseAutoCAD())
    {
    case 1:
        m_bQuitAcad = FALSE;
        break;
    case 2:
        m_bQuitAcad = m_bStartedAcad;
        break;
    case 3:
        // Unasked, the host stays, as the question's No leaves it.
        m_bQuitAcad = bAsk && Prompter().AskYesNo(L"需要自动关闭紫檀木批量处理系统挂接的AutoCAD吗？", L"询问关闭");
        break;
    default:
        m_bQuitAcad = TRUE;
        break;
    }
}

// QuitSave 0 writes a list to its own file when it has one that takes it;
// what would ask (the question, a file chooser) keeps the list in
// LastList.mop instead, so a signal neither loses it nor hangs on a dialog.
BOOL CRunvaleView::CloseListUnasked()
{
    const int rule = CSystemParam().GetQuitSave();
    if (rule == 1)
        return TRUE;
    const std::wstring& path = m_list.GetListPath();
    if (rule != 2 && rule != 3 && !path.empty() && CListFile(path).CanWrite() && WriteListFile(path))
        return TRUE;
    std::wstring error;
    if (WriteLastList(error))
    {
        std::fprintf(stderr, "runvale: %s\n", CCodePage::Utf8(L"当前文件列表保存在“" + m_strLastListPath + L"”").c_str());
        return TRUE;
    }
    const std::wstring refused = LastListRefused(error);
    std::fprintf(stderr, "runvale: %s\n", CCodePage::Utf8(refused).c_str());
    // Nobody may be at the terminal: the window, which stays, says it too,
    // once the close has returned, since a box shown while the signal's close
    // runs is answered for the person.
    CallAfter([this, refused] { Tell(refused + L"\n程序没有退出，以免丢失当前文件列表。", kCaptionCannotSave); });
    return FALSE;
}

std::wstring CRunvaleView::LastListRefused(const std::wstring& error)
{
    return L"当前文件列表无法保存到" + std::wstring(kLastList) + L"：" + error;
}

BOOL CRunvaleView::QueryClose(BOOL bAsk)
{
    PullSelection();
    if (!bAsk)
    {
        if (m_list.IsModified() && !CloseListUnasked())
            return FALSE;
    }
    else if (m_list.IsModified())
    {
        BOOL lastList = FALSE;
        switch (CSystemParam().GetQuitSave())
        {
        case 1:
            break;
        case 2:
            switch (Prompter().AskYesNoCancel(L"当前文件列表已经改变，是否需要保存", L"确认保存"))
            {
            case CJobPrompter::IDYES:
                if (!SaveList())
                    return FALSE;
                break;
            case CJobPrompter::IDNO:
                lastList = TRUE;
                break;
            default:
                return FALSE;
            }
            break;
        case 3:
            lastList = TRUE;
            break;
        default:
            if (!SaveList())
                return FALSE;
            break;
        }
        std::wstring error;
        if (lastList && !WriteLastList(error) &&
            !Prompter().AskYesNo(LastListRefused(L"\n" + error) + L"\n是否仍然关闭？", kCaptionCannotSave))
            return FALSE;
    }
    DecideQuitAcad(bAsk);
    return TRUE;
}

// ---------------------------------------------------------------- adding and removing

void CRunvaleView::AfterAdding(BOOL stepHint)
{
    ShowRows();
    if (m_bAuotColWidth)
        OnBestColumnWidth();
    if (stepHint)
        ShowStepHint(L"");
}

void CRunvaleView::OnAddFiles()
{
    CQEXIconFileDlg dialog(kIconProgram, TRUE, L"dwg", L"", wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST,
                           L"AutoCAD图形文件(*.dwg)|*.dwg||", this);
    dialog.SetMessage(L"添加图形文件");
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxArrayString chosen;
    dialog.GetPaths(chosen);
    std::vector<std::wstring> paths;
    for (const wxString& path : chosen)
        paths.push_back(path.ToStdWstring());
    m_list.InsertChosenFiles(paths);
    AfterAdding(TRUE);
}

void CRunvaleView::OnAddFolder()
{
    CFolderBrowser browser;
    browser.SetTitle(L"选择图形文件目录");
    browser.SetFlags(0x40);
    browser.SetOwner(this);
    wxString folder;
    if (!browser.Browse(folder))
        return;
    m_list.AddFolder(folder.ToStdWstring());
    AfterAdding(FALSE);
}

void CRunvaleView::DropFiles(const std::vector<std::wstring>& items)
{
    PullSelection();
    std::vector<std::wstring> listsRead;
    if (!m_list.DropFiles(items, listsRead))
    {
        ShowRows();
        return;
    }
    for (const std::wstring& list : listsRead)
        AddRecent(list, FALSE);
    AfterAdding(TRUE);
}

void CRunvaleView::OnDeleteFiles()
{
    if (!m_list.DeleteSelected())
        return;
    ShowRows();
    ShowStepHint(L"");
}

void CRunvaleView::OnMoveUp()
{
    if (m_list.MoveUp())
        ShowRows();
}

void CRunvaleView::OnMoveDown()
{
    if (m_list.MoveDown())
        ShowRows();
}

// ---------------------------------------------------------------- selecting

void CRunvaleView::OnSelectAll()
{
    m_list.SelectAll();
    ShowRows();
}

void CRunvaleView::OnInvertSelection()
{
    m_list.InvertSelection();
    ShowRows();
}

void CRunvaleView::OnSelectFiles()
{
    CSelectFileDlg dialog(this);
    dialog.m_bHasFileName = m_find.m_bFindHasFileName;
    dialog.m_strFileName = m_find.m_strFindFileName;
    dialog.m_nNameType = m_find.m_nFindNameType;
    dialog.m_bHasFilePath = m_find.m_bFindHasFilePath;
    dialog.m_strFilePath = m_find.m_strFindFilePath;
    dialog.m_nPathType = m_find.m_nFindPathType;
    dialog.m_bHasInfoText = m_find.m_bFindHasInfoText;
    dialog.m_strInfoText = m_find.m_strFindInfoText;
    dialog.m_nInfoTextType = m_find.m_nFindInfoTextType;
    if (!dialog.Create() || dialog.ShowModal() != wxID_OK)
        return;
    m_find.m_bFindHasFileName = dialog.m_bHasFileName;
    m_find.m_strFindFileName = dialog.m_strFileName;
    m_find.m_nFindNameType = dialog.m_nNameType;
    m_find.m_bFindHasFilePath = dialog.m_bHasFilePath;
    m_find.m_strFindFilePath = dialog.m_strFilePath;
    m_find.m_nFindPathType = dialog.m_nPathType;
    m_find.m_bFindHasInfoText = dialog.m_bHasInfoText;
    m_find.m_strFindInfoText = dialog.m_strInfoText;
    m_find.m_nFindInfoTextType = dialog.m_nInfoTextType;
    m_list.SelectFiles(m_find);
    ShowRows();
}

void CRunvaleView::OnSelectSameName()
{
    if (m_list.SelectSameName())
        ShowRows();
}

void CRunvaleView::OnSelectSameStatus()
{
    if (m_list.SelectSameStatus())
        ShowRows();
}

// ---------------------------------------------------------------- opening

void CRunvaleView::OnOpenInAutoCAD()
{
    if (!IsAcadReady())
    {
        Tell(L"没有任何可以工作的AutoCAD平台，请重新启动本程序！", kCaptionCannotGoOn);
        return;
    }
    try
    {
        CAcadOpenJob job;
        job.AttachAutoCAD(m_pAcadApp);
        for (int row : m_list.GetSelectedRows())
        {
            const std::wstring path = m_list.GetEntry(row).GetFullPath();
            if (!CBatchJob::FileExists(path))
            {
                Tell(CStrUtil::Format(L"文件%s不存在！", CListFile::ShownPath(path)), L"无法打开");
                continue;
            }
            // A FIFO or a device is never handed to the host.
            if (!CBatchJob::IsDrawingFile(path) || !job.OpenInAutoCAD(path))
                Tell(CStrUtil::Format(L"文件%s无法打开！", CListFile::ShownPath(path)), L"无法打开");
        }
    }
    catch (const CAutoException& error)
    {
        Tell(error.GetMessage(), kCaptionCannotGoOn);
    }
}

void CRunvaleView::OnOpenFolder()
{
    std::vector<std::wstring> folders;
    for (int row : m_list.GetSelectedRows())
    {
        const std::wstring folder = m_list.GetEntry(row).m_strFolder + L"/";
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        if (const int result = CShellOpen::Open(*folder); result <= 32)
            Tell(L"无法打开“" + *folder + L"”：" + CShellOpen::ReasonText(result), L"紫檀木批量处理系统");
}

// ---------------------------------------------------------------- columns

// A cell shows its name's bytes that are no UTF-8 as the text they make and
// its control characters by their codes: such a text is guessed as drawn.
bool CRunvaleView::IsShownOtherwise(const std::wstring& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](wchar_t c) { return CStrUtil::IsControl(c) || CFilePath::IsEscapedByte(c); });
}

const std::wstring& CRunvaleView::CellText(int row, int column) const
{
    const CFileEntry& entry = m_list.GetEntry(row);
    return column == CFileList::COLUMN_NAME ? entry.m_strName
           : column == CFileList::COLUMN_FOLDER ? entry.m_strFolder
                                                : m_list.GetResult(row);
}

// The widest cell of a column with its padding, at least floor. Texts are
// measured whole in the order of their guesses, widest first, until the
// widest measured is as wide as the next guess: the guesses are the texts'
// own widths wherever shaping is advances and pairs, so what is left can be
// no wider, and a list of names alike in width measures one of them.
int CRunvaleView::FitColumn(wxDC& dc, CTextWidths& widths, int column, int floor) const
{
    const std::wstring padding(column == CFileList::COLUMN_NAME ? 8 : 4, L' ');
    std::vector<std::pair<int64_t, int>> guesses;   // guess, row
    guesses.reserve(m_list.GetCount());
    const std::wstring* previous = nullptr;
    for (int row = 0; row < m_list.GetCount(); ++row)
    {
        // Rows of one folder follow each other: a text like the one above
        // it is not guessed again.
        const std::wstring& text = CellText(row, column);
        if (previous && text == *previous)
            continue;
        previous = &text;
        guesses.emplace_back(widths.Guess(IsShownOtherwise(text) ? OnGetItemText(row, column).ToStdWstring() : text, padding),
                             row);
    }
    std::make_heap(guesses.begin(), guesses.end());
    int64_t widest = -1;
    int widestRow = -1;
    int shaped = 0;
    int guessedLeft = 0;
    for (auto end = guesses.end(); end != guesses.begin() && guesses.front().first > widest; --end)
    {
        // The widest guess left stands for the texts left: none draws
        // wider than it is guessed.
        if (shaped++ == kMaxShaped)
        {
            guessedLeft = static_cast<int>((guesses.front().first + PANGO_SCALE - 1) / PANGO_SCALE);
            break;
        }
        const int row = guesses.front().second;
        const int64_t measured = widths.Measure(OnGetItemText(row, column) + padding);
        if (measured > widest)
        {
            widest = measured;
            widestRow = row;
        }
        std::pop_heap(guesses.begin(), end);
    }
    const int measured = widestRow < 0 ? 0 : dc.GetTextExtent(OnGetItemText(widestRow, column) + padding).GetWidth();
    return std::max({floor, guessedLeft, measured});
}

void CRunvaleView::OnBestColumnWidth()
{
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    CTextWidths widths(dc, GetFont());
    for (int column = 0; column < COLUMN_COUNT; ++column)
        m_nFitWidths[column] = FitColumn(dc, widths, column, kFitStart[column]);
    // A list opened at start-up is fitted before the window shows; the
    // first size it takes on screen stretches the same widths again.
    m_bFitWhenShown = m_bColWidthScreen && !IsShownOnScreen();
    ApplyFitWidths();
}

void CRunvaleView::ApplyFitWidths()
{
    int widths[COLUMN_COUNT] = {m_nFitWidths[0], m_nFitWidths[1], m_nFitWidths[2]};
    std::copy(std::begin(m_nFitWidths), std::end(m_nFitWidths), m_nShareFrom);
    if (m_bColWidthScreen)
    {
        ShareClientWidth(widths);
    }
    SetColumnWidths(widths);
}

// A scroll bar of the toolkit's overlay kind stands over the rows and takes
// nothing from the client width; the columns end short of it as of one
// that does.
int CRunvaleView::ShareableWidth() const
{
    int width = GetClientSize().GetWidth();
    GtkRange* const bar = m_scrollBar[ScrollDir_Vert];
    if (bar && GTK_IS_SCROLLED_WINDOW(m_widget) &&
        gtk_scrolled_window_get_overlay_scrolling(GTK_SCROLLED_WINDOW(m_widget)) &&
        gtk_widget_get_visible(GTK_WIDGET(bar)) && gtk_widget_get_child_visible(GTK_WIDGET(bar)))
        width -= std::max(0, gtk_widget_get_allocated_width(GTK_WIDGET(bar)));
    return width;
}

// The shareable width shared among the columns in the proportions of
// widths; false (widths as they were) while there is nothing to share.
bool CRunvaleView::ShareClientWidth(int (&widths)[COLUMN_COUNT]) const
{
    const long long client = ShareableWidth();
    const long long total = static_cast<long long>(widths[0]) + widths[1] + widths[2];
    if (client <= 0 || total <= 0)
        return false;
    const int first = static_cast<int>(client * widths[0] / total);
    const int second = static_cast<int>(client * widths[1] / total);
    widths[0] = first;
    widths[1] = second;
    widths[2] = static_cast<int>(client) - first - second;
    return true;
}

// The generic list's header draws the widths it had until something
// repaints it.
void CRunvaleView::SetColumnWidths(const int (&widths)[COLUMN_COUNT])
{
    for (int column = 0; column < COLUMN_COUNT; ++column)
        SetColumnWidth(column, widths[column]);
    std::copy(std::begin(widths), std::end(widths), m_nSetWidths);
    m_nSharedWidth = ShareableWidth();
    Refresh();
}

// The columns share the width in the proportions they were given, so a
// window that grows (or is maximised after the fit) shows no empty band.
// Widths the program set are shared again from the proportions they came
// from, so that no rounding builds up from one size to the next; widths a
// person dragged are the proportions from then on.
void CRunvaleView::StretchColumnsToClient()
{
    const int shown[COLUMN_COUNT] = {GetColumnWidth(0), GetColumnWidth(1), GetColumnWidth(2)};
    if (!std::equal(std::begin(shown), std::end(shown), m_nSetWidths))
        std::copy(std::begin(shown), std::end(shown), m_nShareFrom);
    int widths[COLUMN_COUNT] = {m_nShareFrom[0], m_nShareFrom[1], m_nShareFrom[2]};
    m_nSharedWidth = ShareableWidth();
    if (ShareClientWidth(widths) && !std::equal(std::begin(widths), std::end(widths), shown))
        SetColumnWidths(widths);
}

void CRunvaleView::OnSizeEvent(wxSizeEvent& event)
{
    event.Skip();
    if (!IsShownOnScreen())
        return;
    if (m_bFitWhenShown)
    {
        m_bFitWhenShown = false;
        ApplyFitWidths();
    }
    else if (m_bColWidthScreen)
        StretchColumnsToClient();
}

void CRunvaleView::OnAutoColumnWidth()
{
    m_bAuotColWidth = !m_bAuotColWidth;
}

void CRunvaleView::OnScreenColumnWidth()
{
    m_bColWidthScreen = !m_bColWidthScreen;
}

// ---------------------------------------------------------------- sorting

void CRunvaleView::ShowSortArrow()
{
    const int column = m_list.GetSortColumn();
    if (column < 0)
        RemoveSortIndicator();
    else
        ShowSortIndicator(column, !m_list.IsSortDescending());
}

void CRunvaleView::SortList(int mode, BOOL bDescending)
{
    m_list.SortList(mode, bDescending);
    ShowRows();
    ShowSortArrow();
}

void CRunvaleView::OnSortCommand(UINT id)
{
    int mode = 0;
    BOOL descending = FALSE;
    if (!SortOfCommand(id, mode, descending))
        return;
    m_nSortFileType = mode;
    m_nSortFileDes = descending ? 1 : 0;
    SortList(mode, descending);
}

void CRunvaleView::OnAutoSort()
{
    CAutoSortDlg dialog(this);
    dialog.m_nSortType = m_nSortFileType;
    dialog.m_nSortDes = m_nSortFileDes;
    if (!dialog.Create() || dialog.ShowModal() != wxID_OK)
        return;
    m_nSortFileType = dialog.m_nSortType;
    m_nSortFileDes = dialog.m_nSortDes;
    SortList(m_nSortFileType, m_nSortFileDes != 0);
}

void CRunvaleView::OnListColumnClick(int column)
{
    PullSelection();
    if (m_list.SortByColumn(column))
    {
        ShowRows();
        ShowSortArrow();
    }
}

// ---------------------------------------------------------------- context menu

CTSCPopupMenu* CRunvaleView::MakeContextMenu(BOOL shift)
{
    PullSelection();
    const size_t index =
        m_list.GetSelectedCount() == 1 || shift ? CResMenu::LIST_VIEW_OPEN : CResMenu::LIST_VIEW;
    std::unique_ptr<wxMenu> source(CResMenuLoader::LoadPopup(CResMenu::IDR_LISTMENU, index));
    if (!source)
        return nullptr;
    auto* menu = new CTSCPopupMenu(*source);
    if (m_bMenuIcon)
    {
        const std::span<const UINT> buttons = CResToolBar::Buttons(IDR_MENUICONS);
        menu->LoadToolBarResource(
            CToolBarStrip(CResImage::LoadToolBar(IDR_MENUICONS), std::vector<int>(buttons.begin(), buttons.end())));
        menu->RemapMenu();
    }
    return menu;
}

void CRunvaleView::ShowContextMenu(const wxPoint& point)
{
    std::unique_ptr<CTSCPopupMenu> menu(MakeContextMenu(wxGetKeyState(WXK_SHIFT)));
    if (menu)
        menu->TrackPopupMenu(this, point, FALSE);
}

void CRunvaleView::OnContextMenuEvent(wxContextMenuEvent& event)
{
    wxPoint point = event.GetPosition();
    point = point == wxDefaultPosition ? wxPoint(0, 0) : ScreenToClient(point);
    ShowContextMenu(point);
}

// ---------------------------------------------------------------- events

void CRunvaleView::OnColumnClickEvent(wxListEvent& event)
{
    OnListColumnClick(event.GetColumn());
}

void CRunvaleView::OnItemActivated(wxListEvent&)
{
    PullSelection();
    OnOpenInAutoCAD();
}

// Only a double click opens drawings: the generic list takes Enter for one
// too, which would hand every selected drawing to the host. Ctrl+A selects
// every row, as the command's hint promises.
void CRunvaleView::OnRowsKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        return;
    if (key == 'A' && event.GetModifiers() == wxMOD_CONTROL)
    {
        DoCommand(ID_SELECT_ALL);
        return;
    }
    event.Skip();
}

void CRunvaleView::OnSelectionEvent(wxListEvent& event)
{
    event.Skip();
    if (m_bPushing)
        return;
    PullSelection();
    UpdatePanes();
}

// A range chosen with Shift in a virtual list is not reported row by row,
// so the selection pane is brought up to date when the view is idle.
void CRunvaleView::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // A scroll bar over the rows comes and goes with no change of size.
    if (m_bColWidthScreen && !m_bFitWhenShown && IsShownOnScreen() && ShareableWidth() != m_nSharedWidth)
        StretchColumnsToClient();
    if (GetSelectedItemCount() == m_nPulledSelection)
        return;
    PullSelection();
    UpdatePanes();
}

// ---------------------------------------------------------------- tooltips

int CRunvaleView::ColumnAt(int x) const
{
    // x is in the rows' window, which scrolls under the header.
    wxCoord scrolled = x;
    if (auto* scroller = dynamic_cast<wxScrollHelper*>(RowsWindow()))
        scroller->CalcUnscrolledPosition(x, 0, &scrolled, nullptr);
    int left = 0;
    for (int column = 0; column < GetColumnCount(); ++column)
    {
        const int right = left + GetColumnWidth(column);
        if (scrolled >= left && scrolled < right)
            return column;
        left = right;
    }
    return -1;
}

int CRunvaleView::ToolIdAt(const wxPoint& point) const
{
    if (!m_bListTip)
        return -1;
    int flags = 0;
    const long row = const_cast<CRunvaleView*>(this)->HitTest(point, flags);
    if (row < 0 || row >= m_list.GetCount())
        return -1;
    const int column = ColumnAt(point.x);
    if (column < 0)
        return -1;
    return ToolId(static_cast<int>(row), column);
}

std::wstring CRunvaleView::FileTipText(const std::wstring& path)
{
    struct stat st = {};
    if (::stat(CFilePath::Native(path).c_str(), &st) != 0)
        return L"没有找到文件";
    wchar_t time[64] = {};
    struct tm local = {};
    ::localtime_r(&st.st_mtime, &local);
    std::wcsftime(time, 64, L"%Y-%m-%d %H:%M:%S", &local);
    std::wstring text = L"修改时间：" + std::wstring(time) + L"  ";
    const long long size = st.st_size;
    if (size >= 1048576)
        text += CStrUtil::Format(L"文件大小：%ldM  ", static_cast<long>(size / 1048576));
    else
        text += CStrUtil::Format(L"文件大小：%ldK  ", static_cast<long>(size / 1024));
    // A file whose mode lets nobody write it is read-only also for root,
    // whom access() lets through: the program does not write it either.
    const bool readOnly = (st.st_mode & 0222) == 0 || ::access(CFilePath::Native(path).c_str(), W_OK) != 0;
    text += CStrUtil::Format(L"文档只读：%s  ", readOnly ? L"是" : L"否");
    return text;
}

std::wstring CRunvaleView::GetItemTipText(const wxPoint& point) const
{
    const int id = ToolIdAt(point);
    if (id < 0)
        return L"";
    return FileTipText(m_list.GetEntry(id / 100).GetFullPath());
}

void CRunvaleView::OnMouseMove(wxMouseEvent& event)
{
    event.Skip();
    const wxPoint point = event.GetPosition();
    const int id = ToolIdAt(point);
    if (id == m_nTipId)
        return;
    m_nTipId = id;
    RowsWindow()->SetToolTip(id < 0 ? wxString() : wxString(GetItemTipText(point)));
}
