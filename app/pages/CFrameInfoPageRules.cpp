/*
 * Holds the widget-free parts of the two sheet-information pages: the list and tip texts they
 * show, the binding of each control to its profile field, and the enable rule driven by the
 * handling mode. BindSymbol or BindFormula registers the fields with a CDataExchange.
 * AddSymbolRules or AddFormulaRules registers with a CPageRules a rule that later reads the stored
 * mode back by field name. ControlCodesText and OneLine are pure text helpers that share no state
 * with the rest.
 */
#include <pages/CFrameInfoPageRules.h>

#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>

// IsMarker compares a whole format against this text, and it is also item 1 of kFormats, so
// picking that list entry is what asks for the user's string list.
const wchar_t* const CFrameInfoPageRules::kMarker = L"[用户定义，确定后输入]";
const wchar_t* const CFrameInfoPageRules::kCodesCaption = L"控制字符定义信息";

const std::array<const wchar_t*, 4> CFrameInfoPageRules::kOrigins = {
    L"图框左下角点", L"图框右下角点", L"图框左上角点", L"图框右上角点"};

// The order matches the enum TextNewDelete to TextDelete, so index 3, 删除文本, is the TextDelete
// value the enable rules test.
const std::array<const wchar_t*, 4> CFrameInfoPageRules::kModes = {
    L"新建文本（删除已有）", L"新建文本（保留已有）", L"修改文本", L"删除文本"};

const std::array<const wchar_t*, 7> CFrameInfoPageRules::kNumberForms = {
    L"阿拉伯数字（2）", L"大写罗马（Ⅱ）", L"小写罗马（ⅱ）", L"大写中文（贰）",
    L"小写中文（二）",  L"大写字母（B）", L"小写字母（b）"};

const std::array<const wchar_t*, 8> CFrameInfoPageRules::kFillDigits = {L"0", L"1", L"2", L"3",
                                                                        L"4", L"5", L"6", L"7"};

// The dashed entries are group headings in the same array as the formats, so a list built from
// this array holds them as items too.
const std::array<const wchar_t*, 19> CFrameInfoPageRules::kFormats = {
    L"------------特殊输入------------",
    L"[用户定义，确定后输入]",
    L"------------总页码类------------",
    L"{ri}",
    L"{ri+5}",
    L"（{ri}）",
    L"{ri}/100",
    L"{L=2;ri}/100",
    L"------------分页码类------------",
    L"{ii}",
    L"{ii}/{ic}",
    L"（{ii}）",
    L"（{d=5;ii}）",
    L"------------其他分类------------",
    L"（{S}）",
    L"{S}（{d=5;ii}）",
    L"{F}（{d=5;ii}）",
    L"------------跳跃编号------------",
    L"{1+(ri-1)*2}",
};

const std::array<const wchar_t*, 6> CFrameInfoPageRules::kLegend = {
    L"{F}：文件名称         {P}：文件目录",
    L"{S}：原字符串",
    L"{fc}：文件个数        {fi}：文件序号",
    L"{ri}：总图幅序号",
    L"{ic}：文件中图幅个数",
    L"{ii}：文件中图幅序号",
};

namespace
{
// The six region tips that both tables begin with, kept as a macro so each std::array initialiser
// can splice them in; it is undefined after the second table. Each table then adds five page tips,
// which fills its eleven entries exactly.
#define RV_REGION_TIPS                                                                                       \
    {CFrameInfoPageRules::IDC_XS, L"$1区域起点横坐标$2推荐矩形区域左下角点作为起点，坐标值为相对坐标"},     \
        {CFrameInfoPageRules::IDC_YS, L"$1区域起点纵坐标$2推荐矩形区域左下角点作为起点，坐标值为相对坐标"}, \
        {CFrameInfoPageRules::IDC_XE, L"$1区域终点横坐标$2推荐矩形区域右上角点作为终点，坐标值为相对坐标"}, \
        {CFrameInfoPageRules::IDC_YE, L"$1区域终点纵坐标$2推荐矩形区域右上角点作为终点，坐标值为相对坐标"}, \
        {CFrameInfoPageRules::IDC_CONFIG, L"$1读取或保存区域设置$2点击后系统将弹出菜单供选择读取或保存参数"}, \
        {CFrameInfoPageRules::IDC_ORIGIN,                                                                     \
         L"$1相对坐标原点$2选择图框上某点作为原点，矩形区域起终点坐标和文本对齐点坐标为该原点相对坐标"}
// Shared by both tables under IDC_TEXTTYPE, since both pages have the same handling-mode list.
const wchar_t* const kModeTip = L"$1信息处理方式$2选择信息处理方式（新建文本、删除文本、修改文本）";
}

const std::array<CFrameInfoPageRules::Tip, 11> CFrameInfoPageRules::kSymbolTips = {{
    RV_REGION_TIPS,
    {IDC_INFO, L"$1信息格式$2支持多个控制字符，详细信息通过“显示控制字符”查看"},
    {IDC_SHOW_CODES, L"$1显示控制字符$2显示控制字符的格式及详细参数"},
    {IDC_TEXTTYPE, kModeTip},
    {IDC_NUMSHOW, L"$1整数如何表示$2将整数转换为中文数字或罗马数字等，必须从1起始"},
    {IDC_NUMLEN, L"$1整数的长度$2只对阿拉伯数字有效"},
}};

