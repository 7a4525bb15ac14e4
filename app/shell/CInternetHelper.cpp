/*
 * Checks for an update and downloads it over HTTPS with libcurl reached through CNetworkLibrary.
 * Run fetches the version file as text under a notice, then OfferUpdate compares versions, asks,
 * downloads the installer while hashing it with SHA-256, matches the hash and starts it. Each
 * transfer runs curl on a worker thread while this thread polls in Follow, drawing progress or
 * pumping events and turning a cancel, Esc or the closing check into an abort.
 */
#include <shell/CInternetHelper.h>

#include <base/CCodePage.h>
#include <base/CFileDescriptor.h>
#include <base/CFilePath.h>
#include <base/CProcessStarter.h>
#include <base/CSafeFile.h>
#include <base/CTempFolder.h>
#include <jobsui/CDialogPrompter.h>
#include <res/CResPicture.h>
#include <shell/CDownloadProgressDlg.h>
#include <shell/CEscapeKeyWatch.h>
#include <shell/CNetworkLibrary.h>
#include <shell/CVersionInfoFile.h>
#include <ui/CPPToolTipWnd.h>

#include <wx/app.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef RUNVALE_UPDATE_URL
#define RUNVALE_UPDATE_URL "https://update.runvale.invalid"
#endif

namespace
{
const wchar_t kVersionPath[] = L"/SoftInfo/QUT/Version.txt";
const wchar_t kInstallerPath[] = L"/SoftInfo/QUT/Setup.exe";
// The bar is drawn by time, not per piece: a repaint per kilobyte costs more
// than the transfer.
constexpr auto kRepaint = std::chrono::milliseconds(100);
// How often the user-interface thread looks at the running transfer; drawing and Esc pumping are
// further thinned by kRepaint.
constexpr auto kFollow = std::chrono::milliseconds(20);

bool IsHttps(const std::wstring& url)
{
    if (url.size() < 8)
        return false;
    std::wstring scheme = url.substr(0, 8);
    for (wchar_t& c : scheme)
        if (c >= L'A' && c <= L'Z')
            c = c - L'A' + L'a';
    return scheme == L"https://";
}

// Two lowercase hex digits per byte, high nibble first: a 32-byte SHA-256 becomes 64 characters,
// and byte 0xA3 gives "a3".
std::wstring Hex(const unsigned char* bytes, unsigned length)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring text;
    for (unsigned i = 0; i < length; ++i)
    {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}
}

// One transfer's state, handed to curl as the data of both callbacks: OnData on the worker fills
// written, text, the file and the digest, while painted, ranged and escape belong to the following
// thread.
struct CInternetHelper::Transfer
{
    CInternetHelper* helper = nullptr;
    long long max = 0;
    long long written = 0;
    std::string text;   // the body, as text
    std::wstring path;  // the file the body goes to, as bytes
    int fd = -1;         // the file the body goes to, as bytes
    EVP_MD_CTX* digest = nullptr;
    CJobProgress* progress = nullptr;
    bool ranged = false;
    bool tooLarge = false;
    bool writeFailed = false;
    int writeError = 0;
    std::chrono::steady_clock::time_point painted;
    CEscapeKeyWatch escape;
    // Shared with the transfer's thread.
    std::atomic<long long> total{0};
    std::atomic<long long> now{0};
    // Set by the following thread; OnProgress returns nonzero for it, which makes libcurl abort
    // the transfer.
    std::atomic<bool> abort{false};
};

CInternetHelper::CInternetHelper(wxWindow* owner)
    : m_pOwner(owner), m_pNetwork(std::make_unique<CNetworkLibrary>())
{
}

CInternetHelper::~CInternetHelper()
{
    ShowNotice(FALSE);
}

// A one-shot check on a stack helper; closing returning true gives up a running transfer and stops
// before the installer starts.
BOOL CInternetHelper::CheckUpdate(wxWindow* owner, std::function<bool()> closing)
{
    CInternetHelper helper(owner);
    helper.SetCancelCheck(std::move(closing));
    return helper.Run(0);
}

std::wstring CInternetHelper::GetBaseUrl()
{
    const char* set = std::getenv("RUNVALE_UPDATE_URL");
    std::wstring url = CCodePage::Wide(set && *set ? set : RUNVALE_UPDATE_URL);
    while (!url.empty() && url.back() == L'/')
        url.pop_back();
    return url;
}

