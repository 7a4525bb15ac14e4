// The host's automation end to end: real cadhost processes started and
// attached through the class registration and the running object table,
// driven through the program's own wrappers, with the real plug-in.
#include <autocad/AcadApplication.h>
#include <automation/CAutoClient.h>
#include <automation/CAutoException.h>
#include <automation/CAutoMessageFilter.h>
#include <automation/CAutoProcess.h>
#include <automation/CAutoRegistration.h>
#include "CCallCode.h"
#include <base/CCodePage.h>
#include <base/CFileLock.h>
#include <base/CFilePath.h>
#include "CHostConsoleProcess.h"
#include <cadhost/CHostEditor.h>
#include <cadhost/CHostReleaseRegistry.h>
#include <automation/CRunningObjectTable.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <thread>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::wstring kCadhost = CFilePath::FromNative(CADHOST);
constexpr int kStartMs = 30 * 1000;
constexpr int kEndMs = 10 * 1000;

bool WaitUntilGone(pid_t pid)
{
    for (int i = 0; i < kEndMs / 10 && CAutoProcess::IsAlive(pid); ++i)
        std::this_thread::sleep_for(10ms);
    return !CAutoProcess::IsAlive(pid);
}

std::wstring ServerCommand(const std::wstring& program)
{
    return L"\"" + program + L"\" /Automation";
}

