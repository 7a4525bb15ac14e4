#pragma once
#include <cadhost/CHostConsole.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostLisp.h>

#include <string>
#include <vector>

// The host program: owns the host's context (current while the program
// lives), finds the release it stands for, registers its own commands and
// the Lisp, and runs the console loop for a person, or, started
// with /Automation, serves automation alone. A console serves automation
// too: its idle work runs while the console waits, inside a command as well,
// so that a client asking then is answered busy.
class CHostApp
{
public:
    CHostApp();
    CHostApp(const CHostApp&) = delete;
    CHostApp& operator=(const CHostApp&) = delete;
    virtual ~CHostApp();

    // The process's exit code.
    int Run(const std::vector<std::wstring>& args);

    // The host's own setup, also for tests that drive it in-process: folder
    // names the release; supportRoot (folder when empty) holds "support"
    // with the plot catalogue.
    void Start(const std::wstring& folder, const std::wstring& supportRoot = L"");
    void RequestQuit() { m_bQuit = true; }
    bool IsQuitting() const { return m_bQuit; }
    CHostLisp& GetLisp() { return m_lisp; }
    CHostContext& GetContext() { return m_context; }
    // The folder the host stands for.
    const std::wstring& GetFolder() const { return m_strFolder; }

    // The folder the running program lives in (argv[0] as given, so a link
    // in a release's folder names that folder).
    static std::wstring ProgramFolder(const std::wstring& argv0);
    // The folder the program's file itself lies in, every link followed:
    // where its support files were installed with it, whatever link
    // (a command in ~/.local/bin, a release's folder) started it.
    static std::wstring RealProgramFolder(const std::wstring& argv0);

private:
    // How long the automation loop waits for a call before it looks again
    // whether it should end.
    static constexpr int kServeIntervalMs = 500;

    // The exit code of a command line the host does not understand.
    static constexpr int kUsageError = 2;

    // Splits the console's arguments into options and drawings: the exit
    // code when an option ends the run (help, or an unknown option), else -1.
    static int TakeOptions(const std::vector<std::wstring>& args, std::vector<std::wstring>& drawings);
    static std::wstring Usage();
    // Registers the folder the program was started from, a link folder too,
    // as a start through that folder finds its release by it.
    int RunRegister(const std::wstring& folder, const std::vector<std::wstring>& releases);
    // What of the catalogue cannot be read is reported on the command line.
    void LoadPlotCatalog();
    int RunConsole(const std::vector<std::wstring>& drawings);
    // Serves automation without a console until a client asks it to quit.
    int RunAutomation();
    void Finish();

    CHostContext m_context;
    CHostLisp m_lisp{m_context};
    CHostConsole m_console{m_context.GetEditor()};
    std::wstring m_strFolder;
    std::wstring m_strSupportRoot;
    bool m_bQuit = false;
};
