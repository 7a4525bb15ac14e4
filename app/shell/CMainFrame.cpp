#include <shell/CMainFrame.h>

#include <kit/CMessageBox.h>
#include <autocad/CAcadConnection.h>
#include <autocad/CSelectPlatformDlg.h>
#include <automation/CAutoException.h>
#include <jobsui/CAddinCmdJob.h>
#include <jobsui/CAddinDoUISheet.h>
#include <jobsui/CJobCatalog.h>
#include <jobsui/CPlotProgressDlg.h>
#include <jobs/CCommandParam.h>
#include <pages/CBatExportPage1.h>
#include <res/CResAccel.h>
#include <res/CResMenu.h>
#include <res/CResString.h>
#include <res/CResToolBar.h>
#include <shell/CAddinManagerDlg.h>
#include <kit/CHelpFile.h>
#include <kit/CInfoBar.h>
#include <shell/CInternetHelper.h>
#include <shell/CListSettingsDlg.h>
#include <list/CListFile.h>
#include <shell/CMainStatusBar.h>
#include <shell/CQUTGlobeFunction.h>
#include <kit/CResImage.h>
#include <kit/CResMenuLoader.h>
#include <shell/CMenuMnemonics.h>
#include <shell/CRunvaleApp.h>
#include <list/CRunvaleView.h>
#include <kit/CShellOpen.h>
#include <kit/CToolkitFileName.h>
#include <shell/CShellRegister.h>
#include <shell/CSplashWnd.h>
#include <kit/CSystemParam.h>
#include <ui/CCommandIds.h>
#include <ui/CTSCToolBar.h>

#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <wx/datetime.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <algorithm>
#include <climits>

namespace
{
constexpr int kClockTimer = 1;
constexpr wchar_t kTitle[] = L"紫檀木批量处理系统";
constexpr wchar_t kRecentMenuText[] = L"最近打开文件(&L)";
constexpr wchar_t kExtensionMenuText[] = L"扩展(&E)";

CToolBarStrip Strip(UINT id)
{
    const auto buttons = CResToolBar::Buttons(id);
    return CToolBarStrip(CResImage::LoadToolBar(id), std::vector<int>(buttons.begin(), buttons.end()));
}

int SystemId(int wxId)
{
    const int id = CCommandIds::FromWx(wxId);
    return id >= 0 ? id : wxId;
}

bool IsListFileName(const std::wstring& path)
{
    if (path.size() < 6)
        return false;
    std::wstring tail = path.substr(path.size() - 4);
    CStrUtil::MakeUpper(tail);
    return tail == L".MOP";
}
}

CMainFrame::CMainFrame(CRunvaleApp& app)
    : m_app(app),
      m_recentList({[this](const std::vector<CRecentListMenu::MenuItem>& items) { ShowRecentItems(items); },
                    [this](const std::wstring& path) { m_app.OpenListFile(path); },
                    [this](const std::wstring& text, const std::wstring& caption) { ShowMessage(text, caption); },
                    [this](CRecentListMenu::Settings& settings) { return EditListSettings(settings); },
                    [this](const CRecentListMenu::Settings& settings) {
                        CShellRegister().Apply(settings.bShellRegister, settings.bShellPathVerbs, this);
                    }}),
      m_timer(this, kClockTimer)
{
    m_recentList.ReadRecentList();
}

CMainFrame::~CMainFrame()
{
    m_recentList.WriteRecentList();
    m_AddinManager.SaveList();
    // A window goes at idle time, perhaps after the next one took its place.
    if (CQUTGlobeFunction::GetMainList() == m_pListView)
        CQUTGlobeFunction::SetMainList(nullptr);
    m_timer.Stop();
    m_wndMenuTip.HookWindow(nullptr);
}

BOOL CMainFrame::Create()
{
    return Build() && Complete();
}