// Each test has its own registry database and temporary folder, so its
// hosts, their registrations and their sockets are its own; every host it
// started is killed on the way out.
class HostAutomationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        ::setenv("RUNVALE_TMPDIR", (CTestEnv::NewFolder("tmp") + "/runvale").c_str(), 1);
        m_strFolder = CFilePath::FromNative(CTestEnv::NewFolder("drawings"));
    }

    void TearDown() override
    {
        for (pid_t pid : m_hosts)
            if (CAutoProcess::IsAlive(pid))
                ::kill(pid, SIGKILL);
    }

    // The release entry naming folder, and the server registration starting program.
    static void Register(const std::wstring& release, const std::wstring& folder, const std::wstring& program)
    {
        std::wstring error;
        ASSERT_TRUE(CHostReleaseRegistry::Register({release}, folder, ServerCommand(program), error)) << error;
    }

    // A folder standing for another installation: a link to the built host.
    std::wstring InstallFolder(const std::string& name)
    {
        std::string folder = CTestEnv::NewFolder(name);
        fs::create_symlink(CADHOST, folder + "/cadhost");
        return CFilePath::FromNative(folder);
    }

    AcadApplication Create(const std::wstring& progId)
    {
        AcadApplication app;
        std::wstring error;
        EXPECT_TRUE(app.CreateDispatch(progId, error, kStartMs)) << CCodePage::Utf8(error);
        if (!app.IsNull())
            m_hosts.push_back(app.GetClient()->GetServerPid());
        return app;
    }

    // A host of the built release with the built plug-in loaded.
    AcadApplication CreateWithPlugIn()
    {
        Register(L"R17.1", CFilePath::GetFolder(kCadhost), kCadhost);
        AcadApplication app = Create(L"AutoCAD.Application.17.1");
        if (!app.IsNull())
            app.LoadArx(CFilePath::FromNative(RUNVALE2007));
        return app;
    }

    static CAutoValue Call(const AcadApplication& app, const char* method, std::vector<CAutoValue> args = {})
    {
        return app.GetClient()->Invoke(app.GetHandle(), method, args, app.GetClient()->GetCallTimeout());
    }

    static std::wstring Log(const AcadApplication& app) { return Call(app, "CommandLog").AsText(); }

    // A member the program's wrappers do not have, through the same connection.
    static CAutoValue Get(const CAutoDriver& object, const char* member)
    {
        const auto& client = object.GetClient();
        return client->Invoke(object.GetHandle(), member, {}, client->GetCallTimeout());
    }

    // A drawing file saved by the host from its blank drawing.
    static void SaveBlank(const AcadApplication& app, const std::wstring& path)
    {
        app.GetDocuments().Add(CAutoValue(L"")).Close(CAutoValue(1), CAutoValue(path));
        ASSERT_TRUE(CFilePath::Exists(path));
    }

    // What an independent reader makes of a drawing: its audit's error count
    // and $TILEMODE, or the reader's complaint.
    static std::string Audit(const std::wstring& path)
    {
        return CTestEnv::CommandOutput("/usr/bin/python3 -c 'import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                                       "print(len(d.audit().errors), d.header.get(\"$TILEMODE\"))' '" +
                                       CFilePath::Native(path) + "' 2>&1");
    }

    std::wstring Path(const std::wstring& name) const { return CFilePath::Join(m_strFolder, name); }

    std::vector<pid_t> m_hosts;
    std::wstring m_strFolder;
};

// Gives up on a busy host at once, so the test sees the busy answer.
class CCancelFilter : public CAutoMessageFilter
{
public:
    Answer OnCallRejected(int) override
    {
        ++m_nRejected;
        return kCancel;
    }
    void OnMessagePending(int) override {}

    int m_nRejected = 0;
};

// Tries a call again while the host is busy.
class CRetryFilter : public CAutoMessageFilter
{
public:
    Answer OnCallRejected(int) override { return kRetry; }
    void OnMessagePending(int) override {}
};

TEST_F(HostAutomationTest, AReleaseStartsLoadsThePlugInAndQuits)
{
    Register(L"R17.1", CFilePath::GetFolder(kCadhost), kCadhost);
    AcadApplication app = Create(L"AutoCAD.Application.17.1");
    ASSERT_FALSE(app.IsNull());
    app.SetVisible(TRUE);
    EXPECT_TRUE(Call(app, "Visible").AsBool());
    EXPECT_EQ(app.GetVersion().substr(0, 4), L"17.1");
    EXPECT_EQ(Call(app, "Caption").AsText(), L"AutoCAD 2008");
    EXPECT_EQ(app.GetApplication().GetHandle(), app.GetHandle());

    app.LoadArx(CFilePath::FromNative(RUNVALE2007));
    EXPECT_EQ(Call(app, "Caption").AsText(), L"AutoCAD（紫檀木批量处理中）");
    // Commands a module registers exist once LoadArx returns.
    app.LoadArx(CFilePath::FromNative(TEST_PLUGIN));
    AcadDocument doc = app.GetDocuments().Add(CAutoValue(L""));
    ASSERT_FALSE(doc.IsNull());
    doc.SendCommand(L"TESTCALL ");
    EXPECT_NE(Log(app).find(L"CALL 5100 -5001"), std::wstring::npos) << CCodePage::Utf8(Log(app));

    // The plug-in puts back the title it found.
    app.UnloadArx(L"Runvale2007.arx");
    EXPECT_EQ(Call(app, "Caption").AsText(), L"AutoCAD 2008");
    EXPECT_EQ(CCallCode::Of([&] { app.UnloadArx(L"NotLoaded.arx"); }), CAutoException::kFailed);

    pid_t pid = app.GetClient()->GetServerPid();
    app.Quit();
    EXPECT_TRUE(WaitUntilGone(pid));
    DWORD running = 0;
    std::wstring socket;
    EXPECT_FALSE(CRunningObjectTable::Lookup(CAutoRegistration::AcadClassId(), running, socket));
}

// What the host says of a file it cannot load reaches the caller once,
// with the loader's reason, for a missing file, a text file and a folder;
// the host goes on serving.
TEST_F(HostAutomationTest, AFailedLoadSaysWhyOnce)
{
    Register(L"R17.1", CFilePath::GetFolder(kCadhost), kCadhost);
    AcadApplication app = Create(L"AutoCAD.Application.17.1");
    ASSERT_FALSE(app.IsNull());
    const std::wstring text = Path(L"notes.arx");
    CTestEnv::WriteFile(CFilePath::Native(text), "no library\n");
    const std::wstring unresolved = CFilePath::FromNative(TEST_PLUGIN_UNRESOLVED);
    for (const std::wstring& path : {Path(L"none.arx"), text, m_strFolder, unresolved})
    {
        std::wstring message;
        try
        {
            app.LoadArx(path);
        }
        catch (const CAutoException& e)
        {
            message = e.GetMessage();
        }
        EXPECT_EQ(message.rfind(L"无法加载“", 0), 0u) << CCodePage::Utf8(message);
        EXPECT_EQ(message.find(L"无法加载", 1), std::wstring::npos) << CCodePage::Utf8(message);
        EXPECT_GT(message.size(), (L"无法加载“" + path + L"”：").size()) << CCodePage::Utf8(message);
        // The loader's English reason is said again in the user's language.
        EXPECT_EQ(CTestEnv::EnglishWords(message), L"") << CCodePage::Utf8(message);
        if (path == unresolved)
        {
            EXPECT_EQ(message, L"无法加载“" + path + L"”：缺少符号“rv_test_given_by_nobody”");
        }
    }
    EXPECT_EQ(app.GetVersion().substr(0, 4), L"17.1");
}

// What a refused call says reaches a job's row and its error box as it is:
// the host says it in Chinese, whatever the desktop's locale.
TEST_F(HostAutomationTest, ARefusedCallSaysWhyInChinese)
{
    Register(L"R17.1", CFilePath::GetFolder(kCadhost), kCadhost);
    AcadApplication app = Create(L"AutoCAD.Application.17.1");
    ASSERT_FALSE(app.IsNull());
    AcadDocument closed = app.GetDocuments().Add(CAutoValue(L""));
    closed.Close(CAutoValue(0), CAutoValue(L""));
    const struct
    {
        const char* what;
        std::function<void()> call;
        int code;
        std::wstring says;
    } cases[] = {
        {"a closed drawing", [&] { closed.GetReadOnly(); }, CAutoException::kBadHandle, L"的对象不存在"},
        {"no such member", [&] { Call(app, "NoSuchMember"); }, CAutoException::kUnknownMethod,
         L"对象没有成员“NoSuchMember”"},
        {"a read-only property", [&] { Call(app, "Version", {CAutoValue(L"18.0")}); }, CAutoException::kBadArguments,
         L"属性“Version”是只读的"},
        {"two values", [&] { Call(app, "Visible", {CAutoValue(1), CAutoValue(0)}); },
         CAutoException::kBadArguments, L"属性“Visible”最多只能取一个值"},
        {"no argument", [&] { Call(app, "LoadArx"); }, CAutoException::kBadArguments, L"缺少第1个参数"},
        {"a wrong argument", [&] { Call(app, "LoadArx", {CAutoValue(7)}); }, CAutoException::kTypeMismatch,
         L"需要文本，给出的却是整数"},
        {"a wrong result", [&] { Call(app, "Version").AsInt(); }, CAutoException::kTypeMismatch,
         L"需要整数，给出的却是文本"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::wstring reason = CCallCode::Reason(c.call);
        EXPECT_EQ(CCallCode::Of(c.call), c.code);
        EXPECT_NE(reason.find(c.says), std::wstring::npos) << CCodePage::Utf8(reason);
        EXPECT_EQ(CTestEnv::EnglishWords(reason), L"") << CCodePage::Utf8(reason);
    }
    EXPECT_EQ(app.GetVersion().substr(0, 4), L"17.1");
    app.Quit();
}

TEST_F(HostAutomationTest, ADrawingOfABatchIsOpenedWorkedOnAndSavedSafely)
{
    Register(L"R17.1", CFilePath::GetFolder(kCadhost), kCadhost);
    AcadApplication app = Create(L"AutoCAD.Application.17.1");
    ASSERT_FALSE(app.IsNull());
    app.LoadArx(CFilePath::FromNative(TEST_PLUGIN));
    std::wstring path = Path(L"图纸 01.dxf");
    SaveBlank(app, path);
    std::wstring script = Path(L"after.lsp");
    CTestEnv::WriteFile(CFilePath::Native(script), "(setvar \"CTAB\" \"Layout1\")\n(princ \"SCRIPT DONE\")\n");

    AcadDocuments docs = app.GetDocuments();
    AcadDocument doc = docs.Open(path, CAutoValue(0));
    ASSERT_FALSE(doc.IsNull());
    EXPECT_EQ(docs.GetCount(), 1);
    EXPECT_EQ(doc.GetReadOnly(), FALSE);
    Call(app, "ClearCommandLog");
    // The command queues the script's loading; the send returns after it ran.
    std::wstring shown;
    EXPECT_TRUE(doc.SendCommand(L"TESTQUEUE " + script + L"\n", &shown));
    std::wstring log = Log(app);
    ASSERT_NE(log.find(L"SCRIPT DONE"), std::wstring::npos) << CCodePage::Utf8(log);
    // The send answers what the command line showed meanwhile, and only that.
    EXPECT_EQ(shown, log);
    EXPECT_TRUE(doc.SendCommand(L"NOSUCHCMD ", &shown));
    EXPECT_EQ(shown, L"命令: NOSUCHCMD\n未知命令“NOSUCHCMD”。按 F1 查看帮助。\n");
    // A command that talks on past what the command line keeps answers
    // its last words; the call stands.
    std::wstring chatty = CFilePath::FromNative(CTestEnv::NewFolder("chatty") + "/chatty.lsp");
    std::string lines = "(setq a \"" + std::string(100000, 'x') + "\")\n";
    for (int k = 0; k < 11; ++k)
        lines += "(princ a)\n";
    CTestEnv::WriteFile(CFilePath::Native(chatty), lines + "(princ \"LAST WORDS\")\n");
    EXPECT_TRUE(doc.SendCommand(L"(load \"" + chatty + L"\")\n", &shown));
    EXPECT_GE(shown.size(), CHostEditor::kLogKept);
    EXPECT_LE(shown.size(), 2 * CHostEditor::kLogKept);
    EXPECT_NE(shown.find(L"LAST WORDS"), std::wstring::npos);
    EXPECT_LT(log.find(L"QUEUED"), log.find(L"SCRIPT DONE"));
    EXPECT_EQ(doc.ObjectResult<AcadLayout>(Get(doc, "ActiveLayout")).GetName(), L"Layout1");

    doc.Close(CAutoValue(1), CAutoValue(path));
    EXPECT_EQ(docs.GetCount(), 0);
    EXPECT_EQ(Audit(path), "0 0\n");
    // The replaced file is kept as the backup; no temporary file is left.
    std::vector<std::wstring> files;
    for (const auto& entry : fs::directory_iterator(CFilePath::Native(m_strFolder)))
        files.push_back(CFilePath::FromNative(entry.path().filename().string()));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::wstring>{L"after.lsp", L"图纸 01.bak", L"图纸 01.dxf"}));
    EXPECT_EQ(Audit(Path(L"图纸 01.bak")), "0 1\n");
    app.Quit();
}

