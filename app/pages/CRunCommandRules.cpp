#include "CRunCommandRules.h"

#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>

#include <algorithm>

namespace
{
const wchar_t* const kCaption = L"批量运行命令";
const wchar_t* const kLoadFile = L"LoadFile";
const wchar_t* const kFileName = L"FileName";
const wchar_t* const kCommand = L"Command";
const wchar_t* const kUnsafePath =
    L"加载文件的路径中不能含有双引号（\"）、反斜杠（\\）或控制字符，AutoCAD无法按此路径加载，请选择其他文件。";
}

void CRunCommandRules::AddRules(CPageRules& rules)
{
    rules.AddEnable({CPageRules::IsChecked(kLoadFile), {IDC_FILENAME, IDC_CHOOSE}});
    // Blanks only pad the command; a command of nothing would send an empty
    // line to every drawing.
    rules.AddApply({nullptr, kCommand, true, CPageRules::NotEmpty(), L"请输入要运行的命令。", kCaption, IDC_COMMAND});
    // A pasted line end stays in a one-line edit and would split the
    // command into several.
    rules.AddApply({nullptr, kCommand, false, [](const std::wstring& text) { return !HasControl(text); },
                    L"命令中不能含有换行符等控制字符，请在一行中输入命令。", kCaption, IDC_COMMAND});
    // Only a file that is loaded must be loadable; an earlier one, kept
    // while the tick is off, is never used.
    rules.AddApply({CPageRules::IsChecked(kLoadFile), kFileName, false, &IsLoadablePath, kUnsafePath, kCaption,
                    IDC_CHOOSE});
}

std::wstring CRunCommandRules::ChosenFileProblem(const std::wstring& path)
{
    // The profile keeps no more; a cut path would load another file.
    if (path.size() > CDataExchange::MaxText)
        return L"加载文件的路径超过" + std::to_wstring(CDataExchange::MaxText) +
               L"个字符，无法保存，请选择路径较短的文件。";
    if (!IsLoadablePath(path))
        return kUnsafePath;
    return {};
}

bool CRunCommandRules::IsControl(wchar_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

bool CRunCommandRules::HasControl(const std::wstring& text)
{
    return std::any_of(text.begin(), text.end(), &IsControl);
}

bool CRunCommandRules::IsLoadablePath(const std::wstring& path)
{
    return std::none_of(path.begin(), path.end(), [](wchar_t c) { return c == L'"' || c == L'\\' || IsControl(c); });
}
