/*
 * Sets up one test folder for the whole process. Init creates a unique temp folder, points the
 * program's temp, config, data, runtime and registry variables into it, and sets TZ to UTC. The
 * other helpers build on that folder, creating numbered subfolders and registry files, reading and
 * writing files, and running shell commands. They also limit the file size for a call, open a
 * loopback listener and pull English words out of text.
 */
#include "CTestEnv.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <csignal>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Empty until Init runs; every path helper builds on it, so Init must come first.
std::string g_dir;
// One counter serves both folders and registry files, so no two names repeat within a run.
std::atomic<int> g_counter{0};
}

void CTestEnv::Init()
{
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/rvtest-XXXXXX";
    // mkdtemp replaces the XXXXXX in the string's own buffer, so the created folder's name ends up
    // in tmpl.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create the test folder " + tmpl);
    g_dir = tmpl;
    setenv("RUNVALE_TMPDIR", (g_dir + "/tmp").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_dir + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_dir + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (g_dir + "/run").c_str(), 1);
    setenv("TZ", "UTC", 1);
    // Makes sure a registry path is set before any test runs.
    NewRegistry();
}

void CTestEnv::Cleanup()
{
    // Setting the keep variable leaves the folder for inspection.
    if (g_dir.empty() || std::getenv("RUNVALE_KEEP_TEST_DIR"))
        return;
    std::error_code ec;
    // Gives the owner full rights first, so entries that a test left unreadable or unwritable can
    // still be listed and removed.
    std::filesystem::permissions(g_dir, std::filesystem::perms::owner_all, ec);
    for (auto& e : std::filesystem::recursive_directory_iterator(g_dir, ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(g_dir, ec);
}

std::string CTestEnv::Dir() { return g_dir; }

std::string CTestEnv::NewFolder(const std::string& stem)
{
    // For example, NewFolder("out") gives a path like <dir>/out-3 and creates it.
    std::string path = g_dir + "/" + stem + "-" + std::to_string(++g_counter);
    std::filesystem::create_directories(path);
    return path;
}

std::string CTestEnv::NewRegistry()
{
    // Only names the file and sets the variable; the store creates the file when it is first used.
    std::string path = g_dir + "/registry-" + std::to_string(++g_counter) + ".db";
    setenv("RUNVALE_REGISTRY", path.c_str(), 1);
    return path;
}

std::string CTestEnv::DataFile(const std::string& name)
{
    const char* data = std::getenv("RUNVALE_TEST_DATA");
    // Without the variable, the path is relative to the working directory.
    return std::string(data ? data : "tests/data") + "/" + name;
}

std::string CTestEnv::CorpusDir()
{
    const char* corpus = std::getenv("RUNVALE_CORPUS");
    // Returns an empty string when the variable is unset or does not name a folder.
    if (!corpus || !std::filesystem::is_directory(corpus))
        return {};
    return corpus;
}

void CTestEnv::WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // The check after writing catches both a failed open and a failed write.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string CTestEnv::PdfPages(const std::string& path)
{
    // The path is single-quoted, and stderr is folded in so that pdfinfo's error text comes back
    // when no match is found.
    const std::string info = CommandOutput("pdfinfo '" + path + "' 2>&1");
    std::smatch pages, size;
    std::regex_search(info, pages, std::regex("Pages:\\s+(\\d+)"));
    std::regex_search(info, size, std::regex("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
    if (pages.empty() || size.empty())
        return info;
    // For example, "Pages: 2" and "Page size: 595.28 x 841.89" give "2 595x842".
    return pages[1].str() + " " + std::to_string(std::lround(std::stod(size[1]))) + "x" +
           std::to_string(std::lround(std::stod(size[2])));
}

std::string CTestEnv::CommandOutput(const std::string& command)
{
    std::string output;
    // If popen fails, the result is an empty string.
    if (FILE* pipe = ::popen(command.c_str(), "r"))
    {
        char chunk[256];
        while (std::fgets(chunk, sizeof chunk, pipe))
            output += chunk;
        ::pclose(pipe);
    }
    return output;
}

std::string CTestEnv::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void CTestEnv::WithFileSizeLimit(size_t bytes, const std::function<void()>& run)
{
    struct sigaction ignore {}, saved {};
    ignore.sa_handler = SIG_IGN;
    // SIGXFSZ is ignored, so a write past the limit fails with an error instead of ending the
    // process. The old limit and handler are restored after the call.
    sigaction(SIGXFSZ, &ignore, &saved);
    rlimit oldLimit {};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit small = oldLimit;
    small.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0)
        throw std::runtime_error("cannot limit the file size");
    run();
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    sigaction(SIGXFSZ, &saved, nullptr);
}

int CTestEnv::ListenOnLoopback(int socketFlags, int& port)
{
    // socketFlags is ORed into the type, for example to make the socket nonblocking. Binding port
    // 0 lets the kernel choose the port, and getsockname then reads it.
    const int listener = ::socket(AF_INET, SOCK_STREAM | socketFlags, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 4) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        if (listener >= 0)
            ::close(listener);
        // On failure the socket is closed, port is left unchanged, and -1 is returned.
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

// Collects runs of ASCII letters that are longer than one letter, contain a lowercase letter and
// lie outside curly double quotes, and joins them with single spaces; one listed word is also
// skipped. For example, "打开DWG文件 Open the “Drawing” file" gives "Open the file".
std::wstring CTestEnv::EnglishWords(const std::wstring& text)
{
    std::wstring words;
    std::wstring word;
    bool lower = false;
    auto end = [&] {
        if (word.size() > 1 && lower && word != L"AutoCAD")
            words += (words.empty() ? L"" : L" ") + word;
        word.clear();
        lower = false;
    };
    bool quoted = false;
    for (wchar_t c : text)
    {
        if (c == L'\u201C' || c == L'\u201D')
            quoted = c == L'\u201C';
        const bool small = c >= L'a' && c <= L'z';
        if (!quoted && (small || (c >= L'A' && c <= L'Z')))
        {
            word += c;
            lower = lower || small;
        }
        else
            end();
    }
    end();
    return words;
}