TEST_F(HostAutomationTest, WhatIsNoReadableDrawingOpensAsNoDocumentAndTheLogSaysWhy)
{
    Register(L"R17.1", CFilePath::GetFolder(kCadhost), kCadhost);
    AcadApplication app = Create(L"AutoCAD.Application.17.1");
    ASSERT_FALSE(app.IsNull());
    struct Case
    {
        const wchar_t* name;
        std::string bytes;   // empty: no file
    };
    const Case cases[] = {
        {L"binary.dwg", std::string("AC1018\0\0\0\0\0\x0f\x01\x02", 14)},
        {L"corrupt.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n"},
        {L"missing.dxf", ""},
    };
    for (const Case& c : cases)
    {
        std::wstring path = Path(c.name);
        if (!c.bytes.empty())
            CTestEnv::WriteFile(CFilePath::Native(path), c.bytes);
        Call(app, "ClearCommandLog");
        EXPECT_TRUE(app.GetDocuments().Open(path, CAutoValue(0)).IsNull()) << CCodePage::Utf8(path);
        EXPECT_NE(Log(app).find(L"无法打开图形“" + path + L"”："), std::wstring::npos) << CCodePage::Utf8(Log(app));
    }
    EXPECT_EQ(app.GetDocuments().GetCount(), 0);
    app.Quit();
}