BOOL CMainFrame::Build()
{
    const wxRect first = FirstPlacement();
    if (!wxFrame::Create(nullptr, wxID_ANY, CStrUtil::Format(L"%s%.2f - [未命名]", kTitle, 2.22), first.GetPosition(),
                         first.GetSize()))
        return FALSE;
    // The menus are laid out once, as the settings want them: switched
    // after they were built, every item would be built again.
    const CSystemParam param;
    SetMenuAccelSwitch(param.GetMenuAccel());
    SetMenuIconSwitch(param.GetMenuIcon());
    BuildMenuBar();
    m_recentList.BuildRecentMenu();
    if (!CreateBars())
        return FALSE;
    InstallCoolMenus({Strip(129)});
    m_wndInfoBar = new CInfoBar;
    m_wndInfoBar->Create(this, wxID_ANY);
    m_wndInfoBar->SetBitmap(134);
    m_pListView = new CRunvaleView(this, this);
    m_pListView->SetPrompter(&m_prompter);
    CQUTGlobeFunction::SetMainList(m_pListView);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_wndInfoBar, 0, wxEXPAND);
    sizer->Add(m_pListView, 1, wxEXPAND);
    SetSizer(sizer);
    SetDefaultStepHint(FALSE);
    m_pListView->UpdatePanes();
    return TRUE;
}

// Add-ins may ask the host as they load, so they come after it.
BOOL CMainFrame::Complete()
{
    LendHost();
    CSplashWnd::ShowSplash(this);
    LoadAddins();
    m_timer.Start(1000);
    // The pane tells the time from the first moment, not from the first tick.
    ShowClock();
    m_wndMenuTip.HookWindow(this);
    DragAcceptFiles(true);
    Bind(wxEVT_MENU, &CMainFrame::OnMenu, this);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateMenu, this);
    Bind(wxEVT_MENU_HIGHLIGHT, &CMainFrame::OnMenuHighlight, this);
    // A letter two menus or two items share chooses the first of them each
    // time: Alt+E opens 编辑, though 扩展 shares its letter.
    Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
        event.Skip();
        if (wxMenuBar* bar = GetMenuBar())
            CMenuMnemonics::PutBackOrder(*bar);
    });
    Bind(wxEVT_TOOL_DROPDOWN, &CMainFrame::OnToolDropDown, this);
    Bind(wxEVT_TIMER, &CMainFrame::OnTimer, this, kClockTimer);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_SIZE, &CMainFrame::OnSizeOrMove, this);
    Bind(wxEVT_MOVE, &CMainFrame::OnSizeOrMove, this);
    Bind(wxEVT_DROP_FILES, &CMainFrame::OnDropFiles, this);
    Bind(wxEVT_ACTIVATE, &CMainFrame::OnActivate, this);
    ApplySettings(FALSE);
    return TRUE;
}

// Every command the keys reach is in the menus with its key text; the
// frame's base keeps the keys working when the texts are hidden.
void CMainFrame::BuildMenuBar()
{
    auto* bar = new wxMenuBar;
    const auto top = CResMenu::Items(CResMenu::IDR_MAINFRAME);
    for (size_t i = 0; i < top.size(); ++i)
        bar->Append(CResMenuLoader::LoadPopup(CResMenu::IDR_MAINFRAME, i), top[i].text);
    for (const CResAccel::Entry& entry : CResAccel::Entries(CResMenu::IDR_MAINFRAME))
    {
        wxMenuItem* item = bar->FindItem(CCommandIds::ToWx(static_cast<int>(entry.id)));
        if (item)
            item->SetItemLabel(item->GetItemLabel() + L"\t" + entry.key);
    }
    SetMenuBar(bar);
    std::vector<wxAcceleratorEntry> keys;
    for (const CResAccel::Entry& entry : CResAccel::Entries(CResMenu::IDR_MAINFRAME))
    {
        wxAcceleratorEntry key;
        if (!bar->FindItem(CCommandIds::ToWx(static_cast<int>(entry.id))) && key.FromString(entry.key))
            keys.emplace_back(key.GetFlags(), key.GetKeyCode(), CCommandIds::ToWx(static_cast<int>(entry.id)));
    }
    SetExtraAccelerators(keys);
}

BOOL CMainFrame::CreateBars()
{
    m_wndToolBar = new CTSCToolBar(this, kToolBarId, wxTB_HORIZONTAL | wxTB_FLAT);
    if (!m_wndToolBar->LoadToolBar(Strip(128), [](int command) { return wxString(CResString::Load(command)); }))
        return FALSE;
    m_wndToolBar->SetName(L"标准");
    for (int button : {32784, 32811, 32782})
        m_wndToolBar->SetButtonDropDown(button);
    SetToolBar(m_wndToolBar);
    m_wndStatusBar = new CMainStatusBar(this, wxID_ANY);
    CSystemParam param;
    m_wndStatusBar->SetIndicators(CMainStatusBar::ChoosePanes(param.GetStatusTime(), param.GetStatusWork()));
    SetStatusBar(m_wndStatusBar);
    return TRUE;
}

