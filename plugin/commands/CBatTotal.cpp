#include <commands/CBatTotal.h>

#include <cadhost/AcEdApi.h>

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
    return WalkLayouts([this](int) { PageIndex += static_cast<int>(m_LowerCorners.size()); });
}
