#include <commands/CBatTotal.h>

#include <cadhost/AcEdApi.h>
#include <shared/TotalProfile.h>

#include <algorithm>
#include <limits>

CBatTotal::CBatTotal()
{
    SetCommandKey(kTotalProfile);
    // The templates are the job's alone.
    ReadFrameParameters();
}

CBatTotal::~CBatTotal()
{
    WriteResult(kTotalProfile.Field(L"PageIndex"), PageIndex);
}

bool CBatTotal::DoCommand()
{
    // A count past the largest number stays at it rather than wrap.
    return WalkLayouts([this](int) {
        const long long total = static_cast<long long>(PageIndex) + static_cast<long long>(m_LowerCorners.size());
        PageIndex = static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
    });
}