void CMainFrame::ApplySettings(BOOL resetPanes)
{
    CSystemParam param;
    m_wndMenuTip.SetEnable(param.GetMenuTip());
    SetMenuAccelSwitch(param.GetMenuAccel());
    SetMenuIconSwitch(param.GetMenuIcon());
    m_wndMenuTip.SetColors(param.GetMenuTipBkColor(), param.GetMenuTipTxColor());
    if (resetPanes)
        m_wndStatusBar->SetIndicators(CMainStatusBar::ChoosePanes(param.GetStatusTime(), param.GetStatusWork()));
    ShowVersionPane();
    m_pListView->ApplyListStyle();
    m_wndInfoBar->SetBkColor(param.GetInfoBarBkColor());
    m_wndInfoBar->SetTextColor(param.GetInfoBarTxColor());
}

void CMainFrame::SetDefaultStepHint(BOOL hasFiles)
{
    ShowStepHint(hasFiles ? L"第二步：图形文件已经添加，可以执行操作菜单下的批处理命令"
                          : L"第一步：请先添加图形文件，或打开以前保存的文件名称列表");
}

void CMainFrame::ShowStepHint(const std::wstring& text)
{
    if (m_wndInfoBar)
        m_wndInfoBar->SetText(text);
}

void CMainFrame::OnMenu(wxCommandEvent& event)
{
    if (!RouteCommand(SystemId(event.GetId())))
        event.Skip();
}

// The list view first, then the frame, then the application, as the
// system's command routing goes.
BOOL CMainFrame::RouteCommand(int command)
{
    ++m_nCommandDepth;
    struct CDepth
    {
        int& depth;
        ~CDepth() { --depth; }
    } depth{m_nCommandDepth};
    try
    {
        if (m_pListView && CRunvaleView::IsViewCommand(static_cast<UINT>(command)))
            return m_pListView->DoCommand(static_cast<UINT>(command));
        if (OnFrameCommand(command))
            return TRUE;
        switch (command)
        {
        case 32848:
            m_app.OnSystemOptions();
            return TRUE;
        case 32847:
            m_app.OnShowTips();
            return TRUE;
        case CCommandIds::AppExit:
            Close();
            return TRUE;
        default:
            return FALSE;
        }
    }
    catch (const std::exception& e)
    {
        ShowMessage(CFilePath::FromNative(e.what()), kTitle);
    }
    return TRUE;
}

