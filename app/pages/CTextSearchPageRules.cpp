/*
 * Builds the static tables of the single-line text search page and hands them to the exchange and
 * the rule set. The tables are three space check boxes, five condition rows and eighteen tips.
 * Each row links a check, a match-method combo and a value control to three kTextProfile fields.
 * Bind ties the space checks to their flags and lets each row bind its own controls. AddRules lets
 * each row add its own rules under one caption.
 */
#include <pages/CTextSearchPageRules.h>

#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>

namespace
{
// Looks the field up by name in kTextProfile, as the pointer that the checks and rows store.
constexpr const CProfileField* F(std::wstring_view name)
{
    return kTextProfile.Find(name);
}

// Passes the check, label, method combo and value ids through, 0 for the two further ids, the
// three fields looked up by name, and null for the two further field slots, and marks the row as
// CConditionRow::Combo.
constexpr CConditionRow Row(int check, const wchar_t* label, int rule, int value, const wchar_t* has,
                            const wchar_t* ruleName, const wchar_t* valueName)
{
    return {check, label, rule, value, 0, 0, F(has), F(ruleName), F(valueName), nullptr, nullptr,
            CConditionRow::Combo};
}

// This tip is shared by the layer, style, font and big-font method combos, which match without
// regard to case. The content combo 1282 has its own tip because content matching is
// case-sensitive.
const wchar_t* const kTextRuleTip = L"$1匹配方法$2以字符串方式进行匹配，不区分大小写";
}

const std::array<CTextSearchPageRules::Check, 3> CTextSearchPageRules::kSpaces = {{
    {1004, L"模型空间", F(L"HasModel")},
    {1005, L"图纸空间", F(L"HasPaper")},
    {1006, L"块内查找", F(L"HasBlock")},
}};

// The check ids are not in numeric order: the style row's check 1267 is third, after layer 1268
// and content 1271.
const std::array<CConditionRow, 5> CTextSearchPageRules::kRows = {{
    Row(1268, L"图层名称作为搜索条件", 1281, 1276, L"HasTextLayer", L"TextLayerOperate", L"TextLayerValue"),
    Row(1271, L"文本内容作为搜索条件", 1282, 1275, L"HasTextContent", L"TextContentOperate", L"TextContentValue"),
    Row(1267, L"样式名称作为搜索条件", 1277, 1274, L"HasTextStyle", L"TextStyleOperate", L"TextStyleValue"),
    Row(1269, L"字体名称作为搜索条件", 1278, 1273, L"HasTextFont", L"TextFontOperate", L"TextFontValue"),
    Row(1270, L"大字体名作为搜索条件", 1279, 1280, L"HasTextBigFont", L"TextBigFontOperate", L"TextBigFontValue"),
}};

// The tips are keyed by control id: three space checks, five condition checks, five method combos
// and five value controls, which makes eighteen.
const std::array<CTextSearchPageRules::Tip, 18> CTextSearchPageRules::kTips = {{
    {1004, L"$1在模型空间中查找$2一个文档只有一个模型空间，标识为“Model”或“模型”"},
    {1005, L"$1在图纸空间中查找$2一个文档有一个或多个图纸空间"},
    {1006, L"$1在块中查找$2查找并修改块中的单行文本，包括匿名块但不包括外部引用"},
    {1268, L"$1图层名称作为搜索条件$2图层名称具有唯一性且不区分大小写"},
    {1271, L"$1文本内容作为搜索条件$2文本内容区分大小写"},
    {1267, L"$1文本样式作为搜索条件$2文本样式具有唯一性且不区分大小写"},
    {1269, L"$1字体名称作为搜索条件$2单行文本对应样式中的字体"},
    {1270, L"$1大字体名作为搜索条件$2单行文本对应样式中的大字体"},
    {1281, kTextRuleTip},
    {1277, kTextRuleTip},
    {1278, kTextRuleTip},
    {1279, kTextRuleTip},
    {1282, L"$1匹配方法$2以字符串方式进行匹配，区分大小写"},
    {1276, L"$1图层名称匹配字符$2图层名称具有唯一性且不区分大小写"},
    {1275, L"$1文本内容匹配字符$2文本内容区分大小写且不去除前后空格"},
    {1274, L"$1样式名称匹配字符$2|表示来自外部参照的文本样式"},
    {1273, L"$1字体名称匹配字符$2形文件名包含后缀.SHX，可用*.SHX来表示所有非TrueType字体"},
    {1280, L"$1大字体名匹配字符$2形文件名包含后缀.SHX，可用*.SHX来表示所有大字体"},
}};

void CTextSearchPageRules::Bind(CDataExchange& dx)
{
    for (const Check& space : kSpaces)
        dx.AddCheck(space.id, *space.field);
    for (const CConditionRow& row : kRows)
        row.Bind(dx);
}

void CTextSearchPageRules::AddRules(CPageRules& rules)
{
    // Every row's refusals carry the same caption, "查找条件一".
    for (const CConditionRow& row : kRows)
        row.AddRules(rules, L"查找条件一");
}
