/*
 * Starts a program with posix_spawn and connects its standard input and output to pipes, with
 * standard error sent to the same output pipe. It feeds the input and drains the output in a
 * single poll loop until the output ends or the deadline passes. A host still running at the
 * deadline is killed. The exit code is always collected with waitpid, and the run succeeds only if
 * the output ended and all of the input was taken.
 */
#include "CHostRun.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <algorithm>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The child receives this process's full environment.
extern char** environ;

bool CHostRun::Run(const std::vector<std::string>& args, const std::string& input, std::string& output,
                   int& exitCode, int timeoutSeconds, const std::string& folder)
{
    int in[2];
    int out[2];
    if (pipe(in) || pipe(out))
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Standard output and standard error share one pipe, so the collected text holds both,
    // interleaved in the order written.
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    // The child must not keep the parent's ends open; holding the input's write end would mean its
    // standard input never reaches end-of-file.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] must be a usable path to the program.
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // The parent closes the child's ends, so a read returns 0 once the child closes its output and
    // no writer remains.
    close(out[1]);
    if (rc != 0)
    {
        close(in[1]);
        close(out[0]);
        return false;
    }
    // A host that closes its input early then gives EPIPE from write instead of a signal that
    // would end this process. This setting stays for the whole process.
    signal(SIGPIPE, SIG_IGN);
    // Input is written as the host takes it while its output is read: a host
    // that answers a long input at length would otherwise block both.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    size_t written = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool ended = false;
    char chunk[4096];
    while (!ended && std::chrono::steady_clock::now() < deadline)
    {
        pollfd p[2] = {{out[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
        // Once the input is closed, only the output is polled. The 100 ms wait lets the loop
        // recheck the deadline.
        if (poll(p, in[1] >= 0 ? 2 : 1, 100) <= 0)
            continue;
        if (in[1] >= 0 && (p[1].revents & (POLLOUT | POLLERR | POLLHUP)))
        {
            ssize_t n = write(in[1], input.data() + written, std::min<size_t>(input.size() - written, 65536));
            written += n > 0 ? static_cast<size_t>(n) : 0;
            // Input is closed once fully written so the host sees end-of-file; with empty input,
            // the first write of 0 bytes already closes it. A hard write error such as EPIPE
            // closes it too.
            if (written == input.size() || (n < 0 && errno != EAGAIN && errno != EINTR))
            {
                close(in[1]);
                in[1] = -1;
            }
        }
        if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        ssize_t got = read(out[0], chunk, sizeof chunk);
        if (got > 0)
            output.append(chunk, static_cast<size_t>(got));
        else
            ended = got == 0 || errno != EINTR;
    }
    if (in[1] >= 0)
        close(in[1]);
    close(out[0]);
    if (!ended)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A host ended by a signal, including the kill above, reports -1.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Example: a host that exits after taking half the input leaves the written count short, so
    // the run fails even though its output was collected.
    return ended && written == input.size();
}
