/*
 * Joins the installation folder with calhelp.chm and hands the path to CHelpFile::Open over
 * parent.
 */
#include <pages/CExpressionHelp.h>

#include <kit/CHelpFile.h>
#include <shared/CProductKey.h>

std::wstring CExpressionHelp::PathIn(const std::wstring& location)
{
    // Only a folder starting with '/' gives a path.
    if (location.empty() || location[0] != L'/')
        return L"";
    return location + L"/calhelp.chm";
}

void CExpressionHelp::Open(wxWindow* parent)
{
    const std::wstring location = CProductKey::InstallFolder();
    const std::wstring path = PathIn(location);
    CHelpFile::Open(path.empty() ? location + L"/calhelp.chm" : path, parent);
}
