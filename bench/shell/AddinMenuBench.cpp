// The extension menu ("扩展") of the program's window with 1,000 commands of
// one add-in, each figure set against its reference measured in the same
// round:
//   open      the menu opened by keys until the window answers with it
//             shown, and closed again, against the same with the add-in
//             disabled (goal: within 3 times). 编辑 shares the menu's
//             letter and takes it, so the keys are those of 操作 and then
//             Right, which goes on to 扩展 beside it.
// Three rounds by default, ten openings each; each figure with the
// machine's load, then the minimum and the median. Needs a display
// (xvfb-run) and a window manager for the keys.
// Usage: bench_addin_menu [rounds]
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditBase.h>
#include <shell/CAddinManager.h>
#include <shell/CMainFrame.h>
#include <shell/CRunvaleApp.h>
#include "CBenchFigure.h"
#include "CBenchProgram.h"

#include <wx/menu.h>
#include <wx/uiaction.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kCommands = 1000;
constexpr int kOpenings = 10;

class CAddinMenuBench
{
public:
    CAddinMenuBench() : m_program("rvaddinmenu", CADHOST, RUNVALE2007)
    {
        const std::string folder = m_program.GetFolder() + "/addin";
        std::filesystem::create_directories(folder);
        ::chmod(folder.c_str(), 0755);
        m_strAddin = folder + "/TestAddin.so";
        std::filesystem::copy_file(TEST_ADDIN, m_strAddin);
        ::chmod(m_strAddin.c_str(), 0755);
        const std::int32_t count = kCommands;
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProfileKey(L"TestAddin"), L"Count",
                                     CQEXRegeditBase::TypeInt, &count, TRUE);
    }

    int Run(CRunvaleApp& app, int rounds)
    {
        CBenchFigure with, without;
        for (int round = 0; round < rounds; ++round)
        {
            const double seconds = Round(app, true);
            const double plain = Round(app, false);
            if (seconds < 0 || plain < 0)
                return 1;
            with.Add(seconds);
            without.Add(plain);
            std::printf("round %d: %d commands %7.1f ms (load %.2f), none %7.1f ms (load %.2f) per opening\n",
                        round + 1, kCommands, with.Value(round) * 1000, with.Load(round),
                        without.Value(round) * 1000, without.Load(round));
        }
        std::printf("%d rounds of %d openings          minimum     median\n", rounds, kOpenings);
        std::printf("%-30s %9.1f  %9.1f\n", "1,000 commands ms", with.Min() * 1000, with.Median() * 1000);
        std::printf("%-30s %9.1f  %9.1f\n", "no commands ms", without.Min() * 1000, without.Median() * 1000);
        const double median = with.Median() / without.Median();
        std::printf("open / open without median %5.2f  minimum %5.2f  (goal at most 3.0): %s\n", median,
                    with.Min() / without.Min(), median <= 3 ? "met" : "MISSED");
        return 0;
    }

private:
    // The program started with the add-in listed (enabled or not); the time
    // of one opening and closing of its menu, on average.
    double Round(CRunvaleApp& app, bool enabled)
    {
        const std::wstring key = CAddinManager::ListKey() + L"\\TestAddin";
        const std::wstring location = std::wstring(m_strAddin.begin(), m_strAddin.end());
        const std::uint32_t enable = enabled ? 1 : 0;
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, key, L"Location", CQEXRegeditBase::TypeString, &location, TRUE);
        CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, key, L"EnableLoad", CQEXRegeditBase::TypeDword, &enable, TRUE);
        app.SetArguments({L"/Embedding"});
        if (!app.InitInstance() || !app.GetMainFrame())
        {
            std::fprintf(stderr, "the program did not start\n");
            return -1;
        }
        CMainFrame& frame = *app.GetMainFrame();
        CBenchProgram::Answering(frame);
        frame.Raise();
        CBenchProgram::Answering(frame);
        int opened = 0;
        frame.Bind(wxEVT_MENU_OPEN, [&opened](wxMenuEvent& event) {
            ++opened;
            event.Skip();
        });
        wxUIActionSimulator keys;
        const auto begun = Clock::now();
        for (int i = 0; i < kOpenings; ++i)
        {
            const int before = opened;
            keys.Char('d', wxMOD_ALT);
            while (opened == before)
                wxTheApp->Yield(true);
            keys.Char(WXK_RIGHT);
            while (opened == before + 1)
                wxTheApp->Yield(true);
            CBenchProgram::Answering(frame);
            keys.Char(WXK_ESCAPE);
            CBenchProgram::Answering(frame);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - begun).count() / kOpenings;
        app.ExitInstance();
        return seconds;
    }

    CBenchProgram m_program;
    std::string m_strAddin;
};
}

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    CAddinMenuBench bench;
    return CBenchProgram::OnDisplay(argv[0], [&bench, rounds](CRunvaleApp& app) { return bench.Run(app, rounds); });
}
