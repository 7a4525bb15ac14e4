/*
 * Describes the style search page as six condition rows: three text rows for style name, font and
 * big font, and three number rows for height, width factor and oblique angle. Each row builds its
 * profile fields by adding fixed prefixes and suffixes to a base name, and carries the control ids
 * of its tick, rule, value and interval controls. Bind and AddRules simply pass the data exchange
 * or the rule set on to each row in turn. Tips are keyed by those same control ids, and three
 * shared tip strings are reused across the rows.
 */
#include <pages/CStyleSearchPageRules.h>

#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>

#include <string>

namespace
{
// Takes a std::wstring rather than a view because TextRow and NumberRow build the field names at
// run time.
const CProfileField* F(const std::wstring& name)
{
    return kStyleProfile.Find(name);
}

// A text row has no interval. Its start and end ids are 0 and its min and max fields are null. For
// example, "StyleFont" yields HasStyleFont, StyleFontOperate and StyleFontValue.
CConditionRow TextRow(int check, const wchar_t* label, int rule, int value, const wchar_t* name)
{
    const std::wstring n = name;
    return {check, label, rule, value, 0, 0, F(L"Has" + n), F(n + L"Operate"), F(n + L"Value"), nullptr, nullptr,
            CConditionRow::Edit};
}

// A number row adds interval controls and Min<name> and Max<name> fields. For example, "TextHeigh"
// yields MinTextHeigh and MaxTextHeigh.
CConditionRow NumberRow(int check, const wchar_t* label, int rule, int value, int start, int end, const wchar_t* name)
{
    const std::wstring n = name;
    return {check,          label,          rule,           value, start, end, F(L"Has" + n), F(n + L"Operate"),
            F(n + L"Value"), F(L"Min" + n), F(L"Max" + n), CConditionRow::Edit};
}

// Shared by all three text rows' rule controls.
const wchar_t* const kTextRuleTip = L"$1匹配方法$2以字符串方式进行匹配，不区分大小写";
const wchar_t* const kRealRuleTip = L"$1匹配方法$2以实数方式进行匹配，支持多种匹配模式";
// Shared by the interval-end controls of the height and width factor rows.
const wchar_t* const kEndTip = L"$1区间终止值$2输入一个极大值表示无穷大";
}

const std::array<CConditionRow, 6> CStyleSearchPageRules::kRows = {{
    TextRow(1267, L"样式名称作为搜索条件", 1277, 1276, L"StyleName"),
    TextRow(1269, L"字体名称作为搜索条件", 1278, 1294, L"StyleFont"),
    TextRow(1270, L"大字体名作为搜索条件", 1279, 1295, L"StyleBigFont"),
    NumberRow(1271, L"文本高度作为搜索条件", 1283, 1285, 1284, 1282, L"TextHeigh"),
    NumberRow(1275, L"宽高比例作为搜索条件", 1287, 1289, 1288, 1286, L"TextFactor"),
    NumberRow(1281, L"倾斜角度作为搜索条件", 1291, 1293, 1292, 1290, L"TextOblique"),
}};

const std::array<CStyleSearchPageRules::Tip, 24> CStyleSearchPageRules::kTips = {{
    {1267, L"$1按样式名称查找$2图形文件中文本样式名称具有唯一性"},
    {1277, kTextRuleTip},
    {1278, kTextRuleTip},
    {1279, kTextRuleTip},
    {1276, L"$1样式名称匹配字符$2|表示来自外部参照的文本样式"},
    {1269, L"$1按字体名称查找$2字体名称是指TrueType字体名称或形文件名（.SHX）"},
    {1294, L"$1字体名称匹配字符$2形文件名包含后缀.SHX，可用*.SHX来表示所有非TrueType字体"},
    {1270, L"$1按大字体名查找$2采用TrueType字体的文本样式无大字体名称"},
    {1295, L"$1大字体名匹配字符$2形文件名包含后缀.SHX，可用*.SHX来表示所有大字体"},
    {1271, L"$1按文本高度查找$2文本样式中允许文本高度为0"},
    {1283, kRealRuleTip},
    {1287, kRealRuleTip},
    {1291, kRealRuleTip},
    {1275, L"$1按文本宽高比查找$2字符间距，小于1.0表示压缩文字，大于1.0表示扩大文字"},
    {1281, L"$1按倾斜角度查找$2文字的倾斜角，0°表示不倾斜"},
    {1284, L"$1区间起始值$2文本样式中文本高度大于或等于0"},
    {1282, kEndTip},
    {1286, kEndTip},
    {1285, L"$1文本高度匹配值$2实数，文本样式中文本高度大于或等于0"},
    {1288, L"$1区间起始值$2文本样式中文本宽高比大于或等于0.01"},
    {1289, L"$1宽高系数匹配值$2实数，文本样式中文本宽高比大于或等于0.01"},
    {1292, L"$1区间起始值$2文本样式中文本倾斜角度大于或等于-85°"},
    {1290, L"$1区间终止值$2文本样式中文本倾斜角度小于或等于+85°"},
    {1293, L"$1倾斜角度匹配值$2实数，文本样式中文本倾斜角度介于-85°和+85°间"},
}};

void CStyleSearchPageRules::Bind(CDataExchange& dx)
{
    for (const CConditionRow& row : kRows)
        row.Bind(dx);
}

// Every row reports its refusals under the same page caption.
void CStyleSearchPageRules::AddRules(CPageRules& rules)
{
    for (const CConditionRow& row : kRows)
        row.AddRules(rules, L"样式查找");
}
