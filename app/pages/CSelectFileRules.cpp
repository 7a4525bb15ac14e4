/*
 * Registers the selection dialog's rules. One enable rule per condition ties a group's label, edit
 * and match list to its tick. A fourth enables okId while any of the three ticks is nonzero. Apply
 * rules, with no check of their own, trim the three search texts.
 */
#include <pages/CSelectFileRules.h>

#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

// The rules and the dialog's member values look values up by these names, so each must match the
// name the dialog registers.
const wchar_t* const CSelectFileRules::kHasFileName = L"FindHasFileName";
const wchar_t* const CSelectFileRules::kFileName = L"FindFileName";
const wchar_t* const CSelectFileRules::kNameType = L"FindNameType";
const wchar_t* const CSelectFileRules::kHasFilePath = L"FindHasFilePath";
const wchar_t* const CSelectFileRules::kFilePath = L"FindFilePath";
const wchar_t* const CSelectFileRules::kPathType = L"FindPathType";
const wchar_t* const CSelectFileRules::kHasInfoText = L"FindHasInfoText";
const wchar_t* const CSelectFileRules::kInfoText = L"FindInfoText";
const wchar_t* const CSelectFileRules::kInfoTextType = L"FindInfoTextType";

void CSelectFileRules::AddRules(CPageRules& rules, int okId)
{
    rules.AddEnable({CPageRules::IsChecked(kHasFileName), {IDC_NAME_LABEL, IDC_NAME, IDC_NAME_TYPE}});
    rules.AddEnable({CPageRules::IsChecked(kHasFilePath), {IDC_PATH_LABEL, IDC_PATH, IDC_PATH_TYPE}});
    rules.AddEnable({CPageRules::IsChecked(kHasInfoText), {IDC_INFO_LABEL, IDC_INFO, IDC_INFO_TYPE}});
    // Without a condition every row would be selected.
    rules.AddEnable({[](const CPageValues& values) {
                         return values.GetInt(kHasFileName) != 0 || values.GetInt(kHasFilePath) != 0 ||
                                values.GetInt(kHasInfoText) != 0;
                     },
                     {okId}});
    // Trimmed only: an empty text is a condition every row meets.
    for (const wchar_t* field : {kFileName, kFilePath, kInfoText})
        rules.AddApply({nullptr, field, true, nullptr, {}, {}, 0});
}