const std::array<CFrameInfoPageRules::Tip, 11> CFrameInfoPageRules::kFormulaTips = {{
    RV_REGION_TIPS,
    {IDC_INFO, L"$1信息格式$2支持表达式，详细信息通过“表达式帮助”查看"},
    {IDC_TEXTTYPE, kModeTip},
    {IDC_HELP, L"$1表达式帮助$2显示表达式的格式及所支持函数"},
    {IDC_COMMON, L"$1常用表达式$2显示和选择常用表达式"},
    {IDC_VIEW, L"$1查看剪贴板$2查看剪贴板上数据，以行为单位"},
}};
#undef RV_REGION_TIPS

namespace
{
// Both pages bind the region's four coordinates as free text, with no number or range check here.
void BindRegion(CDataExchange& dx)
{
    dx.AddText(CFrameInfoPageRules::IDC_XS, CFrameInfoPageRules::kXS);
    dx.AddText(CFrameInfoPageRules::IDC_YS, CFrameInfoPageRules::kYS);
    dx.AddText(CFrameInfoPageRules::IDC_XE, CFrameInfoPageRules::kXE);
    dx.AddText(CFrameInfoPageRules::IDC_YE, CFrameInfoPageRules::kYE);
}
}

void CFrameInfoPageRules::BindSymbol(CDataExchange& dx)
{
    BindRegion(dx);
    // The symbol page binds the information as combo text, while the formula page binds it as
    // plain text; both write the same kInfo field.
    dx.AddComboText(IDC_INFO, kInfo);
    // List controls are stored by the selected item's index, not by its text.
    dx.AddListIndex(IDC_NUMLEN, kNumLen);
    dx.AddListIndex(IDC_NUMSHOW, kNumShow);
    dx.AddListIndex(IDC_ORIGIN, kSymbolOrigin);
    dx.AddListIndex(IDC_TEXTTYPE, kSymbolType);
    // No control has id 0: the row only carries the value.
    dx.AddInteger(0, kNextType, 0, 1);
}

void CFrameInfoPageRules::BindFormula(CDataExchange& dx)
{
    BindRegion(dx);
    // The formula page has no number-form or length lists, so kNumLen and kNumShow stay unbound
    // there.
    dx.AddListIndex(IDC_ORIGIN, kFormulaOrigin);
    dx.AddListIndex(IDC_TEXTTYPE, kFormulaType);
    dx.AddText(IDC_INFO, kInfo);
}

void CFrameInfoPageRules::AddSymbolRules(CPageRules& rules)
{
    // The field's name is copied into the lambda so the rule can read the mode from CPageValues
    // after this function returns. With mode 3 the lambda returns false and the listed controls
    // are disabled; with 0 to 2 they stay enabled.
    const std::wstring mode = kSymbolType.Name();
    rules.AddEnable({[mode](const CPageValues& values) { return values.GetInt(mode) != TextDelete; },
                     {IDC_INFO, IDC_NUMSHOW, IDC_NUMLEN}});
}

void CFrameInfoPageRules::AddFormulaRules(CPageRules& rules)
{
    const std::wstring mode = kFormulaType.Name();
    // Same rule as the symbol page, but it also covers the expression help, common list and
    // clipboard-view buttons.
    rules.AddEnable({[mode](const CPageValues& values) { return values.GetInt(mode) != TextDelete; },
                     {IDC_INFO, IDC_VIEW, IDC_HELP, IDC_COMMON}});
}

bool CFrameInfoPageRules::IsMarker(const std::wstring& format)
{
    // This is an exact comparison, so a format with anything added before or after the marker does
    // not count.
    return format == kMarker;
}

std::wstring CFrameInfoPageRules::ControlCodesText()
{
    // One row of stars is used twice, once under the title and once between the two halves.
    static const wchar_t* const kStars = L"****************************************************";
    static const wchar_t* const kLines[] = {
        L"                   控制字符说明                     ",
        kStars,
        L"字符串控制字符：",
        L"{F}：文件名称   {P}： 文件目录  {S}： 原字符串",
        L"整数控制字符：",
        L"{fc}：文件个数  {fi}：文件序号  {ri}：总图幅序号",
        L"{ic}：文件中图幅个数            {ii}：文件中图幅序号",
        kStars,
        L"字符串控制参数：",
        L"s=2：从左往右删除2个字符",
        L"s=\"ab\"：从左往右删除，直到删除第一个\"ab\"为止",
        L"e=5：从右往左删除5个字符",
        L"l=2：取左边2个字符",
        L"r=3：取右边3个字符",
        L"m=3.5：从左边第3个字符开始取5个字符",
        L"t=1：将字符串转为大写",
        L"t=2：将字符串转为小写",
        L"整数控制参数：",
        L"v=1：转换为整数",
        L"v=2：转换为实数",
        L"d=1：阿拉伯数字表示",
        L"d=2：大写罗马表示",
        L"d=3：小写罗马表示",
        L"d=4：大写中文表示",
        L"d=5：小写中文表示",
        L"d=6：大写字母表示",
        L"d=7：小写字母表示",
        L"l=2：实数时表示2位小数，整数时表示2位数例如03",
        L"a=1：自动删除小数后导0",
    };
    // Every line ends with a newline, including the last one, and no carriage return is added.
    std::wstring text;
    for (const wchar_t* line : kLines)
        text += std::wstring(line) + L"\n";
    return text;
}

std::wstring CFrameInfoPageRules::OneLine(const std::wstring& expression)
{
    std::wstring line;
    // Line breaks are dropped, not replaced, so "a\r\nb" becomes "ab" with nothing between the two
    // parts.
    for (wchar_t c : expression)
        if (c != L'\r' && c != L'\n')
            line += c;
    return line;
}
