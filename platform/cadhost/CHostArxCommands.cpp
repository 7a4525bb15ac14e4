/*
 * Adds ARXLOAD and ARXUNLOAD to the ACAD_MAIN group. Each command reads one line and passes it to
 * the module table. The lambdas hold host by reference, so host must outlive the registered
 * commands.
 */
#include <cadhost/CHostArxCommands.h>

#include <cadhost/CHostContext.h>
#include <cadhost/resbuf.h>

void CHostArxCommands::Register(CHostContext& host)
{
    AcEdCommandStack& commands = host.GetCommandStack();
    commands.addCommand(L"ACAD_MAIN", L"ARXLOAD", L"ARXLOAD", 0, [&host] { ArxLoad(host); });
    commands.addCommand(L"ACAD_MAIN", L"ARXUNLOAD", L"ARXUNLOAD", 0, [&host] { ArxUnload(host); });
}

void CHostArxCommands::ArxLoad(CHostContext& host)
{
    std::wstring path;
    CHostCommandProcessor& processor = host.GetProcessor();
    // A cancelled or empty answer loads nothing. A failed load is reported by the loader.
    if (processor.GetString(L"输入 ObjectARX 文件名: ", CHostInput::kLine, path) == RTNORM && !path.empty())
        host.GetModules().loadModule(path);
}

void CHostArxCommands::ArxUnload(CHostContext& host)
{
    std::wstring name;
    CHostCommandProcessor& processor = host.GetProcessor();
    // The confirmation is printed only when the unload succeeded.
    if (processor.GetString(L"输入要卸载的 ObjectARX 应用程序名称: ", CHostInput::kLine, name) == RTNORM &&
        !name.empty() && host.GetModules().unloadModule(name))
        host.GetEditor().Printf(L"%s 已卸载。\n", name);
}
