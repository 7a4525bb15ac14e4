/*
 * Switches the host's plotter quiet error mode; any nonzero value turns it on.
 */
#include "AcadPlot.h"

#include "CAutoMember.h"

void AcadPlot::SetQuietErrorMode(BOOL quiet) const
{
    SetProperty(CAutoMember::kQuietErrorMode, quiet != 0);
}
