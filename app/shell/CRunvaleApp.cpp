#include <shell/CRunvaleApp.h>

#include <kit/CMessageBox.h>
#include <autocad/CAcadConnection.h>
#include <autocad/CAcadInstallList.h>
#include <autocad/CSelectPlatformDlg.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>
#include <base/CTempFolder.h>
#include <jobs/CCommandParam.h>
#include <registry/CRegStore.h>
#include <registry/RegApi.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>
#include <list/CListFile.h>
#include <shell/CMainFrame.h>
#include <kit/CIconDialog.h>
#include <kit/CProgramLanguage.h>
#include <kit/CResImage.h>
#include <list/CRunvaleView.h>
#include <shell/CPendingClose.h>
#include <shell/CSplashWnd.h>
#include <shell/CSystemOptionSheet.h>
#include <shell/CTipDlg.h>

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace
{
const wchar_t* const kSingleInstance =
    L"为确保批量处理任务能够正常进行，紫檀木批量处理系统只允许一个进程工作，系统检测到该进程已经启动！\n\n"
    L"（如果您看不到紫檀木批量处理系统程序或该程序不响应，请通过任务管理器结束Runvale.exe进程或重新启动计算机！）";
}

CRunvaleApp::CRunvaleApp()
{
    ReadCachedOptions();
}

CRunvaleApp::~CRunvaleApp()
{
    ExitInstance();
}

void CRunvaleApp::ReadCachedOptions()
{
    CSystemParam param;
    m_nMenuEnable = param.GetMenuEnable();
    m_nStatusTimeTotal = param.GetStatusTimeTotal();
    m_nListStagger = param.GetListStagger();
    m_nListTip = param.GetListTip();
    m_crListNormBk = param.GetListNormBkColor();
    m_crListNormTx = param.GetListNormTxColor();
    m_crListOddBk = param.GetListOddBkColor();
    m_crListOddTx = param.GetListOddTxColor();
    m_crListEvenBk = param.GetListEvenBkColor();
    m_crListEvenTx = param.GetListEvenTxColor();
}

BOOL CRunvaleApp::End(int code)
{
    m_nExitCode = code;
    return FALSE;
}

// The order matters: a conversion works while another instance runs; the
// named list is checked before any host starts, so a refused list leaves
// nothing running.
BOOL CRunvaleApp::InitInstance()
{
    m_nExitCode = 0;
    const CRunvaleCommandLine line = CRunvaleCommandLine::Parse(m_args);
    if (const int answered = line.AnswerOption(); answered >= 0)
        return End(answered);
    if (!ConvertListCommandLine())
        return FALSE;
    if (!TakeInstanceLock())
        return End(1);
    if (!CheckRegistryStore())
        return End(1);
    CSplashWnd::EnableSplash(line.m_bShowSplash);
    if (!ChooseRelease())
        return End(1);
    CSystemParam().SetUseAutoCAD(m_bAttachRunning ? 1 : 0);
    if (!FindPlugIn())
        return End(1);
    m_strCmdLineFile = line.m_strFileName.empty() ? L"" : CListFile(line.m_strFileName).GetPath();
    if (!CheckNamedList())
        return End(1);
    if (!CreateMainWindow(line))
    {
        ExitInstance();
        return End(1);
    }
    if (line.m_bShowSplash)
        WaitShowingSplash(kSplashWaitMs);
    // A close asked for during the wait (a signal, the close box) ends the
    // start, rather than a loop running with no window.
    if (!m_pMainFrame)
        return End(m_nExitCode);
    if (CSystemParam().GetStartupTip() != 0)
        OnShowTips();
    return TRUE;
}

// A window still up (a test ending the program) goes without its close
// query; the host then follows CloseAutoCAD without asking.
int CRunvaleApp::ExitInstance()
{
    if (m_pMainFrame)
    {
        CMainFrame* frame = m_pMainFrame;
        m_pMainFrame = nullptr;
        frame->Destroy();
    }
    if (m_pConnection)
    {
        if (m_nQuitAcad < 0)
            m_nQuitAcad = m_pConnection->DecideQuit(CSystemParam().GetCloseAutoCAD(), [] { return FALSE; });
        m_pConnection->Disconnect(m_nQuitAcad);
        m_pConnection.reset();
    }
    m_nQuitAcad = -1;
    m_instanceLock.Unlock();
    // The program has ended: a close a signal asked for has nothing left to
    // answer for.
    m_pPendingClose.reset();
    return m_nExitCode;
}

