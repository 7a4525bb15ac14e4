/*
 * Puts a shell script named xdg-open in a fresh test folder and puts that folder first on PATH. A
 * program that starts xdg-open then runs the script, which writes the LANGUAGE it saw to one file
 * and each argument, NUL-terminated, to a log. WaitForArguments polls for the log, splits it and
 * deletes it, so the next start is seen fresh; Language reads the other file after that. The
 * destructor puts back the PATH saved at construction, even after RemoveOpener has replaced it.
 */
#include "CFakeXdgOpen.h"
#include "CTestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

CFakeXdgOpen::CFakeXdgOpen() : m_folder(CTestEnv::NewFolder("opener")), m_log(m_folder + "/arguments")
{
    const char* path = std::getenv("PATH");
    m_path = path ? path : "";
    // Each argument ends in a NUL, so blanks, line ends and quotes show as
    // they came; the log appears whole, renamed into place.
    CTestEnv::WriteFile(m_folder + "/xdg-open", "#!/bin/sh\n"
                                                "printf '%s' \"${LANGUAGE-<unset>}\" > '" + m_folder + "/language'\n"
                                                "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" +
                                                    m_log + ".part'\nmv '" + m_log + ".part' '" + m_log + "'\n");
    // owner_all includes execute permission; without it, the shell's PATH lookup would not run the
    // script.
    std::filesystem::permissions(m_folder + "/xdg-open", std::filesystem::perms::owner_all);
    setenv("PATH", (m_folder + ":" + m_path).c_str(), 1);
}

CFakeXdgOpen::~CFakeXdgOpen()
{
    setenv("PATH", m_path.c_str(), 1);
}

void CFakeXdgOpen::RemoveOpener() const
{
    std::filesystem::remove(m_folder + "/xdg-open");
    // PATH now names only the folder the script was just removed from, so no xdg-open can be
    // found.
    setenv("PATH", m_folder.c_str(), 1);
}

std::vector<std::string> CFakeXdgOpen::WaitForArguments() const
{
    // Polls up to 300 times at 10 ms, about 3 s. Because the script renames the finished log into
    // place, the log existing means it is complete.
    for (int i = 0; i < 300 && !std::filesystem::exists(m_log); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(m_log))
        return {};
    const std::string bytes = CTestEnv::ReadFile(m_log);
    std::filesystem::remove(m_log);
    std::vector<std::string> arguments;
    // Each NUL ends one argument, so "a b\0c\0" gives {"a b", "c"}. Any bytes after the last NUL
    // are dropped.
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        arguments.push_back(bytes.substr(start, end - start));
    return arguments;
}

std::string CFakeXdgOpen::Language() const
{
    return CTestEnv::ReadFile(m_folder + "/language");
}