TEST_F(HostAutomationTest, SavingWhatCannotBeSavedFailsAndKeepsTheDrawingOpen)
{
    Register(L"R17.1", CFilePath::GetFolder(kCadhost), kCadhost);
    AcadApplication app = Create(L"AutoCAD.Application.17.1");
    ASSERT_FALSE(app.IsNull());
    AcadDocuments docs = app.GetDocuments();
    AcadDocument fresh = docs.Add(CAutoValue(L""));
    EXPECT_EQ(CCallCode::Of([&] { fresh.Close(CAutoValue(1), CAutoValue(L"")); }), CAutoException::kFailed);
    EXPECT_EQ(CCallCode::Of([&] { fresh.Save(); }), CAutoException::kFailed);
    EXPECT_EQ(docs.GetCount(), 1);
    std::wstring path = Path(L"a.dxf");
    fresh.Close(CAutoValue(1), CAutoValue(path));

    AcadDocument reading = docs.Open(path, CAutoValue(1));
    ASSERT_FALSE(reading.IsNull());
    EXPECT_EQ(reading.GetReadOnly(), TRUE);
    EXPECT_EQ(CCallCode::Of([&] { reading.Close(CAutoValue(1), CAutoValue(path)); }), CAutoException::kFailed);
    EXPECT_EQ(docs.GetCount(), 1);
    reading.Close(CAutoValue(0), CAutoValue(path));
    EXPECT_EQ(docs.GetCount(), 0);
    EXPECT_FALSE(CFilePath::Exists(Path(L"a.bak")));
    app.Quit();
}