// The window and the splash are painted and answer while the picture
// stays its time: a blind sleep would leave both unpainted, and the
// splash's own timer would take it away before anyone saw it.
void CRunvaleApp::WaitShowingSplash(int ms)
{
    CSplashWnd::HoldSplash(ms);
    wxGUIEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
    timer.StartOnce(ms);
    loop.Run();
}

BOOL CRunvaleApp::CreateMainWindow(const CRunvaleCommandLine&)
{
    m_pConnection = std::make_unique<CAcadConnection>(
        *this, [](const std::wstring& text, const std::wstring& caption) {
            CMessageBox::Show(text, caption, wxOK | wxICON_INFORMATION);
        });
    m_pConnection->SetNotice([this](int version, bool starting) { ShowStartNotice(version, starting); });
    // The window is built, hidden, while the host starts; it is the main
    // window only once the start's messages are answered.
    auto* frame = new CMainFrame(*this);
    BOOL built = FALSE;
    m_pConnection->Connect(m_bAttachRunning, m_nAcadVersion, m_strArxPath,
                           [frame, &built] { built = frame->Build(); });
    m_pMainFrame = frame;
    if (!built || !m_pMainFrame->Complete())
    {
        m_pMainFrame->Destroy();
        m_pMainFrame = nullptr;
        return FALSE;
    }
    if (m_strCmdLineFile.size() >= 6)
        OpenListFile(m_strCmdLineFile);
    m_pMainFrame->RestorePlacement();
    return TRUE;
}

BOOL CRunvaleApp::OpenListFile(const std::wstring& path)
{
    return m_pMainFrame && m_pMainFrame->GetListView()->OpenListFile(path);
}

int CRunvaleApp::GetListCount() const
{
    return m_pMainFrame ? m_pMainFrame->GetListView()->GetFileList().GetCount() : 0;
}

BOOL CRunvaleApp::ListHasAllResults() const
{
    return !m_pMainFrame || m_pMainFrame->GetListView()->AllFilesHaveResult();
}

// The view saves the list by QuitSave and decides the host's quit by
// CloseAutoCAD; the exit follows its decision.
BOOL CRunvaleApp::QueryClose(BOOL ask)
{
    if (!m_pMainFrame)
        return TRUE;
    CRunvaleView* view = m_pMainFrame->GetListView();
    if (!view->QueryClose(ask))
        return FALSE;
    m_nQuitAcad = view->m_bQuitAcad ? 1 : 0;
    return TRUE;
}

void CRunvaleApp::FrameClosing(CMainFrame* frame)
{
    if (m_pMainFrame == frame)
        m_pMainFrame = nullptr;
}

BOOL CRunvaleApp::ConvertListCommandLine()
{
    const CRunvaleCommandLine line = CRunvaleCommandLine::Parse(m_args);
    if (line.m_nAction == CRunvaleCommandLine::kConvertRelative)
        m_nExitCode = ConvertListToRelative(line.m_strFileName) ? 0 : 1;
    else if (line.m_nAction == CRunvaleCommandLine::kConvertAbsolute)
        m_nExitCode = ConvertListToAbsolute(line.m_strFileName) ? 0 : 1;
    else
        return TRUE;
    return FALSE;
}

BOOL CRunvaleApp::ConvertListToRelative(const std::wstring& path)
{
    return ConvertList(path, TRUE);
}

BOOL CRunvaleApp::ConvertListToAbsolute(const std::wstring& path)
{
    return ConvertList(path, FALSE);
}

// What cannot be read or written is said with its reason; the file stays
// as it was.
BOOL CRunvaleApp::ConvertList(const std::wstring& path, BOOL relative)
{
    CListFile list(path);
    const std::wstring question = relative ? L"确实需要将以下列表文件转换为相对路径吗？\n"
                                           : L"确实需要将以下列表文件转换为绝对路径吗？\n";
    if (CMessageBox::Show(question + CListFile::ShownPath(list.GetPath()), L"确认转换（紫檀木批量处理系统）",
                     wxYES_NO | wxICON_QUESTION) != wxYES)
        return FALSE;
    if (!list.ConvertList(relative))
    {
        Message(list.GetError(), L"确认转换（紫檀木批量处理系统）");
        return FALSE;
    }
    // Lines left as they were are no finished conversion.
    const std::wstring skipped = list.SkippedText();
    if (skipped.empty())
        return TRUE;
    Message(L"列表文件“" + CListFile::ShownPath(list.GetPath()) + L"”中以下各行没有转换，保持原样：\n\n" + skipped,
            L"部分行没有转换（紫檀木批量处理系统）");
    return FALSE;
}

