/*
 * Sends ZOOM with its E option through acedCommand and ignores what the command reports.
 */
#include <commands/CBatView.h>

#include <cadhost/AcEdApi.h>

int CBatView::DoCommand()
{
    acedCommand({L"ZOOM", L"E"});
    return 1;
}