BOOL CMainFrame::OnFrameCommand(int command)
{
    if (CJobCatalog::Find(command))
        return LaunchJob(command), TRUE;
    if (OnAddinCommand(command))
        return TRUE;
    if (command >= static_cast<int>(CRecentListStore::FirstCommand) &&
        command <= static_cast<int>(CRecentListStore::LastCommand))
        return m_recentList.OnRecentFile(static_cast<UINT>(command));
    CAcadConnection* connection = m_app.GetConnection();
    switch (command)
    {
    case 32810:
        OnSelectPlatform();
        return TRUE;
    case 32814:
        OnHelp();
        return TRUE;
    case 32817:
        m_bInfoBarVisible = !m_bInfoBarVisible;
        m_wndInfoBar->Show(m_bInfoBarVisible != FALSE);
        Layout();
        return TRUE;
    case 32822:
        OnAddinManager();
        return TRUE;
    case 32823:
        OpenShell(kHomePage);
        return TRUE;
    case 32824:
        OpenShell(kMailTo);
        return TRUE;
    case 32825:
        CInternetHelper::CheckUpdate(this, [this] { return m_app.IsClosePending(); });
        return TRUE;
    case 32827:
        m_recentList.OnListSettings();
        return TRUE;
    case 32840:
    case 32841:
        m_bRelativePath = command == 32840;
        return TRUE;
    case 32842:
        if (connection)
            connection->RestartAutoCAD();
        LendHost();
        return TRUE;
    case 32843:
        if (connection)
            connection->StartAutoCAD();
        LendHost();
        return TRUE;
    case CCommandIds::ViewToolBar:
        m_wndToolBar->Show(!m_wndToolBar->IsShown());
        SendSizeEvent();
        return TRUE;
    case CCommandIds::ViewStatusBar:
        m_wndStatusBar->Show(!m_wndStatusBar->IsShown());
        SendSizeEvent();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CMainFrame::LaunchJob(int command)
{
    const CJobCatalog::Entry* entry = CJobCatalog::Find(command);
    if (!entry)
        return FALSE;
    return RunJob([entry](CJobLauncher& launcher, CProgressDlg&) { return launcher.Launch(*entry); },
                  entry->progress == CJobCatalog::kPlotProgress);
}

// The run's progress dialog is made here, so a close asked for during the
// run can press its Cancel.
BOOL CMainFrame::RunJob(const std::function<BOOL(CJobLauncher&, CProgressDlg&)>& launch, BOOL plotProgress)
{
    if (m_bRunning)
        return FALSE;
    std::unique_ptr<CProgressDlg> progress = plotProgress ? std::make_unique<CPlotProgressDlg>(0, this)
                                                          : std::make_unique<CProgressDlg>(0, this);
    LendHost();
    m_launcher.m_pLaunchView = m_pListView;
    m_launcher.m_pAcadApp = m_pListView->m_pAcadApp;
    m_launcher.m_pFiles = m_pListView->m_pFiles;
    m_launcher.m_pEntries = m_pListView->m_pFiles;
    m_launcher.m_pView = m_pListView;
    m_launcher.m_pPrompter = &m_prompter;
    m_launcher.m_pProgress = progress.get();
    m_launcher.m_pParent = this;
    // A host whose call the run gave up may be saving a drawing still: the
    // connection tidies beside it once it has ended that host.
    CAcadConnection* connection = m_app.GetConnection();
    m_launcher.m_onHostGivenUp = [connection](const std::wstring& path, const std::wstring& outputFolder) {
        if (connection)
            connection->TidyAfterEnd(path, outputFolder);
    };
    m_pRunProgress = progress.get();
    m_bRunning = TRUE;
    // A host that stops answering holds the run inside a call: the progress
    // dialog's Cancel, Esc and a signal's close must still reach it there.
    // Before the dialog shows (the sheet asking the host) nothing else is
    // handled, since only the dialog keeps the other windows disabled.
    if (connection)
        connection->GetMessageFilter().SetRunProgress([dialog = progress.get()] { return dialog->IsShown(); },
                                                      [dialog = progress.get()] { return dialog->IsCancelled() != FALSE; });
    auto ended = [this, connection] {
        m_bRunning = FALSE;
        m_pRunProgress = nullptr;
        if (connection)
            connection->GetMessageFilter().SetRunProgress(nullptr, nullptr);
    };
    BOOL launched = FALSE;
    try
    {
        launched = launch(m_launcher, *progress);
    }
    catch (...)
    {
        ended();
        throw;
    }
    ended();
    // The run disabled the window, and GTK takes the focus from a window it
    // disables and never gives it back: the list would take no key (Ctrl+P,
    // F11, the arrows) until clicked.
    if (m_pListView)
        m_pListView->SetFocus();
    if (m_bCloseAfterRun)
        CallAfter([this] { Close(); });
    return launched;
}

// Only enabled add-ins are loaded; the menu shows what loaded.
void CMainFrame::LoadAddins()
{
    m_AddinManager.LoadAll();
    BuildAddinMenu();
}

int CMainFrame::BuildAddinMenu()
{
    wxMenuBar* bar = GetMenuBar();
    const int index = bar ? bar->FindMenu(kExtensionMenuText) : wxNOT_FOUND;
    if (index == wxNOT_FOUND || bar->GetMenuLabel(static_cast<size_t>(index)) != kExtensionMenuText)
        return 0;
    return m_AddinManager.BuildMenu(bar->GetMenu(static_cast<size_t>(index)));
}

// The dialog writes the list when it closes; the menu follows what it left
// loaded.
void CMainFrame::OnAddinManager()
{
    CAddinManagerDlg dialog(this, m_AddinManager);
    if (dialog.Create())
        dialog.ShowModal();
    BuildAddinMenu();
}

// The add-in's own dialog is its sheet, with the frame page it may show;
// the job runs as every operation does, without a backup question.
BOOL CMainFrame::OnAddinCommand(int command)
{
    CAddinInfo* record = nullptr;
    int cmdIndex = 0;
    std::wstring menuText;
    if (!m_AddinManager.GetCommand(command, record, cmdIndex, &menuText))
        return FALSE;
    CBatExportPage1 framePage;
    CAddinDoUISheet sheet(*record, cmdIndex, m_pListView, framePage, framePage.m_bInitialized);
    CAddinCmdJob job;
    job.m_pAddin = record;
    job.m_nCmdIndex = cmdIndex;
    job.m_strMenuText = menuText;
    job.m_pAddinSheet = &sheet;
    RunJob([&job](CJobLauncher& launcher, CProgressDlg&) { return launcher.Launch(job); }, FALSE);
    return TRUE;
}

// An add-in command's tip goes into the first pane at once, as the frame
// shows every item's prompt, so the pane's text comes back when the menu
// closes; every other item keeps the frame's own prompt.
void CMainFrame::OnMenuHighlight(wxMenuEvent& event)
{
    const std::wstring tip = m_AddinManager.GetCommandTip(event.GetMenuId());
    if (tip.empty() || !m_wndStatusBar)
    {
        event.Skip();
        return;
    }
    DoGiveHelp(tip, true);
}

void CMainFrame::DoGiveHelp(const wxString& text, bool show)
{
    if (m_wndStatusBar)
        m_wndStatusBar->ShowHelp(show ? text : wxString());
}

void CMainFrame::RequestClose(BOOL askToCancel)
{
    if (!m_bRunning)
    {
        Close();
        return;
    }
    m_bCloseAfterRun = TRUE;
    if (m_pRunProgress && !askToCancel)
        m_pRunProgress->Cancel();
    else if (m_pRunProgress)
    {
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        m_pRunProgress->OnCancel(cancel);
    }
}

void CMainFrame::CloseOnSignal()
{
    m_bCloseUnasked = TRUE;
    RequestClose(FALSE);
}

void CMainFrame::OnUpdateMenu(wxUpdateUIEvent& event)
{
    switch (SystemId(event.GetId()))
    {
    case 32817:
        event.Check(m_bInfoBarVisible != FALSE);
        break;
    case CCommandIds::ViewToolBar:
        event.Check(m_wndToolBar && m_wndToolBar->IsShown());
        break;
    case CCommandIds::ViewStatusBar:
        event.Check(m_wndStatusBar && m_wndStatusBar->IsShown());
        break;
    default:
        if (const int enabled = m_AddinManager.IsCommandEnabled(event.GetId()); enabled >= 0)
        {
            event.Enable(enabled != 0);
            return;
        }
        const int command = SystemId(event.GetId());
        if (m_pListView && command >= 0 && CRunvaleView::IsViewCommand(static_cast<UINT>(command)))
        {
            const UINT id = static_cast<UINT>(command);
            event.Enable(m_pListView->IsCommandEnabled(id) != FALSE);
            if (event.IsCheckable())
                event.Check(m_pListView->IsCommandChecked(id) != FALSE);
            return;
        }
        // The list's rules also hold for commands the frame runs over the
        // list (numbering its files).
        if (m_pListView && command >= 0)
        {
            event.Enable(m_pListView->IsCommandEnabled(static_cast<UINT>(command)) != FALSE);
            return;
        }
        event.Skip();
    }
}

void CMainFrame::SetPaneText(int paneId, const std::wstring& text)
{
    m_wndStatusBar->SetPaneText(static_cast<UINT>(paneId), text);
}

void CMainFrame::AddRecentFile(const std::wstring& path, BOOL always)
{
    m_recentList.AddRecentFile(path, always);
}

wxMenu* CMainFrame::FindRecentMenu() const
{
    wxMenuBar* bar = GetMenuBar();
    wxMenu* file = bar && bar->GetMenuCount() > 0 ? bar->GetMenu(0) : nullptr;
    if (!file)
        return nullptr;
    for (wxMenuItem* item : file->GetMenuItems())
        if (item->IsSubMenu() && item->GetItemLabel() == kRecentMenuText)
            return item->GetSubMenu();
    return nullptr;
}

// The sub-menu's last two items (the separator and the settings) stay; the
// recent items go above them, newest first.
void CMainFrame::ShowRecentItems(const std::vector<CRecentListMenu::MenuItem>& items)
{
    m_arrRecentItems = items;
    wxMenu* menu = FindRecentMenu();
    if (!menu)
        return;
    while (menu->GetMenuItemCount() > 2)
        menu->Destroy(menu->FindItemByPosition(0));
    for (size_t k = 0; k < items.size(); ++k)
        menu->Insert(k, static_cast<int>(items[k].id), items[k].text);
}

bool CMainFrame::EditListSettings(CRecentListMenu::Settings& settings)
{
    CListSettingsDlg dialog(this);
    dialog.m_nRecentShown = settings.nRecentShown;
    dialog.m_bRecentFullPath = settings.bRecentFullPath;
    dialog.m_bRecentImported = settings.bRecentImported;
    dialog.m_bShellRegister = settings.bShellRegister;
    dialog.m_bShellPathVerbs = settings.bShellPathVerbs;
    if (!dialog.Create() || dialog.ShowModal() != wxID_OK)
        return false;
    settings.nRecentShown = dialog.m_nRecentShown;
    settings.bRecentFullPath = dialog.m_bRecentFullPath;
    settings.bRecentImported = dialog.m_bRecentImported;
    settings.bShellRegister = dialog.m_bShellRegister;
    settings.bShellPathVerbs = dialog.m_bShellPathVerbs;
    return true;
}

void CMainFrame::LendHost()
{
    CAcadConnection* connection = m_app.GetConnection();
    m_pListView->m_pAcadApp = connection && connection->IsAcadReady() ? &connection->GetApplication() : nullptr;
    m_pListView->m_bStartedAcad = connection && connection->IsStartedAcad();
    CQUTGlobeFunction::SetVersionIndex(m_app.m_nAcadVersion);
    CQUTGlobeFunction::SetAutoCADApplication(m_pListView->m_pAcadApp ? *m_pListView->m_pAcadApp : AcadApplication());
    ShowVersionPane();
}

// The pane names the release in use: with no host, or one that died since,
// there is none.
void CMainFrame::ShowVersionPane()
{
    CAcadConnection* connection = m_app.GetConnection();
    const bool running = m_pListView && m_pListView->m_pAcadApp && connection && connection->IsHostAlive();
    if (m_wndStatusBar)
        m_wndStatusBar->SetPaneText(CMainStatusBar::ID_INDICATOR_VERSION,
                                    VersionText(running ? m_app.m_nAcadVersion : -1));
}

wxMenu* CMainFrame::DropDownMenu(int command)
{
    switch (command)
    {
    case 32784: {
        const auto file = CResMenu::Popup(CResMenu::IDR_MAINFRAME, CResMenu::MAIN_FILE);
        for (const CResMenu::Item& item : file)
            if (item.IsPopup() && std::wstring(item.text) == kRecentMenuText)
            {
                auto* menu = new wxMenu;
                for (const CRecentListMenu::MenuItem& recent : m_arrRecentItems)
                    menu->Append(static_cast<int>(recent.id), recent.text);
                menu->AppendSeparator();
                menu->Append(CCommandIds::ToWx(32827), L"文件列表设置(&S)");
                return menu;
            }
        return nullptr;
    }
    case 32811:
        return CResMenuLoader::LoadPopup(CResMenu::IDR_LISTMENU, CResMenu::LIST_SORT);
    case 32782: {
        wxMenu* menu = CResMenuLoader::LoadPopup(CResMenu::IDR_LISTMENU, CResMenu::LIST_PATH_MODE);
        if (menu)
        {
            menu->Check(CCommandIds::ToWx(32840), m_bRelativePath != FALSE);
            menu->Check(CCommandIds::ToWx(32841), m_bRelativePath == FALSE);
        }
        return menu;
    }
    default:
        return nullptr;
    }
}

void CMainFrame::OnToolDropDown(wxCommandEvent& event)
{
    std::unique_ptr<wxMenu> menu(DropDownMenu(SystemId(event.GetId())));
    if (!menu)
        return;
    const int chosen = m_wndToolBar->GetPopupMenuSelectionFromUser(*menu, m_wndToolBar->ScreenToClient(wxGetMousePosition()));
    if (chosen != wxID_NONE)
        RouteCommand(SystemId(chosen));
}

void CMainFrame::OnTimer(wxTimerEvent&)
{
    OnClockTick();
}

// A window that comes in front (a box, another program's window) would have
// the tip of the row under the pointer left drawn over it.
void CMainFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive() && m_pListView)
        m_pListView->ForgetRowTip();
}

