/*
 * Describes the text replacement filter page. It covers the entity kinds to search, the match
 * options, the space radio group, a colour filter, and three combo filters (layer, style and
 * height), each enabled by its tick. Bind connects each table and constant field to its control.
 * AddRules then adds the enable rules, two page-level refusals, and a control-character test for
 * each ticked combo. The two refusals are driven entirely by conditions on the page values: NoKind
 * and NoSpaceNorBlock decide when to refuse, and the test they pair with, Refuse, always fails.
 */
#include <pages/CTextFilterPageRules.h>

#include <pages/CTypedText.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

namespace
{
using TF = CTextFilterPageRules;

// True only when all four kind ticks read 0, meaning no entity kind is chosen.
bool NoKind(const CPageValues& values)
{
    for (const TF::Check& kind : TF::kKinds)
        if (values.GetInt(kind.field->Name()) != 0)
            return false;
    return true;
}

// True when the space radio reads 0 (the first button, IDC_SPACE_NONE) and block search is
// unticked. In that case no place is left to search.
bool NoSpaceNorBlock(const CPageValues& values)
{
    return values.GetInt(TF::kSpace.Name()) == 0 && values.GetInt(TF::kBlock.Name()) == 0;
}

// Fails every input. It is used where the condition alone decides to refuse.
bool Refuse(const std::wstring&)
{
    return false;
}
}

const std::array<CTextFilterPageRules::Check, 4> CTextFilterPageRules::kKinds = {{
    {IDC_TEXT, L"单行文本", &kReplaceProfile.Field(L"HASTEXT")},
    {IDC_MTEXT, L"多行文本", &kReplaceProfile.Field(L"HASMTEXT")},
    {IDC_ATTRIBUTE, L"块属性", &kReplaceProfile.Field(L"HASATTRIBUTE")},
    {IDC_DIMS, L"标注", &kReplaceProfile.Field(L"HASDIMS")},
}};

const std::array<CTextFilterPageRules::Check, 3> CTextFilterPageRules::kMatches = {{
    {IDC_ALPHA, L"区分大小写", &kReplaceProfile.Field(L"Alpha")},
    {IDC_CASE, L"完全匹配", &kReplaceProfile.Field(L"Case")},
    {IDC_BLOCK, L"块中替换（除外部参照）", &kBlock},
}};

// Listed in the same order as the four space radio ids passed to AddRadio.
const std::array<const wchar_t*, 4> CTextFilterPageRules::kSpaces = {L"无", L"模型空间", L"图纸空间", L"所有空间"};

// Each list ends early with nulls. Only the height combo fills all three slots.
const std::array<CTextFilterPageRules::Filter, 3> CTextFilterPageRules::kFilters = {{
    {IDC_HAS_LAYER, L"实体图层：", &kReplaceProfile.Field(L"HasLayer"), IDC_LAYER, &kReplaceProfile.Field(L"Layer"),
     {L"0", nullptr, nullptr}},
    {IDC_HAS_STYLE, L"文本样式：", &kReplaceProfile.Field(L"HasTextStyle"), IDC_STYLE,
     &kReplaceProfile.Field(L"TextStyle"), {L"standard", nullptr, nullptr}},
    {IDC_HAS_HEIGHT, L"文本高度：", &kReplaceProfile.Field(L"HasTextHeigh"), IDC_HEIGHT,
     &kReplaceProfile.Field(L"TextHeigh"), {L"0", L"3.5", L"5.0"}},
}};