CJobPrompter& CInternetHelper::GetPrompter()
{
    if (!m_pPrompter)
        m_pPrompter = std::make_unique<CDialogPrompter>(m_pOwner);
    return *m_pPrompter;
}

void CInternetHelper::ShowNotice(BOOL show)
{
    if (!show)
    {
        if (m_pNotice)
            m_pNotice->Destroy();
        m_pNotice = nullptr;
        return;
    }
    wxWindow* owner = m_pOwner ? m_pOwner : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    if (!owner || m_pNotice)
        return;
    const wxSize client = owner->GetClientSize();
    // Placed around the owner's client centre, moved 150 pixels left and 20 up.
    const wxPoint at = owner->ClientToScreen(wxPoint(client.x / 2 - 150, client.y / 2 - 20));
    const std::string_view png = CResPicture::Find(CResPicture::ICON, 135);
    wxMemoryInputStream stream(png.data(), png.size());
    m_pNotice = new CPPToolTipWnd(owner);
    m_pNotice->SetContent(wxS("正在获取紫檀木批量处理系统版本信息，请稍后……<br><ct=0x00FF00><hr=100%><ct=0x0000FF><br>"
                              "<al_c>----紫檀木工作室----</FONT>"),
                          wxBitmap(wxImage(stream, wxBITMAP_TYPE_PNG)), 0x000000, 0xFFFFFF);
    m_pNotice->ShowAt(at);
    m_pNotice->Update();
}

std::unique_ptr<CJobProgress> CInternetHelper::MakeProgress()
{
    return std::make_unique<CDownloadProgressDlg>(m_pOwner);
}

int CInternetHelper::StartInstaller(const std::string& path)
{
    return CProcessStarter({path}).Start();
}

