#pragma once
#include <autocad/CAcadOptions.h>
#include <base/CFileLock.h>
#include <shell/CRunvaleCommandLine.h>
#include <kit/CSystemParam.h>

#include <wx/app.h>

#include <memory>
#include <string>
#include <vector>

class CAcadConnection;
class CMainFrame;
class CPendingClose;
class wxWindow;

// The program: its start-up in a fixed order before the event loop (the
// list conversions, one instance, the release and the plug-in, the main
// window and its host, the list named on the command line), the options
// and tips commands, and its exit. Start-up and exit can run again in one
// process, so the program's tests drive the whole program through them;
// wxWidgets' own application object need not be this one.
class CRunvaleApp : public wxApp, public CAcadOptions
{
public:
    static constexpr const wchar_t* kLockName = L"{QEX_APP_RVL_EXE}.lock";
    static constexpr const wchar_t* kTitle = L"紫檀木批量处理系统";
    // How long the start-up shows its picture over the new window.
    static constexpr int kSplashWaitMs = 2000;

    CRunvaleApp();
    ~CRunvaleApp() override;

    // The program's arguments, without its own name.
    void SetArguments(std::vector<std::wstring> args) { m_args = std::move(args); }
    // TRUE: the main window is up and the event loop is to run. FALSE: the
    // program ends with GetExitCode().
    BOOL InitInstance();
    // Closes what start-up opened; the program may start again afterwards.
    int ExitInstance();
    int GetExitCode() const { return m_nExitCode; }

    BOOL ConvertListCommandLine();
    BOOL ConvertListToRelative(const std::wstring& path);
    BOOL ConvertListToAbsolute(const std::wstring& path);
    BOOL PlugInFileExists() const;
    void OnShowTips();
    void OnSystemOptions();
    // Reads the ten options the painting code keeps copies of.
    void ReadCachedOptions();

    // The release dialog's and the busy dialog's options, read anew each time.
    int GetCADSelTime() override { return CSystemParam().GetCADSelTime(); }
    int GetTryAgain() override { return CSystemParam().GetTryAgain(); }
    int GetShowTryAgainUI() override { return CSystemParam().GetShowTryAgainUI(); }

    // The plug-in file of a version index; empty outside 0 to 6.
    static std::wstring PlugInFileName(int version);
    // Asks the user to close the program, as the window's close box does;
    // during a run its progress dialog's Cancel stops the run first.
    void RequestClose();
    // SIGTERM, SIGINT and SIGHUP ask for the close, from the event loop:
    // open modal dialogs end with Cancel first, and the window closes once
    // their callers have returned (a run is cancelled without the question).
    void InstallSignalHandlers();
    void SetDefaultWindowIcon();
    // A signal's close waits for what runs to return: long waits give up.
    bool IsClosePending() const;

    // wxWidgets' entry points when this is the running application.
    // Initialize sets the program's language around the toolkit's start.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    int FilterEvent(wxEvent& event) override;

    std::wstring m_strCmdLineFile;
    std::wstring m_strArxPath;
    int m_nAcadVersion = -1;
    BOOL m_bAttachRunning = FALSE;
    int m_nMenuEnable = 0;
    int m_nStatusTimeTotal = 1;
    int m_nListStagger = 1;
    int m_nListTip = 1;
    COLORREF m_crListNormBk = 0, m_crListNormTx = 0;
    COLORREF m_crListOddBk = 0, m_crListOddTx = 0;
    COLORREF m_crListEvenBk = 0, m_crListEvenTx = 0;

    // The list's side of the main window: opening a list file, the rows,
    // and the close query (the list saved by QuitSave, the host's quit
    // decided by CloseAutoCAD).
    BOOL OpenListFile(const std::wstring& path);
    int GetListCount() const;
    BOOL ListHasAllResults() const;
    // ask FALSE: nothing is asked (a signal's close).
    BOOL QueryClose(BOOL ask = TRUE);
    // The main window is going: the program ends once the event loop sees
    // no window left.
    void FrameClosing(CMainFrame* frame);
    // The window kept itself open at a signal's close.
    void SignalCloseRefused();

    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    CAcadConnection* GetConnection() const { return m_pConnection.get(); }

private:
    static void OnSignal(int signal);
    bool CloseOnSignal();
    static bool IsInMainLoop();
    void ShowStartNotice(int version, bool starting);
    BOOL End(int code);
    BOOL TakeInstanceLock();
    BOOL CheckRegistryStore();
    BOOL FindPlugIn();
    BOOL ChooseRelease();
    BOOL AskRelease();
    BOOL AttachOrNot(int running, BOOL orStart);
    BOOL CheckNamedList();
    BOOL ConvertList(const std::wstring& path, BOOL relative);
    BOOL CreateMainWindow(const CRunvaleCommandLine& line);
    // Handles events for ms, the splash kept up meanwhile.
    void WaitShowingSplash(int ms);
    void Message(const std::wstring& text, const std::wstring& caption, wxWindow* parent = nullptr) const;

    std::vector<std::wstring> m_args;
    CFileLock m_instanceLock;
    std::unique_ptr<CAcadConnection> m_pConnection;
    CMainFrame* m_pMainFrame = nullptr;
    wxWindow* m_pNotice = nullptr;   // while a host starts
    int m_nExitCode = 0;
    BOOL m_bStarted = FALSE;
    // The close rule's decision on the host: -1 until the close query runs.
    int m_nQuitAcad = -1;
    // A signal's close waits while start-up runs: there is no window to
    // close yet, or the window is not yet the event loop's.
    BOOL m_bStarting = FALSE;
    std::unique_ptr<CPendingClose> m_pPendingClose;
};