TEST_F(HostAutomationTest, LayoutsOfANewDrawingAnswerFromThePlotCatalogue)
{
    Register(L"R17.1", CFilePath::GetFolder(kCadhost), kCadhost);
    AcadApplication app = Create(L"AutoCAD.Application.17.1");
    ASSERT_FALSE(app.IsNull());
    AcadDocument doc = app.GetDocuments().Add(CAutoValue(L""));
    ASSERT_FALSE(doc.IsNull());
    EXPECT_EQ(app.GetDocuments().Item(CAutoValue(L"drawing1.DXF")).GetHandle(), doc.GetHandle());
    AcadLayouts layouts = doc.GetLayouts();
    ASSERT_EQ(layouts.GetCount(), 2);
    EXPECT_EQ(layouts.Item(CAutoValue(0)).GetName(), L"Model");
    AcadLayout layout = layouts.Item(CAutoValue(1));
    EXPECT_EQ(layout.GetName(), L"Layout1");
    EXPECT_EQ(layout.GetTabOrder(), 1);
    EXPECT_EQ(layouts.Item(CAutoValue(L"LAYOUT1")).GetHandle(), layout.GetHandle());
    EXPECT_EQ(doc.GetPlotConfigurations().GetCount(), 0);

    EXPECT_EQ(layout.GetPlotDeviceNames().AsTextArray(),
              (std::vector<std::wstring>{L"无", L"PDF.pc3", L"PNG.pc3", L"PostScript.pc3"}));
    EXPECT_EQ(layout.GetPlotStyleTableNames().AsTextArray(),
              (std::vector<std::wstring>{L"acad.ctb", L"acad.stb", L"grayscale.ctb", L"monochrome.ctb",
                                         L"monochrome.stb"}));
    EXPECT_EQ(Get(layout, "ConfigName").AsText(), L"无");
    EXPECT_TRUE(layout.GetCanonicalMediaNames().AsTextArray().empty());
    layout.SetConfigName(L"PDF.pc3");
    EXPECT_EQ(Get(layout, "ConfigName").AsText(), L"PDF.pc3");
    std::vector<std::wstring> media = layout.GetCanonicalMediaNames().AsTextArray();
    ASSERT_EQ(media.size(), 10u);
    EXPECT_EQ(media[0], L"ISO_A4_(210.00_x_297.00_MM)");
    EXPECT_EQ(layout.GetLocaleMediaName(media[0]), L"ISO A4 (210.00 x 297.00 毫米)");
    EXPECT_EQ(CCallCode::Of([&] { layout.GetLocaleMediaName(L"VGA_(640.00_x_480.00_Pixels)"); }),
              CAutoException::kBadArguments);
    EXPECT_EQ(CCallCode::Of([&] { layout.SetConfigName(L"Plotter.pc3"); }), CAutoException::kBadArguments);

    layout.SetCenterPlot(TRUE);
    layout.SetUseStandardScale(TRUE);
    layout.SetStandardScale(16);
    EXPECT_EQ(CCallCode::Of([&] { layout.SetStandardScale(33); }), CAutoException::kBadArguments);
    layout.SetWindowToPlot(CAutoValue(CAutoValue::Point{0, 0}), CAutoValue(CAutoValue::Point{420, 297}));
    EXPECT_TRUE(Get(layout, "CenterPlot").AsBool());
    EXPECT_TRUE(Get(layout, "UseStandardScale").AsBool());
    EXPECT_EQ(Get(layout, "StandardScale").AsInt(), 16);
    doc.GetPlot().SetQuietErrorMode(TRUE);

    doc.SetActiveLayout(layout);
    EXPECT_EQ(doc.ObjectResult<AcadLayout>(Get(doc, "ActiveLayout")).GetHandle(), layout.GetHandle());
    doc.SetVariable(L"TILEMODE", CAutoValue(1));
    EXPECT_EQ(doc.ObjectResult<AcadLayout>(Get(doc, "ActiveLayout")).GetName(), L"Model");
    EXPECT_EQ(CCallCode::Of([&] { doc.SetVariable(L"NOSUCHVAR", CAutoValue(1)); }), CAutoException::kBadArguments);
    EXPECT_EQ(CCallCode::Of([&] { doc.SetVariable(L"TILEMODE", CAutoValue(L"1")); }),
              CAutoException::kTypeMismatch);

    // A closed drawing's objects are gone with it.
    doc.Close(CAutoValue(0), CAutoValue(L""));
    EXPECT_EQ(CCallCode::Of([&] { doc.GetReadOnly(); }), CAutoException::kBadHandle);
    EXPECT_EQ(CCallCode::Of([&] { layout.GetName(); }), CAutoException::kBadHandle);
    EXPECT_EQ(CCallCode::Of([&] { layouts.GetCount(); }), CAutoException::kBadHandle);
    app.Quit();
}