size_t CInternetHelper::OnData(char* data, size_t size, size_t count, void* pointer)
{
    Transfer& transfer = *static_cast<Transfer*>(pointer);
    // The bound is checked before anything is kept: with max 1024 and 1000 written, a 100-byte
    // piece sets tooLarge, and returning 0 makes curl fail with a write error.
    const size_t bytes = size * count;
    if (transfer.written + static_cast<long long>(bytes) > transfer.max)
    {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.written += bytes;
    // No file means the version check: the body is kept in memory as text.
    if (transfer.fd < 0)
    {
        transfer.text.append(data, bytes);
        return bytes;
    }
    // The digest covers every accepted byte in arrival order, before it is written.
    transfer.helper->m_pNetwork->m_pfnDigestUpdate(transfer.digest, data, bytes);
    for (size_t done = 0; done < bytes;)
    {
        // write may take only part, so the loop resumes at done, retries on EINTR, and counts a
        // zero-byte write as ENOSPC.
        const ssize_t n = ::write(transfer.fd, data + done, bytes - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            transfer.writeFailed = true;
            transfer.writeError = n < 0 ? errno : ENOSPC;
            return 0;
        }
        done += n;
    }
    return bytes;
}

// Called on the transfer's thread: it only notes how far it got.
int CInternetHelper::OnProgress(void* pointer, long long total, long long now, long long, long long)
{
    Transfer& transfer = *static_cast<Transfer*>(pointer);
    transfer.total = total;
    transfer.now = now;
    // A nonzero return makes libcurl end with CURLE_ABORTED_BY_CALLBACK.
    return transfer.abort ? 1 : 0;
}

void CInternetHelper::Follow(Transfer& transfer, const std::atomic<bool>& finished)
{
    // Polls every kFollow until the worker ends; a give-up is recorded once, as m_bCancelled plus
    // the abort flag the next progress callback returns.
    while (!finished)
    {
        if (!transfer.abort && IsGivenUp(transfer))
        {
            m_bCancelled = TRUE;
            transfer.abort = true;
        }
        std::this_thread::sleep_for(kFollow);
    }
    // A quick transfer ends between two looks: the bar still shows its end.
    if (transfer.progress)
        ShowProgress(transfer);
}

void CInternetHelper::ShowProgress(Transfer& transfer)
{
    const long long total = transfer.total;
    // The range is set once, from the first known total, in kilobytes rounded up (1500 bytes gives
    // 2); range and position are capped at INT32_MAX.
    if (!transfer.ranged && total > 0)
    {
        transfer.progress->SetRange(0, static_cast<int>(std::min<long long>((total + 1023) / 1024, INT32_MAX)));
        transfer.ranged = true;
    }
    transfer.progress->SetPos(static_cast<int>(std::min<long long>(transfer.now / 1024, INT32_MAX)));
}

// Without a progress dialog the other windows are disabled meanwhile, so
// only paints and the program's own signals get through; Esc gives up.
BOOL CInternetHelper::IsGivenUp(Transfer& transfer)
{
    // The closing check is asked on every look; the rest waits until kRepaint has passed since the
    // last draw.
    if (m_cancelCheck && m_cancelCheck())
        return TRUE;
    const auto time = std::chrono::steady_clock::now();
    if (time - transfer.painted < kRepaint)
        return FALSE;
    transfer.painted = time;
    if (transfer.progress)
    {
        ShowProgress(transfer);
        // With a dialog its own Cancel decides; without one, Esc among the pumped events does.
        return transfer.progress->IsCancelled();
    }
    if (!wxTheApp)
        return FALSE;
    return transfer.escape.Pump() ? TRUE : FALSE;
}

BOOL CInternetHelper::Fetch(const std::wstring& url, Transfer& transfer)
{
    const CNetworkLibrary& net = *m_pNetwork;
    CURL* curl = net.m_pfnEasyInit();
    if (!curl)
    {
        m_strError = L"libcurl";
        return FALSE;
    }
    char message[CURL_ERROR_SIZE] = "";
    const std::string address = CCodePage::Utf8(url);
    const char* caInfo = std::getenv("RUNVALE_UPDATE_CAINFO");
    net.m_pfnEasySetopt(curl, CURLOPT_URL, address.c_str());
    // Only HTTPS is allowed and redirects are not followed, so a redirect ends with its 3xx
    // status, worded as the server's answer.
    net.m_pfnEasySetopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    net.m_pfnEasySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // NOSIGNAL keeps curl from using signals for timeouts, which libcurl needs when it runs off
    // the main thread.
    net.m_pfnEasySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    net.m_pfnEasySetopt(curl, CURLOPT_ERRORBUFFER, message);
    net.m_pfnEasySetopt(curl, CURLOPT_USERAGENT, "HttpClient");
    net.m_pfnEasySetopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    // Anything slower than one byte per second for m_nStallSeconds fails as a stall.
    net.m_pfnEasySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    net.m_pfnEasySetopt(curl, CURLOPT_LOW_SPEED_TIME, m_nStallSeconds);
    net.m_pfnEasySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.max));
    if (caInfo && *caInfo)
        net.m_pfnEasySetopt(curl, CURLOPT_CAINFO, caInfo);
    net.m_pfnEasySetopt(curl, CURLOPT_WRITEFUNCTION, &CInternetHelper::OnData);
    net.m_pfnEasySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    net.m_pfnEasySetopt(curl, CURLOPT_XFERINFOFUNCTION, &CInternetHelper::OnProgress);
    net.m_pfnEasySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    net.m_pfnEasySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    // The installer shows its progress and can be cancelled; the check has
    // only its notice, so it has a bound of its own.
    if (transfer.fd < 0)
        net.m_pfnEasySetopt(curl, CURLOPT_TIMEOUT, m_nCheckSeconds);
    std::unique_ptr<wxWindowDisabler> disabled;
    // With a progress dialog nothing is disabled here; without one, every window stays disabled
    // until the worker has joined.
    if (wxTheApp && !transfer.progress)
        disabled = std::make_unique<wxWindowDisabler>();
    std::atomic<bool> finished{false};
    CURLcode code = CURLE_OK;
    // The lambda captures by reference, so the join must come before curl, code or transfer go out
    // of use.
    std::thread worker([&] {
        code = net.m_pfnEasyPerform(curl);
        finished = true;
    });
    Follow(transfer, finished);
    worker.join();
    disabled.reset();
    long status = 0;
    net.m_pfnEasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    net.m_pfnEasyCleanup(curl);
    // Success needs both curl's OK and status 200; a 404 comes back as CURLE_OK and is worded as
    // the server's answer.
    if (code == CURLE_OK && status == 200)
        return TRUE;
    SetFailure(code, status, transfer);
    return FALSE;
}

