// Loading the user-command store at its 16 MiB bound, in the two shapes that
// cost the most: as many empty commands as the bytes can hold (every one a
// record in memory), and one command whose body fills the file. The goal:
// each loads within 5 s and the process peaks below 1 GB, so a forged store
// costs a wait, never the program.
#include <pages/CUserCommandArray.h>

#include <archive/CArchive.h>
#include <base/CFilePath.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string Header(std::int32_t count)
{
    CArchive archive;
    archive.WriteInt(51726);
    archive.WriteInt(1);
    archive.WriteInt(count);
    return archive.GetBytes();
}

std::string ManyEmpty()
{
    const std::size_t count = ((16u << 20) - 12) / 3;
    return Header(static_cast<std::int32_t>(count)) + std::string(3 * count, '\0');
}

std::string OneLarge()
{
    const std::size_t body = (16u << 20) - 12 - 2 - 7;
    CArchive archive;
    archive.WriteString(std::wstring(body, L'x'), false);
    return Header(1) + std::string(2, '\0') + archive.GetBytes();
}

long PeakMegabytes()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Each shape in a child of its own, so that one's peak does not hide the next's.
void Measure(const char* name, const std::string& bytes, const std::string& folder)
{
    std::string path = folder + "/Runvale.dat";
    std::ofstream(path, std::ios::binary) << bytes;
    std::fflush(stdout);
    if (fork() != 0)
    {
        wait(nullptr);
        return;
    }
    auto start = std::chrono::steady_clock::now();
    CUserCommandArray commands;
    std::wstring reason;
    bool ok = LoadUserCommands(CFilePath::FromNative(path), commands, reason);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-12s %9zu bytes  read %d  commands %8zu  %6.2f s  peak %5ld MB\n", name, bytes.size(), ok,
                commands.GetSize(), seconds, PeakMegabytes());
    std::fflush(stdout);
    _exit(0);
}
}

int main()
{
    std::string folder = (std::filesystem::temp_directory_path() / ("bench_usercommands." + std::to_string(getpid())))
                             .string();
    std::filesystem::create_directories(folder);
    Measure("many empty", ManyEmpty(), folder);
    Measure("one large", OneLarge(), folder);
    std::filesystem::remove_all(folder);
    return 0;
}