// The lock lives in the private temporary folder; a folder that cannot be
// made or is refused ends start-up with its reason, never a lock elsewhere.
BOOL CRunvaleApp::TakeInstanceLock()
{
    std::wstring path, error;
    if (!CTempFolder::File(kLockName, path, error))
    {
        Message(L"无法使用临时文件夹“" + CTempFolder::Location() + L"”：" + error, kTitle);
        return FALSE;
    }
    if (m_instanceLock.LockCreate(path, CFileLock::kExclusive, error))
        return TRUE;
    if (error.find(L"another process") != std::wstring::npos)
        Message(kSingleInstance, kTitle);
    else
        Message(L"无法锁定“" + path + L"”：" + error, kTitle);
    return FALSE;
}

// Every setting and release lives in the store: one that cannot be written
// (a full disk, a folder that cannot be made) would offer no release and
// end without a word. Opening the product's key for writing makes the store
// when it is missing.
BOOL CRunvaleApp::CheckRegistryStore()
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, CProductKey::ProductKey().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS)
    {
        RegCloseKey(key);
        return TRUE;
    }
    Message(L"无法写入注册表存储“" + CListFile::ShownPath(CFilePath::FromNative(CRegStore::DefaultPath())) + L"”：\n" +
                RegLastErrorText(),
            kTitle);
    return FALSE;
}

BOOL CRunvaleApp::ChooseRelease()
{
    CSystemParam param;
    switch (param.GetAutoCADSelUI())
    {
    case 1:
        return AttachOrNot(0, TRUE);
    case 2:
        return AttachOrNot(CAcadInstallList::GetRunningVersion(nullptr), FALSE);
    case 3:
        return AttachOrNot(CAcadInstallList::GetRunningVersion(nullptr), TRUE);
    case 4:
        if (param.GetUseAutoCAD() != 0)
            return AttachOrNot(CAcadInstallList::GetRunningVersion(nullptr), FALSE);
        return AttachOrNot(0, TRUE);
    default:
        return AskRelease();
    }
}

// running: the running host's version index + 1, 0 for none. Without one,
// orStart starts the chosen release, else start-up ends with the message.
BOOL CRunvaleApp::AttachOrNot(int running, BOOL orStart)
{
    if (running > 0)
    {
        m_nAcadVersion = running - 1;
        m_bAttachRunning = TRUE;
        return TRUE;
    }
    if (!orStart)
    {
        Message(L"系统设置要求启动紫檀木批量处理系统前必须先启动AutoCAD（通过系统参数设置可以修改本设置）",
                L"没有启动AutoCAD");
        return FALSE;
    }
    m_nAcadVersion = CSystemParam().GetCADVersion();
    m_bAttachRunning = FALSE;
    return TRUE;
}

BOOL CRunvaleApp::AskRelease()
{
    CSystemParam param;
    CSelectPlatformDlg dialog(nullptr, *this);
    dialog.m_nRelease = param.GetCADVersion();
    dialog.m_bCountdown = param.GetDecrTime();
    dialog.m_bShowAtStart = TRUE;
    dialog.m_bProbeRunning = TRUE;
    if (!dialog.Create())
        return FALSE;
    // Nothing of the program shows yet to own it, and its countdown runs
    // out unseen behind another window.
    dialog.SetWindowStyleFlag(dialog.GetWindowStyleFlag() | wxSTAY_ON_TOP);
    if (dialog.ShowModal() != wxID_OK)
        return FALSE;
    // No release is installed: every choice was grey, and OK ends the start.
    if (dialog.m_nRelease < 0)
    {
        Message(CAcadConnection::kNoHost, L"无法继续");
        return FALSE;
    }
    param.SetCADVersion(dialog.m_nRelease);
    param.SetDecrTime(dialog.m_bCountdown ? 1 : 0);
    if (dialog.m_bShowAtStart)
        param.SetAutoCADSelUI(0);
    else if (param.GetAutoCADSelUI() == 0)
        param.SetAutoCADSelUI(3);
    m_bAttachRunning = dialog.m_bUseRunning;
    m_nAcadVersion = dialog.m_bUseRunning ? dialog.m_nRunningRelease : dialog.m_nRelease;
    return TRUE;
}

