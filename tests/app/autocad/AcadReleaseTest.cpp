// Releases as installations of the host register them: folders that link to
// the built cadhost, each registered by that cadhost's --register. The list,
// a start through the server entry, the running host, the release dialog's
// probe, and a host held inside a command driving the busy filter.
#include <autocad/AcadApplication.h>
#include <autocad/CAcadInstallList.h>
#include <autocad/CAcadServerPath.h>
#include <automation/CAutoClient.h>
#include <automation/CAutoException.h>
#include <automation/CAutoProcess.h>
#include <automation/CAutoRegKey.h>
#include <automation/CAutoRegistration.h>
#include <autocad/CBusyMessageFilter.h>
#include "CCallCode.h"
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <autocad/CSelectPlatformDlg.h>
#include <autocad/CServerBusyDlg.h>
#include "CTestEnv.h"
#include "CTestOptions.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/testing.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;
// Thirty seconds is used as the start timeout for CreateDispatch and as the work and call timeouts
// in the busy test.
constexpr int kStartMs = 30 * 1000;

// This filter counts each rejected call, then leaves the answer to CBusyMessageFilter. The busy
// test uses the count to prove that the retry path actually ran.
class CCountingFilter : public CBusyMessageFilter
{
public:
    using CBusyMessageFilter::CBusyMessageFilter;
    Answer OnCallRejected(int elapsedMs) override
    {
        ++m_nRejected;
        return CBusyMessageFilter::OnCallRejected(elapsedMs);
    }
    int m_nRejected = 0;
};

class AcadReleaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        ::setenv("RUNVALE_TMPDIR", (CTestEnv::NewFolder("tmp") + "/runvale").c_str(), 1);
    }

    void TearDown() override
    {
        // Any host a test started that is still alive is killed with SIGKILL. A failed assertion
        // therefore cannot leave hosts running into the next test.
        for (pid_t pid : m_hosts)
            if (CAutoProcess::IsAlive(pid))
                ::kill(pid, SIGKILL);
    }

    // A folder standing for an installation, registered for release by the
    // host started from it.
    std::wstring Install(const std::string& name, const std::string& release)
    {
        std::string folder = CTestEnv::NewFolder(name);
        // The installation folder only holds a link to the built cadhost. Running that link with
        // --register writes the release's entries, pointing at this folder.
        fs::create_symlink(CADHOST, folder + "/cadhost");
        std::string command = "'" + folder + "/cadhost' --register " + release;
        // EXPECT rather than ASSERT is used here, so the folder is still returned to the caller
        // when registration fails.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return CFilePath::FromNative(folder);
    }

    static void AddProduct(const std::wstring& release, const std::wstring& product, const std::wstring& location)
    {
        CAutoRegKey key;
        ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, L"Software\\Autodesk\\AutoCAD\\" + release + L"\\" + product));
        ASSERT_TRUE(key.WriteText(L"AcadLocation", location));
    }

    static std::wstring ServerEntry()
    {
        std::wstring command;
        // GetLocalServer fills the command line that starts the AutoCAD class id. The tests
        // compare this text before, during and after a CAcadServerPath is alive.
        CAutoRegistration::GetLocalServer(CAutoRegistration::AcadClassId(), command);
        return command;
    }

    AcadApplication Start(const std::wstring& progId)
    {
        AcadApplication app;
        std::wstring error;
        EXPECT_TRUE(app.CreateDispatch(progId, error, kStartMs)) << CCodePage::Utf8(error);
        if (!app.IsNull())
            m_hosts.push_back(app.GetClient()->GetServerPid());
        return app;
    }

    std::vector<pid_t> m_hosts;
};
}

