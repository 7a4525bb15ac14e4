/*
 * Runs the host process from its command line to its exit code. Run handles "--register" before
 * any setup, then sorts the remaining arguments into options and drawings, and only then calls
 * Start, which picks the release, loads the plot catalogue, registers the host's commands and
 * installs the Lisp. After Start, control goes either to the automation loop or to the console
 * loop. Both loops stop their automation server and end in Finish, which unloads every module,
 * closes every document and detaches the console.
 */
#include <cadhost/CHostApp.h>

#include <base/CFilePath.h>
#include <cadhost/CHostArxCommands.h>
#include <cadhost/CHostExportCommand.h>
#include <cadhost/CHostAutoServer.h>
#include <cadhost/CHostFileCommands.h>
#include <cadhost/CHostPlotCommand.h>
#include <cadhost/CHostPurgeCommand.h>
#include <cadhost/CHostXrefCommand.h>
#include <cadhost/CHostWblockCommand.h>
#include <cadhost/CHostZoomCommand.h>
#include <cadhost/CHostReleaseRegistry.h>
#include <base/CCodePage.h>
#include <base/CStrUtil.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

CHostApp::CHostApp() = default;

CHostApp::~CHostApp() = default;

// A path with a slash is made absolute against the working directory but is not resolved through
// links. A bare name was found on PATH, so the kernel's link to the executable is read instead.
// For example, "./cadhost" run in /opt/r15 gives /opt/r15/./cadhost, which normalises to
// /opt/r15/cadhost, so the folder is /opt/r15. On error the path is empty.
std::wstring CHostApp::ProgramFolder(const std::wstring& argv0)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path program = argv0.find(L'/') != std::wstring::npos ? fs::absolute(CFilePath::Native(argv0), ec)
                                                              : fs::read_symlink("/proc/self/exe", ec);
    return CFilePath::FromNative(program.lexically_normal().parent_path().string());
}

// /proc/self/exe names the resolved file. When it cannot be read, argv0 is resolved with every
// link followed. When both fail, the answer falls back to ProgramFolder's.
std::wstring CHostApp::RealProgramFolder(const std::wstring& argv0)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        program = fs::canonical(CFilePath::Native(argv0), ec);
    return ec ? ProgramFolder(argv0) : CFilePath::FromNative(program.parent_path().string());
}

void CHostApp::Start(const std::wstring& folder, const std::wstring& supportRoot)
{
    m_strFolder = folder;
    // An empty supportRoot means the support files sit in the release folder.
    m_strSupportRoot = supportRoot.empty() ? folder : supportRoot;
    const CHostRelease* release = nullptr;
    CHostMainFrame& frame = m_context.GetMainFrame();
    // When no release is detected for the folder, the default release is used.
    frame.SetRelease(CHostReleaseRegistry::Detect(folder, release) ? *release : CHostRelease::Default());
    frame.OnActiveDocument(m_context.GetDocuments().curDocument());
    LoadPlotCatalog();
    CHostArxCommands::Register(m_context);
    CHostZoomCommand::Register(m_context);
    CHostPurgeCommand::Register(m_context);
    CHostXrefCommand::Register(m_context);
    CHostWblockCommand::Register(m_context);
    CHostExportCommand::Register(m_context);
    CHostPlotCommand::Register(m_context);
    CHostFileCommands::Register(*this);
    m_lisp.Install();
}

void CHostApp::LoadPlotCatalog()
{
    // The catalogue is read from the "support" folder under the support root, not under the
    // release folder.
    std::wstring problems = m_context.GetPlotCatalog().Load(CFilePath::Join(m_strSupportRoot, L"support"));
    if (!problems.empty())
        m_context.GetEditor().Print(L"打印设备目录中有无法读取的文件：\n" + problems);
}

int CHostApp::Run(const std::vector<std::wstring>& args)
{
    // args[0] is the program itself and is never treated as an option or a drawing.
    std::vector<std::wstring> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    // "--register" counts only as the first argument, and it is checked before TakeOptions, which
    // would reject it as an unknown option. It registers the folder from ProgramFolder, so a
    // link's folder is registered as that folder.
    if (!rest.empty() && rest[0] == L"--register")
        return RunRegister(ProgramFolder(args.empty() ? L"" : args[0]), {rest.begin() + 1, rest.end()});
    std::vector<std::wstring> drawings;
    if (int code = TakeOptions(rest, drawings); code >= 0)
        return code;
    const std::wstring argv0 = args.empty() ? L"" : args[0];
    Start(ProgramFolder(argv0), RealProgramFolder(argv0));
    // "/Automation" does not start with "--", so TakeOptions puts it among the drawings. Here,
    // when it comes first (in any case), the drawings are ignored. When it comes later, it is
    // opened as a drawing.
    if (!rest.empty() && CStrUtil::EqualNoCase(rest[0], L"/Automation"))
        return RunAutomation();
    return RunConsole(drawings);
}

