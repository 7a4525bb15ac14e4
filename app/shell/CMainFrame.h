#pragma once
#include <jobsui/CDialogPrompter.h>
#include <jobsui/CJobLauncher.h>
#include <shell/CAddinManager.h>
#include <list/CListFrameLink.h>
#include <shell/CRecentListMenu.h>
#include <shell/CMenuTipWnd.h>
#include <ui/CTSCFrameWnd.h>

#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CInfoBar;
class CMainStatusBar;
class CProgressDlg;
class CRunvaleApp;
class CRunvaleView;
class CTSCToolBar;
class wxMenu;

// The program's one main window: the menu bar, the tool bar, the status bar
// with its clock, the information bar with the step text, and the list in
// the middle. It owns the frame's commands (release choice, help, home
// page, mail, bars, path mode), routes every command the list view does not
// take, starts each batch operation through the one launcher, takes a
// dropped list file, and guards the exit.
class CMainFrame : public CTSCFrameWnd, public CListFrameLink
{
public:
    static constexpr const wchar_t* kNoticeText = L"紫檀木工作室 · 批量处理图形文件";
    static constexpr const wchar_t* kHomePage = L"https://runvale.example.org/";
    static constexpr const wchar_t* kMailTo = L"mailto:support@runvale.example.org";
    static constexpr int kToolBarId = 128;

    explicit CMainFrame(CRunvaleApp& app);
    ~CMainFrame() override;

    // The window, its bars and menus; FALSE when a part cannot be made.
    BOOL Create();
    // Create in two steps: the window's parts, which need no host and are
    // built while one starts; then what takes the host (the view's host, the
    // splash, the add-ins) and the handlers.
    BOOL Build();
    BOOL Complete();
    CRunvaleApp& GetApp() { return m_app; }

    // Re-reads the display options; resetPanes lays the status panes anew.
    void ApplySettings(BOOL resetPanes);
    void SetDefaultStepHint(BOOL hasFiles);
    void ShowStepHint(const std::wstring& text);
    // A command (system id) as the menu gives it: the list view first, then
    // the frame, then the application. An error escaping it is shown.
    // FALSE when nothing took it.
    BOOL RouteCommand(int command);
    // The close as the close box asks for it; during a run, the run's
    // Cancel first, and the close once the run is over.
    // During a run its progress dialog's Cancel is pressed first: asking,
    // as the close box does, or not when whoever asked has decided.
    void RequestClose(BOOL askToCancel = TRUE);
    // The close a signal asks for: whoever sent it has decided, so neither
    // the run nor the exit asks anything (see CRunvaleView::QueryClose).
    void CloseOnSignal();
    void ShowVersionPane();
    void OnActivate(wxActivateEvent& event);
    // One clock tick, as the timer gives it.
    void OnClockTick();
    // The clock pane as it stands now.
    void ShowClock();
    // The clock pane's text after ticks ticks.
    static wxString ClockText(int ticks, BOOL elapsed);
    static wxString VersionText(int index);
    // Dropped paths: one list file is opened, more are refused.
    void DropFiles(const std::vector<std::wstring>& paths);
    // The menu a drop-down button shows; null for the others.
    wxMenu* DropDownMenu(int command);
    // The normal rectangle, tracked while neither maximised nor minimised.
    const wxRect& GetNormalRect() const { return m_rcNormal; }
    // Shows the window as FrameStatus and the saved placement say.
    void RestorePlacement();
    // rect moved and cut to lie within the display it touches; false when
    // it touches none.
    static bool FitToDisplay(wxRect& rect);
    static wxRect FirstPlacement();

    // What the list view asks of the main window.
    void SetStepHint(const std::wstring& text) override { ShowStepHint(text); }
    void SetPaneText(int paneId, const std::wstring& text) override;
    BOOL IsRelativePath() const override { return m_bRelativePath; }
    void AddRecentFile(const std::wstring& path, BOOL always) override;
    void SetTitle(const std::wstring& title) override { wxFrame::SetTitle(title); }
    using wxFrame::SetTitle;

    CRunvaleView* GetListView() const { return m_pListView; }
    CRecentListMenu& GetRecentList() { return m_recentList; }
    // The recent sub-menu of the file menu; null when the menu bar lacks it.
    wxMenu* FindRecentMenu() const;
    // The host the program works with, lent to the list view after every
    // connection change.
    void LendHost();
    CMainStatusBar* GetStatusBarPanes() const { return m_wndStatusBar; }
    CTSCToolBar* GetMainToolBar() const { return m_wndToolBar; }
    CInfoBar* GetInfoBar() const { return m_wndInfoBar; }
    CJobLauncher& GetLauncher() { return m_launcher; }
    CDialogPrompter& GetPrompter() { return m_prompter; }
    CAddinManager& GetAddinManager() { return m_AddinManager; }
    // The extension menu anew from the loaded add-ins; its number of
    // command items.
    int BuildAddinMenu();
    int GetClockTicks() const { return m_nClockTicks; }
    BOOL IsRunning() const { return m_bRunning; }
    // A command's handler is on the stack (it may wait, handling events).
    BOOL IsInCommand() const { return m_nCommandDepth > 0; }

    BOOL m_bRelativePath = FALSE;
    BOOL m_bInfoBarVisible = TRUE;

protected:
    // A menu item's or a button's prompt, shown over the whole status bar.
    void DoGiveHelp(const wxString& text, bool show) override;

private:
    BOOL CreateBars();
    void BuildMenuBar();
    BOOL OnFrameCommand(int command);
    BOOL LaunchJob(int command);
    void LoadAddins();
    void OnAddinManager();
    // Runs the add-in command of a menu id; FALSE when the id names none.
    BOOL OnAddinCommand(int command);
    // Runs job with the list view's drawings, host, rows and prompter and a
    // progress dialog made for it; the launcher decides whether it starts.
    BOOL RunJob(const std::function<BOOL(CJobLauncher&, CProgressDlg&)>& launch, BOOL plotProgress);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnUpdateMenu(wxUpdateUIEvent& event);
    void OnToolDropDown(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnSizeOrMove(wxEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    BOOL AskQuit();
    void SavePlacement();
    void OnSelectPlatform();
    void OnHelp();
    void OpenShell(const std::wstring& target);
    void ShowMessage(const std::wstring& text, const std::wstring& caption);
    void ShowRecentItems(const std::vector<CRecentListMenu::MenuItem>& items);
    bool EditListSettings(CRecentListMenu::Settings& settings);

    CRunvaleApp& m_app;
    CMainStatusBar* m_wndStatusBar = nullptr;
    CTSCToolBar* m_wndToolBar = nullptr;
    CInfoBar* m_wndInfoBar = nullptr;
    CRunvaleView* m_pListView = nullptr;
    CMenuTipWnd m_wndMenuTip;
    CRecentListMenu m_recentList;
    // The items the recent sub-menu shows, for the open button's drop-down too.
    std::vector<CRecentListMenu::MenuItem> m_arrRecentItems;
    CDialogPrompter m_prompter{this};
    CJobLauncher m_launcher;
    CAddinManager m_AddinManager;
    CProgressDlg* m_pRunProgress = nullptr;
    wxTimer m_timer;
    wxRect m_rcNormal;
    int m_nClockTicks = 0;
    BOOL m_bRunning = FALSE;
    BOOL m_bCloseAfterRun = FALSE;
    BOOL m_bCloseUnasked = FALSE;   // the close comes from a signal
    int m_nCommandDepth = 0;
};
