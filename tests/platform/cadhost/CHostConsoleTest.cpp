/*
 * Drives the built cadhost binary end to end through CHostRun: each test feeds a whole console
 * script on standard input, then checks the captured text, the exit code and the files left
 * behind. SetUp gives every test a fresh registry, so registrations and running-object entries
 * made in one test stay within it. The scenarios cover loading a plug-in and ending a session by
 * QUIT or by end of input. They also cover registering a release, SAVEAS and QSAVE with names
 * relative to a working folder, QUIT's save prompts, removal of stale automation sockets and
 * registry entries, and option parsing. TextOf reads a written drawing back through the database
 * to confirm what was saved.
 */
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbText.h>
#include "CAcDbFixture.h"
#include <base/CCodePage.h>
#include "CHostRun.h"
#include <automation/CRunningObjectTable.h>
#include <base/CTempFolder.h>
#include "CTestEnv.h"
#include <registry/RegApi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class HostConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override { CTestEnv::NewRegistry(); }

    // Prepends the host binary to args, runs it in folder with input as its whole console script
    // and returns all it printed. The run must succeed within the limit of 30 given to CHostRun
    // and exit with expectedCode, and the output is attached to either failure.
    static std::string Host(const std::vector<std::string>& args, const std::string& input, int expectedCode = 0,
                            const std::string& folder = "")
    {
        std::vector<std::string> all = {CADHOST};
        all.insert(all.end(), args.begin(), args.end());
        std::string output;
        int code = -1;
        EXPECT_TRUE(CHostRun::Run(all, input, output, code, 30, folder)) << output;
        EXPECT_EQ(code, expectedCode) << output;
        return output;
    }
};

TEST_F(HostConsoleTest, ThePlugInMarksTheTitleWhileItIsLoaded)
{
    std::string arx = RUNVALE2007;
    // The module is loaded through Lisp and unloaded by ARXUNLOAD, which reads the module's name
    // from the next line.
    std::string out = Host({}, "(ARXLOAD \"" + arx + "\")\nARXUNLOAD\nRunvale2007.arx\n");
    size_t marked = out.find("窗口标题：AutoCAD（紫檀木批量处理中）");
    // Searching from the marked position requires the restored title to come after the marked one;
    // if the mark is missing, this search fails too.
    size_t restored = out.find("窗口标题：AutoCAD 2007\n", marked);
    EXPECT_NE(marked, std::string::npos) << out;
    EXPECT_NE(restored, std::string::npos) << out;
    EXPECT_NE(out.find("Runvale2007.arx 已卸载。"), std::string::npos) << out;
}

TEST_F(HostConsoleTest, QuitEndsTheHostAndTheEndOfInputDoesToo)
{
    // Lines after QUIT are never read, so the second princ must not show.
    std::string out = Host({}, "(princ \"one\")\nQUIT\n(princ \"two\")\n");
    EXPECT_NE(out.find("one"), std::string::npos) << out;
    EXPECT_EQ(out.find("two"), std::string::npos) << out;
    // With no trailing newline and no QUIT, the host must still run the last line and exit 0 when
    // input ends.
    EXPECT_NE(Host({}, "(princ \"last\")").find("last"), std::string::npos);
}

TEST_F(HostConsoleTest, RegisteringMakesTheHostStandForThatRelease)
{
    // find("") matches any output at position 0, so this line checks only the run's success and
    // exit code.
    EXPECT_NE(Host({"--register", "R16.2"}, "").find(""), std::string::npos);
    // This later run has no options and takes the registration from the registry the first run
    // wrote within this test.
    std::string out = Host({}, "(getvar \"ACADVER\")\n");
    EXPECT_NE(out.find("窗口标题：AutoCAD 2006"), std::string::npos) << out;
    EXPECT_NE(out.find("\"16.2\""), std::string::npos) << out;
    // An unknown release is refused with exit code 1 and named in the output.
    EXPECT_NE(Host({"--register", "R99"}, "", 1).find("R99"), std::string::npos);
}