TEST_F(AcadReleaseTest, TheListHoldsEveryProductWhoseProgramExistsInKeyOrder)
{
    std::wstring r171 = Install("acad2008", "R17.1");
    std::wstring r162 = Install("acad2006", "R16.2");
    std::wstring r160 = Install("acad2004", "R16.0");
    // Other products: one naming the program itself, one folder with a
    // trailing separator, one without a program.
    AddProduct(L"R17.1", L"ACAD-5001:804", CFilePath::Join(r162, L"CADHOST"));
    AddProduct(L"R16.0", L"ACAD-201:409", r160 + L"/");
    AddProduct(L"R15.0", L"ACAD-1:804", CFilePath::FromNative(CTestEnv::NewFolder("empty")));
    // The CADHOST link is made after its product key but before the list is built. The list keeps
    // only products whose program exists when it is built, which is why R15.0's empty folder drops
    // out.
    fs::create_symlink(CADHOST, CFilePath::Native(CFilePath::Join(r162, L"CADHOST")));

    CAcadInstallList list;
    // Entries come sorted by release key, then by product name. R16.0's folder given with a
    // trailing separator gets /cadhost appended, while R17.1's entry naming CADHOST is kept as
    // written.
    EXPECT_EQ(list.m_arrRelease, (std::vector<std::wstring>{L"R16.0", L"R16.0", L"R16.2", L"R17.1", L"R17.1"}));
    EXPECT_EQ(list.m_arrProduct,
              (std::vector<std::wstring>{L"ACAD-201:409", L"cadhost", L"cadhost", L"ACAD-5001:804", L"cadhost"}));
    EXPECT_EQ(list.m_arrPath, (std::vector<std::wstring>{
                                  r160 + L"/cadhost", r160 + L"/cadhost", r162 + L"/cadhost",
                                  r162 + L"/CADHOST", r171 + L"/cadhost"}));
    EXPECT_FALSE(list.HasR150());
    EXPECT_TRUE(list.HasR160());
    EXPECT_FALSE(list.HasR161());
    EXPECT_TRUE(list.HasR162());
    EXPECT_FALSE(list.HasR170());
    EXPECT_TRUE(list.HasR171());
    // GetR171Path returns the first R17.1 entry in list order, the product whose path names
    // CADHOST.
    EXPECT_EQ(list.GetR171Path(), r162 + L"/CADHOST");
    EXPECT_EQ(list.GetR150Path(), L"");
    EXPECT_EQ(CAcadInstallList::GetProgID(6), L"AutoCAD.Application.17.2");
}

TEST_F(AcadReleaseTest, AStartThroughTheServerEntryRunsTheChosenReleaseAndPutsTheEntryBack)
{
    std::wstring r162 = Install("acad2006", "R16.2");
    std::wstring r170 = Install("acad2007", "R17.0");
    std::wstring entry = ServerEntry();
    // The server entry points at the R17.0 folder, the last one registered, before any
    // CAcadServerPath changes it.
    ASSERT_EQ(entry, L"\"" + r170 + L"/cadhost\" /Automation");
    EXPECT_EQ(CAcadInstallList::GetRunningVersion(nullptr), 0);

    CAcadInstallList list;
    AcadApplication app;
    {
        // For its lifetime, CAcadServerPath points the server entry at the R16.2 program. Leaving
        // the block puts back the entry saved at 686.
        CAcadServerPath server(list.GetR162Path());
        ASSERT_FALSE(server.IsRefused());
        EXPECT_EQ(ServerEntry(), L"\"" + r162 + L"/cadhost\" /Automation");
        app = Start(CAcadInstallList::GetProgID(3));
    }
    EXPECT_EQ(ServerEntry(), entry);
    ASSERT_FALSE(app.IsNull());
    EXPECT_EQ(app.GetVersion().substr(0, 4), L"16.2");

    // With no host running, the probe returned 0. With the R16.2 host running it returns 4, and
    // when given an application it attaches to that same host, as the matching pid shows.
    EXPECT_EQ(CAcadInstallList::GetRunningVersion(nullptr), 4);
    AcadApplication attached;
    EXPECT_EQ(CAcadInstallList::GetRunningVersion(&attached), 4);
    ASSERT_FALSE(attached.IsNull());
    EXPECT_EQ(attached.GetClient()->GetServerPid(), app.GetClient()->GetServerPid());

    // The release dialog offers the running host to take over.
    CTestOptions options;
    CSelectPlatformDlg dialog(nullptr, options);
    // Probing is requested here, unlike in the dialog tests, so IDC_USE_RUNNING is enabled and
    // labelled with the running release.
    dialog.m_bProbeRunning = TRUE;
    ASSERT_TRUE(dialog.Create());
    dialog.InitDialog();
    wxWindow* useRunning = dialog.FindWindow(CSelectPlatformDlg::IDC_USE_RUNNING);
    EXPECT_TRUE(useRunning->IsEnabled());
    EXPECT_EQ(useRunning->GetLabel(), wxS("使用已经启动的AutoCAD平台（AutoCAD2006）"));
    EXPECT_EQ(dialog.m_nRunningRelease, 3);
    static_cast<wxCheckBox*>(useRunning)->SetValue(true);
    wxCommandEvent click;
    // Ticking the use-running box and calling its handler disables every release radio.
    dialog.OnUseRunning(click);
    for (int id : CSelectPlatformDlg::kRadioIds)
        EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled());
    app.Quit();
}