// A release or folder value that is no release or no folder is named: the
// file is not missing, the setting is wrong.
BOOL CRunvaleApp::FindPlugIn()
{
    m_strArxPath.clear();
    const std::wstring file = PlugInFileName(m_nAcadVersion);
    if (file.empty())
    {
        Message(CStrUtil::Format(L"AutoCAD版本设置（CADVersion）的值%d无效，可用的值为0至6。", m_nAcadVersion),
                L"设置错误");
        return FALSE;
    }
    const std::wstring folder = CCommandParam::GetInstallFolder();
    if (folder.empty())
    {
        const BOOL stored = CQEXRegeditBase::ValueExists(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"Location");
        Message(stored ? L"注册表中的安装目录（Location）无法读取：它不是文本，或超过259个字符。"
                       : L"注册表中没有安装目录（Location），请重新安装本程序。",
                L"设置错误");
        return FALSE;
    }
    m_strArxPath = CFilePath::Join(folder, file);
    if (PlugInFileExists())
        return TRUE;
    Message(L"安装目录下找不到程序运行所需要的文件Runvalex.arx，无法继续运行！", L"缺少文件");
    return FALSE;
}

BOOL CRunvaleApp::PlugInFileExists() const
{
    struct stat st;
    return !m_strArxPath.empty() && ::stat(CFilePath::Native(m_strArxPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A list that cannot be read is said before anything starts: a FIFO or a
// device is refused by its kind, never opened for reading.
BOOL CRunvaleApp::CheckNamedList()
{
    if (m_strCmdLineFile.empty())
        return TRUE;
    std::wstring error;
    CFileDescriptor fd = CFilePath::OpenRegular(m_strCmdLineFile, O_RDONLY, error);
    if (fd.IsOpen())
        return TRUE;
    Message(L"无法打开列表文件“" + CListFile::ShownPath(m_strCmdLineFile) + L"”：" + error, kTitle);
    return FALSE;
}

std::wstring CRunvaleApp::PlugInFileName(int version)
{
    if (version == 0)
        return L"Runvale.arx";
    if (version >= 1 && version <= 3)
        return L"Runvale2004.arx";
    if (version >= 4 && version <= 6)
        return L"Runvale2007.arx";
    return L"";
}

void CRunvaleApp::OnShowTips()
{
    // Owned by the main window, so the window manager never puts it behind.
    CTipDlg dialog;
    if (dialog.Create(m_pMainFrame))
        dialog.ShowModal();
}

void CRunvaleApp::OnSystemOptions()
{
    CSystemParam param;
    if (CSystemOptionSheet::Show(m_pMainFrame, param))
    {
        ReadCachedOptions();
        if (m_pMainFrame)
            m_pMainFrame->ApplySettings(TRUE);
    }
}

void CRunvaleApp::RequestClose()
{
    if (m_pMainFrame)
        m_pMainFrame->RequestClose();
}

// Nothing is painted while the host starts, so the notice is drawn at once
// and stays as drawn until the start returns.
void CRunvaleApp::ShowStartNotice(int version, bool starting)
{
    if (!starting)
    {
        if (m_pNotice)
            m_pNotice->Destroy();
        m_pNotice = nullptr;
        return;
    }
    auto* notice = new wxFrame(nullptr, wxID_ANY, kTitle, wxDefaultPosition, wxDefaultSize,
                         wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxBORDER_SIMPLE);
    auto* text = new wxStaticText(notice, wxID_ANY,
                                  L"紫檀木批量处理系统正在加载AutoCAD" + CAcadInstallList::GetYear(version) +
                                      L"，请稍后……\n\n----紫檀木工作室----",
                                  wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text, 0, wxALL, 16);
    notice->SetSizerAndFit(sizer);
    notice->CentreOnScreen();
    notice->Show();
    notice->Refresh();
    notice->Update();
    m_pNotice = notice;
}

// wxWidgets calls the handler from whatever event loop runs, never inside
// the signal; that may be a modal dialog's loop, whose caller goes on using
// the window after the dialog returns, so the close waits for the callers.
void CRunvaleApp::InstallSignalHandlers()
{
    // A close done for an earlier window of this process stays done; the
    // window started now has none pending.
    m_pPendingClose = std::make_unique<CPendingClose>([this] { return CloseOnSignal(); });
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        SetSignalHandler(signal, &CRunvaleApp::OnSignal);
}

void CRunvaleApp::OnSignal(int)
{
    if (auto* app = dynamic_cast<CRunvaleApp*>(wxTheApp); app && app->m_pPendingClose)
        app->m_pPendingClose->Request();
}

void CRunvaleApp::SignalCloseRefused()
{
    if (m_pPendingClose)
        m_pPendingClose->Withdraw();
}

bool CRunvaleApp::IsClosePending() const
{
    return m_pPendingClose && m_pPendingClose->IsPending();
}

// Whoever sent the signal has decided: a run stops without asking whether
// to cancel it, and the window then closes without asking either.
bool CRunvaleApp::CloseOnSignal()
{
    if (m_bStarting)
        return false;
    if (!m_pMainFrame)
        return true;
    if (!m_pMainFrame->IsRunning() && (m_pMainFrame->IsInCommand() || !IsInMainLoop()))
        return false;
    m_pMainFrame->CloseOnSignal();
    return true;
}

// Only the main loop's own turn has nobody's handler below it.
bool CRunvaleApp::IsInMainLoop()
{
    wxEventLoopBase* main = wxTheApp ? wxTheApp->GetMainLoop() : nullptr;
    if (!main)
        return true;
    return wxEventLoopBase::GetActive() == main && !main->IsYielding();
}

void CRunvaleApp::Message(const std::wstring& text, const std::wstring& caption, wxWindow* parent) const
{
    // Without a window of its own it stands in front of the running one,
    // which it speaks of.
    CMessageBox::Show(text, caption, wxOK | wxICON_INFORMATION | (parent ? 0 : wxSTAY_ON_TOP), parent);
}

// The application exists before the toolkit starts, so wxWidgets logs a
// display it cannot open to the log made for the window: a message box,
// which without a display ends the program on GTK's assertion. The
// toolkit's start logs nothing, and a start without a display is said
// here, in Chinese.
bool CRunvaleApp::Initialize(int& argc, wxChar** argv)
{
    CProgramLanguage::BeforeToolkit();
    const bool logging = wxLog::EnableLogging(false);
    const bool started = wxApp::Initialize(argc, argv);
    wxLog::EnableLogging(logging);
    if (!started)
    {
        const char* display = std::getenv("DISPLAY");
        const std::wstring name = display && *display ? L"“" + CFilePath::FromNative(display) + L"”" : L"（没有设定DISPLAY）";
        std::fprintf(stderr, "runvale: %s\n", CFilePath::Native(L"无法打开图形显示" + name + L"，程序没有启动").c_str());
        return false;
    }
    // The font map reads the font configuration on a thread of its own
    // from its first use; started now, it is read while the window is
    // built instead of holding up the first text the window measures.
    pango_cairo_font_map_get_default();
    CProgramLanguage::LoadToolkitCatalog();
    return true;
}

// The arguments are the entry's (SetArguments), which takes every name the
// file system gives, also one not in the locale's encoding.
bool CRunvaleApp::OnInit()
{
    InstallSignalHandlers();
    SetDefaultWindowIcon();
    CMessageBox::MarkFixedBoxes();
    m_bStarting = TRUE;
    m_bStarted = InitInstance();
    m_bStarting = FALSE;
    return true;
}

// The boxes the toolkit makes (messages, choosers) and the main window carry
// the program's icon as its dialogs do, not the desktop's generic one.
void CRunvaleApp::SetDefaultWindowIcon()
{
    const wxIcon icon = CResImage::LoadIcon(CIconDialog::ProgramIcon);
    if (!icon.IsOk())
        return;
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    if (GdkPixbuf* pixbuf = bitmap.GetPixbuf())
        gtk_window_set_default_icon(pixbuf);
}

// A start-up that ended runs no event loop; its code is the program's.
int CRunvaleApp::OnRun()
{
    return m_bStarted ? wxApp::OnRun() : m_nExitCode;
}

int CRunvaleApp::OnExit()
{
    ExitInstance();
    return wxApp::OnExit();
}

int CRunvaleApp::FilterEvent(wxEvent& event)
{
    return CSplashWnd::PreTranslateAppMessage(event) ? static_cast<int>(true) : wxApp::FilterEvent(event);
}