// The drawing's single text, read back by the database.
std::wstring TextOf(const std::string& path)
{
    AcDbDatabase db;
    if (db.readDwgFile(CCodePage::Wide(path)) != Acad::eOk)
        return L"<unreadable>";
    AcDbBlockTableRecord* model = nullptr;
    std::wstring found = L"<none>";
    if (acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return found;
    for (auto it = model->newIterator(); !it->done(); it->step())
    {
        AcDbText* text = nullptr;
        if (acdbOpenObject(text, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        found = text->textString();
        text->close();
    }
    model->close();
    return found;
}

TEST_F(HostConsoleTest, SaveAsFromAPipeSavesACopyNamedRelativeToTheWorkingFolder)
{
    std::string folder = CTestEnv::NewFolder("saveas");
    CAcDbFixture::Drawing drawing;
    drawing.model = CAcDbFixture::Text(1, 1, 1, "KEEP");
    CTestEnv::WriteFile(folder + "/in.dxf", CAcDbFixture::R2000(drawing));
    // Both the drawing argument and the SAVEAS answer are relative to the working folder. The
    // title must then move from in.dxf to the copy while in.dxf stays byte for byte as written.
    std::string out = Host({"in.dxf"}, "SAVEAS\nout.dxf\nQUIT\n", 0, folder);
    EXPECT_NE(out.find("窗口标题：AutoCAD 2007 - [in.dxf]"), std::string::npos) << out;
    EXPECT_NE(out.find("窗口标题：AutoCAD 2007 - [out.dxf]"), std::string::npos) << out;
    EXPECT_EQ(TextOf(folder + "/out.dxf"), L"KEEP");
    EXPECT_EQ(CTestEnv::ReadFile(folder + "/in.dxf"), CAcDbFixture::R2000(drawing));
}

TEST_F(HostConsoleTest, APersonOpensADrawingRunsACommandAndSavesAfterABadOpen)
{
    std::string folder = CTestEnv::NewFolder("console");
    CAcDbFixture::Drawing drawing;
    drawing.model = CAcDbFixture::Text(1, 1, 1, "OLD");
    std::string path = folder + "/plan.dxf";
    CTestEnv::WriteFile(path, CAcDbFixture::R2000(drawing));
    // fake.dwg holds only a few bytes, so the first OPEN fails and the host must go on reading and
    // open plan.dxf next.
    CTestEnv::WriteFile(folder + "/fake.dwg", std::string("AC1018\0\0\0\0", 10));
    std::string plugin = TEST_PLUGIN;
    // The three lines after TESTTEXT answer its prompts; QSAVE then writes plan.dxf in place
    // before QUIT.
    std::string out = Host({}, "OPEN\nfake.dwg\nOPEN\nplan.dxf\n(ARXLOAD \"" + plugin +
                                   "\")\nTESTTEXT\n1.2,1.2\nNEW TEXT\nQSAVE\nQUIT\n",
                           0, folder);
    EXPECT_NE(out.find("无法打开图形“fake.dwg”"), std::string::npos) << out;
    EXPECT_NE(out.find("TEXT 0"), std::string::npos) << out;
    EXPECT_NE(out.find("已保存“" + path + "”"), std::string::npos) << out;
    EXPECT_EQ(TextOf(path), L"NEW TEXT");
    // QSAVE over an existing file keeps the old content as plan.bak.
    EXPECT_NE(CTestEnv::ReadFile(folder + "/plan.bak").find("OLD"), std::string::npos);
}
// QUIT asks for each changed drawing, as AutoCAD does: Y or Enter saves, N
// gives the changes up, C stays, input that ends answers No. A drawing
// nothing changed (only opened, or saved) is not asked about.
TEST_F(HostConsoleTest, QuitAsksWhetherToSaveEachChangedDrawing)
{
    // Each case runs the host on plan.dxf with one script. asked says whether the save prompt for
    // plan.dxf appears, saved whether plan.dxf differs from its source afterwards, and quit
    // whether the trailing princ stayed unrun. For example, with "maybe" then N, ZOOM E has
    // changed the view, so QUIT asks; "maybe" is not taken as an answer, and N then quits unsaved.
    const struct
    {
        const char* input;
        bool asked;
        bool saved;
        bool quit;   // the line after QUIT's answers never runs
    } cases[] = {
        {"ZOOM\nE\nQUIT\n", true, false, true},
        {"ZOOM\nE\nQUIT\nN\n(princ \"AFTER\")\n", true, false, true},
        {"ZOOM\nE\nQUIT\nY\n(princ \"AFTER\")\n", true, true, true},
        {"ZOOM\nE\nQUIT\n\n(princ \"AFTER\")\n", true, true, true},
        {"ZOOM\nE\nQUIT\nC\n(princ \"AFTER\")\n", true, false, false},
        {"ZOOM\nE\nQUIT\nmaybe\nN\n(princ \"AFTER\")\n", true, false, true},
        {"QUIT\n(princ \"AFTER\")\n", false, false, true},
        {"ZOOM\nE\nQSAVE\nQUIT\n(princ \"AFTER\")\n", false, true, true},
        {"OPEN\nother.dxf\nQUIT\n(princ \"AFTER\")\n", false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        std::string folder = CTestEnv::NewFolder("quit");
        CAcDbFixture::Drawing drawing;
        drawing.model = CAcDbFixture::Line(0, 0, 100, 50);
        const std::string source = CAcDbFixture::R2000(drawing);
        CTestEnv::WriteFile(folder + "/plan.dxf", source);
        CTestEnv::WriteFile(folder + "/other.dxf", source);
        // Each case gets a fresh folder, so a plan.dxf saved by one case never becomes the next
        // case's source.
        std::string out = Host({"plan.dxf"}, c.input, 0, folder);
        EXPECT_EQ(out.find("是否保存对“plan.dxf”的修改?") != std::string::npos, c.asked) << out;
        // other.dxf is opened only in the last case and must never be asked about.
        EXPECT_EQ(out.find("other.dxf”的修改") == std::string::npos, true) << out;
        EXPECT_EQ(CTestEnv::ReadFile(folder + "/plan.dxf") != source, c.saved) << out;
        EXPECT_EQ(out.find("AFTER") == std::string::npos, c.quit) << out;
    }
}

// A process id that no process has now: a child that has ended and been reaped.
pid_t DeadPid()
{
    // The child exits at once and is reaped, so its id names no process afterwards.
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

void LeaveSocket(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The value-initialised address leaves the last byte of sun_path zero, so the name stays
    // terminated even when path is too long.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    // Closing the descriptor leaves the bound socket file on disk, as a killed host would.
    close(fd);
}

TEST_F(HostConsoleTest, AtStartTheHostRemovesWhatKilledHostsLeft)
{
    std::wstring folder;
    std::wstring error;
    ASSERT_TRUE(CTempFolder::Get(folder, error));
    std::string dir = CCodePage::Utf8(folder);
    // Four names in the host's temp folder: a socket of a dead process, a socket of this living
    // process, a dead process's file with an extra suffix, and a plain file with a socket's name.
    // Only the first may be removed.
    std::string dead = dir + "/automation-" + std::to_string(DeadPid()) + ".sock";
    std::string living = dir + "/automation-" + std::to_string(getpid()) + ".sock";
    std::string notSocket = dir + "/automation-" + std::to_string(DeadPid()) + ".sock.txt";
    std::string plainFile = dir + "/automation-" + std::to_string(DeadPid()) + ".sock";
    LeaveSocket(dead);
    LeaveSocket(living);
    CTestEnv::WriteFile(notSocket, "x");
    CTestEnv::WriteFile(plainFile, "x");
    // Writes a running-object entry for classId that holds a pid and a socket path, as a running
    // host would register itself.
    auto enter = [](const std::wstring& classId, DWORD pid) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, CRunningObjectTable::KeyPath(classId).c_str(), 0, nullptr, 0,
                                 KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(key, L"Pid", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pid), sizeof pid);
        const wchar_t socket[] = L"/nowhere.sock";
        RegSetValueEx(key, L"Socket", 0, REG_SZ, reinterpret_cast<const BYTE*>(socket), sizeof socket);
        RegCloseKey(key);
    };
    enter(L"{DEAD}", static_cast<DWORD>(DeadPid()));
    enter(L"{LIVING}", static_cast<DWORD>(getpid()));

    // A host that quits at once is enough to run its startup cleanup.
    Host({}, "QUIT\n");
    namespace fs = std::filesystem;
    // symlink_status looks at the path itself, so even a dangling entry would count as left
    // behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dead)));
    EXPECT_TRUE(fs::is_socket(living));
    EXPECT_TRUE(fs::exists(notSocket));
    EXPECT_TRUE(fs::exists(plainFile));
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, CRunningObjectTable::KeyPath(L"{DEAD}").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    // The living test process's entry must survive; key is closed below only after this open.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, CRunningObjectTable::KeyPath(L"{LIVING}").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
}
}

namespace
{
// Help and options: help is no error, a mistyped option is one and opens
// nothing, and after "--" a name that looks like an option is a drawing.
TEST_F(HostConsoleTest, HelpPrintsTheUsageAndAnUnknownOptionIsAUsageError)
{
    for (const char* help : {"--help", "-h"})
    {
        // Help exits 0 and prints the usage without starting a session, which would print a title
        // line.
        std::string out = Host({help}, "");
        EXPECT_NE(out.find("用法：cadhost [--] [图形文件 ...]"), std::string::npos) << out;
        EXPECT_EQ(out.find("窗口标题"), std::string::npos) << out;
    }
    std::string folder = CTestEnv::NewFolder("options");
    CTestEnv::WriteFile(folder + "/--plan.dxf", CAcDbFixture::R2000({}));
    // Without "--" the name counts as an unknown option: exit code 2, the usage text, and no OPEN.
    std::string out = Host({"--plan.dxf"}, "", 2, folder);
    EXPECT_NE(out.find("cadhost: 未知的选项“--plan.dxf”"), std::string::npos) << out;
    EXPECT_NE(out.find("用法："), std::string::npos) << out;
    EXPECT_EQ(out.find("命令: OPEN"), std::string::npos) << out;

    // After "--" the same name opens as a drawing, which DWGNAME then reports.
    out = Host({"--", "--plan.dxf"}, "(getvar \"DWGNAME\")\n", 0, folder);
    EXPECT_NE(out.find("\"--plan.dxf\""), std::string::npos) << out;
}
}
