#include <cadhost/CHostFileCommands.h>

#include <cadhost/AcApDocManager.h>
#include <cadhost/AcEdApi.h>
#include <cadhost/AcEdCommandStack.h>
#include <cadhost/CHostApp.h>
#include <cadhost/CHostDrawingFile.h>

namespace
{
AcApDocument* CurrentOrSay()
{
    AcApDocument* document = acDocManager->curDocument();
    if (!document)
        acutPrintf(L"没有打开的图形。\n");
    return document;
}
}

void CHostFileCommands::Register(CHostApp& app)
{
    acedRegCmds->addCommand(L"ACAD_MAIN", L"OPEN", L"OPEN", 0, &CHostFileCommands::Open);
    acedRegCmds->addCommand(L"ACAD_MAIN", L"QSAVE", L"QSAVE", 0, &CHostFileCommands::QSave);
    acedRegCmds->addCommand(L"ACAD_MAIN", L"SAVEAS", L"SAVEAS", 0, &CHostFileCommands::SaveAs);
    acedRegCmds->addCommand(L"ACAD_MAIN", L"CLOSE", L"CLOSE", 0, &CHostFileCommands::Close);
    acedRegCmds->addCommand(L"ACAD_MAIN", L"QUIT", L"QUIT", 0, [&app] { app.RequestQuit(); });
}

void CHostFileCommands::Open()
{
    std::wstring path;
    if (acedGetString(1, L"输入要打开的图形文件名: ", path) != RTNORM || path.empty())
        return;
    std::wstring error;
    AcApDocument* document = CHostDrawingFile::Open(path, error);
    if (!document)
        acutPrintf(L"无法打开图形“%s”：%s\n", path, error);
    else if (document->isReadOnly())
        acutPrintf(L"图形“%s”以只读方式打开：文件不可写，或另一进程正在使用它。\n", document->docTitle());
}

void CHostFileCommands::QSave()
{
    Save(L"");
}

void CHostFileCommands::SaveAs()
{
    AcApDocument* document = CurrentOrSay();
    std::wstring path;
    if (!document || acedGetString(1, (L"输入文件名 <" + document->docTitle() + L">: ").c_str(), path) != RTNORM)
        return;
    Save(path);
}

void CHostFileCommands::Save(const std::wstring& path)
{
    AcApDocument* document = CurrentOrSay();
    if (!document)
        return;
    std::wstring error;
    if (CHostDrawingFile::Save(*document, path, error))
        acutPrintf(L"已保存“%s”。\n", document->fileName());
    else
        acutPrintf(L"无法保存图形“%s”：%s\n", document->docTitle(), error);
}

void CHostFileCommands::Close()
{
    if (AcApDocument* document = CurrentOrSay())
        acDocManager->CloseDocument(document);
}
