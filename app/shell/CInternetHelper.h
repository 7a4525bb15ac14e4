#pragma once
#include <base/BaseTypes.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class CJobPrompter;
class CJobProgress;
class CNetworkLibrary;
class CPPToolTipWnd;
class wxWindow;

// The online update check of "检测最新版本(&U)": Version.txt is fetched from
// the update server, its newest version compared with the running one and, on
// the user's consent, the installer fetched, checked against the SHA-256 the
// newest section gives and started. Only HTTPS with a verified certificate,
// no redirection followed, only status 200 taken. The server is the build's
// RUNVALE_UPDATE_URL, or the variable of that name; RUNVALE_UPDATE_CAINFO
// names a CA file to trust in place of the system's.
//
// The boxes, the notice, the progress and the start of the installer are
// virtual, so a test can stand in for them.
class CInternetHelper
{
public:
    explicit CInternetHelper(wxWindow* owner);
    virtual ~CInternetHelper();

    // The main window's menu command: Run(0) over the main window; closing:
    // whether the program is to end, which gives the check up.
    static BOOL CheckUpdate(wxWindow* owner, std::function<bool()> closing = nullptr);

    // Mode 0: the update check; the other modes are the web links the
    // program does not offer here: FALSE.
    BOOL Run(int mode);
    // GET url into localPath: as text (Version.txt, at most 1 MiB, written
    // safely), or as bytes into a new private file with the progress dialog,
    // blocks (of 1024 bytes) sizing its bar when above 0. FALSE with
    // GetError() on any failure, and then no file is left.
    BOOL Download(const std::wstring& url, const std::wstring& localPath, BOOL asText, int blocks);
    BOOL OfferUpdate(const std::wstring& versionFile);

    // The server's address without a trailing '/'.
    static std::wstring GetBaseUrl();
    const std::wstring& GetError() const { return m_strError; }
    BOOL IsCancelled() const { return m_bCancelled; }
    // Whether the last download failed for being larger than its bound.
    BOOL IsTooLarge() const { return m_bTooLarge; }
    // The SHA-256 (lower-case hex) of the last download as bytes.
    const std::wstring& GetDigest() const { return m_strDigest; }

    // A transfer that moves less than a byte a second for this long fails.
    void SetStallSeconds(long seconds) { m_nStallSeconds = seconds; }
    // The version file's fetch, however it trickles, ends within this.
    void SetCheckSeconds(long seconds) { m_nCheckSeconds = seconds; }
    // Asked while a transfer runs (besides the progress and Esc): TRUE gives
    // it up, as the progress dialog's Cancel does.
    void SetCancelCheck(std::function<bool()> cancelled) { m_cancelCheck = std::move(cancelled); }

    static constexpr long ConnectSeconds = 15;
    static constexpr long CheckSeconds = 60;
    static constexpr long StallSeconds = 30;
    static constexpr long long MaxVersionFile = 1 << 20;
    // The installer's bound when Version.txt gives no length.
    static constexpr long long MaxInstaller = 1LL << 30;

protected:
    virtual CJobPrompter& GetPrompter();
    // The notice while Version.txt is fetched, over the owner (else the
    // application's top window; without one there is none).
    virtual void ShowNotice(BOOL show);
    virtual std::unique_ptr<CJobProgress> MakeProgress();
    // Starts the installer as CProcessStarter starts a program: 0, or the
    // errno of the failed start.
    virtual int StartInstaller(const std::string& path);

    wxWindow* m_pOwner;

private:
    struct Transfer;
    static size_t OnData(char* data, size_t size, size_t count, void* transfer);
    static int OnProgress(void* transfer, long long total, long long now, long long, long long);
    BOOL Fetch(const std::wstring& url, Transfer& transfer);
    // The transfer runs on a thread of its own; the caller's thread keeps
    // the windows painted and asks whether to give it up until it ends.
    void Follow(Transfer& transfer, const std::atomic<bool>& finished);
    BOOL IsGivenUp(Transfer& transfer);
    static void ShowProgress(Transfer& transfer);
    // m_strError for a failed transfer, and whether the network failed.
    void SetFailure(int code, long status, const Transfer& transfer);
    // Tells why the last download failed, offline when the network did; FALSE.
    BOOL Fail(const std::wstring& offline);
    // Removes the installer, when named, and tells reason; FALSE.
    BOOL Refuse(const std::wstring& reason, const std::wstring& installer);

    std::wstring m_strError;
    std::wstring m_strDigest;
    BOOL m_bCancelled = FALSE;
    BOOL m_bTooLarge = FALSE;
    BOOL m_bOffline = FALSE;
    long m_nStallSeconds = StallSeconds;
    long m_nCheckSeconds = CheckSeconds;
    std::function<bool()> m_cancelCheck;
    std::unique_ptr<CJobPrompter> m_pPrompter;
    std::unique_ptr<CNetworkLibrary> m_pNetwork;
    CPPToolTipWnd* m_pNotice = nullptr;
};