void CMainFrame::OnClockTick()
{
    ++m_nClockTicks;
    ShowClock();
    // A host can die between two commands; the pane says so within a tick.
    ShowVersionPane();
}

void CMainFrame::ShowClock()
{
    m_wndStatusBar->SetPaneText(CMainStatusBar::ID_INDICATOR_TIME, ClockText(m_nClockTicks, m_app.m_nStatusTimeTotal));
}

wxString CMainFrame::ClockText(int ticks, BOOL elapsed)
{
    if (!elapsed)
        return wxDateTime::Now().Format(L"当前时间：%H:%M:%S");
    auto two = [](int value) { return wxString::Format(value < 10 ? L"0%d" : L"%d", value); };
    return L"启动时间：" + two(ticks / 3600) + L":" + two(ticks % 3600 / 60) + L":" + two(ticks % 60);
}

wxString CMainFrame::VersionText(int index)
{
    static const wchar_t* const years[] = {L"2002", L"2004", L"2005", L"2006", L"2007", L"2008", L"2009"};
    return index >= 0 && index < 7 ? wxString(L"AutoCAD版本：") + years[index] : wxString();
}

void CMainFrame::OnDropFiles(wxDropFilesEvent& event)
{
    std::vector<std::wstring> paths;
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
        paths.push_back(CToolkitFileName::FileNameOf(event.GetFiles()[i]));
    DropFiles(paths);
}

