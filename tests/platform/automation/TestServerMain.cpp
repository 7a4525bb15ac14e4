// A stand-in for the CAD host in activation tests: started through the class
// registration, it enters itself in the running object table, serves a fake
// application until Quit, and ends by itself after a while in any case, so a
// failed test leaves no process behind.
#include <automation/CAutoRegistration.h>
#include <automation/CAutoServer.h>
#include "CFakeObject.h"
#include <base/CFilePath.h>
#include <automation/CRunningObjectTable.h>
#include <base/CTempFolder.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kLifetime = 20s;

bool HasOption(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

void Populate(CFakeObject& app, CAutoServer& server, bool& quit)
{
    app.On("Version", [](auto&, auto&) { return CAutoValue(L"17.0s (test server)"); })
        .On("Pid", [](auto&, auto&) { return CAutoValue(static_cast<long long>(::getpid())); })
        .On("Echo", [](auto& args, auto&) { return CFakeObject::Arg(args, 0); })
        .On("Quit",
            [&quit](auto&, auto&) {
                quit = true;
                return CAutoValue();
            })
        // A command of the given length, keeping other clients busy.
        .On("Command",
            [&server](auto& args, auto&) {
                auto end = Clock::now() + std::chrono::milliseconds(CFakeObject::Arg(args, 0).AsInt());
                server.SetInCommand(true);
                while (Clock::now() < end)
                    server.Poll(10);
                server.SetInCommand(false);
                return CAutoValue(true);
            })
        // A host stuck without serving anything.
        .On("Hang", [](auto&, auto&) {
            std::this_thread::sleep_for(10s);
            return CAutoValue();
        });
}
}

int main(int argc, char** argv)
{
    if (HasOption(argc, argv, "--exit-early"))
        return 3;
    if (HasOption(argc, argv, "--never-register"))
    {
        std::wstring pidFile;
        std::wstring error;
        if (CTempFolder::File(L"never-register.pid", pidFile, error))
            std::ofstream(CFilePath::Native(pidFile)) << ::getpid();
        std::this_thread::sleep_for(10s);
        return 0;
    }
    auto app = std::make_shared<CFakeObject>();
    CAutoServer server(app);
    bool quit = false;
    Populate(*app, server, quit);

    std::wstring path;
    std::wstring error;
    const std::wstring& classId = CAutoRegistration::AcadClassId();
    if (!CAutoServer::DefaultSocketPath(path, error) || !server.Listen(path, error) ||
        !CRunningObjectTable::Register(classId, path, error))
    {
        std::fprintf(stderr, "test server: %ls\n", error.c_str());
        return 1;
    }
    auto end = Clock::now() + kLifetime;
    while (!quit && Clock::now() < end)
        server.Poll(50);
    CRunningObjectTable::Revoke(classId);
    server.Close();
    return 0;
}