TEST_F(HostAutomationTest, TheVersionIndependentProgIdAttachesToTheRunningHost)
{
    Register(L"R17.1", CFilePath::GetFolder(kCadhost), kCadhost);
    AcadApplication app = Create(L"AutoCAD.Application.17.1");
    ASSERT_FALSE(app.IsNull());
    std::wstring classId;
    ASSERT_TRUE(CAutoRegistration::ClassIdFromProgId(L"AutoCAD.Application", classId));
    AcadApplication attached;
    std::wstring error;
    ASSERT_TRUE(attached.AttachRunning(classId, error)) << CCodePage::Utf8(error);
    EXPECT_EQ(attached.GetClient()->GetServerPid(), app.GetClient()->GetServerPid());
    EXPECT_EQ(attached.GetVersion().substr(0, 4), L"17.1");
    app.GetDocuments().Add(CAutoValue(L""));
    EXPECT_EQ(attached.GetDocuments().GetCount(), 1);
    attached.Quit();
}

TEST_F(HostAutomationTest, TheServerEntryDecidesWhichReleaseStarts)
{
    std::wstring newer = InstallFolder("acad2008");
    std::wstring older = InstallFolder("acad2006");
    Register(L"R17.1", newer, CFilePath::Join(newer, L"cadhost"));
    Register(L"R16.2", older, CFilePath::Join(older, L"cadhost"));
    AcadApplication started = Create(L"AutoCAD.Application");
    ASSERT_FALSE(started.IsNull());
    EXPECT_EQ(started.GetVersion().substr(0, 4), L"16.2");
    EXPECT_EQ(Call(started, "Caption").AsText(), L"AutoCAD 2006");

    std::wstring error;
    ASSERT_TRUE(CAutoRegistration::RegisterAcadServer(ServerCommand(CFilePath::Join(newer, L"cadhost")), error));
    AcadApplication other = Create(L"AutoCAD.Application");
    ASSERT_FALSE(other.IsNull());
    EXPECT_EQ(other.GetVersion().substr(0, 4), L"17.1");
    EXPECT_NE(other.GetClient()->GetServerPid(), started.GetClient()->GetServerPid());
    started.Quit();
    other.Quit();
}

TEST_F(HostAutomationTest, AKilledHostIsAnErrorNotAHang)
{
    Register(L"R17.1", CFilePath::GetFolder(kCadhost), kCadhost);
    AcadApplication app = Create(L"AutoCAD.Application.17.1");
    ASSERT_FALSE(app.IsNull());
    pid_t pid = app.GetClient()->GetServerPid();
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(WaitUntilGone(pid));
    app.GetClient()->SetCallTimeout(5000);
    EXPECT_EQ(CCallCode::Of([&] { app.GetVersion(); }), CAutoException::kDisconnected);
    AcadApplication none;
    std::wstring error;
    EXPECT_FALSE(none.AttachRunning(CAutoRegistration::AcadClassId(), error, 5000));
}

TEST_F(HostAutomationTest, AHostInsideACommandAnswersBusy)
{
    Register(L"R17.1", CFilePath::GetFolder(kCadhost), kCadhost);
    CHostConsoleProcess host;
    ASSERT_TRUE(host.Start({CADHOST}));
    m_hosts.push_back(host.GetPid());
    ASSERT_TRUE(host.Type("(ARXLOAD \"" TEST_PLUGIN "\")\nTESTASK\n"));
    ASSERT_TRUE(host.WaitFor("选择点: ", kStartMs)) << host.GetOutput();

    AcadApplication app;
    std::wstring error;
    ASSERT_TRUE(app.AttachRunning(CAutoRegistration::AcadClassId(), error)) << CCodePage::Utf8(error);
    EXPECT_EQ(CCallCode::Of([&] { app.GetVersion(); }), CAutoException::kBusy);
    CCancelFilter filter;
    app.GetClient()->SetMessageFilter(&filter);
    EXPECT_EQ(CCallCode::Of([&] { app.GetVersion(); }), CAutoException::kCancelled);
    EXPECT_EQ(filter.m_nRejected, 1);

    // Still busy while the command waits for its question's answer.
    ASSERT_TRUE(host.Type("1,2\n"));
    ASSERT_TRUE(host.WaitFor("[是(Y)/否(N)]", kStartMs)) << host.GetOutput();
    EXPECT_EQ(CCallCode::Of([&] { app.GetVersion(); }), CAutoException::kCancelled);
    ASSERT_TRUE(host.Type("Y\n"));
    ASSERT_TRUE(host.WaitFor("PICK 5100 1,2,0 ANSWER 6", kStartMs)) << host.GetOutput();
    // The command prints its last line just before it ends: a call that
    // comes in between is still answered busy, so it is tried again.
    CRetryFilter retry;
    app.GetClient()->SetMessageFilter(&retry);
    EXPECT_EQ(app.GetVersion().substr(0, 4), L"17.1");

    // Quit ends a host at its console too.
    app.Quit();
    EXPECT_TRUE(WaitUntilGone(host.GetPid()));
}

