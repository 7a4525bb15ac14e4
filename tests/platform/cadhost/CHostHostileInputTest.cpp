// Hostile input against the real host, for a bounded time on every run:
// generated console lines and Lisp, and generated automation frames. A run
// fails on a crash, on a host that does not answer within its bound, on a host
// that runs out of memory, and on any change to a file the input never asked
// to write. The seed of a failing run is printed; RUNVALE_HOSTILE_SEED replays
// it.
#include "CAcDbFixture.h"
#include <automation/CAutoFrame.h>
#include <automation/CAutoReply.h>
#include <automation/CAutoSocket.h>
#include <base/CCodePage.h>
#include "CHostRun.h"
#include "COpenWatch.h"
#include <base/CTempFolder.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so the automation host starts with the test process's own environment.
extern char** environ;

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Each time-bounded test loops until this much has passed, then records how many runs or frames it
// managed.
constexpr auto kRunFor = std::chrono::seconds(12);
// Passed to CHostRun::Run as the bound for one console run; when Run reports no end in time, the
// assertion calls it a hang.
constexpr int kHostBoundSeconds = 30;
// How long Peer::Read keeps polling for a reply before it counts the host as hung rather than
// merely slow.
constexpr int kReplyBoundMs = 20000;

// A decimal RUNVALE_HOSTILE_SEED is parsed with strtoul, which yields 0 for text that is not a
// number; otherwise random_device picks the seed. It is printed before any input is made, so a
// failing run's log always carries the value that replays it.
unsigned Seed()
{
    const char* fixed = std::getenv("RUNVALE_HOSTILE_SEED");
    unsigned seed = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
    std::printf("RUNVALE_HOSTILE_SEED=%u replays this run\n", seed);
    return seed;
}

// Files the inputs read but never ask to write: each keeps its type and bytes.
class Keepsakes
{
public:
    // The snapshot is taken only after every file, FIFO and folder exists, so the baseline
    // includes them. self.lsp loads itself, and the two FIFOs and the folder stand where loadable
    // files are expected. The results of mkfifo and mkdir are not checked.
    explicit Keepsakes(const std::string& dir) : m_strDir(dir)
    {
        CTestEnv::WriteFile(dir + "/drawing.dxf", CAcDbFixture::R2000({}));
        CTestEnv::WriteFile(dir + "/ok.lsp", "(setq ok 1)\n(defun c:fine () (princ \"FINE\") (princ))\n");
        CTestEnv::WriteFile(dir + "/self.lsp", "(load \"" + dir + "/self.lsp\")\n");
        // (1 << 20) + 10 gives a string literal of 1,048,586 'b' characters.
        CTestEnv::WriteFile(dir + "/big.lsp", "(princ \"" + std::string((1 << 20) + 10, 'b') + "\")\n");
        CTestEnv::WriteFile(dir + "/gbk.lsp", "(princ \"\xff\xff\")\n");
        mkfifo((dir + "/pipe.lsp").c_str(), 0600);
        mkfifo((dir + "/pipe.arx").c_str(), 0600);
        mkdir((dir + "/folder.arx").c_str(), 0700);
        m_before = Snapshot();
    }

    // Only names present at construction are compared. after[name] inserts an empty state for a
    // vanished entry, and that never equals a recorded "kind:" state, so a deleted keepsake counts
    // as changed. Entries created since are ignored. The result is the changed names, each
    // followed by a space, or "" when nothing changed.
    std::string Changes() const
    {
        std::map<std::string, std::string> after = Snapshot();
        std::string changes;
        for (const auto& [name, state] : m_before)
            if (after[name] != state)
                changes += name + " ";
        return changes;
    }

    const std::string& Dir() const { return m_strDir; }

private:
    // symlink_status records a link as a link instead of following it. Contents are read only for
    // regular files, so taking a snapshot never opens a FIFO and never tries to read the folder. A
    // FIFO's state is just its type number and a colon.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> state;
        for (const auto& entry : fs::directory_iterator(m_strDir))
        {
            fs::file_status status = entry.symlink_status();
            std::string kind = std::to_string(static_cast<int>(status.type())) + ":";
            state[entry.path().filename().string()] =
                kind + (fs::is_regular_file(status) ? CTestEnv::ReadFile(entry.path().string()) : "");
        }
        return state;
    }

    std::string m_strDir;
    std::map<std::string, std::string> m_before;
};

