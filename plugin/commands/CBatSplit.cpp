#include <commands/CBatSplit.h>

#include <cadhost/AcEdApi.h>
#include <shared/SplitProfile.h>

CBatSplit::CBatSplit()
{
    SetCommandKey(kSplitProfile);
    ReadFrameParameters();
    ReadNamingParameters();
    ReadPageIndex();
}

// New drawings are DXF. The name carries its extension beside the drawing
// too, so that the file the host makes is the one counted.
std::wstring CBatSplit::GetSplitFileName() const
{
    return OutputFileName(L"dxf");
}

bool CBatSplit::DoCommand()
{
    return WriteSheets(L"dxf", [](const AcGePoint3d& lower, const AcGePoint3d& upper, const std::wstring& name) {
        acedCommand({L"-Wblock", name, L"", lower, L"W", lower, upper, L""});
    });
}