// A command that holds the host's thread without polling leaves the answers
// to the host's busy watcher: command after command, other clients are told
// busy while it holds, and are answered again once it has ended.
TEST_F(HostAutomationTest, EveryCommandHoldingTheHostLeavesOtherClientsBusyAndAnswersItsCaller)
{
    Register(L"R17.1", CFilePath::GetFolder(kCadhost), kCadhost);
    AcadApplication app = Create(L"AutoCAD.Application.17.1");
    ASSERT_FALSE(app.IsNull());
    app.LoadArx(CFilePath::FromNative(TEST_PLUGIN));
    AcadDocument doc = app.GetDocuments().Add(CAutoValue(L""));
    ASSERT_FALSE(doc.IsNull());
    AcadApplication other;
    std::wstring error;
    ASSERT_TRUE(other.AttachRunning(CAutoRegistration::AcadClassId(), error)) << CCodePage::Utf8(error);
    // Neither call may outlast the command's own bound by much.
    app.GetClient()->SetWorkTimeout(kStartMs);
    other.GetClient()->SetCallTimeout(kStartMs);

    for (int command = 1; command <= 3; ++command)
    {
        // The command holds the host until the go-ahead file exists.
        std::wstring go = Path(L"go ahead " + std::to_wstring(command));
        std::atomic<int> sent{-1};
        std::thread sender([&] { sent = CCallCode::Of([&] { doc.SendCommand(L"TESTHOLD " + go + L"\n"); }); });
        int code = 0;
        while (sent == -1 && (code = CCallCode::Of([&] { other.GetVersion(); })) != CAutoException::kBusy)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(code, CAutoException::kBusy) << command;
        CTestEnv::WriteFile(CFilePath::Native(go), "");
        sender.join();

        EXPECT_EQ(sent, 0) << command;
        EXPECT_EQ(other.GetVersion().substr(0, 4), L"17.1") << command;
    }
    const std::wstring log = Log(app);
    size_t held = 0;
    for (size_t at = log.find(L"HELD 1"); at != std::wstring::npos; at = log.find(L"HELD 1", at + 1))
        ++held;
    EXPECT_EQ(held, 3u) << CCodePage::Utf8(log);
    app.Quit();
}
}

// A drawing is written only when something may have changed it since it was
// read or saved: a job's Save followed by Close with saving writes once, so
// the backup keeps the drawing as it was before the job.
TEST_F(HostAutomationTest, OnlyAChangedDrawingIsWrittenAndSaveThenCloseWritesOnce)
{
    AcadApplication app = CreateWithPlugIn();
    ASSERT_FALSE(app.IsNull());
    struct Case
    {
        const char* name;
        std::function<void(AcadDocument&)> change;   // null: nothing
        bool writes;
    };
    const Case cases[] = {
        {"nothing", nullptr, false},
        {"a session variable", [](AcadDocument& d) { d.SetVariable(L"FILEDIA", CAutoValue(0)); }, false},
        {"a drawing variable", [](AcadDocument& d) { d.SetVariable(L"CTAB", CAutoValue(L"Layout1")); }, true},
        {"a command", [](AcadDocument& d) { d.SendCommand(L"qut_wjylbc "); }, true},
        {"a page setup", [](AcadDocument& d) { d.GetLayouts().Item(CAutoValue(1)).SetCenterPlot(TRUE); }, true},
    };
    for (const Case& c : cases)
    {
        std::wstring path = Path(CCodePage::Wide(c.name) + L".dxf");
        std::wstring backup = Path(CCodePage::Wide(c.name) + L".bak");
        SaveBlank(app, path);
        const std::string original = CTestEnv::ReadFile(CFilePath::Native(path));
        struct stat before{};
        ::stat(CFilePath::Native(path).c_str(), &before);

        AcadDocument doc = app.GetDocuments().Open(path, CAutoValue(0));
        ASSERT_FALSE(doc.IsNull()) << c.name;
        if (c.change)
            c.change(doc);
        doc.Save();
        doc.Close(CAutoValue(1), CAutoValue(path));

        struct stat after{};
        ::stat(CFilePath::Native(path).c_str(), &after);
        // A write replaces the file, so the file is another one.
        EXPECT_EQ(after.st_ino != before.st_ino, c.writes) << c.name;
        EXPECT_EQ(CFilePath::Exists(backup), c.writes) << c.name;
        EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(c.writes ? backup : path)), original) << c.name;
        EXPECT_EQ(Audit(path).substr(0, 2), "0 ") << c.name;
    }
    app.Quit();
}

