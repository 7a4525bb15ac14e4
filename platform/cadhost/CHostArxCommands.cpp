#include <cadhost/CHostArxCommands.h>

#include <cadhost/AcEdApi.h>
#include <cadhost/AcEdCommandStack.h>
#include <cadhost/AcRxDynamicLinker.h>

void CHostArxCommands::Register()
{
    acedRegCmds->addCommand(L"ACAD_MAIN", L"ARXLOAD", L"ARXLOAD", 0, &CHostArxCommands::ArxLoad);
    acedRegCmds->addCommand(L"ACAD_MAIN", L"ARXUNLOAD", L"ARXUNLOAD", 0, &CHostArxCommands::ArxUnload);
}

void CHostArxCommands::ArxLoad()
{
    std::wstring path;
    if (acedGetString(1, L"输入 ObjectARX 文件名: ", path) == RTNORM && !path.empty())
        acrxDynamicLinker->loadModule(path);
}

void CHostArxCommands::ArxUnload()
{
    std::wstring name;
    if (acedGetString(1, L"输入要卸载的 ObjectARX 应用程序名称: ", name) == RTNORM && !name.empty() &&
        acrxDynamicLinker->unloadModule(name))
        acutPrintf(L"%s 已卸载。\n", name);
}
