/*
 * Drives CInternetHelper's update check against a local HTTPS server, CUpdateServer, which is
 * started once for the whole suite. CTestHelper swaps the prompter, progress and notice for fakes,
 * so each message box lands as a string in m_prompter.m_boxes and each progress call in
 * m_progressCalls. SetUp resets the server with Aim and Clear before each test, and tests that
 * loop over cases call it again for every case. The tests cover the offer text, refused replies
 * and plain HTTP, the installer's checksum and size checks, cancellation and time bounds, and they
 * check that the private temporary folder is left empty afterwards.
 */
#include <shell/CInternetHelper.h>

#include "CJobFakes.h"
#include "COwnState.h"
#include "CUpdateServer.h"
#include "CTestEnv.h"

#include <base/CCodePage.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>


namespace
{
namespace fs = std::filesystem;

// A helper whose boxes, progress and notice are the fakes'.
class CTestHelper : public CInternetHelper
{
public:
    // A null parent, so the helper is not attached to any window.
    CTestHelper() : CInternetHelper(nullptr) {}

    CFakePrompter m_prompter;
    int m_nStopAt = -1;
    std::vector<std::wstring> m_progressCalls;
    int m_nNotices = 0;

protected:
    CJobPrompter& GetPrompter() override { return m_prompter; }
    // Counts only the calls that show the notice, not the ones that hide it.
    void ShowNotice(BOOL show) override { m_nNotices += show ? 1 : 0; }
    std::unique_ptr<CJobProgress> MakeProgress() override
    {
        // Each progress object records its own calls and copies them into m_progressCalls only
        // when it is destroyed, so they become visible once the helper has released it.
        auto progress = std::make_unique<CRecordingProgress>(m_progressCalls);
        progress->m_nStopAt = m_nStopAt;
        return progress;
    }

private:
    class CRecordingProgress : public CFakeProgress
    {
    public:
        explicit CRecordingProgress(std::vector<std::wstring>& sink) : m_sink(sink) {}
        ~CRecordingProgress() override { m_sink.insert(m_sink.end(), m_calls.begin(), m_calls.end()); }
        std::vector<std::wstring>& m_sink;
    };
};

class CInternetHelperTest : public ::testing::Test
{
protected:
    // ASSERT inside SetUpTestSuite stops the whole suite if the server cannot start.
    static void SetUpTestSuite() { ASSERT_TRUE(s_server.Start()); }
    static void TearDownTestSuite() { s_server.Stop(); }
    void SetUp() override
    {
        s_server.Aim();
        s_server.Clear();
    }
    static void Serve(const std::string& name, const std::string& bytes) { s_server.Serve(name, bytes); }
    static void ServeVersion(const std::string& sum, const std::string& len = "0") { s_server.ServeVersion(sum, len); }
    static std::string Sha256(const std::string& path) { return CUpdateServer::Sha256(path); }
    // A shell script that makes marker when it runs, whole at once, so a
    // test that sees the file reads all of it.
    static std::string Installer(const std::string& marker)
    {
        // The script writes to marker.part and then renames it, so the marker appears with its
        // full content in one step.
        return "#!/bin/sh\necho ran > '" + marker + ".part' && mv '" + marker + ".part' '" + marker + "'\n";
    }
    static std::string Requests() { return s_server.Requests(); }
    // Each box is followed by a newline, so one box reads as "text\n" and no boxes at all give an
    // empty string.
    std::wstring Boxes(const CTestHelper& helper) const
    {
        std::wstring all;
        for (const std::wstring& box : helper.m_prompter.m_boxes)
            all += box + L"\n";
        return all;
    }
    // The private temporary folder holds nothing the check left behind.
    void ExpectNothingLeft() const
    {
        std::string left;
        // A temporary folder that does not exist counts as empty.
        if (fs::exists(m_own.m_temp))
            for (const auto& entry : fs::directory_iterator(m_own.m_temp))
                left += entry.path().filename().string() + " ";
        EXPECT_EQ(left, "");
    }

