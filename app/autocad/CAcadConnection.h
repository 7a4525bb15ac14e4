#pragma once
#include <autocad/AcadApplication.h>
#include <autocad/CBusyMessageFilter.h>

#include <functional>
#include <string>
#include <vector>

class CAcadOptions;

// The program's one CAD host: taken over or started as start-up chose, made
// visible and given the plug-in; started anew by F11 and Shift+F11; at exit
// the plug-in unloaded and the host quit by the close rule. Every client it
// makes answers busy hosts through the busy filter.
//
// A host the program started is the program's: starting anew quits it first,
// so no headless host is left behind. A host it took over is the user's,
// with the user's drawings: it is released, never quit by a restart.
class CAcadConnection
{
public:
    // The bound of each call that lets a host go.
    static constexpr int kReleaseCallMs = 10 * 1000;
    // How long the exit waits for a host it ended to be gone.
    static constexpr int kEndWaitMs = 3 * 1000;
    static constexpr const wchar_t* kNoHost = L"没有任何可以工作的AutoCAD平台，请重新启动本程序！";

    // A message to the user: text, caption.
    using Notify = std::function<void(const std::wstring&, const std::wstring&)>;
    // Told before a release is started (its version index) and after.
    using Notice = std::function<void(int version, bool starting)>;

    CAcadConnection(CAcadOptions& options, Notify notify);
    CAcadConnection(const CAcadConnection&) = delete;
    CAcadConnection& operator=(const CAcadConnection&) = delete;
    virtual ~CAcadConnection();

    void SetNotice(Notice notice) { m_notice = std::move(notice); }

    // The view's creation: take over the running host or start release
    // version, then the plug-in. FALSE when no host is ready. meanwhile,
    // work that needs no host, runs once: while a started host gets ready,
    // or before the plug-in when none starts.
    BOOL Connect(BOOL attachRunning, int version, const std::wstring& arxPath,
                 const std::function<void()>& meanwhile = {});
    // F11: a new host of the same release; the one in use is let go first.
    BOOL StartAutoCAD();
    // Shift+F11: the host in use quit (when the program started it) or let
    // go, then F11.
    BOOL RestartAutoCAD();
    // The exit: the plug-in unloaded, the host quit when quit is set, and let
    // go. A host that died or does not answer is noted and passed over.
    void Disconnect(BOOL quit);

    // The close rule's decision on quitting: CloseAutoCAD 1 keeps the host,
    // 2 quits only a host the program started, 3 asks (ask answers it),
    // anything else quits.
    BOOL DecideQuit(int closeAutoCAD, const std::function<BOOL()>& ask) const;

    BOOL IsAcadReady() const { return m_bAcadReady; }
    BOOL IsStartedAcad() const { return m_bStartedAcad; }
    // Whether the host the program talks to still runs: one that died
    // meanwhile (killed, crashed) names no release any more.
    BOOL IsHostAlive() const;
    AcadApplication& GetApplication() { return m_acadApp; }
    // A drawing the host may be saving, and the folder it may be writing a
    // run's files into, as a call to it is given up: once the program has
    // ended that host, what it left half written beside the drawing and in
    // that folder goes.
    void TidyAfterEnd(const std::wstring& path, const std::wstring& outputFolder)
    {
        m_abandonedSaves.push_back(path);
        m_abandonedFolders.push_back(outputFolder);
    }
    CBusyMessageFilter& GetMessageFilter() { return m_msgFilter; }

private:
    BOOL Attach();
    BOOL Start(const std::function<void()>& meanwhile = {});
    BOOL Ready();
    BOOL LoadPlugIn();
    // Lets go of the host in use: quit first when quit is set, after the
    // plug-in is unloaded.
    void Release(BOOL quit);
    void EndUnanswering();
    void TakeClient();
    static void Note(const std::wstring& what, const std::wstring& why);

    CBusyMessageFilter m_msgFilter;
    Notify m_notify;
    std::vector<std::wstring> m_abandonedSaves;
    std::vector<std::wstring> m_abandonedFolders;   // empty where none
    Notice m_notice;
    AcadApplication m_acadApp;
    std::wstring m_strArxPath;
    int m_nVersion = -1;
    BOOL m_bAcadReady = FALSE;
    BOOL m_bStartedAcad = FALSE;
};