const std::array<CTextFilterPageRules::Tip, 19> CTextFilterPageRules::kTips = {{
    {IDC_TEXT, L"$1单行文本$2实体名称为TEXT"},
    {IDC_MTEXT, L"$1多行文本$2实体名称为MTEXT"},
    {IDC_ATTRIBUTE, L"$1块属性$2实体名称为ATTRIBUTE"},
    {IDC_DIMS, L"$1标注$2实体名称为DIMISION"},
    {IDC_ALPHA, L"$1区分大小写$2文本必须与查找文本大小写一致，例如Abc与abc不同"},
    {IDC_CASE, L"$1完全匹配$2文本必须与查找文本完全相同，例如查找文本为“注”时，“注意”都被认为不符合要求"},
    {IDC_BLOCK, L"$1块中查找$2允许在块定义中查找替换文本，但外部引用块除外"},
    {IDC_HAS_LAYER, L"$1指定实体图层$2选择实体时按实体图层过滤"},
    {IDC_HAS_COLOR, L"$1指定实体颜色$2选择实体时按实体颜色过滤"},
    {IDC_LAYER, L"$1实体图层$2实体的图层名称"},
    {IDC_COLOR, L"$1实体颜色$2实体的颜色序号"},
    {IDC_SPACE_NONE, L"$1无$2不在模型空间和图纸空间替换，只在块内替换"},
    {IDC_SPACE_MODEL, L"$1模型空间$2只在模型空间内替换"},
    {IDC_SPACE_PAPER, L"$1图纸空间$2只在图纸空间内替换"},
    {IDC_SPACE_ALL, L"$1所有空间$2在模型空间和图纸空间内替换"},
    {IDC_HAS_STYLE, L"$1指定文本样式$2选择实体时按文本样式过滤"},
    {IDC_STYLE, L"$1文本样式$2实体的文本样式"},
    {IDC_HAS_HEIGHT, L"$1指定文本高度$2选择实体时按文本高度过滤"},
    {IDC_HEIGHT, L"$1文本高度$2实体的文本高度"},
}};

void CTextFilterPageRules::Bind(CDataExchange& dx)
{
    for (const Check& kind : kKinds)
        dx.AddCheck(kind.id, *kind.field);
    for (const Check& match : kMatches)
        dx.AddCheck(match.id, *match.field);
    dx.AddRadio({IDC_SPACE_NONE, IDC_SPACE_MODEL, IDC_SPACE_PAPER, IDC_SPACE_ALL}, 0, kSpace);
    dx.AddCheck(IDC_HAS_COLOR, kHasColor);
    dx.AddHeld(IDC_COLOR, kColor);
    for (const Filter& filter : kFilters)
    {
        dx.AddCheck(filter.checkId, *filter.check);
        dx.AddComboText(filter.valueId, *filter.value);
    }
}

void CTextFilterPageRules::AddRules(CPageRules& rules)
{
    // The colour filter is held, not a combo, so it gets an enable rule but no control-character
    // test below.
    rules.AddEnable({CPageRules::IsChecked(kHasColor.Name()), {IDC_COLOR}});
    for (const Filter& filter : kFilters)
        rules.AddEnable({CPageRules::IsChecked(filter.check->Name()), {filter.valueId}});

    // The refusal is attached to the first kind's field, and focus goes to IDC_TEXT.
    rules.AddApply({&NoKind, kKinds[0].field->Name(), false, &Refuse, L"至少需要选择一个实体", L"没有实体类型",
                    IDC_TEXT});
    // Focus goes to the first radio button of the space group.
    rules.AddApply({&NoSpaceNorBlock, kSpace.Name(), false, &Refuse, L"没有选择块中替换时必须选择一个空间",
                    L"没有实体空间", IDC_SPACE_NONE});
    // A disabled filter's text is kept as it is and never blocks OK.
    for (const Filter& filter : kFilters)
    {
        std::wstring label = filter.label;
        // Drops the trailing full-width colon from the label. For example, "实体图层：" becomes "实体图层"
        // in the refusal message.
        label.pop_back();
        rules.AddApply({CPageRules::IsChecked(filter.check->Name()), filter.value->Name(), false,
                        &CTypedText::HasNoControl, CTypedText::ControlMessage(label), L"文本过滤", filter.valueId});
    }
}