    COwnState m_own;
    static CUpdateServer s_server;
};
CUpdateServer CInternetHelperTest::s_server;

TEST_F(CInternetHelperTest, TheOfferNamesTheNewestAndTheRunningVersion)
{
    // Three entries, with 2.30 the newest; declining the offer through m_bYes means only the
    // version file is ever requested.
    Serve("Version.txt", "VER1.0\n[2.9]\nLen:1\nNot:\nCan:\n###\n[2.22.1]\nLen:1\nNot:\nCan:\nfix\n###\n"
                         "[2.30]\nLen:0\nNot:\nCan:\nSha256:" + std::string(64, '0') + "\nnew\n");
    CTestHelper helper;
    helper.m_prompter.m_bYes = FALSE;
    EXPECT_FALSE(helper.Run(0));
    EXPECT_EQ(Boxes(helper), L"网络更新? 紫檀木批量处理系统的最新版本是2.30，您计算机上安装的版本是2.22，是否需要从网络更新？\n");
    EXPECT_EQ(helper.m_nNotices, 1);
    EXPECT_EQ(Requests(), "/SoftInfo/QUT/Version.txt\n");
    ExpectNothingLeft();

    // Here the newest entry is 2.22, the same as the running version, so the helper reports that
    // no update is needed.
    Serve("Version.txt", "VER1.0\n[2.10]\nLen:1\nNot:\nCan:\n###\n[2.22]\nLen:1\nNot:\nCan:\n");
    CTestHelper current;
    EXPECT_FALSE(current.Run(0));
    EXPECT_EQ(Boxes(current), L"最新版本: 您计算机上安装的紫檀木批量处理系统是最新版本，不需要升级！\n");
}

TEST_F(CInternetHelperTest, AnyReplyButTheFileOverVerifiedHttpsIsRefused)
{
    struct Case
    {
        const char* name;
        std::string file;   // served as Version.txt, with a status file when given
        std::string status;
        const char* ca;
        std::wstring boxes;
    } cases[] = {
        {"missing", "", "", "ca.pem", L"自动升级: 服务器的回答是HTTP 404\n"},
        {"404", "VER1.0\n", "404", "ca.pem", L"自动升级: 服务器的回答是HTTP 404\n"},
        {"302 not followed", "VER1.0\n", "302", "ca.pem", L"自动升级: 服务器的回答是HTTP 302\n"},
        {"another CA", "VER1.0\n[3.0]\nLen:0\nNot:\nCan:\n", "", "other.pem",
         L"自动升级: 服务器的证书没有通过验证，没有从该服务器下载。\n"},
        {"above 1 MiB", "VER1.0\n" + std::string(1 << 20, '/'), "", "ca.pem",
         L"自动升级: 版本信息超过1048576字节，没有读取。\n"},
        {"an HTML page", "<html>busy</html>\n", "", "ca.pem",
         L"文件操作时出现错误: 文件操作时出现错误，无法继续进行，请按以下错误信息描述检查该文件：\n\n文件名称："},
    };
    for (const Case& c : cases)
    {
        // Called once per case so each case starts with a freshly reset server.
        SetUp();
        if (!c.file.empty())
            Serve("Version.txt", c.file);
        if (!c.status.empty())
            Serve("Version.txt.status", c.status);
        // What a redirection followed would find.
        Serve("Real.txt", "VER1.0\n[3.0]\nLen:0\nNot:\nCan:\n");
        ::setenv("RUNVALE_UPDATE_CAINFO", (s_server.GetRoot() + "/" + c.ca).c_str(), 1);
        CTestHelper helper;
        EXPECT_FALSE(helper.Run(0)) << c.name;
        // Only a prefix is compared, because some boxes go on to name a file.
        EXPECT_EQ(Boxes(helper).substr(0, c.boxes.size()), c.boxes) << c.name << " " << CCodePage::Utf8(Boxes(helper));
        ExpectNothingLeft();
    }
}

TEST_F(CInternetHelperTest, PlainHttpIsNeverConnected)
{
    int port = 0;
    // The listener is non-blocking, so accept below returns at once with EAGAIN when no connection
    // is waiting, which shows the helper never connected.
    const int listener = CTestEnv::ListenOnLoopback(SOCK_NONBLOCK, port);
    ASSERT_GE(listener, 0);
    ::setenv("RUNVALE_UPDATE_URL", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
    CTestHelper helper;
    EXPECT_FALSE(helper.Run(0));
    EXPECT_EQ(Boxes(helper), L"自动升级: 只能通过HTTPS下载：http://127.0.0.1:" + std::to_wstring(port) +
                                 L"/SoftInfo/QUT/Version.txt\n");
    EXPECT_LT(::accept(listener, nullptr, nullptr), 0);
    EXPECT_EQ(errno, EAGAIN);
    ::close(listener);
}

TEST_F(CInternetHelperTest, TheInstallerRunsOnlyOnAMatchingChecksum)
{
    const std::string marker = s_server.GetRoot() + "/installer-ran";
    Serve("Setup.exe", Installer(marker));
    // The checksum matches the served script, and Len is left at its default of "0".
    ServeVersion(Sha256(s_server.GetRoot() + "/files/Setup.exe"));
    CTestHelper helper;
    EXPECT_TRUE(helper.Run(0));
    EXPECT_EQ(Boxes(helper).substr(Boxes(helper).find(L"\n") + 1),
              L"自动升级: 紫檀木批量处理系统升级程序已经下载完成。\n\n升级向导将在本对话框关闭后自行启动，请先保存并关闭紫檀木批量处理系统\n");
    // Len: 0 left the bar to the reply's length.
    EXPECT_EQ(helper.m_progressCalls.at(3), L"Range 0 1");
    // Polls up to 1200 × 25 ms, that is 30 seconds, because the marker is written by a separate
    // process.
    for (int i = 0; i < 1200 && !fs::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(CTestEnv::ReadFile(marker), "ran\n");
    struct stat info;
    ASSERT_EQ(::stat((m_own.m_temp + "/Setup.exe").c_str(), &info), 0);
    // The downloaded installer must carry owner-only permissions, 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    fs::remove(marker);
}

TEST_F(CInternetHelperTest, AnInstallerThatCannotBeTrustedIsRemovedWithTheReason)
{
    const std::string marker = s_server.GetRoot() + "/installer-ran";
    struct Case
    {
        const char* name;
        std::string installer;
        std::string sum;   // "match": the installer's
        std::string len;
        std::wstring box;
        bool fetched;
    } cases[] = {
        {"mismatch", Installer(marker), std::string(64, 'a'), "0", L"自动升级: 下载的升级程序与版本信息给出的校验值不符，已删除。", true},
        {"no checksum", Installer(marker), "", "0", L"自动升级: 版本信息没有给出升级程序的校验值", false},
        {"larger than Len", Installer(marker) + std::string(2048, '#'), "match", "1", L"自动升级: 下载的文件大于版本信息给出的大小", true},
        {"cannot start", "#!/nonexistent/interpreter\n", "match", "0", L"自动升级: 无法启动升级程序：", true},
        {"stalls", "", std::string(64, '0'), "0", L"无法连接: 无法连接到网络，请确认网络连接是否断开！", true},
        // The length the version file gives never lifts the installer's bound.
        {"beyond the bound", "", std::string(64, '0'), "2147483647", L"自动升级: 下载的文件大于", true},
    };
    for (const Case& c : cases)
    {
        SetUp();
        // An empty installer means the server serves a stalling Setup.exe when Len is "0" and an
        // oversized one otherwise.
        if (c.installer.empty())
            Serve(c.len == "0" ? "Setup.exe.stall" : "Setup.exe.huge", "");
        else
            Serve("Setup.exe", c.installer);
        ServeVersion(c.sum == "match" ? Sha256(s_server.GetRoot() + "/files/Setup.exe") : c.sum, c.len);
        CTestHelper helper;
        // A one-second stall bound keeps the stalling case short.
        helper.SetStallSeconds(1);
        EXPECT_FALSE(helper.Run(0)) << c.name;
        const std::wstring boxes = Boxes(helper);
        EXPECT_NE(boxes.find(c.box), std::wstring::npos) << c.name << " " << CCodePage::Utf8(boxes);
        // The no-checksum case must be refused before any download, so Setup.exe is never
        // requested.
        EXPECT_EQ(Requests().find("Setup.exe") != std::string::npos, c.fetched) << c.name;
        // Only an offer that could be taken is asked about.
        EXPECT_EQ(boxes.find(L"是否需要从网络更新") != std::wstring::npos, c.fetched) << c.name;
        ExpectNothingLeft();
        // No failed case may run the installer.
        EXPECT_FALSE(fs::exists(marker)) << c.name;
    }
}

TEST_F(CInternetHelperTest, ACancelledDownloadEndsSilently)
{
    Serve("Setup.exe", std::string(4096, 'x'));
    ServeVersion(Sha256(s_server.GetRoot() + "/files/Setup.exe"), "4");
    CTestHelper helper;
    // With 0 the fake progress stops at its first check, which cancels the download.
    helper.m_nStopAt = 0;
    EXPECT_TRUE(helper.Run(0));
    EXPECT_TRUE(helper.IsCancelled());
    // The offer is the only box, because a cancelled download shows no further message.
    EXPECT_EQ(helper.m_prompter.m_boxes.size(), 1u);
    EXPECT_EQ(helper.m_progressCalls.front(), L"Create");
    // The bar's range comes from the version file's Len of 4, not from the 4096 bytes the server
    // sends.
    EXPECT_EQ(helper.m_progressCalls.at(2), L"Range 0 4");
    EXPECT_EQ(helper.m_progressCalls.back(), L"Destroy");
    ExpectNothingLeft();
}

// A version file that trickles in: the check ends at its bound with the
// reason, or silently once given up, which it asks about while the bytes
// still come.
TEST_F(CInternetHelperTest, ATricklingCheckEndsAtItsBoundOrWhenGivenUp)
{
    Serve("Version.txt.trickle", "");
    {
        CTestHelper helper;
        helper.SetCheckSeconds(1);
        // Calls Download directly with a one-second check bound; the error names that bound.
        EXPECT_FALSE(helper.Download(CInternetHelper::GetBaseUrl() + L"/SoftInfo/QUT/Version.txt",
                                     CCodePage::Wide(m_own.m_temp + "/Version.txt"), TRUE, 0));
        EXPECT_EQ(helper.GetError(), L"版本信息没有在1秒内下载完成。");
        EXPECT_FALSE(helper.IsCancelled());
        ExpectNothingLeft();
    }
    {
        CTestHelper helper;
        int asked = 0;
        // The cancel check answers true on its third call, and asked staying at 3 shows it is not
        // asked again after that.
        helper.SetCancelCheck([&] { return ++asked == 3; });
        EXPECT_FALSE(helper.Run(0));
        EXPECT_TRUE(helper.IsCancelled());
        EXPECT_EQ(asked, 3);
        EXPECT_EQ(Boxes(helper), L"");
        ExpectNothingLeft();
    }
}

// A check that fails says why, in the user's language: its bound, a file
// the temporary folder cannot take.
TEST_F(CInternetHelperTest, AFailedCheckSaysWhy)
{
    Serve("Version.txt.trickle", "");
    {
        CTestHelper helper;
        helper.SetCheckSeconds(1);
        EXPECT_FALSE(helper.Run(0));
        EXPECT_EQ(Boxes(helper), L"自动升级: 版本信息没有在1秒内下载完成。\n");
        ExpectNothingLeft();
    }
    SetUp();
    Serve("Setup.exe", std::string(64 * 1024, 'x'));
    ServeVersion(Sha256(s_server.GetRoot() + "/files/Setup.exe"));
    // The soft file-size limit is cut to 4096 bytes while Setup.exe is 64 KiB, so writing the
    // download fails partway; SIGXFSZ is ignored so the failed write returns an error instead of
    // ending the process.
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    rlimit small = was;
    small.rlim_cur = 4096;
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    CTestHelper helper;
    EXPECT_FALSE(helper.Run(0));
    ::setrlimit(RLIMIT_FSIZE, &was);
    ::signal(SIGXFSZ, oldHandler);
    const std::wstring boxes = Boxes(helper);
    // The box must name the file in the temporary folder and say that it is too large.
    EXPECT_NE(boxes.find(L"自动升级: " + CCodePage::Wide(m_own.m_temp) + L"/Setup.exe：文件过大"), std::wstring::npos)
        << CCodePage::Utf8(boxes);
    ExpectNothingLeft();
}
}