// A runaway allocation ends as an error the host reports, which the checks
// look for, instead of taking the test machine.
void BoundMemory()
{
    // 3ULL << 30 is 3 GiB, set as both the soft and the hard address-space limit. It binds the
    // test process, and POSIX resource limits are inherited by children, so it also binds hosts
    // started afterwards.
    rlimit limit{3ULL << 30, 3ULL << 30};
    setrlimit(RLIMIT_AS, &limit);
}

// All choices go through the one mt19937, so the same seed and the same order of calls give the
// same inputs. FrameGenerator draws from this same engine.
class Generator
{
public:
    // open: the drawing the inputs open by command.
    Generator(unsigned seed, const Keepsakes& keep, const std::string& scratch, const std::string& open)
        : m_rng(seed), m_strKeep(keep.Dir()), m_strScratch(scratch), m_strOpen(open)
    {
        // again.lsp runs VIALOAD, and Piece case 11 defines VIALOAD to load again.lsp, so the two
        // call each other without end.
        CTestEnv::WriteFile(scratch + "/again.lsp", "(command \"VIALOAD\")\n");
    }

    // n must be nonzero, because m_rng() % 0 is division by zero. Every caller passes a nonzero
    // count.
    size_t Pick(size_t n) { return m_rng() % n; }

    std::string Name()
    {
        // Pick(6) must match the six entries of the array.
        static const char* const names[] = {"R", "PING", "画图", "命令", "X_1", "Ab"};
        return names[Pick(6)];
    }

    std::string Load()
    {
        // The "" entry makes the path the keep folder itself with a trailing slash. missing.lsp
        // never exists.
        static const char* const keep[] = {"pipe.lsp", "self.lsp", "big.lsp", "gbk.lsp", "drawing.dxf", "ok.lsp",
                                           "", "missing.lsp"};
        static const char* const devices[] = {"/dev/urandom", "/dev/zero", "/dev/null", "/proc/self/mem"};
        static const char* const modules[] = {"pipe.arx", "folder.arx", "ok.lsp", "missing.arx"};
        // One in four picks ARXLOAD: two thirds of those name a keepsake module and one third a
        // device. Of the rest, a third load a device directly, and the others load a keepsake with
        // "failed" as the second argument.
        if (Pick(4) == 0)
            return "(ARXLOAD \"" + (Pick(3) ? m_strKeep + "/" + modules[Pick(4)] : std::string(devices[Pick(4)])) +
                   "\")";
        if (Pick(3) == 0)
            return "(load \"" + std::string(devices[Pick(4)]) + "\")";
        return "(load \"" + m_strKeep + "/" + keep[Pick(8)] + "\" \"failed\")";
    }

    std::string Nesting()
    {
        // One in four picks a depth below 200,000; otherwise it is below 600. Three quarters of
        // the time the parens close exactly. Otherwise 0 to depth of them close, so depth 3 may
        // give "((( princ" with no closing parens, or "(((princ)".
        size_t depth = Pick(4) == 0 ? Pick(200000) : Pick(600);
        std::string open(depth, '(');
        return open + (Pick(2) ? "princ" : "") + std::string(Pick(4) ? depth : Pick(depth + 1), ')');
    }

    std::string Bytes()
    {
        std::string bytes;
        // Up to 2,999 draws, each kept as one byte. A newline becomes a space so the piece stays
        // on one console line; every other byte, NUL included, passes through.
        for (size_t n = Pick(3000); n > 0; --n)
        {
            char c = static_cast<char>(m_rng());
            bytes += c == '\n' ? ' ' : c;
        }
        return bytes;
    }