void CInternetHelper::SetFailure(int code, long status, const Transfer& transfer)
{
    // The order picks one reason: a check timeout, then the size bound (tooLarge arrives with a
    // write error), a non-200 answer, a failed write, a certificate problem; only what is left
    // counts as offline.
    m_bOffline = FALSE;
    if (code == CURLE_OPERATION_TIMEDOUT && transfer.fd < 0)
        m_strError = L"版本信息没有在" + std::to_wstring(m_nCheckSeconds) + L"秒内下载完成。";
    else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    {
        m_bTooLarge = TRUE;
        m_strError = transfer.fd < 0 ? L"版本信息超过" + std::to_wstring(MaxVersionFile) + L"字节，没有读取。"
                                     : L"下载的文件大于版本信息给出的大小，已删除。";
    }
    else if (code == CURLE_OK)
        m_strError = L"服务器的回答是HTTP " + std::to_wstring(status);
    else if (transfer.writeFailed)
        m_strError = transfer.path + L"：" + CFilePath::ErrnoText(transfer.writeError);
    else if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE ||
             code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_ISSUER_ERROR)
        m_strError = L"服务器的证书没有通过验证，没有从该服务器下载。";
    else
    {
        // The network itself failed: the reason a person can act on is the connection.
        m_bOffline = TRUE;
        m_strError = L"网络传输出错（错误代码" + std::to_wstring(code) + L"）。";
    }
}

BOOL CInternetHelper::Fail(const std::wstring& offline)
{
    // Only a network failure gets the caller's connection text; every other error shows m_strError
    // itself.
    if (!m_bOffline)
        return Refuse(m_strError, L"");
    GetPrompter().ShowError(offline, L"无法连接");
    return FALSE;
}

BOOL CInternetHelper::Download(const std::wstring& url, const std::wstring& localPath, BOOL asText, int blocks)
{
    // Each download starts with its results cleared, so flags from an earlier call never carry
    // over.
    m_strError.clear();
    m_strDigest.clear();
    m_bCancelled = FALSE;
    m_bTooLarge = FALSE;
    m_bOffline = FALSE;
    // Nothing but HTTPS is even connected to.
    if (!IsHttps(url))
    {
        m_strError = L"只能通过HTTPS下载：" + url;
        return FALSE;
    }
    if (!m_pNetwork->Load(m_strError))
        return FALSE;
    Transfer transfer;
    transfer.helper = this;
    if (asText)
    {
        transfer.max = MaxVersionFile;
        // The text is written only after a complete answer with status 200.
        return Fetch(url, transfer) && CSafeFile::WriteAll(localPath, transfer.text, m_strError);
    }
    // The version file's length narrows the bound, never lifts it.
    transfer.max = blocks > 0 ? std::min(blocks * 1024LL + 1024, MaxInstaller) : MaxInstaller;
    // With blocks 500 the bound above is 500*1024+1024 = 513024 bytes, one kilobyte of slack; path
    // is kept for write-error messages.
    transfer.path = localPath;
    // A leftover of an earlier check goes; the folder is ours alone.
    const std::string path = CFilePath::Native(localPath);
    ::unlink(path.c_str());
    // O_EXCL with O_NOFOLLOW only creates a new file, never through a link; 0600 limits it to the
    // owner.
    CFileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.IsOpen())
    {
        m_strError = localPath + L"：" + CFilePath::ErrnoText(errno);
        return FALSE;
    }
    const CNetworkLibrary& net = *m_pNetwork;
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> digest(net.m_pfnDigestNew(), net.m_pfnDigestFree);
    if (!digest || net.m_pfnDigestInit(digest.get(), net.m_pfnSha256(), nullptr) != 1)
    {
        m_strError = L"SHA-256";
        ::unlink(path.c_str());
        return FALSE;
    }
    transfer.fd = fd.Get();
    transfer.digest = digest.get();
    std::unique_ptr<CJobProgress> progress = MakeProgress();
    // A dialog that fails to create leaves transfer.progress null, so the download runs with
    // windows disabled and Esc as its cancel.
    if (progress && progress->Create())
    {
        transfer.progress = progress.get();
        progress->SetCaption(L"在线升级");
        progress->SetFileText(L"正在下载升级程序......");
        // blocks 0 gives an empty range, a pulsing bar, and leaves ranged false so ShowProgress
        // sets a range from the first total.
        progress->SetRange(0, blocks > 0 ? blocks : 0);
        transfer.ranged = blocks > 0;
    }
    BOOL done = Fetch(url, transfer);
    if (progress && transfer.progress)
        progress->DestroyWindow();
    if (done && transfer.writeFailed)
        done = FALSE;
    // close can report a late write error; it counts only when the download otherwise succeeded.
    const int closed = fd.Close();
    if (done && closed != 0)
    {
        m_strError = localPath + L"：" + CFilePath::ErrnoText(closed);
        done = FALSE;
    }
    // Any failure removes the partial file, so no half-written installer stays behind.
    if (!done)
    {
        ::unlink(path.c_str());
        return FALSE;
    }
    unsigned char sum[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    // The digest is finished only on success and kept as lowercase hex for OfferUpdate's
    // comparison.
    net.m_pfnDigestFinal(digest.get(), sum, &length);
    m_strDigest = Hex(sum, length);
    return TRUE;
}

