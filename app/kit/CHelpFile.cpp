/*
 * Opens a help file with the desktop's default handler and tells the user in a box when it cannot.
 */
#include <kit/CHelpFile.h>

#include <base/CFilePath.h>
#include <kit/CShellOpen.h>

#include <wx/msgdlg.h>

namespace
{
const wchar_t* const kTitle = L"紫檀木批量处理系统";

void Say(const std::wstring& text, wxWindow* parent)
{
    wxMessageBox(text, kTitle, wxOK | wxICON_INFORMATION, parent);
}
} // namespace

// A result of 32 or less counts as failure, and ReasonText turns it into words.
void CHelpFile::Open(const std::wstring& path, wxWindow* parent)
{
    // A relative path names no place of the installation.
    if (path.empty() || path[0] != L'/' || !CFilePath::Exists(path))
        Say(L"找不到帮助文件“" + path + L"”", parent);
    else if (const int result = CShellOpen::Open(path); result <= 32)
        Say(L"无法打开“" + path + L"”：" + CShellOpen::ReasonText(result), parent);
}