// Arguments are read in order, and the first option that ends the run wins. Everything after "--"
// is a drawing, even "--help". An argument with a single dash other than "-h" is kept as a
// drawing.
int CHostApp::TakeOptions(const std::vector<std::wstring>& args, std::vector<std::wstring>& drawings)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == L"--")
        {
            drawings.insert(drawings.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            return -1;
        }
        if (args[i] == L"--help" || args[i] == L"-h")
        {
            std::fputs(CCodePage::Utf8(Usage()).c_str(), stdout);
            return 0;
        }
        // A mistyped option must not open a drawing of that name.
        if (args[i].rfind(L"--", 0) == 0)
        {
            // The message and the usage text go to stderr, while help goes to stdout.
            std::fputs(CCodePage::Utf8(L"cadhost: 未知的选项“" + args[i] + L"”\n" + Usage()).c_str(), stderr);
            return kUsageError;
        }
        drawings.push_back(args[i]);
    }
    return -1;
}

std::wstring CHostApp::Usage()
{
    return L"用法：cadhost [--] [图形文件 ...]      在控制台打开图形并读入命令\n"
           L"      cadhost /Automation              作为自动化服务运行（由程序启动）\n"
           L"      cadhost --register <版本> ...    把本程序所在文件夹登记为这些版本的安装文件夹\n"
           L"                                       （R15.0、R16.0、R16.1、R16.2、R17.0、R17.1、R17.2）\n"
           L"      cadhost -h | --help              显示本说明\n"
           L"选项 -- 之后的参数都是图形文件。\n";
}

int CHostApp::RunRegister(const std::wstring& folder, const std::vector<std::wstring>& releases)
{
    std::wstring error;
    // The server's command line is split at blanks outside quotes, where a
    // quote in the path itself would end the path early.
    if (releases.empty())
        error = L"用法：cadhost --register <版本> ...（R15.0、R16.0、R16.1、R16.2、R17.0、R17.1、R17.2）";
    else if (folder.find(L'"') != std::wstring::npos)
        error = L"程序文件夹的名字中有引号，无法登记：" + folder;
    else if (CHostReleaseRegistry::Register(releases, folder,
                                            L"\"" + CFilePath::Join(folder, L"cadhost") + L"\" /Automation", error))
        return 0;
    // The exit code is 0 only when the registration succeeded, and 1 for each other outcome.
    std::fputs((CCodePage::Utf8(L"cadhost: " + error) + "\n").c_str(), stderr);
    return 1;
}

int CHostApp::RunConsole(const std::vector<std::wstring>& drawings)
{
    // Lines that come from a pipe are shown as they are read, as if typed.
    bool terminal = isatty(0) != 0;
    CHostEditor& editor = m_context.GetEditor();
    // When input is a terminal, a prompt is shown before each line and Execute is told so. Piped
    // lines are run without a prompt.
    editor.SetConsole([this](std::wstring& line) { return m_console.ReadLine(line); }, terminal);
    editor.Show(L"窗口标题：" + m_context.GetMainFrame().GetTitle() + L"\n");
    CHostAutoServer server(*this);
    std::wstring error;
    if (server.Start(error))
        m_console.SetIdleHandler([this, &server](int timeoutMs) {
            server.Poll(timeoutMs);
            return !m_bQuit;
        });
    else
        editor.Show(L"没有自动化服务：" + error + L"\n");
    // Each drawing is opened as an OPEN command followed by its name, one after another, before
    // the first line is read.
    for (const std::wstring& drawing : drawings)
        m_context.GetProcessor().Execute(L"OPEN\n" + drawing + L"\n", false);
    std::wstring line;
    while (!m_bQuit)
    {
        if (terminal)
            editor.Show(L"命令: ");
        if (!m_console.ReadLine(line))
            break;
        m_context.GetProcessor().Execute(line + L"\n", terminal);
    }
    // The idle handler holds a reference to the local server, so it is cleared before the server
    // stops.
    m_console.SetIdleHandler(nullptr);
    server.Stop();
    Finish();
    return 0;
}

int CHostApp::RunAutomation()
{
    CHostAutoServer server(*this);
    std::wstring error;
    if (!server.Start(error))
    {
        std::fputs((CCodePage::Utf8(L"cadhost: " + error) + "\n").c_str(), stderr);
        Finish();
        return 1;
    }
    // A host nobody can reach again has no one to end it: its program was
    // killed and a later start registered a host of its own.
    while (!m_bQuit && !server.IsUnreachable())
        server.Poll(kServeIntervalMs);
    server.Stop();
    Finish();
    return 0;
}

void CHostApp::Finish()
{
    // Modules are told to unload while the drawings are still open.
    m_context.GetModules().UnloadAll();
    AcApDocManager& documents = m_context.GetDocuments();
    // The first document is closed each time, so the loop ends only as each close lowers the
    // count.
    while (documents.documentCount() > 0)
        documents.CloseDocument(documents.document(0));
    m_context.GetEditor().SetConsole(nullptr, false);
}
