#pragma once
#include <functional>
#include <string>

// Every test process runs in a folder of its own: its registry database, its
// temporary folder and its XDG folders point there, so tests never see each
// other's state or the user's. main() sets it up before any test runs.
class CTestEnv
{
public:
    // Called once by the test main.
    static void Init();
    static void Cleanup();

    // The process's private folder (native path, no trailing slash).
    static std::string Dir();
    // A new, empty sub-folder of Dir() with a unique name.
    static std::string NewFolder(const std::string& stem);
    // Points RUNVALE_REGISTRY at a new, not yet existing database file and
    // returns its path; later registry calls of this process use it.
    static std::string NewRegistry();
    // A fixture file of tests/data, or of the shared corpus when it exists.
    static std::string DataFile(const std::string& name);
    static std::string CorpusDir();   // empty when the corpus is absent

    static void WriteFile(const std::string& path, const std::string& bytes);
    // What a shell command writes to its standard output (its errors too
    // when it redirects them there).
    static std::string CommandOutput(const std::string& command);
    // pdfinfo's page count and page size in points, "1 1191x842"; its
    // whole output when it reads no PDF there.
    static std::string PdfPages(const std::string& path);
    static std::string ReadFile(const std::string& path);
    // run with writes past bytes failing (EFBIG, for root as for anyone),
    // the limit and SIGXFSZ restored after.
    static void WithFileSizeLimit(size_t bytes, const std::function<void()>& run);
    // A TCP socket listening on 127.0.0.1 at a free port; socketFlags are
    // added to SOCK_STREAM (SOCK_NONBLOCK, SOCK_CLOEXEC); -1 on failure.
    static int ListenOnLoopback(int socketFlags, int& port);
    // The English words a reason says to a person, space-separated; empty
    // for a Chinese one. Names in “…”, all-capital names (UTF, JSON) and
    // AutoCAD, which the program's Chinese texts name as it is, are no words.
    static std::wstring EnglishWords(const std::wstring& text);
};
