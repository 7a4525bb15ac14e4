#include <commands/CBatTotal.h>

#include <cadhost/AcEdApi.h>

#include <algorithm>
#include <limits>

CBatTotal::CBatTotal()
{
    SetCommandKey(L"QUT_TJTFGS");
    ReadFrameParameters();
}

CBatTotal::~CBatTotal()
{
    WriteProfileInt(L"PageIndex", PageIndex);
}

bool CBatTotal::DoCommand()
{
    // A count past the largest number stays at it rather than wrap.
    return WalkLayouts([this](int) {
        const long long total = static_cast<long long>(PageIndex) + static_cast<long long>(m_LowerCorners.size());
        PageIndex = static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
    });
}