// A drawing another process holds opens read-only; saving it is an error of
// the call, for Save and for Close with saving, and the file stays as it was.
TEST_F(HostAutomationTest, SavingADrawingAnotherProcessHoldsIsAnErrorOfTheCall)
{
    AcadApplication app = CreateWithPlugIn();
    ASSERT_FALSE(app.IsNull());
    std::wstring path = Path(L"held.dxf");
    SaveBlank(app, path);
    const std::string original = CTestEnv::ReadFile(CFilePath::Native(path));
    CFileLock held;
    std::wstring error;
    ASSERT_TRUE(held.Lock(path, CFileLock::kExclusive, error)) << CCodePage::Utf8(error);

    AcadDocument doc = app.GetDocuments().Open(path, CAutoValue(0));
    ASSERT_FALSE(doc.IsNull());
    EXPECT_EQ(doc.GetReadOnly(), TRUE);
    doc.SendCommand(L"qut_wjylbc ");
    EXPECT_EQ(CCallCode::Of([&] { doc.Save(); }), CAutoException::kFailed);
    EXPECT_EQ(CCallCode::Of([&] { doc.Close(CAutoValue(1), CAutoValue(path)); }), CAutoException::kFailed);
    doc.Close(CAutoValue(0), CAutoValue(path));
    EXPECT_EQ(app.GetDocuments().GetCount(), 0);
    EXPECT_EQ(CTestEnv::ReadFile(CFilePath::Native(path)), original);
    EXPECT_FALSE(CFilePath::Exists(Path(L"held.bak")));
    app.Quit();
}

// A person's host at its console loads a plug-in, then the same path once its
// file has changed; the host lives on and QUIT ends it cleanly.
class HostPluginReloadTest : public HostAutomationTest
{
protected:
    // Loads path at the console, has mend change its file, loads it again.
    std::string LoadTwice(const std::string& path, const std::function<void()>& mend, int& status)
    {
        CHostConsoleProcess host;
        EXPECT_TRUE(host.Start({CADHOST}));
        EXPECT_TRUE(host.Type("(ARXLOAD \"" + path + "\")\n(princ \"FIRST\")\n"));
        EXPECT_TRUE(host.WaitFor("FIRST", kStartMs)) << host.GetOutput();
        mend();
        EXPECT_TRUE(host.Type("(ARXLOAD \"" + path + "\")\n(princ \"ALIVE\")\nQUIT\n"));
        EXPECT_TRUE(host.WaitFor("ALIVE", kStartMs)) << host.GetOutput();
        EXPECT_TRUE(host.Finish(kStartMs)) << host.GetOutput();
        status = host.GetWaitStatus();
        return host.GetOutput();
    }
};

// A refused module stays mapped by its unique state: its file mended, by a
// new file or in place, is refused with the way out rather than run sharing
// the refused one's state.
TEST_F(HostPluginReloadTest, APlugInMendedAfterARefusalWaitsForANewHost)
{
    for (const bool inPlace : {false, true})
    {
        SCOPED_TRACE(inPlace ? "in place" : "new file");
        const std::string path = CTestEnv::NewFolder(inPlace ? "inplace" : "newfile") + "/held.arx";
        std::filesystem::copy_file(TEST_PLUGIN_HELD_REFUSED, path);
        int status = -1;
        const std::string out = LoadTwice(path, [&] {
            if (!inPlace)
                std::filesystem::remove(path);
            CTestEnv::WriteFile(path, CTestEnv::ReadFile(TEST_PLUGIN_HELD_MENDED));
        }, status);
        EXPECT_EQ(out.find("HELD STATE [REFUSED]"), std::string::npos) << out;
        EXPECT_NE(out.find("此前从这个路径加载的模块仍留在 CAD 宿主中，请重新启动 CAD 宿主后再加载。"), std::string::npos)
            << out;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << out;
    }
}

// A file that is no plug-in is refused unmapped: its start never runs.
TEST_F(HostPluginReloadTest, AFileWithoutEntryPointsIsNeverMapped)
{
    int status = -1;
    const std::string out = LoadTwice(TEST_PLUGIN_NO_ENTRY, [] {}, status);
    EXPECT_NE(out.find("缺少 acrxGetApiVersion 或 acrxEntryPoint"), std::string::npos) << out;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << out;
}
