#include "CHostFileCommands.h"

#include "AcApDocManager.h"
#include "AcEdApi.h"
#include "AcEdCommandStack.h"
#include "CHostApp.h"

void CHostFileCommands::Register(CHostApp& app)
{
    acedRegCmds->addCommand(L"ACAD_MAIN", L"CLOSE", L"CLOSE", 0, &CHostFileCommands::Close);
    acedRegCmds->addCommand(L"ACAD_MAIN", L"QUIT", L"QUIT", 0, [&app] { app.RequestQuit(); });
}

void CHostFileCommands::Close()
{
    AcApDocument* document = acDocManager->curDocument();
    if (!document)
    {
        acutPrintf(L"没有打开的图形。\n");
        return;
    }
    acDocManager->CloseDocument(document);
}
