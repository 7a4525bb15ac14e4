#include <autocad/CAcadConnection.h>

#include <autocad/CAcadInstallList.h>
#include <autocad/CAcadServerPath.h>
#include <automation/CAutoClient.h>
#include <automation/CAutoException.h>
#include <automation/CAutoProcess.h>
#include <automation/CAutoServer.h>
#include <automation/CRunningObjectTable.h>
#include <base/CCodePage.h>
#include <base/CSafeFile.h>

#include <algorithm>
#include <cstdio>

CAcadConnection::CAcadConnection(CAcadOptions& options, Notify notify)
    : m_msgFilter(options), m_notify(std::move(notify))
{
}

CAcadConnection::~CAcadConnection()
{
    if (m_acadApp.GetClient())
        m_acadApp.GetClient()->SetMessageFilter(nullptr);
}

BOOL CAcadConnection::Connect(BOOL attachRunning, int version, const std::wstring& arxPath,
                              const std::function<void()>& meanwhile)
{
    m_nVersion = version;
    m_strArxPath = arxPath;
    m_bStartedAcad = !attachRunning;
    bool done = false;
    const std::function<void()> once = [&] {
        if (!done && meanwhile)
            meanwhile();
        done = true;
    };
    m_bAcadReady = attachRunning ? Attach() : Start(once);
    once();
    return Ready();
}

BOOL CAcadConnection::StartAutoCAD()
{
    Release(m_bStartedAcad);
    m_bStartedAcad = TRUE;
    m_bAcadReady = Start();
    return Ready();
}

// A start that ends without a host says so at once, not at the first
// operation; a plug-in the host refused says its own reason.
BOOL CAcadConnection::Ready()
{
    if (m_bAcadReady)
        return LoadPlugIn();
    if (m_notify)
        m_notify(kNoHost, L"无法继续");
    return FALSE;
}

BOOL CAcadConnection::RestartAutoCAD()
{
    return StartAutoCAD();
}

void CAcadConnection::Disconnect(BOOL quit)
{
    Release(quit);
}

BOOL CAcadConnection::DecideQuit(int closeAutoCAD, const std::function<BOOL()>& ask) const
{
    switch (closeAutoCAD)
    {
    case 1:
        return FALSE;
    case 2:
        return m_bStartedAcad;
    case 3:
        return ask();
    default:
        return TRUE;
    }
}

// Any running host counts; its release is not compared with the chosen one.
BOOL CAcadConnection::Attach()
{
    const BOOL attached = CAcadInstallList::GetRunningVersion(&m_acadApp) > 0;
    TakeClient();
    return attached;
}

// A release that is not installed, or whose program path the server entry
// cannot hold safely, starts nothing.
BOOL CAcadConnection::Start(const std::function<void()>& meanwhile)
{
    CAcadInstallList installed;
    const std::wstring program = installed.GetReleasePath(CAcadInstallList::GetReleaseKey(m_nVersion));
    if (program.empty())
        return FALSE;
    std::wstring error;
    BOOL started = FALSE;
    {
        CAcadServerPath server(m_nVersion == 0 ? std::wstring() : program);
        if (!server.IsRefused())
            started = m_acadApp.StartDispatch(CAcadInstallList::GetProgID(m_nVersion), error);
    }
    // The caller's work is done while the host is on its way; the notice
    // shows only while the host keeps the caller waiting after it, as
    // building and showing it takes about as long as a quick host's start.
    if (started && meanwhile)
        meanwhile();
    const bool waiting = started && !m_acadApp.IsDispatchReady();
    if (waiting && m_notice)
        m_notice(m_nVersion, true);
    const BOOL created = started && m_acadApp.AwaitDispatch(error);
    if (waiting && m_notice)
        m_notice(m_nVersion, false);
    if (!created && !error.empty())
        Note(L"无法启动AutoCAD", error);
    TakeClient();
    return created;
}

