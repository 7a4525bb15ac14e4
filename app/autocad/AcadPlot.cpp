#include "AcadPlot.h"

void AcadPlot::SetQuietErrorMode(BOOL quiet) const
{
    SetProperty("QuietErrorMode", quiet != 0);
}
