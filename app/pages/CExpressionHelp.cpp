#include <pages/CExpressionHelp.h>

#include <jobs/CCommandParam.h>
#include <kit/CShellOpen.h>

std::wstring CExpressionHelp::PathIn(const std::wstring& location)
{
    if (location.empty() || location[0] != L'/')
        return L"";
    return location + L"/calhelp.chm";
}

void CExpressionHelp::Open()
{
    const std::wstring path = PathIn(CCommandParam::GetInstallFolder());
    if (!path.empty())
        CShellOpen::Open(path);
}
