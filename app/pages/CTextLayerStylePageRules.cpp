/*
 * Describes the page that sets a new layer and a new text style for single-line texts. Each has an
 * edit tick, a value text and an auto-create tick, and the auto-created style also takes a font, a
 * height and a width factor from three combos. Bind connects the ticks, texts, held layer colour
 * and combos to text profile fields. AddRules builds stacked enable rules, so a control is enabled
 * only when every rule naming it holds. It then adds empty-text and range checks, followed by
 * control-character checks. The style combos are checked only when MakesStyle holds.
 */
#include <pages/CTextLayerStylePageRules.h>

#include <pages/CTypedText.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

namespace
{
using LS = CTextLayerStylePageRules;

// True only when both the edit-style and auto-style ticks are set. The combos matter only then.
bool MakesStyle(const CPageValues& values)
{
    return values.GetInt(LS::kEditStyle.Name()) != 0 && values.GetInt(LS::kAutoStyle.Name()) != 0;
}

// A number as the command reads it: its leading number, 0 without one.
CPageRules::Test AtLeast(double low)
{
    // The lower bound is captured by value, so AtLeast(0) and AtLeast(0.01) each keep their own
    // limit.
    return CPageRules::Leading([low](double value) { return value >= low; });
}
}

// AddRules reads the font, height and width factor combos by positions 0, 1 and 2, so this order
// is fixed.
const std::array<CTextLayerStylePageRules::StyleCombo, 3> CTextLayerStylePageRules::kStyleCombos = {{
    {IDC_STYLE_FONT, IDC_FONT_LABEL, L"字体名称", &kTextProfile.Field(L"AutoStyleFont"),
     {L"宋体", L"仿宋_GB2312", L"fsdb_e.shx,fsdb.shx", L"txt.shx,hztxt.shx"}},
    {IDC_STYLE_HEIGHT, IDC_HEIGHT_LABEL, L"文本高度", &kTextProfile.Field(L"AutoStyleHeigh"),
     {L"3.5", L"5.0", nullptr, nullptr}},
    {IDC_STYLE_FACTOR, IDC_FACTOR_LABEL, L"宽高系数", &kTextProfile.Field(L"AutoStyleFactor"),
     {L"0.01", L"0.70", L"0.85", L"1.00"}},
}};

const std::array<CTextLayerStylePageRules::Tip, 7> CTextLayerStylePageRules::kTips = {{
    {IDC_EDIT_LAYER, L"$1修改文本图层$2对符合筛查条件的文本实体进行图层修改"},
    {IDC_EDIT_STYLE, L"$1修改文本样式$2对符合筛查条件的文本实体进行文本样式修改"},
    {IDC_NEW_LAYER, L"$1图层名称$2图层名称不区分大小写，且不能为空"},
    {IDC_NEW_STYLE, L"$1样式名称$2样式名称不区分大小写，且不能为空"},
    {IDC_AUTO_LAYER, L"$1自动创建图层$2图层不存在时自动创建，要求图层名称正确"},
    {IDC_LAYER_COLOR, L"$1图层颜色$2自动创建图层使用的颜色"},
    {IDC_AUTO_STYLE, L"$1自动创建样式$2文本样式不存在时自动创建，要求样式名称正确"},
}};

void CTextLayerStylePageRules::Bind(CDataExchange& dx)
{
    dx.AddCheck(IDC_EDIT_LAYER, kEditLayer);
    dx.AddText(IDC_NEW_LAYER, kNewLayer);
    dx.AddCheck(IDC_AUTO_LAYER, kAutoLayer);
    dx.AddHeld(IDC_LAYER_COLOR, kLayerColor);
    dx.AddCheck(IDC_EDIT_STYLE, kEditStyle);
    dx.AddText(IDC_NEW_STYLE, kNewStyle);
    dx.AddCheck(IDC_AUTO_STYLE, kAutoStyle);
    for (const StyleCombo& combo : kStyleCombos)
        dx.AddComboText(combo.id, *combo.field);
}

void CTextLayerStylePageRules::AddRules(CPageRules& rules)
{
    // Each of these two conditions is reused by an enable rule and by the checks below.
    const CPageRules::Condition layer = CPageRules::IsChecked(kEditLayer.Name());
    const CPageRules::Condition style = CPageRules::IsChecked(kEditStyle.Name());
    // A control under both ticks is named by both rows, so it needs both.
    rules.AddEnable({layer, {IDC_NEW_LAYER, IDC_AUTO_LAYER, IDC_LAYER_COLOR}});
    // The layer colour also appears in the layer rule above, so it needs both the edit-layer and
    // auto-layer ticks.
    rules.AddEnable({CPageRules::IsChecked(kAutoLayer.Name()), {IDC_LAYER_COLOR}});
    // Collects each style combo and its label, so the label greys out together with its combo.
    std::vector<int> made;
    for (const StyleCombo& combo : kStyleCombos)
    {
        made.push_back(combo.id);
        made.push_back(combo.labelId);
    }
    // Starts from a copy of made, so the combos fall under both the edit-style rule here and the
    // auto-style rule below.
    std::vector<int> underStyle = made;
    underStyle.insert(underStyle.end(), {IDC_NEW_STYLE, IDC_AUTO_STYLE});
    rules.AddEnable({style, underStyle});
    rules.AddEnable({CPageRules::IsChecked(kAutoStyle.Name()), made});

    // An empty layer name is refused only while the edit-layer tick is set.
    rules.AddApply({layer, kNewLayer.Name(), true, CPageRules::NotEmpty(),
                    L"图层名称不能为空，请输入图层名称（不区分大小写）！", L"图层名称错误", IDC_NEW_LAYER});
    rules.AddApply({style, kNewStyle.Name(), true, CPageRules::NotEmpty(),
                    L"样式名称不能为空，请输入样式名称（不区分大小写）！", L"样式名称错误", IDC_NEW_STYLE});
    rules.AddApply({&MakesStyle, kStyleCombos[0].field->Name(), true, CPageRules::NotEmpty(),
                    L"字体名称不能为空，请输入字体名称（不区分大小写）！", L"字体名称错误", IDC_STYLE_FONT});
    // Text with no leading number reads as 0. It is refused as a width factor but passes as a
    // height, since AtLeast(0) accepts 0.
    rules.AddApply({&MakesStyle, kStyleCombos[2].field->Name(), true, AtLeast(0.01),
                    L"文本样式的宽高系数必须大于或等于0.01，请重新输入！", L"宽高系数错误", IDC_STYLE_FACTOR});
    rules.AddApply({&MakesStyle, kStyleCombos[1].field->Name(), true, AtLeast(0),
                    L"文本样式的文本高度必须大于或等于0，请重新输入！", L"文本高度错误", IDC_STYLE_HEIGHT});
    // The control-character checks come after the empty-text and range checks for the same fields.
    rules.AddApply({layer, kNewLayer.Name(), false, &CTypedText::HasNoControl, CTypedText::ControlMessage(L"图层名称"),
                    L"修改参数一", IDC_NEW_LAYER});
    rules.AddApply({style, kNewStyle.Name(), false, &CTypedText::HasNoControl, CTypedText::ControlMessage(L"样式名称"),
                    L"修改参数一", IDC_NEW_STYLE});
    for (const StyleCombo& combo : kStyleCombos)
        rules.AddApply({&MakesStyle, combo.field->Name(), false, &CTypedText::HasNoControl,
                        CTypedText::ControlMessage(combo.label), L"修改参数一", combo.id});
}
