/*
 * Make checks nothing itself: it appends the number to the drawing's name, or puts it in place of
 * each '*' of the title, and then joins the folder. CheckNaming refuses a relative folder, control
 * characters and a title that is a path, and shows controls as '?' so its message stays on one
 * line.
 */
#include <base/COutputFileName.h>

#include <base/CFilePath.h>
#include <base/CStrUtil.h>

#include <algorithm>

std::wstring COutputFileName::IndexText(int pageIndex)
{
    // Pads to three digits: 7 gives "007", 42 gives "042", 123 gives "123".
    const wchar_t* format = pageIndex < 10 ? L"00%d" : pageIndex < 100 ? L"0%d" : L"%d";
    return CStrUtil::Format(format, pageIndex);
}

std::wstring COutputFileName::WithoutDrawingExtension(const std::wstring& drawing)
{
    const std::wstring extension = CStrUtil::Upper(CFilePath::GetExtension(drawing));
    // Both extensions are four characters, so cutting four drops exactly the matched one, whatever
    // its case.
    if (extension == L".DWG" || extension == L".DXF")
        return drawing.substr(0, drawing.size() - 4);
    return drawing;
}

std::wstring COutputFileName::Make(int indexType, const std::wstring& folder, const std::wstring& title,
                                   int pageIndex, const std::wstring& extension, const std::wstring& drawing)
{
    const int index = pageIndex < 0 ? 0 : pageIndex;
    if (indexType == kBesideDrawing)
    {
        // Pads to two digits here: "/d/plan.dwg", index 3 and "pdf" give "/d/plan-03.pdf".
        return WithoutDrawingExtension(drawing) + CStrUtil::Format(index < 10 ? L"-0%d.%s" : L"-%d.%s", index, extension);
    }
    // A title without a number would have every sheet overwrite the one
    // before it.
    // The extension ends the name once, so a title numbered twice ("A*-*")
    // keeps it off the middle; the folder is taken as written.
    std::wstring name = title.find(L'*') == std::wstring::npos ? title + L"*" : title;
    // A title "A*-*" with index 5 becomes "A005-005".
    CStrUtil::Replace(name, L"*", IndexText(index));
    return CFilePath::Join(folder, name + L"." + extension);
}

bool COutputFileName::IsControl(wchar_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

bool COutputFileName::HasControl(const std::wstring& text)
{
    return std::any_of(text.begin(), text.end(), IsControl);
}

std::wstring COutputFileName::Shown(std::wstring text)
{
    std::replace_if(text.begin(), text.end(), IsControl, L'?');
    return text;
}

std::wstring COutputFileName::CheckNaming(int indexType, const std::wstring& folder, const std::wstring& title)
{
    if (indexType == kBesideDrawing)
        return L"";
    // Only a leading '/' counts as absolute, so the folder cannot depend on the working directory.
    if (folder.empty() || folder.front() != L'/')
        return CStrUtil::Format(L"输出文件夹“%s”不是绝对路径", Shown(folder));
    if (HasControl(folder))
        return CStrUtil::Format(L"输出文件夹“%s”含有控制字符或换行符", Shown(folder));
    if (HasControl(title))
        return CStrUtil::Format(L"文件名“%s”含有控制字符或换行符", Shown(title));
    // Controls are refused above, so this message can print the title unchanged.
    if (title.empty() || title == L"." || title == L".." || title.find_first_of(L"/\\") != std::wstring::npos)
        return CStrUtil::Format(L"文件名“%s”不能含有路径", title);
    return L"";
}