TEST_F(AcadReleaseTest, AProgramPathThatWouldChangeTheCommandLineIsRefused)
{
    std::wstring r170 = Install("acad2007", "R17.0");
    std::wstring entry = ServerEntry();
    // A path containing a quote, newline or tab is refused, and the server entry stays as it was.
    for (const std::wstring& path : {r170 + L"/a\" /x \"b/cadhost", r170 + L"/a\nb/cadhost", r170 + L"/a\tb"})
    {
        CAcadServerPath server(path);
        EXPECT_TRUE(server.IsRefused());
        EXPECT_EQ(ServerEntry(), entry);
    }
    // A path ending in a shorter name is not refused, yet while it lives the entry is still
    // unchanged.
    CAcadServerPath tooShort(L"/a/cadhos");
    EXPECT_FALSE(tooShort.IsRefused());
    EXPECT_EQ(ServerEntry(), entry);
    {
        // A folder gets the program appended.
        CAcadServerPath folder(r170 + L"/");
        EXPECT_EQ(ServerEntry(), L"\"" + r170 + L"/cadhost\" /Automation");
    }
    EXPECT_EQ(ServerEntry(), entry);
}

TEST_F(AcadReleaseTest, AHostHeldInsideACommandDrivesTheBusyFilter)
{
    Install("acad2008", "R17.1");
    AcadApplication app = Start(L"AutoCAD.Application.17.1");
    ASSERT_FALSE(app.IsNull());
    // The test plug-in provides the TESTHOLD command. It keeps the host inside a command until the
    // file named on its line exists.
    app.LoadArx(CFilePath::FromNative(TEST_PLUGIN));
    AcadDocument doc = app.GetDocuments().Add(CAutoValue(L""));
    ASSERT_FALSE(doc.IsNull());
    app.GetClient()->SetWorkTimeout(kStartMs);
    AcadApplication other;
    std::wstring error;
    // A second client attaches to the same running host. Its calls are the ones rejected while the
    // first client's command holds the host.
    ASSERT_TRUE(other.AttachRunning(CAutoRegistration::AcadClassId(), error)) << CCodePage::Utf8(error);
    other.GetClient()->SetCallTimeout(kStartMs);
    CTestOptions options;
    CCountingFilter filter(options);

    auto hold = [&](const std::wstring& go, std::atomic<int>& sent) {
        // The go path is captured by value, since the thread outlives this call. The result code
        // is written to sent, which stays -1 until SendCommand returns.
        std::thread sender([&doc, &sent, go] { sent = CCallCode::Of([&] { doc.SendCommand(L"TESTHOLD " + go + L"\n"); }); });
        // With no filter, a rejected call returns kBusy at once. The loop polls until then, or
        // until the command has already finished, and only then installs the counting filter.
        other.GetClient()->SetMessageFilter(nullptr);
        while (sent == -1 && CCallCode::Of([&] { other.GetVersion(); }) != CAutoException::kBusy)
            std::this_thread::sleep_for(10ms);
        other.GetClient()->SetMessageFilter(&filter);
        return sender;
    };
    std::wstring folder = CFilePath::FromNative(CTestEnv::NewFolder("go"));

    // Silent retries until the command lets the host go.
    options.m_nShowTryAgainUI = 0;
    std::atomic<int> sent{-1};
    std::wstring go = CFilePath::Join(folder, L"first");
    std::thread sender = hold(go, sent);
    // After 300 ms the go file is written, the command ends, and GetVersion, retried silently by
    // the filter, then succeeds.
    std::thread release([&] {
        std::this_thread::sleep_for(300ms);
        CTestEnv::WriteFile(CFilePath::Native(go), "");
    });
    EXPECT_EQ(other.GetVersion().substr(0, 4), L"17.1");
    EXPECT_GE(filter.m_nRejected, 1);
    release.join();
    sender.join();
    EXPECT_EQ(sent, 0);

    // With the dialog, Cancel gives the call up.
    options.m_nShowTryAgainUI = 1;
    std::atomic<int> again{-1};
    go = CFilePath::Join(folder, L"second");
    sender = hold(go, again);
    int code = 0;
    // With the option at 1, the first rejection opens the busy dialog. Cancelling it makes
    // GetVersion fail with kCancelled.
    wxTEST_DIALOG(code = CCallCode::Of([&] { other.GetVersion(); }),
                  wxExpectDismissableModal<CServerBusyDlg>(wxID_CANCEL));
    EXPECT_EQ(code, CAutoException::kCancelled);
    // The command is still holding the host at this point. Writing the go file ends it, so the
    // sender can be joined and report 0.
    CTestEnv::WriteFile(CFilePath::Native(go), "");
    sender.join();
    EXPECT_EQ(again, 0);
    app.Quit();
}
