#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// The processes of activation. A server is started the way a COM server is:
// on its own, in a session of its own, not a child that its starter must
// reap, with no terminal input, and with none of the starter's descriptors
// beyond standard output and error.
class CAutoProcess
{
public:
    virtual ~CAutoProcess() = default;

    // argv[0] must be an absolute path to an executable file: nothing is
    // searched on PATH and no shell runs. pid is the server's own process.
    static bool StartDetached(const std::vector<std::wstring>& argv, pid_t& pid, std::wstring& error);
    // Whether the process exists and has not ended (an unreaped process that
    // has ended counts as gone).
    static bool IsAlive(pid_t pid);
    static void Terminate(pid_t pid);
    // Whether the process is gone within timeoutMs.
    static bool WaitGone(pid_t pid, int timeoutMs);
};
