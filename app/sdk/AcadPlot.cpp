#include <autocad/AcadPlot.h>

#include <automation/CAutoMember.h>

// Turns the plot's quiet error mode on or off, normalizing BOOL.
void AcadPlot::SetQuietErrorMode(BOOL quiet) const
{
    SetProperty(CAutoMember::kQuietErrorMode, quiet != 0);
}