    std::string Words()
    {
        static const char* const words[] = {
            "ZOOM", "E", "A", "W", "0,0", "10,10", "_.ZOOM", "._ZOOM", ".", "_", "-", "CLOSE", "_.CLOSE",
            "EXPORT", "out.eps", "-WBLOCK", "wb.dxf", "-PLOT", "-XREF", "ARXLOAD", "ARXUNLOAD", "x.arx",
            "(", ")", "\"", "'", "nil", "(princ)", "(command)", "(command \"ZOOM\" \"E\")", "画图", "FINE",
            "(getvar \"CTAB\")", "(setvar \"FILEDIA\" 0)", "(setq a (list a a))", "(strcat a a)", "OPEN", "\\"};
        std::string line;
        // Draws 1 to 12 words. A quarter of them get no trailing space and run into the next word,
        // which makes tokens such as "ZOOME".
        for (size_t n = 1 + Pick(12); n > 0; --n)
            line += std::string(words[Pick(std::size(words))]) + (Pick(4) ? " " : "");
        return line;
    }

    // One piece of console input: a line or a few that belong together.
    std::string Piece()
    {
        std::string n = Name();
        std::string m = Name();
        // Cases 0 to 13 take one value each, so the default runs only on 14, one draw in fifteen.
        switch (Pick(15))
        {
        // A command that invokes itself through command, then a call to it.
        case 0: return "(defun c:" + n + " () (command \"" + n + "\") (princ \"U\"))\n" + n;
        // Two commands that invoke each other. n and m can be the same name, and then this is the
        // self-call of case 0.
        case 1:
            return "(defun c:" + n + " () (command \"" + m + "\"))(defun c:" + m + " () (command \"" + n +
                   "\"))\n" + n;
        // Each call doubles the string (1, 2, 4, 8 characters…) and recurses with no base case.
        case 2: return "(defun f (s) (f (strcat s s)))(f \"x\")";
        // Each level wraps the list three times over and recurses with no base case.
        case 3: return "(defun g (l) (g (list l l l)))(g 1)";
        case 4: return Load();
        case 5: return Nesting();
        case 6: return Bytes();
        case 7: return Words();
        // The test chooses which drawing this opens, so it controls whether a later SAVEAS could
        // write over a keepsake.
        case 8: return "OPEN\n" + m_strOpen;
        // Writes only to out0.dxf through out4.dxf in scratch, which is outside the folder
        // Keepsakes watches.
        case 9: return "SAVEAS\n" + m_strScratch + "/out" + std::to_string(Pick(5)) + ".dxf";
        // A string literal of up to 299,999 characters.
        case 10: return "(setq s \"" + std::string(Pick(300000), 'y') + "\")";
        case 11: return "(defun c:VIALOAD () (load \"" + m_strScratch + "/again.lsp\"))\nVIALOAD";
        // Opens a string that is never closed, so all later words fall inside the quote.
        case 12: return "(princ \"" + Words();
        case 13:
        {
            std::string deeper;
            // Up to 399 assignments, each wrapping n in one more list, then an attempt to print
            // the result.
            for (size_t i = Pick(400); i > 0; --i)
                deeper += "(setq n (list n))";
            return deeper + "(princ n)";
        }
        // ok.lsp defines FINE, so loading it and running FINE should print FINE.
        default: return "(load \"" + m_strKeep + "/ok.lsp\")\nFINE";
        }
    }

    // Every piece ends in a newline. Zero pieces gives "".
    std::string Lines(size_t pieces)
    {
        std::string text;
        for (; pieces > 0; --pieces)
            text += Piece() + "\n";
        return text;
    }

private:
    std::mt19937 m_rng;
    std::string m_strKeep;
    std::string m_strScratch;
    std::string m_strOpen;
};

// Only used in assertion messages: text longer than 3,000 characters is cut to 3,000 plus "...".
std::string Shown(const std::string& text)
{
    return text.size() > 3000 ? text.substr(0, 3000) + "..." : text;
}

class HostHostileInputTest : public ::testing::Test
{
protected:
    // BoundMemory runs before any host is spawned, so every host a test starts inherits the cap.
    void SetUp() override
    {
        CTestEnv::NewRegistry();
        BoundMemory();
        m_strScratch = CTestEnv::NewFolder("scratch");
    }

