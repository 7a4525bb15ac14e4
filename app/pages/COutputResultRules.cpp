/*
 * Registers the output dialog's two OK checks on its file name, both pointing at IDC_FILE_NAME: an
 * empty name is refused first, then one that does not begin with '/'.
 */
#include <pages/COutputResultRules.h>

#include <ui/CPageRules.h>

const wchar_t* const COutputResultRules::kFileName = L"FileName";
const wchar_t* const COutputResultRules::kFormat = L"Format";

void COutputResultRules::AddRules(CPageRules& rules)
{
    rules.AddApply({nullptr, kFileName, false, CPageRules::NotEmpty(), L"没有选择保存结果信息的文件，请重新选择",
                    L"没有选择文件", IDC_FILE_NAME});
    rules.AddApply({nullptr, kFileName, false, &COutputResultRules::IsFullPath,
                    L"输出文件的名称必须含路径（以“/”开始），请重新输入或选择文件", L"文件名称错误",
                    IDC_FILE_NAME});
}

bool COutputResultRules::IsFullPath(const std::wstring& name)
{
    return !name.empty() && name[0] == L'/';
}
