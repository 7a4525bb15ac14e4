/*
 * Adds the numbering dialog's rows to a rule table: two apply rows on the template field "Temp",
 * and one enabling row over the pre-processing controls.
 */
#include "CFileNumberRules.h"

#include <pages/CNumberedName.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

namespace
{
const wchar_t* const kTemplateField = L"Temp";
const wchar_t* const kNameCaption = L"文件名称错误";
}

void CFileNumberRules::AddTemplateRules(CPageRules& rules)
{
    // An empty template would give every file the same name.
    rules.AddApply({nullptr, kTemplateField, false, CPageRules::NotEmpty(), L"序号模板不能为空。", kNameCaption,
                    IDC_TEMPLATE});
    // This row follows the emptiness row, so an empty template gets the emptiness message; the
    // message lists kIllegalChars after its text.
    rules.AddApply({nullptr, kTemplateField, false, &CNumberedName::IsValidTemplate,
                    std::wstring(L"文件名称中含有非法字符，文件名称中不能包括以下字符：\n") +
                        CNumberedName::kIllegalChars,
                    kNameCaption, IDC_TEMPLATE});
}

void CFileNumberRules::AddEnableRules(CPageRules& rules)
{
    // Operation ReplaceName disables all five ids; any other operation enables them.
    rules.AddEnable({[](const CPageValues& values) { return values.GetInt(L"Type") != CNumberedName::ReplaceName; },
                     {IDC_MODE, IDC_PARAMETER, IDC_MODE_LABEL, IDC_PARAMETER_LABEL, IDC_PREPROCESS_GROUP}});
}
