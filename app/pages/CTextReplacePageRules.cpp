/*
 * Binds each of the three find-and-replace pairs to its two text controls and registers the checks
 * run when the page is applied. AddRules makes two passes over kPairs: first a find text that must
 * not be empty while its replacement is not, then a control-character check on every find and
 * replacement text. The rules are added in that order, pair by pair within each pass.
 */
#include <pages/CTextReplacePageRules.h>

#include <pages/CTypedText.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

// Each row holds the two control ids, the two profile fields, the labels used in the
// control-character message, the pair rule's message and caption, and the two tips.
const std::array<CTextReplacePageRules::Pair, 3> CTextReplacePageRules::kPairs = {{
    {1252, 1253, &kReplaceProfile.Field(L"OSTR1"), &kReplaceProfile.Field(L"NSTR1"), L"查找文本1", L"替换文本1",
     L"替换文本1非空情况下查找文本1不能为空！", L"查找替换1组合错误",
     L"$1查找目标文本1$2替换前文本，该文本将被替换为新文本", L"$1替换结果文本1$2替换后文本，该文本用来替换原文本"},
    {1254, 1255, &kReplaceProfile.Field(L"OSTR2"), &kReplaceProfile.Field(L"NSTR2"), L"查找文本2", L"替换文本2",
     L"替换文本2非空情况下查找文本2不能为空！", L"查找替换2组合错误",
     L"$1查找目标文本2$2替换前文本，该文本将被替换为新文本", L"$1替换结果文本2$2替换后文本，该文本用来替换原文本"},
    {1256, 1257, &kReplaceProfile.Field(L"OSTR3"), &kReplaceProfile.Field(L"NSTR3"), L"查找文本3", L"替换文本3",
     L"替换文本3非空情况下查找文本3不能为空！", L"查找替换3组合错误",
     L"$1查找目标文本3$2替换前文本，该文本将被替换为新文本", L"$1替换结果文本3$2替换后文本，该文本用来替换原文本"},
}};

void CTextReplacePageRules::Bind(CDataExchange& dx)
{
    for (const Pair& pair : kPairs)
    {
        dx.AddText(pair.findId, *pair.find);
        dx.AddText(pair.replaceId, *pair.replace);
    }
}

void CTextReplacePageRules::AddRules(CPageRules& rules)
{
    for (const Pair& pair : kPairs)
    {
        // The name is captured by value, so the condition, which runs only when the page is
        // applied, holds its own copy. For example, 替换文本2 = "abc" with 查找文本2 empty is refused with
        // the pair's message, while a pair with both texts empty passes.
        const std::wstring replace = pair.replace->Name();
        rules.AddApply({[replace](const CPageValues& values) { return !values.GetText(replace).empty(); },
                        pair.find->Name(), false, CPageRules::NotEmpty(), pair.message, pair.caption, pair.findId});
    }
    for (const Pair& pair : kPairs)
    {
        // An empty condition makes the check apply whatever the other values are; an empty text
        // has no control character and passes.
        rules.AddApply({{}, pair.find->Name(), false, &CTypedText::HasNoControl,
                        CTypedText::ControlMessage(pair.findLabel), L"文本替换", pair.findId});
        rules.AddApply({{}, pair.replace->Name(), false, &CTypedText::HasNoControl,
                        CTypedText::ControlMessage(pair.replaceLabel), L"文本替换", pair.replaceId});
    }
}
