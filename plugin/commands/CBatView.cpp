#include "CBatView.h"

#include "AcEdApi.h"

int CBatView::DoCommand()
{
    acedCommand({L"ZOOM", L"E"});
    return 1;
}