void CMainFrame::DropFiles(const std::vector<std::wstring>& paths)
{
    std::vector<std::wstring> lists;
    for (const std::wstring& path : paths)
        if (IsListFileName(path))
            lists.push_back(path);
    if (lists.size() > 1)
        ShowMessage(L"紫檀木批量处理系统为单文档处理程序，一次只能打开一个列表文件！", L"文件太多");
    else if (lists.size() == 1)
        m_app.OpenListFile(lists[0]);
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    if (m_bRunning)
    {
        if (event.CanVeto())
        {
            RequestClose();
            event.Veto();
            return;
        }
    }
    const BOOL ask = !m_bCloseUnasked;
    if (event.CanVeto() && ((ask && !AskQuit()) || !m_app.QueryClose(ask)))
    {
        if (m_bCloseUnasked)
            m_app.SignalCloseRefused();
        m_bCloseUnasked = FALSE;
        event.Veto();
        return;
    }
    SavePlacement();
    m_app.FrameClosing(this);
    Destroy();
}

// 1: when the list has rows; 2: when a row has no result; 3: always.
BOOL CMainFrame::AskQuit()
{
    const int rows = m_app.GetListCount();
    const BOOL allResults = m_app.ListHasAllResults();
    BOOL ask = FALSE;
    switch (CSystemParam().GetAskQuit())
    {
    case 1:
        ask = rows > 0;
        break;
    case 2:
        ask = !allResults;
        break;
    case 3:
        ask = TRUE;
        break;
    default:
        break;
    }
    return !ask || wxMessageBox(L"确实需要退出紫檀木批量处理系统吗？", L"确认退出", wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

void CMainFrame::OnSizeOrMove(wxEvent& event)
{
    event.Skip();
    if (IsShown() && !IsMaximized() && !IsIconized())
        m_rcNormal = GetRect();
}

// A minimised window comes back normal at the next start, so its state is
// stored as the show command that shows it without activating it.
void CMainFrame::SavePlacement()
{
    CSystemParam param;
    param.SetWindowStatus(IsIconized() ? 8 : IsMaximized() ? 3 : 1);
    if (!m_rcNormal.IsEmpty())
        param.SaveWindowRect(m_rcNormal.GetLeft(), m_rcNormal.GetTop(), m_rcNormal.GetRight() + 1,
                             m_rcNormal.GetBottom() + 1);
}

// Before any saved place, the window opens in the middle of the primary
// display's work area, large enough for a list's columns without covering
// the whole display.
wxRect CMainFrame::FirstPlacement()
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    wxSize size(std::max(800, area.GetWidth() * 3 / 4), std::max(560, area.GetHeight() * 3 / 4));
    size.DecTo(area.GetSize());
    return wxRect(area.GetPosition() + (area.GetSize() - size) / 2, size);
}

// The saved rectangle is used only when a display shows part of it, so a
// window saved on a display that is gone is not placed out of reach.
void CMainFrame::RestorePlacement()
{
    CSystemParam param;
    const int status = param.GetFrameStatus();
    if (status == 2)
    {
        const CSystemParam::Rect saved = param.LoadWindowRect();
        const auto extent = [](int from, int to) {
            return static_cast<int>(std::min<long long>(static_cast<long long>(to) - from, INT_MAX));
        };
        wxRect rect(saved.left, saved.top, extent(saved.left, saved.right), extent(saved.top, saved.bottom));
        // A window too small for its bars and a row is no window to work in.
        if (rect.GetWidth() > 0 && rect.GetHeight() > 0)
        {
            wxSize size = rect.GetSize();
            size.IncTo(FromDIP(wxSize(320, 240)));
            rect.SetSize(size);
        }
        if (rect.GetWidth() > 0 && rect.GetHeight() > 0 && FitToDisplay(rect))
            SetSize(rect);
    }
    Show();
    // GTK gives a window that shows the focus of its first child that takes
    // it, the information bar above the list, where no key does anything:
    // Ctrl+A, Home and Space would reach the list only once a Down or a
    // click had moved the focus there. The list takes the keys from the
    // start, with its first row current.
    if (m_pListView)
        m_pListView->SetFocus();
    m_rcNormal = GetRect();
    if (status == 1 || (status == 2 && param.GetWindowStatus() == 3))
        Maximize();
    Raise();
}

// The stored values may be anything: a window larger than the display it
// touches, or reaching past it, would put its close box out of reach and be
// saved back so. It is made to fit that display's work area.
bool CMainFrame::FitToDisplay(wxRect& rect)
{
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
    {
        const wxDisplay display(i);
        if (!display.GetGeometry().Intersects(rect))
            continue;
        const wxRect area = display.GetClientArea();
        rect.SetWidth(std::min(rect.GetWidth(), area.GetWidth()));
        rect.SetHeight(std::min(rect.GetHeight(), area.GetHeight()));
        rect.SetX(std::clamp(rect.GetX(), area.GetX(), area.GetRight() - rect.GetWidth() + 1));
        rect.SetY(std::clamp(rect.GetY(), area.GetY(), area.GetBottom() - rect.GetHeight() + 1));
        return true;
    }
    return false;
}

void CMainFrame::OnSelectPlatform()
{
    CSystemParam param;
    CSelectPlatformDlg dialog(this, m_app);
    dialog.m_nRelease = param.GetCADVersion();
    dialog.m_bCountdown = param.GetDecrTime();
    dialog.m_bShowAtStart = param.GetAutoCADSelUI() == 0;
    if (!dialog.Create() || dialog.ShowModal() != wxID_OK)
        return;
    param.SetCADVersion(dialog.m_nRelease);
    param.SetDecrTime(dialog.m_bCountdown ? 1 : 0);
    if (dialog.m_bShowAtStart)
        param.SetAutoCADSelUI(0);
    else if (param.GetAutoCADSelUI() == 0)
        param.SetAutoCADSelUI(3);
}

// The help file lies in the installation folder; a missing one is said.
void CMainFrame::OnHelp()
{
    CHelpFile::Open(CFilePath::Join(CCommandParam::GetInstallFolder(), L"QUTools.chm"), this);
}

void CMainFrame::OpenShell(const std::wstring& target)
{
    if (const int result = CShellOpen::Open(target); result <= 32)
        ShowMessage(L"无法打开“" + target + L"”：" + CShellOpen::ReasonText(result), kTitle);
}

void CMainFrame::ShowMessage(const std::wstring& text, const std::wstring& caption)
{
    CMessageBox::Show(text, caption, wxOK | wxICON_INFORMATION, this);
}
