/*
 * Describes the block replacement page as tables and rules with no widgets. Bind ties each control
 * id to its profile field, AddRules registers the enabling and the refusals that are checked when
 * the page is applied, and Explanation returns the text for an attribute rule. Every rule on the
 * replacing side is conditioned on Replaces, which reads the NotReplace tick from the page's
 * current values. Unticking it therefore both enables the new block's source controls and makes
 * their checks run.
 */
#include <pages/CBlockReplacePageRules.h>

#include <pages/CTypedText.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

namespace
{
using BR = CBlockReplacePageRules;

// The drawing's path is at least a name and its extension's dot.
constexpr size_t kShortestFile = 4;

// A NotReplace value of 0 means "不作图块替换" is unticked, so the blocks are replaced and the new
// block's file and name matter.
bool Replaces(const CPageValues& values)
{
    return values.GetInt(BR::kNotReplace.Name()) == 0;
}

// For example, "x.dwg" has five characters and passes, while "a.b" has three and is refused with
// "没有选择新块来源文件".
bool LongEnoughForAFile(const std::wstring& text)
{
    return text.size() >= kShortestFile;
}
}

// The rows are in the attribute list's order, so the list index bound to AttribOperator picks a
// row here and in Explanation.
const std::array<CBlockReplacePageRules::AttribRule, 6> CBlockReplacePageRules::kAttribRules = {{
    {L"没有属性,不作处理", L"查找：来源块和目标块都不能有块属性，只按名称查找\n替换：不对块属性作修改和迁移"},
    {L"忽略属性,不作处理", L"查找：不考虑块属性条件，只按名称查找\n替换：不对块属性作修改和迁移"},
    {L"忽略属性,同化处理", L"查找：不考虑块属性条件，只按名称查找\n替换：删除原块属性，按默认值添加新块属性"},
    {L"唯一属性:转移处理", L"查找：目标块和替换块同时有一个或没有块属性\n替换：块属性修改和迁移"},
    {L"多个属性:不作处理", L"查找：目标块和替换块均有多个块属性且个数相同\n替换：不对块属性作修改和迁移"},
    {L"完全匹配:转移处理", L"查找：目标块和替换块均有多个块属性且属性名称完全相同\n替换：按对应关系替换"},
}};

const std::array<CBlockReplacePageRules::Tip, 6> CBlockReplacePageRules::kTips = {{
    {IDC_NAME_RULE, L"$1匹配方法$2以字符串方式进行匹配，不区分大小写"},
    {IDC_FIND_NAME, L"$1块名称$2查找的块名称，有名块名称中不得含有*"},
    {IDC_ATTRIB, L"$1块属性条件$2块属性的查找条件和修改方法"},
    {IDC_FILE_NAME, L"$1文件名称$2包含新块的文件名称（含路径），注意文件版本"},
    {IDC_BLOCK_NAME, L"$1新块名称$2文件中新块的名称，必须在指定文件中存在"},
    {IDC_CHOOSE, L"$1选择文件$2选择含有新块的图形文件，注意文件版本"},
}};

const std::array<CBlockReplacePageRules::TextField, 3> CBlockReplacePageRules::kTexts = {{
    {IDC_FILE_NAME, L"文件名称", &kFileName},
    {IDC_BLOCK_NAME, L"图块名称", &kBlockName},
    {IDC_FIND_NAME, L"图块名称作为搜索条件", &kFindName},
}};

void CBlockReplacePageRules::Bind(CDataExchange& dx)
{
    dx.AddListIndex(IDC_NAME_RULE, kNameRule);
    dx.AddComboText(IDC_FIND_NAME, kFindName);
    dx.AddListIndex(IDC_ATTRIB, kAttrib);
    dx.AddText(IDC_FILE_NAME, kFileName);
    dx.AddText(IDC_BLOCK_NAME, kBlockName);
    dx.AddCheck(IDC_NOT_REPLACE, kNotReplace);
}

void CBlockReplacePageRules::AddRules(CPageRules& rules)
{
    rules.AddEnable({&Replaces, {IDC_FILE_NAME, IDC_BLOCK_NAME, IDC_CHOOSE, IDC_FILE_LABEL, IDC_BLOCK_LABEL}});

    rules.AddApply({&Replaces, kFileName.Name(), false, &LongEnoughForAFile,
                    L"没有选择新块来源文件，请选择该图形文件！", L"没有文件", IDC_FILE_NAME});
    rules.AddApply({&Replaces, kBlockName.Name(), false, CPageRules::NotEmpty(),
                    L"没有选择新块名称，请选择该块名称！", L"没有新块名称", IDC_BLOCK_NAME});
    // Unlike the two rules above, the find name's rule carries no condition.
    rules.AddApply({{}, kFindName.Name(), false, CPageRules::NotEmpty(), L"没有选择目标块名称，请选择该块名称！",
                    L"没有目标块名称", IDC_FIND_NAME});
    for (const TextField& text : kTexts)
    {
        // The find name keeps this default condition. The file and block names get Replaces, so
        // their control-character check is skipped while "不作图块替换" is ticked, just as their
        // emptiness checks are.
        CPageRules::Condition inUse;
        if (text.field != &kFindName)
            inUse = &Replaces;
        rules.AddApply({inUse, text.field->Name(), false, &CTypedText::HasNoControl,
                        CTypedText::ControlMessage(text.label), L"图块替换", text.id});
    }
}

std::wstring CBlockReplacePageRules::Explanation(int attribRule)
{
    // An out-of-range index, for example -1 or 6, gives an empty string instead of reading past
    // the six rows.
    if (attribRule < 0 || attribRule >= static_cast<int>(kAttribRules.size()))
        return {};
    return kAttribRules[attribRule].explanation;
}
