/*
 * Describes the second condition page for single-line texts as six condition rows. Five are number
 * measures (height, width factor, oblique, rotation and thickness), and one is a colour row of
 * kind Color. Row builds each entry from a base field name and its control ids. Bind and AddRules
 * just forward to each row, and all refusals use one page caption. The kTips entries are keyed by
 * the rows' control ids.
 */
#include <pages/CTextMeasurePageRules.h>

#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>

#include <string>

namespace
{
// Looks up a text profile field by name, used by Row.
constexpr const CProfileField* F(std::wstring_view name)
{
    return kTextProfile.Find(name);
}

// The fields of a measure: Has<name>, <name>Operate, <name>Value, Min<name>
// and Max<name>.
CConditionRow Row(int check, const wchar_t* label, int rule, int value, int start, int end, const wchar_t* name,
                  CConditionRow::ValueKind kind = CConditionRow::Edit)
{
    const std::wstring n = name;
    return {check,           label,
            rule,            value,
            start,           end,
            F(L"Has" + n),   F(n + L"Operate"),
            F(n + L"Value"), F(L"Min" + n),
            F(L"Max" + n),   kind};
}

const wchar_t* const kRealRuleTip = L"$1匹配方法$2以实数方式进行匹配，支持多种匹配模式";
const wchar_t* const kEndTip = L"$1区间终止值$2输入一个极大值表示无穷大";
}

// The oblique row's value, start and end ids (1003, 1001, 1002) and the colour row's rule id
// (1000) do not follow the ascending sequence the other rows use. The tips must use these same
// ids.
const std::array<CConditionRow, 6> CTextMeasurePageRules::kRows = {{
    Row(1271, L"文本高度作为搜索条件", 1283, 1285, 1284, 1282, L"TextHeigh"),
    Row(1275, L"宽高比例作为搜索条件", 1287, 1289, 1288, 1286, L"TextFactor"),
    Row(1281, L"倾斜角度作为搜索条件", 1291, 1003, 1001, 1002, L"TextOblique"),
    Row(1294, L"旋转角度作为搜索条件", 1296, 1298, 1297, 1295, L"TextRoate"),
    Row(1299, L"文本厚度作为搜索条件", 1301, 1303, 1302, 1300, L"TextThickness"),
    Row(1304, L"实体颜色作为搜索条件", 1000, 1307, 1305, 1306, L"TextColor", CConditionRow::Color),
}};

const std::array<CTextMeasurePageRules::Tip, 26> CTextMeasurePageRules::kTips = {{
    {1283, kRealRuleTip},
    {1287, kRealRuleTip},
    {1291, kRealRuleTip},
    {1296, kRealRuleTip},
    {1301, kRealRuleTip},
    {1000, L"$1匹配方法$2以整数方式进行匹配，支持多种匹配模式"},
    {1271, L"$1按文本高度查找$2文本高度，大于0"},
    {1275, L"$1按文本宽高比查找$2字符间距，小于1.0表示压缩文字，大于1.0表示扩大文字"},
    {1281, L"$1按倾斜角度查找$2文字的倾斜角，0°表示不倾斜"},
    {1294, L"$1按文本旋转查找$2文本旋转角度，0°表示不旋转"},
    {1299, L"$1按文本厚度查找$2文本的实体厚度，一般为0"},
    {1284, L"$1区间起始值$2单行文本高度大于0"},
    {1282, kEndTip},
    {1286, kEndTip},
    {1285, L"$1文本高度匹配值$2实数，单行文本高度大于0"},
    {1288, L"$1区间起始值$2文本宽高比大于或等于0.01"},
    {1289, L"$1宽高系数匹配值$2实数，文本宽高比大于或等于0.01"},
    {1001, L"$1区间起始值$2文本倾斜角度大于或等于-85°"},
    {1002, L"$1区间终止值$2文本倾斜角度小于或等于+85°"},
    {1003, L"$1倾斜角度匹配值$2实数，文本倾斜角度介于-85°和+85°间"},
    {1297, L"$1区间起始值$2单位为°（即直角为90）"},
    {1295, L"$1区间终止值$2单位为°（即直角为90）"},
    {1302, L"$1区间起始值$2文本厚度可以小于0"},
    {1300, L"$1区间终止值$2文本厚度可以小于0"},
    {1305, L"$1区间起始值$2随块颜色序号0，随层颜色序号256"},
    {1306, L"$1区间终止值$2随块颜色序号0，随层颜色序号256"},
}};

void CTextMeasurePageRules::Bind(CDataExchange& dx)
{
    for (const CConditionRow& row : kRows)
        row.Bind(dx);
}

// Every row reports refusals under the same caption.
void CTextMeasurePageRules::AddRules(CPageRules& rules)
{
    for (const CConditionRow& row : kRows)
        row.AddRules(rules, L"查找条件二");
}
