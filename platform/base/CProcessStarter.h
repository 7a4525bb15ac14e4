#pragma once
#include <string>
#include <vector>
#include <sys/types.h>

// Starts another program as the person's desktop would: detached, in a
// session of its own (nobody waits for it, and this program's end or its
// terminal's signals do not reach it), with the desktop's environment (each
// variable this program replaced for itself has the desktop's value back),
// with the signals as a fresh program has them (none blocked, each at its
// default action) and with none of this program's descriptors beyond
// standard input, output and error. Nothing is searched on PATH and no
// shell runs.
class CProcessStarter
{
public:
    // argv[0] is the program's path, taken as it is.
    explicit CProcessStarter(std::vector<std::string> argv);
    virtual ~CProcessStarter() = default;

    // Standard input from /dev/null instead of this program's.
    void SetNoInput() { m_bNoInput = true; }
    // 0, or the errno of the start that failed (ENOENT: no such program,
    // EACCES: not executable, E2BIG: arguments too long). pid is the
    // started program's own process.
    int Start(pid_t& pid);
    int Start();

    // Sets variable for this program alone: the desktop's value (the first
    // one, "" for none) stays under DesktopPrefix + variable for the
    // programs it starts.
    static void ReplaceForProgram(const char* variable, const char* value);
    // This process's environment with the desktop's values back in place of
    // the replaced ones (one the desktop had not set, or set empty, is left
    // out).
    static std::vector<std::string> DesktopEnvironment();
    static constexpr const char* DesktopPrefix = "RUNVALE_DESKTOP_";

private:
    std::vector<std::string> m_argv;
    bool m_bNoInput = false;
};