BOOL CInternetHelper::Refuse(const std::wstring& reason, const std::wstring& installer)
{
    if (!installer.empty())
        ::unlink(CFilePath::Native(installer).c_str());
    GetPrompter().ShowError(reason, L"自动升级");
    return FALSE;
}

BOOL CInternetHelper::Run(int mode)
{
    if (mode != 0)
        return FALSE;
    std::wstring versionFile, error;
    if (!CTempFolder::File(L"Version.txt", versionFile, error))
    {
        GetPrompter().ShowError(error, L"无法连接");
        return FALSE;
    }
    ShowNotice(TRUE);
    const BOOL fetched = Download(GetBaseUrl() + kVersionPath, versionFile, TRUE, 0);
    ShowNotice(FALSE);
    // A give-up ends silently; only other failures are reported.
    if (!fetched && m_bCancelled)
        return FALSE;
    if (!fetched)
        return Fail(L"无法连接到网络，请确认网络连接设置是否正确！");
    const BOOL result = OfferUpdate(versionFile);
    ::unlink(CFilePath::Native(versionFile).c_str());
    return result;
}

BOOL CInternetHelper::OfferUpdate(const std::wstring& versionFile)
{
    CJobPrompter& prompter = GetPrompter();
    CVersionInfoFile file(&prompter);
    file.SetPath(versionFile);
    const BOOL read = file.Read();
    file.Close();
    if (!read)
    {
        prompter.ShowError(L"紫檀木工作室网站繁忙或无法连接，导致无法获取版本信息，请稍后重试！", L"无法连接");
        return FALSE;
    }
    const std::wstring& newest = file.GetNewestVersion();
    const std::wstring& running = file.GetRunningVersion();
    // Up to date when the running version compares equal or newer, or when no newest version is
    // given.
    if (newest.empty() || CVersionInfoFile::CompareVersions(running, newest) >= 0)
    {
        prompter.ShowError(L"您计算机上安装的紫檀木批量处理系统是最新版本，不需要升级！", L"最新版本");
        return FALSE;
    }
    // Nothing is started that the version file does not vouch for, and a
    // person is not asked for an update that would be refused anyway.
    if (file.GetSha256().empty())
        return Refuse(L"版本信息没有给出升级程序的校验值(Sha256)，无法确认升级程序完好，不能升级。", L"");
    if (!prompter.AskYesNo(L"紫檀木批量处理系统的最新版本是" + newest + L"，您计算机上安装的版本是" + running
                               + L"，是否需要从网络更新？",
                           L"网络更新"))
        return FALSE;
    std::wstring installer, error;
    if (!CTempFolder::File(L"Setup.exe", installer, error))
        return Refuse(error, L"");
    // GetLength, in kilobytes, sets both the bar's range and the size bound.
    if (!Download(GetBaseUrl() + kInstallerPath, installer, FALSE, file.GetLength()))
    {
        // A cancelled download returns TRUE with nothing shown and nothing started.
        if (m_bCancelled)
            return TRUE;
        return Fail(L"无法连接到网络，请确认网络连接是否断开！");
    }
    // The comparison is exact, so the version file's value matches only in Hex's lowercase form.
    if (m_strDigest != file.GetSha256())
        return Refuse(L"下载的升级程序与版本信息给出的校验值不符，已删除。", installer);
    if (::chmod(CFilePath::Native(installer).c_str(), 0700) != 0)
        return Refuse(L"无法启动升级程序：" + CFilePath::ErrnoText(errno), installer);
    prompter.ShowError(L"紫檀木批量处理系统升级程序已经下载完成。\n\n升级向导将在本对话框关闭后自行启动，请先保存并关闭紫檀木批量处理系统",
                       L"自动升级");
    // A signal that ends the program while the box shows is no consent.
    if (m_cancelCheck && m_cancelCheck())
    {
        ::unlink(CFilePath::Native(installer).c_str());
        return FALSE;
    }
    const int started = StartInstaller(CFilePath::Native(installer));
    if (started != 0)
        return Refuse(L"无法启动升级程序：" + CFilePath::ErrnoText(started), installer);
    return TRUE;
}