    std::string m_strScratch;
};

TEST_F(HostHostileInputTest, ConsoleLinesAndLisp)
{
    unsigned seed = Seed();
    Keepsakes keep(CTestEnv::NewFolder("keep"));
    // Nothing typed here saves a drawing over its own file.
    Generator generator(seed, keep, m_strScratch, keep.Dir() + "/drawing.dxf");
    int runs = 0;
    // The first failed ASSERT ends the test, so the input shown with the failure is the one that
    // caused it.
    for (auto end = Clock::now() + kRunFor; Clock::now() < end; ++runs)
    {
        // One to ten pieces for each host run.
        std::string input = generator.Lines(1 + generator.Pick(10));
        std::string output;
        int code = -1;
        bool ended = CHostRun::Run({CADHOST}, input, output, code, kHostBoundSeconds, m_strScratch);
        ASSERT_TRUE(ended) << "seed " << seed << ": no end within " << kHostBoundSeconds << " s\n" << Shown(input);
        ASSERT_EQ(code, 0) << "seed " << seed << ": the host died\n" << Shown(input) << "\n" << Shown(output);
        // A host that survived running out of memory still fails the run if "bad_alloc" appears
        // anywhere in its output.
        ASSERT_EQ(output.find("bad_alloc"), std::string::npos) << "seed " << seed << "\n" << Shown(input);
        // Checked after every run, so a changed keepsake is blamed on the input that was just run.
        ASSERT_EQ(keep.Changes(), "") << "seed " << seed << "\n" << Shown(input);
    }
    // RecordProperty stores the run count as a property in Google Test's result output.
    RecordProperty("runs", runs);
}