// A plug-in the host refuses leaves no host to work with: the message says
// the host's reason, and a host the program started for it is quit.
BOOL CAcadConnection::LoadPlugIn()
{
    try
    {
        m_acadApp.SetVisible(TRUE);
        m_acadApp.LoadArx(m_strArxPath);
        return TRUE;
    }
    catch (const CAutoException& e)
    {
        m_bAcadReady = FALSE;
        if (m_notify)
            m_notify(e.GetMessage(), L"无法加载插件");
    }
    if (m_bStartedAcad)
    {
        try
        {
            m_acadApp.Quit();
        }
        catch (const CAutoException& e)
        {
            Note(L"退出AutoCAD失败", e.GetMessage());
        }
    }
    m_acadApp.ReleaseDispatch();
    return FALSE;
}

// A host that does not answer holds the exit or the new start for one
// call's short bound at most: it is not asked again.
void CAcadConnection::Release(BOOL quit)
{
    if (m_acadApp.IsNull())
        return;
    const std::shared_ptr<CAutoClient> client = m_acadApp.GetClient();
    client->SetCallTimeout(std::min(client->GetCallTimeout(), kReleaseCallMs));
    BOOL answering = client->IsConnected();
    if (m_bAcadReady && answering)
    {
        try
        {
            m_acadApp.UnloadArx(m_strArxPath);
        }
        catch (const CAutoException& e)
        {
            Note(L"卸载插件失败", e.GetMessage());
            answering = client->IsConnected() && e.GetCode() != CAutoException::kTimeout;
        }
    }
    if (quit && !answering)
        EndUnanswering();
    else if (quit)
    {
        try
        {
            m_acadApp.Quit();
        }
        catch (const CAutoException& e)
        {
            Note(L"退出AutoCAD失败", e.GetMessage());
            EndUnanswering();
        }
    }
    client->SetMessageFilter(nullptr);
    m_acadApp.ReleaseDispatch();
    m_bAcadReady = FALSE;
}

// A host the program started that could not be asked to quit (stopped,
// stuck in a command, or its call given up) would outlive the program. A
// person's host is only let go.
void CAcadConnection::EndUnanswering()
{
    const std::shared_ptr<CAutoClient> client = m_acadApp.GetClient();
    if (!m_bStartedAcad || !client)
        return;
    const pid_t pid = client->GetServerPid();
    if (!CAutoProcess::IsAlive(pid))
        return;
    CAutoProcess::Terminate(pid);
    // Ended by a signal, the host cannot take its socket and its running
    // entry with it; they would point the next start at a host that is gone.
    if (CAutoProcess::WaitGone(pid, kEndWaitMs))
    {
        CAutoServer::RemoveDeadSockets();
        CRunningObjectTable::RemoveDead();
        for (const std::wstring& path : m_abandonedSaves)
            CSafeFile::RemoveAbandoned(path, CSafeFile::kWriterEndMs);
        for (const std::wstring& folder : m_abandonedFolders)
            CSafeFile::RemoveAbandonedIn(folder, CSafeFile::kWriterEndMs);
        m_abandonedSaves.clear();
        m_abandonedFolders.clear();
    }
}

BOOL CAcadConnection::IsHostAlive() const
{
    const std::shared_ptr<CAutoClient>& client = m_acadApp.GetClient();
    return client && CAutoProcess::IsAlive(client->GetServerPid());
}

void CAcadConnection::TakeClient()
{
    if (m_acadApp.GetClient())
        m_acadApp.GetClient()->SetMessageFilter(&m_msgFilter);
}

// The program has no console of its own; what it passes over goes to its
// standard error, where a person starting it from a terminal sees it.
void CAcadConnection::Note(const std::wstring& what, const std::wstring& why)
{
    std::fprintf(stderr, "runvale: %s: %s\n", CCodePage::Utf8(what).c_str(), CCodePage::Utf8(why).c_str());
}
