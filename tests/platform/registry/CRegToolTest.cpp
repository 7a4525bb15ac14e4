// runvale-reg through the built executable (standard input is never a
// terminal there), and its questions through CRegTool with a scripted
// terminal.
#include <registry/CRegKeyData.h>
#include <registry/CRegTool.h>
#include "CTestEnv.h"
#include <registry/RegApi.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <map>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// Outcome of one run of the tool: its exit status, whether the watchdog killed it, and everything
// it wrote to standard output and standard error.
struct RunResult
{
    int exitCode = -1;   // -1 when a signal ended it (or it was killed for taking too long)
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Runs runvale-reg with standard input from /dev/null and both outputs caught;
// killed when it runs past timeoutSeconds.
RunResult RunReg(const std::vector<std::string>& args, int timeoutSeconds = 120)
{
    int outPipe[2];
    int errPipe[2];
    // Both pipes are made before forking so the child inherits the write ends; if either cannot be
    // made, a default RunResult with exitCode -1 is returned.
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0)
    {
        // Standard input from /dev/null means the tool sees no terminal, so anything that would
        // ask a question must be given /f or /y instead.
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        // argv[0] is the executable's own path, and the list ends with the nullptr that execv
        // needs.
        std::vector<char*> argv{const_cast<char*>(RUNVALE_REG_EXE)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(RUNVALE_REG_EXE, argv.data());
        // Reached only when execv itself failed; 127 is the status shells use for a command that
        // could not be run.
        _exit(127);
    }
    // The parent closes its copies of the write ends; otherwise read would never reach end of file
    // after the child exits, and the loop would run until the deadline.
    close(outPipe[1]);
    close(errPipe[1]);
    RunResult result;
    // Both pipes are drained together: reading one to its end first could stall if the child
    // filled the other pipe's buffer and blocked on it.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    // open counts the pipes not yet at end of file, and the loop ends only when both are closed. A
    // killed child closes its ends too, so the deadline bounds the wait.
    for (int open = 2; open > 0;)
    {
        // The kill is sent only once; after it the loop goes on reading until both pipes close.
        if (std::chrono::steady_clock::now() > deadline && !result.timedOut)
        {
            result.timedOut = true;
            kill(pid, SIGKILL);
        }
        // A 100 ms timeout makes the loop recheck the deadline even while the child writes
        // nothing.
        poll(fds, 2, 100);
        for (int i = 0; i < 2; ++i)
        {
            // POLLHUP without data still needs a read, which then returns 0 and closes that pipe.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            ssize_t got = read(fds[i].fd, buffer, sizeof(buffer));
            if (got > 0)
                sinks[i]->append(buffer, got);
            else
            {
                // End of file or a read error closes the descriptor, and fd -1 makes poll ignore
                // that entry from then on.
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A death by signal, including the watchdog's SIGKILL, leaves exitCode at -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The same key twice: as the tool's command line takes it, with the root abbreviated, and as the
// registry calls take it, as a path below HKEY_LOCAL_MACHINE.
const std::string kProduct = "HKLM\\SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统";
const std::wstring kProductPath = L"SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统";

class CRegToolTest : public ::testing::Test
{
protected:
    // Each test starts with a new empty store; the path lets a test overwrite the file or open it
    // with SQLite directly.
    void SetUp() override { m_strStore = CTestEnv::NewRegistry(); }

    // Creates the key if it is missing. The status is not checked, so a failure comes back as
    // nullptr; the caller closes the handle.
    static HKEY Key(const std::wstring& path, HKEY root = HKEY_LOCAL_MACHINE)
    {
        HKEY key = nullptr;
        RegCreateKeyEx(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        return key;
    }
    static void Put(const std::wstring& path, const std::wstring& name, DWORD type,
                    const std::string& bytes)
    {
        HKEY key = Key(path);
        // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
        // after a failed write.
        ASSERT_EQ(CRegKeyData::WriteValue(key, {name, type, bytes}), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    static void PutText(const std::wstring& path, const std::wstring& name, const std::wstring& text)
    {
        Put(path, name, REG_SZ, CRegKeyData::TextBytes(text));
    }
    static void PutDword(const std::wstring& path, const std::wstring& name, DWORD value)
    {
        // The DWORD's four bytes in host order; on a little-endian machine 10 becomes 0A 00 00 00,
        // the bytes the add test expects.
        Put(path, name, REG_DWORD, std::string(reinterpret_cast<const char*>(&value), 4));
    }
    // The value, or a text naming the failure.
    static std::wstring Text(const std::wstring& path, const std::wstring& name)
    {
        // A failure comes back as its status in angle brackets, so a missing value reads as "<2>"
        // (ERROR_FILE_NOT_FOUND is 2); a value that is not REG_SZ gives "<type>".
        HKEY key = nullptr;
        CRegKeyData::Value value;
        LONG status = RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key);
        if (status == ERROR_SUCCESS)
            status = CRegKeyData::ReadValue(key, name, value);
        // key stays nullptr when the open fails, so only an opened key is closed.
        if (key)
            RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            return L"<" + std::to_wstring(status) + L">";
        return value.type == REG_SZ ? CRegKeyData::Text(value) : L"<type>";
    }
    static bool Exists(const std::wstring& path)
    {
        HKEY key = nullptr;
        LONG status = RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key);
        if (key)
            RegCloseKey(key);
        return status == ERROR_SUCCESS;
    }
    // Every key below path with its values, as one comparable text.
    static std::map<std::wstring, std::vector<std::string>> Tree(HKEY key, const std::wstring& name)
    {
        // Keys are named by their path below the starting key, so trees read before and after a
        // round trip compare equal; each value becomes name|type|bytes in the order it was read.
        std::map<std::wstring, std::vector<std::string>> tree;
        std::vector<CRegKeyData::Value> values;
        std::vector<std::wstring> subKeys;
        CRegKeyData::ReadValues(key, values);
        CRegKeyData::ReadSubKeys(key, subKeys);
        for (const auto& v : values)
            tree[name].push_back(CRegKeyData::TextBytes(v.name) + "|" + std::to_string(v.type) +
                                 "|" + v.bytes);
        // Adds an entry even for a key without values, so an empty key lost on import still shows
        // as a difference.
        tree[name];
        for (const std::wstring& sub : subKeys)
        {
            HKEY child = nullptr;
            RegOpenKeyEx(key, sub.c_str(), 0, KEY_READ, &child);
            // merge moves the child's entries in; every path is different, so no entry is dropped.
            tree.merge(Tree(child, name + L"\\" + sub));
            RegCloseKey(child);
        }
        return tree;
    }

    std::string m_strStore;
};

TEST_F(CRegToolTest, InstallStepWritesTheLocation)
{
    // /f answers the overwrite question, which cannot be asked because standard input is not a
    // terminal.
    RunResult run = RunReg({"add", kProduct, "/v", "Location", "/d", "/opt/runvale 紫檀", "/f"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "The operation completed successfully.\n");
    // Read back as "location": value names match without regard to case.
    EXPECT_EQ(Text(kProductPath, L"location"), L"/opt/runvale 紫檀");
}

TEST_F(CRegToolTest, QueryPrintsRegsLayout)
{
    PutText(kProductPath, L"Location", L"/opt/runvale");
    PutDword(kProductPath, L"Count", 10);
    Put(kProductPath, L"Bin", REG_BINARY, std::string("\x00\xAB\x10", 3));
    PutText(kProductPath, L"", L"默认");
    PutText(kProductPath + L"\\QEXSoftProf", L"V", L"1");
    // Key alone makes an empty subkey, and its handle is closed at once.
    RegCloseKey(Key(kProductPath + L"\\Empty"));
    const std::string name = "HKEY_LOCAL_MACHINE\\SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统";

    RunResult run = RunReg({"query", kProduct});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A blank line, then the full key name with the root spelled out. Values follow, indented and
    // separated by four spaces, in case-insensitive name order with (Default) first; 10 shows as
    // 0xa and binary as uppercase hex pairs. A blank line then precedes the subkeys' full names.
    EXPECT_EQ(run.out, "\n" + name + "\n"
                       "    (Default)    REG_SZ    默认\n"
                       "    Bin    REG_BINARY    00AB10\n"
                       "    Count    REG_DWORD    0xa\n"
                       "    Location    REG_SZ    /opt/runvale\n"
                       "\n" +
                           name + "\\Empty\n" + name + "\\QEXSoftProf\n");

    // The path is typed in lower case with a trailing backslash; the output drops the backslash,
    // spells the root in capitals, keeps the typed spelling of the path and shows the stored names
    // below it.
    run = RunReg({"query", "hkey_local_machine\\software\\紫檀木工作室\\", "/s"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "\n"
                       "HKEY_LOCAL_MACHINE\\software\\紫檀木工作室\\紫檀木批量处理系统\n"
                       "    (Default)    REG_SZ    默认\n"
                       "    Bin    REG_BINARY    00AB10\n"
                       "    Count    REG_DWORD    0xa\n"
                       "    Location    REG_SZ    /opt/runvale\n"
                       "\n"
                       "HKEY_LOCAL_MACHINE\\software\\紫檀木工作室\\紫檀木批量处理系统\\Empty\n"
                       "\n"
                       "HKEY_LOCAL_MACHINE\\software\\紫檀木工作室\\紫檀木批量处理系统\\QEXSoftProf\n"
                       "    V    REG_SZ    1\n"
                       "\n");

    // /v narrows the listing to the one value.
    run = RunReg({"query", kProduct, "/v", "Count"});
    EXPECT_EQ(run.out, "\n" + name + "\n    Count    REG_DWORD    0xa\n\n");
    // /ve asks for the default value; a key without one still succeeds and shows (value not set).
    run = RunReg({"query", kProduct + "\\Empty", "/ve"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "\n" + name + "\\Empty\n    (Default)    REG_SZ    (value not set)\n\n");
    // /v together with /s searches the whole tree, and the listing ends with a count of matches.
    run = RunReg({"query", kProduct, "/v", "V", "/s"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "\n" + name + "\\QEXSoftProf\n    V    REG_SZ    1\n\n"
                       "End of search: 1 match(es) found.\n");
}

TEST_F(CRegToolTest, FailuresGoToStandardErrorWithStatusOne)
{
    PutText(kProductPath, L"Location", L"/opt/runvale");
    // The list covers missing keys and values, /v without a name, conflicting or repeated
    // switches, an unknown switch or root, an empty path segment, DWORDs out of range, negative or
    // not numeric, missing data, odd or non-hex binary, a REG_MULTI_SZ add, deleting a root, an
    // export without a file, a missing import file, an unknown command and no arguments at all.
    const std::vector<std::vector<std::string>> failing = {
        {"query", "HKLM\\SOFTWARE\\Nowhere"},
        {"query", kProduct, "/v", "Missing"},
        {"query", kProduct, "/v"},
        {"query", kProduct, "/v", "a", "/ve"},
        {"query", kProduct, "/s", "/s"},
        {"query", kProduct, "/x"},
        {"query", "HKU\\x"},
        {"query", "HKLM\\a\\\\b"},
        {"query"},
        {"add", kProduct, "/v", "N", "/t", "REG_DWORD", "/d", "-1", "/f"},
        {"add", kProduct, "/v", "N", "/t", "REG_DWORD", "/d", "0x100000000", "/f"},
        {"add", kProduct, "/v", "N", "/t", "REG_DWORD", "/d", "12abc", "/f"},
        {"add", kProduct, "/v", "N", "/t", "REG_DWORD", "/f"},
        {"add", kProduct, "/v", "N", "/t", "REG_BINARY", "/d", "abc", "/f"},
        {"add", kProduct, "/v", "N", "/t", "REG_BINARY", "/d", "zz", "/f"},
        {"add", kProduct, "/v", "N", "/t", "REG_MULTI_SZ", "/d", "x", "/f"},
        {"delete", kProduct, "/v", "a", "/va", "/f"},
        {"delete", "HKLM", "/f"},
        {"delete", kProduct, "/v", "Missing", "/f"},
        {"export", kProduct},
        {"export", "HKLM\\SOFTWARE\\Nowhere", CTestEnv::Dir() + "/x.reg"},
        {"import", CTestEnv::Dir() + "/missing.reg"},
        {"frobnicate"},
        {},
    };
    for (const auto& args : failing)
    {
        RunResult run = RunReg(args);
        const std::string shown = testing::PrintToString(args);
        EXPECT_EQ(run.exitCode, 1) << shown;
        // Only with no arguments may the message not start with "ERROR: ".
        EXPECT_TRUE(run.err.rfind("ERROR: ", 0) == 0 || args.empty()) << shown << run.err;
    }
    // None of the failing adds wrote anything: Location is unchanged and N is missing (status 2).
    EXPECT_EQ(Text(kProductPath, L"Location"), L"/opt/runvale");
    EXPECT_EQ(Text(kProductPath, L"N"), L"<2>");
    // /? prints help and succeeds, and add's help says when questions are asked.
    EXPECT_EQ(RunReg({"/?"}).exitCode, 0);
    const std::string usage = RunReg({"add", "/?"}).out;
    EXPECT_NE(usage.find("standard input is a terminal"), std::string::npos) << usage;
}

TEST_F(CRegToolTest, AddAndDeleteNeedForceWithoutATerminal)
{
    PutText(kProductPath, L"Location", L"/old");
    PutText(kProductPath + L"\\Sub\\Deeper", L"V", L"1");

    // Without /f and without a terminal, overwriting is refused, the message names /f, and the old
    // value stays.
    RunResult run = RunReg({"add", kProduct, "/v", "Location", "/d", "/new"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("/f"), std::string::npos) << run.err;
    EXPECT_EQ(Text(kProductPath, L"Location"), L"/old");
    EXPECT_EQ(RunReg({"add", kProduct, "/v", "Location", "/d", "/new", "/f"}).exitCode, 0);
    EXPECT_EQ(Text(kProductPath, L"Location"), L"/new");

    // 10 is stored as four little-endian bytes; the type name matches in any case; 0xFFFFFFFF is
    // the largest DWORD, while one more was refused above; binary data is pairs of hex digits.
    const struct
    {
        const char* data;
        const char* type;
        std::string bytes;
    } adds[] = {
        {"10", "REG_DWORD", std::string("\x0A\0\0\0", 4)},
        {"0xFFFFFFFF", "reg_dword", std::string("\xFF\xFF\xFF\xFF", 4)},
        {"00ff10", "REG_BINARY", std::string("\x00\xFF\x10", 3)},
    };
    for (const auto& a : adds)
    {
        // Each add overwrites Typed, so every one needs /f.
        ASSERT_EQ(RunReg({"add", kProduct, "/v", "Typed", "/t", a.type, "/d", a.data, "/f"}).exitCode, 0);
        HKEY key = Key(kProductPath);
        CRegKeyData::Value value;
        ASSERT_EQ(CRegKeyData::ReadValue(key, L"Typed", value), ERROR_SUCCESS);
        RegCloseKey(key);
        EXPECT_EQ(value.bytes, a.bytes) << a.data;
    }
    // An add with only a key makes the key with no default value, and it is not refused without /f
    // the way an overwrite is.
    EXPECT_EQ(RunReg({"add", kProduct + "\\OnlyKey"}).exitCode, 0);
    EXPECT_TRUE(Exists(kProductPath + L"\\OnlyKey"));
    EXPECT_EQ(Text(kProductPath + L"\\OnlyKey", L""), L"<2>");

    // Without /f both deletes are refused, and nothing below the key is removed.
    EXPECT_EQ(RunReg({"delete", kProduct, "/v", "Location"}).exitCode, 1);
    EXPECT_EQ(RunReg({"delete", kProduct + "\\Sub"}).exitCode, 1);
    EXPECT_TRUE(Exists(kProductPath + L"\\Sub\\Deeper"));
    // LOCATION matches Location, since names compare without regard to case.
    EXPECT_EQ(RunReg({"delete", kProduct, "/v", "LOCATION", "/f"}).exitCode, 0);
    EXPECT_EQ(Text(kProductPath, L"Location"), L"<2>");
    // /va removes every value of the key but leaves its subkeys.
    EXPECT_EQ(RunReg({"delete", kProduct, "/va", "/f"}).exitCode, 0);
    EXPECT_EQ(Text(kProductPath, L"Typed"), L"<2>");
    EXPECT_TRUE(Exists(kProductPath + L"\\Sub\\Deeper"));
    // Like reg, deleting a key takes its whole tree.
    EXPECT_EQ(RunReg({"delete", kProduct + "\\Sub", "/f"}).exitCode, 0);
    EXPECT_FALSE(Exists(kProductPath + L"\\Sub"));
}

TEST_F(CRegToolTest, ExportAndImportRoundTrip)
{
    PutText(kProductPath, L"", L"默认值");
    PutText(kProductPath, L"图纸目录", L"D:\\图纸\\\"总平面图\".dwg");
    PutText(kProductPath, L"Empty", L"");
    PutText(kProductPath, L"Lines", L"first\r\nsecond");
    PutDword(kProductPath, L"Count", 10);
    std::string longBinary;
    for (int i = 0; i < 100; ++i)
        longBinary += static_cast<char>(i * 7);
    Put(kProductPath, L"Blob", REG_BINARY, longBinary);
    Put(kProductPath, L"Nothing", REG_BINARY, "");
    Put(kProductPath, L"Expand", REG_EXPAND_SZ, CRegKeyData::TextBytes(L"%HOME%\\路径"));
    PutText(kProductPath + L"\\子键\\Deeper", L"Name \"quoted\"", L"back\\slash");
    HKEY top = Key(L"SOFTWARE\\紫檀木工作室");
    // Taken before the export so the imported tree can be compared against it, types and bytes
    // included.
    const auto before = Tree(top, L"");
    RegCloseKey(top);

    // The process id keeps this run's file name apart from other runs'.
    const std::string file = CTestEnv::Dir() + "/export-" + std::to_string(getpid()) + ".reg";
    RunResult run = RunReg({"export", "HKLM\\SOFTWARE\\紫檀木工作室", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = CTestEnv::ReadFile(file);
    // rfind at position 0 is a starts-with test: header, blank line, each key in brackets with a
    // blank line between keys, and the default value written as @.
    EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\n\n"
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\紫檀木工作室]\n\n"
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统]\n"
                         "@=\"默认值\"\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\"Count\"=dword:0000000a\n"), std::string::npos);
    // Backslashes and quotes inside a text are each escaped with a backslash in the file.
    EXPECT_NE(text.find("\"图纸目录\"=\"D:\\\\图纸\\\\\\\"总平面图\\\".dwg\"\n"), std::string::npos);
    EXPECT_NE(text.find("\"Blob\"=hex:00,07,0e,"), std::string::npos);
    // A wrapped hex list ends the line with a comma and a backslash and goes on after two spaces.
    EXPECT_NE(text.find(",\\\n  "), std::string::npos);   // long hex lists wrap
    // An empty binary value is written as hex: with nothing after it.
    EXPECT_NE(text.find("\"Nothing\"=hex:\n"), std::string::npos);

    // Without /y an existing file stays as it is.
    CTestEnv::WriteFile(file + ".old", "keep");
    // An existing file is left alone without /y; with /y the export replaces it.
    EXPECT_EQ(RunReg({"export", kProduct, file + ".old"}).exitCode, 1);
    EXPECT_EQ(CTestEnv::ReadFile(file + ".old"), "keep");
    EXPECT_EQ(RunReg({"export", kProduct, file + ".old", "/y"}).exitCode, 0);
    EXPECT_NE(CTestEnv::ReadFile(file + ".old"), "keep");

    // The exported top key is deleted whole, so the import alone must rebuild a tree equal to the
    // snapshot.
    ASSERT_EQ(RunReg({"delete", "HKLM\\SOFTWARE\\紫檀木工作室", "/f"}).exitCode, 0);
    run = RunReg({"import", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    top = Key(L"SOFTWARE\\紫檀木工作室");
    EXPECT_EQ(Tree(top, L""), before);
    RegCloseKey(top);
}

// A file as the registry editor on Windows may have made it (byte-order
// mark, CR LF, comments, wrapped hex, deletions) imports as meant.
TEST_F(CRegToolTest, ImportReadsRegistryEditorFiles)
{
    PutText(L"SOFTWARE\\Gone\\Sub", L"V", L"x");
    PutText(L"SOFTWARE\\Kept", L"Old", L"x");
    const std::string file = CTestEnv::Dir() + "/editor.reg";
    // Starts with a UTF-8 byte-order mark and uses CR LF. A value set to - is deleted, and a [- ]
    // section deletes a key with its tree. hex(2) and hex(1) carry UTF-16 bytes that end in a NUL,
    // and one of these lists is continued onto a second line.
    CTestEnv::WriteFile(file, "\xEF\xBB\xBF" "Windows Registry Editor Version 5.00\r\n\r\n"
                              "; a comment\r\n"
                              "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone]\r\n\r\n"
                              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\r\n"
                              "\"Old\"=-\r\n"
                              "\"Path\"=hex(2):25,00,48,00,\\\r\n"
                              "  4f,00,00,00\r\n"
                              "\"Text\"=hex(1):2b,7d,00,00\r\n"
                              "\"Num\"=dword:FFFFFFFE\r\n");
    RunResult run = RunReg({"import", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Exists(L"SOFTWARE\\Gone"));
    EXPECT_EQ(Text(L"SOFTWARE\\Kept", L"Old"), L"<2>");
    EXPECT_EQ(Text(L"SOFTWARE\\Kept", L"Text"), L"紫");
    HKEY key = Key(L"SOFTWARE\\Kept");
    CRegKeyData::Value value;
    ASSERT_EQ(CRegKeyData::ReadValue(key, L"Path", value), ERROR_SUCCESS);
    EXPECT_EQ(value.type, REG_EXPAND_SZ);
    // The two halves of the continued hex list join into one value whose text stops at the closing
    // NUL.
    EXPECT_EQ(CRegKeyData::Text(value), L"%HO");
    ASSERT_EQ(CRegKeyData::ReadValue(key, L"Num", value), ERROR_SUCCESS);
    // dword:FFFFFFFE is stored as four little-endian bytes.
    EXPECT_EQ(value.bytes, std::string("\xFE\xFF\xFF\xFF", 4));
    RegCloseKey(key);
}

TEST_F(CRegToolTest, BadImportChangesNothing)
{
    const std::string good = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\New]\n"
                             "\"A\"=\"1\"\n";
    // The cases are an older header, a nine-digit DWORD, a bad hex digit, an unclosed quote, an
    // unknown escape, a continued hex list followed by a section line, an unsupported root,
    // deleting a root, a value after a deletion section, a stray line, bytes that are not UTF-8, a
    // UTF-16 file, and NULs inside names.
    const struct
    {
        std::string text;
        const char* reason;
    } cases[] = {
        {"REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\New]\n", "line 1"},
        {good + "\"B\"=dword:123456789\n", "line 5"},
        {good + "\"B\"=hex:0g\n", "line 5"},
        {good + "\"B\"=\"open\n", "line 5"},
        {good + "\"B\"=\"bad \\n escape\"\n", "line 5"},
        {good + "\"B\"=hex:01,\\\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Y]\n", "line 5"},
        {good + "[HKEY_USERS\\x]\n", "line 5"},
        {good + "[-HKEY_LOCAL_MACHINE]\n", "line 5"},
        {good + "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\X]\n\"C\"=\"1\"\n", "line 6"},
        {good + "junk\n", "line 5"},
        {good + "\"B\"=\"\xFF\"\n", "UTF-8"},
        {std::string("\xFF\xFE", 2) + "W\0", "UTF-16"},
        // The registry calls end a name at its first NUL: one inside would
        // name another value or key.
        {good + "\"B" + std::string(1, '\0') + "C\"=\"1\"\n", "line 5: a value name cannot hold a NUL"},
        {good + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\X" + std::string(1, '\0') + "Y]\n", "line 5: a key name cannot"},
    };
    const std::string file = CTestEnv::Dir() + "/bad.reg";
    for (const auto& c : cases)
    {
        CTestEnv::WriteFile(file, c.text);
        RunResult run = RunReg({"import", file});
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.text << run.err;
        EXPECT_FALSE(Exists(L"SOFTWARE\\New")) << c.text;
    }
}

TEST_F(CRegToolTest, UnusableStoreIsReportedAndLeftAlone)
{
    const std::string garbage = "this is no registry database\n";
    // The store file becomes text that is no database; a read and a write must each fail naming
    // the file, and its bytes must stay as they were.
    CTestEnv::WriteFile(m_strStore, garbage);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"query", "HKLM"},
          std::vector<std::string>{"add", kProduct, "/v", "Location", "/d", "/x", "/f"}})
    {
        RunResult run = RunReg(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind("ERROR: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(m_strStore), std::string::npos) << run.err;
    }
    EXPECT_EQ(CTestEnv::ReadFile(m_strStore), garbage);
}

// What is no regular file is neither read nor written over, and a file past
// the bound is not read: each is refused at once with its reason.
TEST_F(CRegToolTest, ImportAndExportTakeRegularFilesOnly)
{
    std::string dir = CTestEnv::NewFolder("hostile");
    std::string fifo = dir + "/pipe.reg";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string big = dir + "/big.reg";
    CTestEnv::WriteFile(big, "");
    // (64 << 20) + 1 = 67108865 bytes, one past 64 MiB.
    ASSERT_EQ(truncate(big.c_str(), (64LL << 20) + 1), 0);   // sparse: costs no disk
    PutText(L"SOFTWARE\\Kept", L"A", L"1");
    const struct
    {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"import", fifo}, "不是普通文件，而是命名管道"},
        {{"import", "/dev/zero"}, "不是普通文件，而是设备"},
        {{"import", dir}, "不是普通文件，而是文件夹"},
        {{"import", big}, "大于"},
        {{"export", "HKLM\\SOFTWARE\\Kept", fifo, "/y"}, "不是普通文件，而是命名管道"},
        {{"export", "HKLM\\SOFTWARE\\Kept", "/dev/null", "/y"}, "不是普通文件，而是设备"},
    };
    for (const auto& c : cases)
    {
        RunResult run = RunReg(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args[1];
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args[1] << run.err;
    }
    struct stat st {};
    // lstat shows the FIFO is still a FIFO, so the export with /y did not replace it with a
    // regular file.
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A file that fails half-way through applying changes nothing at all.
TEST_F(CRegToolTest, ImportIsAppliedWholeOrNotAtAll)
{
    PutText(L"SOFTWARE\\Locked", L"A", L"1");
    ASSERT_EQ(RegSetKeyReadOnly(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Locked", true), ERROR_SUCCESS);
    const std::string file = CTestEnv::Dir() + "/half.reg";
    CTestEnv::WriteFile(file, "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\New]\n"
                              "\"A\"=\"1\"\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Locked]\n\"A\"=\"2\"\n");
    RunResult run = RunReg({"import", file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("line 6"), std::string::npos) << run.err;
    EXPECT_FALSE(Exists(L"SOFTWARE\\New"));
    EXPECT_EQ(Text(L"SOFTWARE\\Locked", L"A"), L"1");
}

// Names are printed, never their control characters: those would act on
// the terminal.
TEST_F(CRegToolTest, QueryShowsControlCharactersOfNamesEscaped)
{
    // The key name holds BEL, and the value name holds ESC and U+009B, a control character outside
    // ASCII.
    PutText(L"SOFTWARE\\Bell\x07Key", L"red\x1b[31mname\x9b", L"x");
    RunResult run = RunReg({"query", "HKLM\\SOFTWARE", "/s"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Caret form: BEL as ^G, ESC as ^[. U+009B shows as M-^[, because 0x9B minus the high bit 0x80
    // is 0x1B, ESC.
    EXPECT_NE(run.out.find("Bell^GKey"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("red^[[31mnameM-^["), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find_first_of("\x07\x1b"), std::string::npos);
    // U+009B is C2 9B in UTF-8, so that pair must not appear either.
    EXPECT_EQ(run.out.find("\xc2\x9b"), std::string::npos);
}

// Keys and values come in case-insensitive name order, each key before
// everything below it, whatever order they were made in.
TEST_F(CRegToolTest, TreeListingsKeepNameOrderAtEveryLevel)
{
    // Made out of order and in mixed case, so only a case-insensitive sort gives Alpha, mid, Zeta,
    // and A before b.
    PutText(L"SOFTWARE\\Order\\Zeta\\Inner", L"b", L"2");
    PutText(L"SOFTWARE\\Order\\Zeta\\Inner", L"A", L"1");
    PutText(L"SOFTWARE\\Order\\mid\\X\\y", L"V", L"3");
    PutText(L"SOFTWARE\\Order\\Alpha", L"V", L"4");
    RunResult run = RunReg({"query", "HKLM\\SOFTWARE\\Order", "/s"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string top = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Order";
    // The starting key has no values and gets no block of its own under /s; every key below it
    // gets one, empty keys included.
    EXPECT_EQ(run.out, "\n" + top + "\\Alpha\n    V    REG_SZ    4\n\n" +
                           top + "\\mid\n\n" + top + "\\mid\\X\n\n" +
                           top + "\\mid\\X\\y\n    V    REG_SZ    3\n\n" +
                           top + "\\Zeta\n\n" +
                           top + "\\Zeta\\Inner\n    A    REG_SZ    1\n    b    REG_SZ    2\n\n");

    const std::string file = CTestEnv::Dir() + "/order-" + std::to_string(getpid()) + ".reg";
    run = RunReg({"export", top, file, "/y"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Unlike query, export writes a section for the starting key even though it is empty.
    EXPECT_EQ(CTestEnv::ReadFile(file),
              "Windows Registry Editor Version 5.00\n\n[" + top + "]\n\n[" + top +
                  "\\Alpha]\n\"V\"=\"4\"\n\n[" + top + "\\mid]\n\n[" + top + "\\mid\\X]\n\n[" + top +
                  "\\mid\\X\\y]\n\"V\"=\"3\"\n\n[" + top + "\\Zeta]\n\n[" + top +
                  "\\Zeta\\Inner]\n\"A\"=\"1\"\n\"b\"=\"2\"\n\n");
}

// A tree that is a small part of the store has its values read key by key,
// one that is most of it in one pass over every value: both list the same,
// and no value of a key outside the tree.
TEST_F(CRegToolTest, TreeListingsAreTheSameReadInOnePassOrKeyByKey)
{
    // Before\B sorts ahead of Order and holds a value that must never be listed with Order's tree.
    PutText(L"SOFTWARE\\Before\\B", L"V", L"outside");
    PutText(L"SOFTWARE\\Order\\Zeta\\Inner", L"b", L"2");
    PutText(L"SOFTWARE\\Order\\Zeta\\Inner", L"A", L"1");
    PutText(L"SOFTWARE\\Order\\mid\\X\\y", L"V", L"3");
    PutDword(L"SOFTWARE\\Order\\Alpha", L"V", 4);
    const std::string file = CTestEnv::Dir() + "/tree-" + std::to_string(getpid()) + ".reg";
    auto listings = [&]() {
        RunResult query = RunReg({"query", "HKLM\\SOFTWARE\\Order", "/s"});
        RunResult exported = RunReg({"export", "HKLM\\SOFTWARE\\Order", file, "/y"});
        EXPECT_EQ(query.exitCode, 0) << query.err;
        EXPECT_EQ(exported.exitCode, 0) << exported.err;
        return query.out + CTestEnv::ReadFile(file);
    };
    // At first Order holds five of the six values in the store; twenty more keys beside it then
    // leave it a small part, and both listings must come out identical.
    const std::string most = listings();
    EXPECT_NE(most.find("\\Zeta\\Inner\n    A    REG_SZ    1\n    b    REG_SZ    2\n"), std::string::npos) << most;
    // The DWORD 4 is written as dword: with eight hex digits.
    EXPECT_NE(most.find("\\Alpha]\n\"V\"=dword:00000004\n"), std::string::npos) << most;
    EXPECT_EQ(most.find("outside"), std::string::npos) << most;
    for (int i = 0; i < 20; ++i)
        PutText(L"SOFTWARE\\Beside\\K" + std::to_wstring(i), L"V", L"outside");
    EXPECT_EQ(listings(), most);
}

// Hex lists wrap at a column counted in characters, as the registry editor
// counts them, whatever their length in UTF-8.
TEST_F(CRegToolTest, ExportWrapsHexListsAtAColumnOfCharacters)
{
    std::string bytes;
    // With each item "xx," three characters wide, 22 bytes make 13 + 66 = 79 characters, and the
    // backslash is the 80th. Counted in bytes, that line would already be 25 + 66 = 91 long.
    std::string expected = "\"二进制的名字\"=hex:";   // 13 characters, 25 bytes
    for (int i = 0; i < 30; ++i)
    {
        bytes += static_cast<char>(i);
        char digits[4];
        std::snprintf(digits, sizeof(digits), "%02x", i);
        // The expected break comes after the 22nd byte (i == 21), and the list ends after the
        // 30th.
        expected += digits + std::string(i == 29 ? "\n" : i == 21 ? ",\\\n  " : ",");
    }
    Put(kProductPath, L"二进制的名字", REG_BINARY, bytes);
    const std::string file = CTestEnv::Dir() + "/wrap-" + std::to_string(getpid()) + ".reg";
    RunResult run = RunReg({"export", kProduct, file, "/y"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = CTestEnv::ReadFile(file);
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

// A REG_QWORD shows all its 64 bits.
TEST_F(CRegToolTest, QueryShowsAQwordWhole)
{
    Put(kProductPath, L"Big", REG_QWORD, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    RunResult run = RunReg({"query", kProduct, "/v", "Big"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Little-endian bytes 01 to 08 read as 0x0807060504030201, printed in lowercase without its
    // leading zero.
    EXPECT_NE(run.out.find("    Big    REG_QWORD    0x807060504030201\n"), std::string::npos) << run.out;
}

// A damaged store's bytes never reach the terminal or a file unchecked: a
// name that is not UTF-8 shows U+FFFD for its bad bytes, as the registry
// calls give it; a text that is not fails the listing, which then shows
// nothing and writes no file.
TEST_F(CRegToolTest, ListingsOfADamagedStore)
{
    PutText(L"SOFTWARE\\Damaged\\Key", L"Name", L"text");
    const std::string file = CTestEnv::Dir() + "/damaged-" + std::to_string(getpid()) + ".reg";
    const std::string top = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Damaged";
    const struct
    {
        const char* sql;
        int exitCode;
        std::string listed;   // what query /s shows
        std::string written;  // what export writes after its header
    } cases[] = {
        {"UPDATE keys SET name = CAST(X'4BFF' AS TEXT) WHERE name = 'Key';"
         "UPDATE vals SET name = CAST(X'4EFF' AS TEXT) WHERE name = 'Name';",
         0, "\n" + top + "\\K\xEF\xBF\xBD\n    N\xEF\xBF\xBD    REG_SZ    text\n\n",
         "\n[" + top + "]\n\n[" + top + "\\K\xEF\xBF\xBD]\n\"N\xEF\xBF\xBD\"=\"text\"\n\n"},
        {"UPDATE vals SET data = X'74FF';", 1, "\n", ""},
    };
    for (const auto& c : cases)
    {
        sqlite3* db = nullptr;
        // The store is changed through SQLite directly, in its keys and vals tables.
        ASSERT_EQ(sqlite3_open(m_strStore.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.sql;
        sqlite3_close(db);
        // Removed first, so the exists check shows whether this export made the file.
        std::filesystem::remove(file);
        RunResult run = RunReg({"query", top, "/s"});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.sql;
        EXPECT_EQ(run.out, c.listed) << c.sql;
        // The error names the text that is not UTF-8 exactly when the run fails.
        EXPECT_EQ(run.err.find("不是UTF-8文本") != std::string::npos, c.exitCode != 0) << run.err;
        run = RunReg({"export", top, file});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.sql;
        EXPECT_EQ(std::filesystem::exists(file), c.exitCode == 0) << c.sql;
        if (c.exitCode == 0)
        {
            EXPECT_EQ(CTestEnv::ReadFile(file), "Windows Registry Editor Version 5.00\n" + c.written) << c.sql;
        }
    }
}

// On a terminal the tool asks, and only a yes goes ahead.
TEST_F(CRegToolTest, QuestionsOnATerminal)
{
    PutText(kProductPath, L"Location", L"/old");
    const std::vector<std::wstring> add = {L"add", L"HKLM\\" + kProductPath, L"/v", L"Location",
                                           L"/d", L"/new"};
    const struct
    {
        const char* answers;
        const wchar_t* after;
        int questions;
    } cases[] = {
        {"no\n", L"/old", 1},
        {"", L"/old", 1},
        {"maybe\n Y \n", L"/new", 2},
    };
    for (const auto& c : cases)
    {
        std::istringstream in(c.answers);
        std::ostringstream out;
        std::ostringstream err;
        // The last argument has the tool treat in as a terminal, so it asks instead of demanding
        // /f.
        CRegTool tool(in, out, err, true);
        EXPECT_EQ(tool.Run(add), 0) << c.answers;
        EXPECT_EQ(Text(kProductPath, L"Location"), c.after) << c.answers;
        size_t asked = 0;
        // at moves past each match, so every prompt is counted once.
        for (size_t at = 0; (at = out.str().find("(Yes/No)?", at)) != std::string::npos; ++at)
            ++asked;
        EXPECT_EQ(asked, static_cast<size_t>(c.questions)) << out.str();
    }
    std::istringstream yes("yes\n");
    std::ostringstream out;
    std::ostringstream err;
    CRegTool tool(yes, out, err, true);
    // A yes to deleting the key removes it with everything below it.
    EXPECT_EQ(tool.Run({L"delete", L"HKLM\\" + kProductPath}), 0);
    EXPECT_FALSE(Exists(kProductPath));
}
}

namespace
{
// A registry editor file with every kind of line: the seed of the mutations.
const std::string kHostileSeed =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Fuzz]\r\n"
    "@=\"default\"\r\n"
    "\"Text\"=\"a \\\"quoted\\\" \\\\ text\"\r\n"
    "\"Number\"=dword:0000002a\r\n"
    "\"Bytes\"=hex:01,02,03,\\\r\n  04,05\r\n"
    "\"Multi\"=hex(7):61,00,00,00,00,00\r\n"
    "\"Expand\"=hex(2):25,00,50,00,00,00\r\n"
    "\"Gone\"=-\r\n"
    "; a comment\r\n"
    "[HKEY_CURRENT_USER\\Software\\Fuzz\\中文\\Deeper]\r\n"
    "\"名字\"=\"值\"\r\n"
    "[-HKEY_CURRENT_USER\\Software\\Fuzz\\Old]\r\n";

// A section levels keys below Software\Fuzz, each named k, with one value. MutatedRegFile asks for
// 510 to 514 levels half the time, otherwise fewer than 50.
std::string DeepKey(size_t levels)
{
    std::string path = "\n[HKEY_CURRENT_USER\\Software\\Fuzz";
    for (size_t i = 0; i < levels; ++i)
        path += "\\k";
    return path + "]\n\"v\"=\"1\"\n";
}

// Applies one to eight edits to the seed. An edit inserts a piece or a random byte, erases up to
// 15 bytes, or duplicates up to 199 bytes in place. It may also cut the text off there or insert a
// deep key section. Each position is drawn from the text as it stands, so later edits can land
// inside earlier ones.
std::string MutatedRegFile(std::mt19937& rng)
{
    static const std::string pieces[] = {std::string(1, '\0'), "\x1b[2J", "\xff", "\\", "\"", "[", "]", "=", ",",
                                         "hex(ffffffff):", "dword:", "\r", "\n", "\\\r\n", "\xe4\xb8",
                                         "[HKEY_CURRENT_USER\\", std::string(5000, 'k'), "\x07\x9b"};
    std::string text = kHostileSeed;
    for (int edits = 1 + static_cast<int>(rng() % 8); edits > 0; --edits)
    {
        // After a cut the text can be empty; position 0 then avoids a modulo by zero.
        size_t at = text.empty() ? 0 : rng() % text.size();
        switch (rng() % 6)
        {
        case 0: text.insert(at, pieces[rng() % std::size(pieces)]); break;
        case 1: text.insert(at, 1, static_cast<char>(rng())); break;
        case 2: text.erase(at, rng() % 16); break;
        case 3: text.insert(at, text.substr(at, rng() % 200)); break;
        case 4: text.resize(at); break;
        default: text.insert(at, DeepKey(rng() % 2 ? 510 + rng() % 5 : rng() % 50)); break;
        }
    }
    return text;
}

// Import always reads in, or the FIFO, and export always writes out with /y, so no other file can
// become a target. Every other command gets a key and up to five random words.
std::vector<std::string> HostileArgs(std::mt19937& rng, const std::string& in, const std::string& out)
{
    static const std::vector<std::string> keys = {"HKCU\\Software\\Fuzz", "HKCU", "HKLM\\", "HKCU\\\\x", "HKXX\\a",
                                                  "HKCU\\Software\\Fuzz\\中文", "HKCU\\Software\\Fuzz\x1b[31m",
                                                  std::string(3000, 'a'), ""};
    static const std::vector<std::string> words = {"/v", "/ve", "/va", "/s", "/t", "REG_DWORD", "REG_BINARY",
                                                   "REG_SZ", "REG_NONE", "/d", "0x", "4294967296", "zz", "/f",
                                                   "/y", "", "\x1b[31m", "Text", "名字", std::string(3000, 'v')};
    static const std::vector<std::string> commands = {"query", "add", "delete", "export", "import", "/?", "bogus"};
    std::vector<std::string> args = {commands[rng() % commands.size()]};
    // Returning early keeps import and export to the files the test watches.
    if (args[0] == "import")
        return {args[0], in};
    args.push_back(keys[rng() % keys.size()]);
    if (args[0] == "export")
        return {args[0], args[1], out, "/y"};
    for (int count = static_cast<int>(rng() % 6); count > 0; --count)
        args.push_back(words[rng() % words.size()]);
    return args;
}

// Every file of a folder with its bytes (a FIFO as its kind only).
std::map<std::string, std::string> Snapshot(const std::string& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] =
            entry.is_regular_file() ? CTestEnv::ReadFile(entry.path().string()) : "<not a file>";
    return files;
}
}

// runvale-reg fed generated hostile files and arguments for a bounded time:
// every run ends by itself with status 0 or 1, and nothing but the file an
// export was asked to write changes. The seed is fixed, so a failure repeats.
TEST_F(CRegToolTest, HostileFilesAndArgumentsNeverCrashHangOrWriteElsewhere)
{
    std::string dir = CTestEnv::NewFolder("hostile");
    std::string in = dir + "/in.reg";
    std::string out = dir + "/out.reg";
    // One time in sixteen the FIFO is passed as the import file, which must be refused rather than
    // waited on.
    ASSERT_EQ(mkfifo((dir + "/pipe.reg").c_str(), 0600), 0);
    CTestEnv::WriteFile(dir + "/keep.txt", "keep");
    // One generator drives both the mutations and the arguments, so the same sequence of runs
    // repeats each time.
    std::mt19937 rng(20261214);
    auto start = std::chrono::steady_clock::now();
    int runs = 0;
    // Runs for 12 seconds, each run with its own 10-second limit, so a hang shows as timedOut
    // rather than stopping the test.
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(12))
    {
        CTestEnv::WriteFile(in, MutatedRegFile(rng));
        std::vector<std::string> args = HostileArgs(rng, rng() % 16 ? in : dir + "/pipe.reg", out);
        // out.reg is removed before the first snapshot and dropped from the second, so every other
        // file in the folder must be byte-identical after the run.
        std::filesystem::remove(out);
        auto before = Snapshot(dir);
        RunResult run = RunReg(args, 10);
        ++runs;
        std::string shown = args[0] + " " + (args.size() > 1 ? args[1].substr(0, 80) : "");
        ASSERT_FALSE(run.timedOut) << shown;
        // A death by signal shows as -1, so only 0 and 1 pass.
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << shown << ": " << run.exitCode << run.err;
        auto after = Snapshot(dir);
        after.erase("out.reg");
        ASSERT_EQ(after, before) << shown;
    }
    // At least eleven runs, so the loop did real work within its time.
    EXPECT_GT(runs, 10);
    // After all the hostile runs the store must still list in full.
    EXPECT_EQ(RunReg({"query", "HKCU", "/s"}).exitCode, 0);
}
