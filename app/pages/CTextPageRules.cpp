/*
 * Holds the tables and rules for a text settings page. It binds the layer, rotation, oblique
 * angle, alignment point, style, height and width factor texts, the font combo, the alignment
 * list, the colour integer (0 to 256) and an option-flag string, all to fields of kSheetTextBlock
 * and the class's constant fields. AddRules disables the alignment point edits for one alignment
 * choice and always checks five values. OptionTicks and HasInfo convert between the flag string
 * and one tick per entry of kOptions.
 */
#include <pages/CTextPageRules.h>

#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>

// The alignment list is bound by index. Its stored value is compared with AlignRegion in AddRules.
const std::array<const wchar_t*, 16> CTextPageRules::kAligns = {
    L"左",   L"中心", L"右",   L"对齐", L"中间", L"调整", L"左上", L"中上",
    L"右上", L"左中", L"正中", L"右中", L"左下", L"中下", L"右下", L"区域居中"};

const std::array<const wchar_t*, 4> CTextPageRules::kFonts = {L"宋体", L"仿宋_GB2312", L"txt.shx,hztxt.shx",
                                                              L"fsdb_e.shx,fsdb.shx"};

// Each position here matches one character of the option-flag string read by OptionTicks and
// written by HasInfo.
const std::array<const wchar_t*, 12> CTextPageRules::kOptions = {
    L"文本内容", L"文本样式", L"对齐方式", L"文本高度", L"宽高系数", L"文本旋转",
    L"文本倾斜", L"文本颜色", L"文本图层", L"对齐点Ｘ", L"对齐点Ｙ", L"对齐点Ｚ"};

const std::array<CTextPageRules::Tip, 12> CTextPageRules::kTips = {{
    {IDC_OPTIONS, L"$1修改选项$2信息处理方式为修改时的修改项目，新建模式时强制全部选择"},
    {IDC_STYLE, L"$1使用的文本样式$2如果文本样式不存在，将按指定字体创建文本样式"},
    {IDC_HIGH, L"$1文本高度$2新建文本或修改文本高度时使用的参数"},
    {IDC_FACT, L"$1文本的宽高系数$2新建文本或修改文本宽高系数时使用的参数"},
    {IDC_ALIGN, L"$1文本的对齐方式$2新建文本或修改文本对齐方式时使用的参数"},
    {IDC_COLOR, L"$1文本颜色$2新建文本或修改文本颜色时使用的参数"},
    {IDC_LAYER, L"$1文本图层$2新建文本或修改文本图层时使用的参数"},
    {IDC_ROTATE, L"$1文本旋转角度$2新建文本或修改文本旋转角度时使用的参数"},
    {IDC_OBLIQUE, L"$1文本倾斜角度$2新建文本或修改文本倾斜角度时使用的参数"},
    {IDC_AX, L"$1文本对齐点X坐标$2坐标为相对坐标，相对原点（见“图幅信息”页）"},
    {IDC_AY, L"$1文本对齐点Y坐标$2坐标为相对坐标，相对原点（见“图幅信息”页）"},
    {IDC_AZ, L"$1文本对齐点Z坐标$2坐标为相对坐标，相对原点（见“图幅信息”页）"},
}};

const std::array<CTextPageRules::Edit, 6> CTextPageRules::kTextEdits = {{
    {IDC_LAYER, L"文字层名：", &kSheetTextBlock.Field(L"ELayer")},
    {IDC_ROTATE, L"文本旋转：", &kSheetTextBlock.Field(L"Roat")},
    {IDC_OBLIQUE, L"文本倾斜：", &kSheetTextBlock.Field(L"Obql")},
    {IDC_AX, L"对齐点Ｘ：", &kSheetTextBlock.Field(L"AX")},
    {IDC_AY, L"对齐点Ｙ：", &kSheetTextBlock.Field(L"AY")},
    {IDC_AZ, L"对齐点Ｚ：", &kSheetTextBlock.Field(L"AZ")},
}};

const std::array<CTextPageRules::Edit, 3> CTextPageRules::kStyleEdits = {{
    {IDC_STYLE, L"样式：", &kSheetTextBlock.Field(L"Style")},
    {IDC_HIGH, L"高度：", &kSheetTextBlock.Field(L"High")},
    {IDC_FACT, L"宽比：", &kSheetTextBlock.Field(L"Fact")},
}};

void CTextPageRules::Bind(CDataExchange& dx)
{
    for (const Edit& edit : kTextEdits)
        dx.AddText(edit.id, *edit.field);
    for (const Edit& edit : kStyleEdits)
        dx.AddText(edit.id, *edit.field);
    dx.AddComboText(IDC_FONT, kFont);
    dx.AddListIndex(IDC_ALIGN, kAlign);
    dx.AddText(IDC_OPTIONS, kHasInfo);
    // The colour is bound as an integer with the range 0 to 256.
    dx.AddInteger(IDC_COLOR, kColor, 0, 256);
}

// Uses the leading number of the text. For example, "3.5mm" reads as 3.5 and passes, while "" and
// "abc" read as 0 and fail.
bool CTextPageRules::IsPositive(const std::wstring& text)
{
    return CPageRules::Leading([](double value) { return value > 0; })(text);
}

void CTextPageRules::AddRules(CPageRules& rules)
{
    // The X, Y and Z alignment point edits are disabled whenever the chosen alignment index equals
    // AlignRegion.
    rules.AddEnable({[](const CPageValues& values) { return values.GetInt(kAlign.Name()) != AlignRegion; },
                     {IDC_AX, IDC_AY, IDC_AZ}});
    // These rules have empty conditions, so they are checked every time the page is applied.
    rules.AddApply({{}, kSheetTextBlock.Field(L"Style").Name(), true, CPageRules::NotEmpty(),
                    L"文本样式名称不能为空，请检查后重新输入！", L"文本样式空", IDC_STYLE});
    rules.AddApply({{}, kFont.Name(), true, CPageRules::NotEmpty(), L"字体名称不能为空，请检查后重新输入！",
                    L"字体名称空", IDC_FONT});
    rules.AddApply({{}, kSheetTextBlock.Field(L"ELayer").Name(), true, CPageRules::NotEmpty(),
                    L"文本图层名称不能为空，请检查后重新输入！", L"文本图层空", IDC_LAYER});
    rules.AddApply({{}, kSheetTextBlock.Field(L"High").Name(), false, &IsPositive,
                    L"文本高度必须大于0，请检查后重新输入！", L"文本高度错误", IDC_HIGH});
    rules.AddApply({{}, kSheetTextBlock.Field(L"Fact").Name(), false, &IsPositive,
                    L"文本宽高系数必须大于0，请检查后重新输入！", L"宽高系数错误", IDC_FACT});
}

// Only a '1' ticks an entry. For example, "1010" ticks entries 0 and 2. Characters past the
// twelfth are ignored, and a shorter string leaves the remaining entries unticked.
std::vector<bool> CTextPageRules::OptionTicks(const std::wstring& hasInfo)
{
    std::vector<bool> ticks(kOptions.size(), false);
    for (size_t i = 0; i < ticks.size() && i < hasInfo.size(); ++i)
        ticks[i] = hasInfo[i] == L'1';
    return ticks;
}

// Writes one character per tick, so the output length equals ticks.size() rather than
// kOptions.size(). Passing "1x0" through OptionTicks and then this function gives "100", with the
// rest written as '0's.
std::wstring CTextPageRules::HasInfo(const std::vector<bool>& ticks)
{
    std::wstring flags;
    for (bool tick : ticks)
        flags += tick ? L'1' : L'0';
    return flags;
}