// Every way the console names a file to read, given a FIFO (also behind a
// link): each is refused with its reason and the FIFO is never opened, so
// its writer never sees a reader; a regular file beside it still works.
TEST_F(HostHostileInputTest, AFifoNamedToAnyCommandIsNeverOpened)
{
    // A fresh folder for each run, so a FIFO left from an earlier test is never reused.
    const std::string dir = CTestEnv::NewFolder("fifos");
    ASSERT_EQ(mkfifo((dir + "/pipe.dxf").c_str(), 0600), 0);
    // The link target is relative, so it resolves to pipe.dxf in the same folder.
    ASSERT_EQ(symlink("pipe.dxf", (dir + "/link.dxf").c_str()), 0);
    CTestEnv::WriteFile(dir + "/drawing.dxf", CAcDbFixture::R2000({}));
    // A row with empty input stands for the drawing path given as an argument instead of being
    // typed.
    const struct
    {
        const char* what;
        std::string input;
    } rows[] = {
        {"a drawing on the command line", ""},
        {"OPEN", "OPEN\n" + dir + "/pipe.dxf\n"},
        {"OPEN through a link", "OPEN\n" + dir + "/link.dxf\n"},
        {"load", "(load \"" + dir + "/pipe.dxf\")\n"},
        {"ARXLOAD", "(ARXLOAD \"" + dir + "/pipe.dxf\")\n"},
    };
    for (const auto& row : rows)
    {
        // A new watch for each row, made before the host starts, so Seen counts only that row's
        // opens.
        COpenWatch watch(dir + "/pipe.dxf");
        ASSERT_TRUE(watch.IsWatching());
        std::vector<std::string> args = {CADHOST};
        if (row.input.empty())
            args.push_back(dir + "/pipe.dxf");
        std::string output;
        int code = -1;
        // QUIT and N are appended after the row's input so that every row's run ends.
        ASSERT_TRUE(CHostRun::Run(args, row.input + "QUIT\nN\n", output, code, kHostBoundSeconds, m_strScratch))
            << row.what;
        EXPECT_EQ(code, 0) << row.what << "\n" << output;
        EXPECT_EQ(watch.Seen(), 0u) << row.what << ": the FIFO was opened\n" << output;
    }
    struct stat st{};
    // After all rows, pipe.dxf must still be a FIFO: lstat reports on the entry itself and does
    // not follow a link.
    EXPECT_TRUE(lstat((dir + "/pipe.dxf").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// cadhost serving automation alone, as activation starts it.
class AutomationHost
{
public:
    // stdin, stdout and stderr go to /dev/null, and the host runs in the given folder. The socket
    // path is built from the child's pid. Waiting stops after 200 polls of 50 ms, about 10 s; if
    // the socket never appears the constructor still returns, and the first Connect fails.
    explicit AutomationHost(const std::string& folder)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        char* argv[] = {const_cast<char*>(CADHOST), const_cast<char*>("/Automation"), nullptr};
        posix_spawn(&m_pid, CADHOST, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        std::wstring error;
        CTempFolder::File(L"automation-" + std::to_wstring(m_pid) + L".sock", m_strSocket, error);
        for (int i = 0; i < 200 && !fs::exists(CCodePage::Utf8(m_strSocket)); ++i)
            usleep(50000);
    }

    // SIGKILL, then waitpid reaps the child so it does not stay a zombie.
    ~AutomationHost()
    {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }

    // waitpid with WNOHANG returns 0 only while the child is still running. Once it has exited,
    // the call reaps it and returns its pid, and later calls fail; both count as dead.
    bool IsAlive() const { return waitpid(m_pid, nullptr, WNOHANG) == 0; }
    pid_t GetPid() const { return m_pid; }
    const std::wstring& GetSocket() const { return m_strSocket; }

private:
    pid_t m_pid = -1;
    std::wstring m_strSocket;
};

// One client's connection: frames out, replies in, each within its bound.
class Peer
{
public:
    // Clearing the frame first keeps bytes left from an earlier connection out of the new one. The
    // application handle comes from the greeting when it is an object, and is 1 otherwise. Connect
    // succeeds whenever any greeting arrived.
    bool Connect(const std::wstring& path)
    {
        m_frame = CAutoFrame();
        std::wstring error;
        if (!CAutoSocket::Connect(path, 5000, m_socket, error))
            return false;
        std::optional<CAutoReply> greeting = Read();
        m_nApplication = greeting && greeting->m_result.GetType() == CAutoValue::kObject
                             ? greeting->m_result.AsHandle()
                             : 1;
        return greeting.has_value();
    }

    // True only when the whole send reports kOk within 5 s.
    bool Send(const std::string& bytes) { return m_socket.Send(bytes, 5000) == CAutoSocket::kOk; }

    // The next reply; nothing when the host hung up. A host that neither
    // answers nor hangs up in time is a failure.
    std::optional<CAutoReply> Read()
    {
        // A complete message already buffered is decoded before the socket is read again. Each
        // receive waits at most 50 ms, and partial bytes pile up in m_frame until a full message
        // is there.
        std::string message;
        for (auto end = Clock::now() + std::chrono::milliseconds(kReplyBoundMs); Clock::now() < end;)
        {
            if (m_frame.Next(message) == CAutoFrame::kMessage)
                return CAutoReply::Decode(message);
            std::string bytes;
            // A closed socket returns nothing with m_bHung left false, so a host that hung up is
            // told apart from one that went silent.
            if (m_socket.Receive(bytes, 50) == CAutoSocket::kClosed)
                return std::nullopt;
            m_frame.Append(bytes.data(), bytes.size());
        }
        m_bHung = true;
        return std::nullopt;
    }

    bool IsHung() const { return m_bHung; }
    std::int64_t GetApplication() const { return m_nApplication; }

private:
    CAutoSocket m_socket;
    CAutoFrame m_frame;
    std::int64_t m_nApplication = 1;
    bool m_bHung = false;
};

// Draws from the Generator it is given, so one seed drives both the console text inside frames and
// the frames themselves.
class FrameGenerator
{
public:
    FrameGenerator(Generator& lines, const Keepsakes& keep, const std::string& scratch)
        : m_lines(lines), m_strKeep(keep.Dir()), m_strScratch(scratch)
    {
    }

    // Makes a compact JSON string literal. The replace handler substitutes invalid UTF-8 instead
    // of throwing, so random console bytes can still be wrapped.
    static std::string Text(const std::string& raw)
    {
        return nlohmann::json(raw).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    // Case 0 gives integers from -10 to 989. Case 2 embeds a whole console piece, and the default
    // gives a string of up to 99,999 characters.
    std::string Value()
    {
        switch (m_lines.Pick(8))
        {
        case 0: return std::to_string(static_cast<int>(m_lines.Pick(1000)) - 10);
        case 1: return "1e308";
        case 2: return Text(m_lines.Piece() + "\n");
        case 3: return "[\"a\",\"b\"]";
        case 4: return "{\"object\":" + std::to_string(Handle()) + "}";
        case 5: return Text(m_strScratch + "/copy.dxf");
        case 6: return "true";
        default: return Text(std::string(m_lines.Pick(100000), 'v'));
        }
    }

    // When no handles have been seen, or on one draw in five, this is an arbitrary number from 0
    // to 39. Otherwise it reuses a handle an earlier reply returned.
    std::int64_t Handle()
    {
        return m_handles.empty() || m_lines.Pick(5) == 0 ? static_cast<std::int64_t>(m_lines.Pick(40))
                                                        : m_handles[m_lines.Pick(m_handles.size())];
    }

    // "Nope" and "" are not real methods. Only Open, SendCommand and LoadArx get arguments shaped
    // for them; every other method gets zero to two random values.
    std::string Request()
    {
        static const char* const methods[] = {
            "Documents", "Application", "Item", "Count", "Add", "Open", "Close", "Save", "SendCommand",
            "ActiveLayout", "Layouts", "Name", "Version", "Caption", "Visible", "CommandLog", "ClearCommandLog",
            "AddResponses", "ClearResponses", "SetVariable", "GetPlotDeviceNames", "LoadArx", "Plot", "Nope", ""};
        std::string method = methods[m_lines.Pick(std::size(methods))];
        std::string args;
        if (method == "Open")
            args = m_lines.Pick(2) ? Text(m_strKeep + "/drawing.dxf") + ",true" : Text(m_strScratch + "/copy.dxf");
        else if (method == "SendCommand")
            args = Text(m_lines.Lines(1 + m_lines.Pick(3)));
        else if (method == "LoadArx")
            args = Text(m_lines.Pick(2) ? m_strKeep + "/pipe.arx" : m_strScratch + "/none.arx");
        else
            for (size_t n = m_lines.Pick(3); n > 0; --n)
                args += (args.empty() ? "" : ",") + Value();
        // Ids are drawn from 0 to 999, so they can repeat across requests.
        return "{\"id\":" + std::to_string(m_lines.Pick(1000)) + ",\"object\":" + std::to_string(Handle()) +
               ",\"method\":" + Text(method) + ",\"args\":[" + args + "]}";
    }

    std::string Nested()
    {
        // Half the time the depth is below 400; otherwise it is below 200,000. Depth 2 with arrays
        // gives "args":[[[0]]], and with objects it gives "args":[{"k":{"k":0}}].
        size_t depth = m_lines.Pick(2) ? m_lines.Pick(400) : m_lines.Pick(200000);
        bool objects = m_lines.Pick(2);
        std::string open;
        for (size_t i = 0; i < depth; ++i)
            open += objects ? "{\"k\":" : "[";
        return "{\"id\":1,\"object\":1,\"method\":\"Count\",\"args\":[" + open + "0" +
               std::string(depth, objects ? '}' : ']') + "]}";
    }

    // A message for the wire; oversize and cut-off frames end the connection.
    std::string Frame(bool& ends)
    {
        // ends is reset on every call, so it is true only for case 3. Case 3 sends either four raw
        // bytes or the first nine bytes of an encoded request. Six draws in ten are well-formed
        // requests.
        ends = false;
        switch (m_lines.Pick(10))
        {
        case 0: return CAutoFrame::Encode(m_lines.Bytes());
        case 1:
        case 2: return CAutoFrame::Encode(Nested());
        case 3:
            ends = true;
            return m_lines.Pick(2) ? std::string("\xff\xff\xff\xff", 4) : CAutoFrame::Encode(Request()).substr(0, 9);
        default: return CAutoFrame::Encode(Request());
        }
    }

    // Keeps object handles from successful replies, at most 100 of them, so Handle can aim later
    // requests at real objects.
    void Note(const CAutoReply& reply)
    {
        if (!reply.m_bError && reply.m_result.GetType() == CAutoValue::kObject && m_handles.size() < 100)
            m_handles.push_back(reply.m_result.AsHandle());
    }

private:
    Generator& m_lines;
    std::string m_strKeep;
    std::string m_strScratch;
    std::vector<std::int64_t> m_handles;
};

TEST_F(HostHostileInputTest, AutomationFrames)
{
    unsigned seed = Seed();
    Keepsakes keep(CTestEnv::NewFolder("keep"));
    // A client may save what it opens, so it opens the keepsake read-only.
    Generator lines(seed, keep, m_strScratch, m_strScratch + "/copy.dxf");
    FrameGenerator frames(lines, keep, m_strScratch);
    // copy.dxf exists before the host starts, so Open and SendCommand have a scratch drawing to
    // open and save.
    CTestEnv::WriteFile(m_strScratch + "/copy.dxf", CAcDbFixture::R2000({}));
    AutomationHost host(m_strScratch);
    Peer peer;
    ASSERT_TRUE(peer.Connect(host.GetSocket())) << "seed " << seed;
    int frameCount = 0;
    std::string last;
    for (auto end = Clock::now() + kRunFor; Clock::now() < end; ++frameCount)
    {
        bool ends = false;
        last = frames.Frame(ends);
        bool sent = peer.Send(last);
        // A cut-off frame waits for the rest; the client goes away instead.
        std::optional<CAutoReply> reply = sent && !ends ? peer.Read() : std::nullopt;
        // Checked before IsAlive, because a hung reply is a separate failure from a dead host.
        ASSERT_FALSE(peer.IsHung()) << "seed " << seed << ": no answer in time to\n" << Shown(last);
        ASSERT_TRUE(host.IsAlive()) << "seed " << seed << ": the host died on\n" << Shown(last);
        if (reply)
            frames.Note(*reply);
        // There is no reply after an ending frame, after a failed send, or after the host hung up;
        // each case needs a fresh connection.
        if (ends || !reply)
        {
            ASSERT_TRUE(peer.Connect(host.GetSocket())) << "seed " << seed << " after\n" << Shown(last);
        }
    }
    // Still serving: a new client is greeted and answered.
    Peer after;
    ASSERT_TRUE(after.Connect(host.GetSocket())) << "seed " << seed;
    ASSERT_TRUE(after.Send(CAutoFrame::Encode("{\"id\":1,\"object\":" + std::to_string(after.GetApplication()) +
                                              ",\"method\":\"Version\",\"args\":[]}")));
    std::optional<CAutoReply> version = after.Read();
    ASSERT_TRUE(version && !version->m_bError) << "seed " << seed;
    // Checked once at the end, after every frame has been sent, instead of after each frame.
    EXPECT_EQ(keep.Changes(), "") << "seed " << seed;
    RecordProperty("frames", frameCount);
}

// The host's CPU time so far, in clock ticks.
long CpuTicks(pid_t pid)
{
    // The command name inside the parentheses may itself contain spaces or ')'. Parsing therefore
    // starts after the last ')', and +2 skips ") ". Counting then starts at field 3, so fields 14
    // and 15 are user and system time.
    std::string stat = CTestEnv::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14)
            utime = std::stol(field);
        else if (i == 15)
            stime = std::stol(field);
    return utime + stime;
}

// Still serving: a new client is greeted and its call answered.
void ExpectServing(const AutomationHost& host, unsigned seed)
{
    // A fatal ASSERT inside this helper returns only from the helper, and the calling test goes on
    // to its next line.
    Peer after;
    ASSERT_TRUE(after.Connect(host.GetSocket())) << "seed " << seed;
    ASSERT_TRUE(after.Send(CAutoFrame::Encode("{\"id\":1,\"object\":" + std::to_string(after.GetApplication()) +
                                              ",\"method\":\"Version\",\"args\":[]}")));
    std::optional<CAutoReply> version = after.Read();
    ASSERT_TRUE(version && !version->m_bError) << "seed " << seed;
}

// Many clients each send most of a large message and keep it unfinished,
// with the host's address space capped well below what they would have it
// hold: the host bounds what it holds in all, refuses the rest and serves on.
TEST_F(HostHostileInputTest, ManyClientsHoldingLargeMessagesUnderAMemoryCap)
{
    unsigned seed = Seed();
    std::mt19937 rng(seed);
    AutomationHost host(m_strScratch);
    // The 1 GiB cap is applied with prlimit after the spawn, so it binds only the host and not the
    // test, and the host starts up without it.
    rlimit cap{1ULL << 30, 1ULL << 30};
    ASSERT_EQ(prlimit(host.GetPid(), RLIMIT_AS, &cap, nullptr), 0);
    // 100 to 249 clients.
    size_t clients = 100 + rng() % 150;
    std::vector<std::unique_ptr<CAutoSocket>> held;
    for (size_t i = 0; i < clients; ++i)
    {
        auto socket = std::make_unique<CAutoSocket>();
        std::wstring error;
        ASSERT_TRUE(CAutoSocket::Connect(host.GetSocket(), 5000, *socket, error)) << "seed " << seed;
        // rng() % (kMaxMessage / 2) is at most kMaxMessage / 2 - 1, so each size is more than half
        // of kMaxMessage and at most kMaxMessage.
        size_t size = CAutoFrame::kMaxMessage - rng() % (CAutoFrame::kMaxMessage / 2);
        std::string frame = CAutoFrame::Encode(std::string(size, ' '));
        // Cuts 1 to 1,000 bytes off the end, so no frame is ever complete and the host must keep
        // waiting for the rest.
        frame.resize(frame.size() - 1 - rng() % 1000);
        // A refused client finds the host gone from its end; that is its answer.
        socket->Send(frame, 5000);
        held.push_back(std::move(socket));
        // Checked after every client, so the failure shows how many clients it took to kill the
        // host.
        ASSERT_TRUE(host.IsAlive()) << "seed " << seed << ": the host died with " << i + 1 << " clients";
    }
    ExpectServing(host, seed);
    ASSERT_TRUE(host.IsAlive()) << "seed " << seed;
    RecordProperty("clients", static_cast<int>(clients));
}

// With its descriptors used up by clients that wait, the host waits for one
// to leave instead of looking at the waiting ones again and again.
TEST_F(HostHostileInputTest, ClientsBeyondTheDescriptorsWait)
{
    unsigned seed = Seed();
    std::mt19937 rng(seed);
    AutomationHost host(m_strScratch);
    // The limit is set on the host after it starts, so only descriptors it opens later are capped
    // at 64.
    rlimit few{64, 64};
    ASSERT_EQ(prlimit(host.GetPid(), RLIMIT_NOFILE, &few, nullptr), 0);
    std::vector<std::unique_ptr<CAutoSocket>> held;
    // 70 to 99 connections, more than 64 descriptors allow. Connects that fail are simply dropped.
    for (size_t i = 0, n = 70 + rng() % 30; i < n; ++i)
    {
        auto socket = std::make_unique<CAutoSocket>();
        std::wstring error;
        if (CAutoSocket::Connect(host.GetSocket(), 5000, *socket, error))
            held.push_back(std::move(socket));
    }
    // Gives the host time to accept as many connections as it can before the CPU measurement
    // starts.
    usleep(200000);
    // Spinning takes a whole CPU, 100 ticks a second; waiting takes none.
    long before = CpuTicks(host.GetPid());
    sleep(2);
    long spent = CpuTicks(host.GetPid()) - before;
    // At the rate stated above, a host spinning for the 2 s would use about 200 ticks, so 20
    // allows a tenth of that.
    EXPECT_LT(spent, 20) << "seed " << seed << ": the host worked " << spent << " ticks holding "
                         << held.size() << " clients";
    // Closing every held client frees the host's descriptors so the new client in ExpectServing
    // can be accepted.
    held.clear();
    ExpectServing(host, seed);
}
}
