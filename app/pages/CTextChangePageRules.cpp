/*
 * Declares the seven single-line text changes (content, height, width factor, rotation, oblique,
 * thickness and colour) in kChanges. Each change joins a tick and a value control to two text
 * profile fields. Bind connects them to the data exchange. The colour is the exception: it is
 * bound as a held value rather than as text. AddRules enables each value by its tick, checks only
 * the height and width factor ranges, and then tests every ticked text value except the colour for
 * control characters.
 */
#include <pages/CTextChangePageRules.h>

#include <pages/CTypedText.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>

namespace
{
// Looks up a text profile field by name for the kChanges table.
constexpr const CProfileField* F(std::wstring_view name)
{
    return kTextProfile.Find(name);
}
}

// AddRules reads the height and width factor by their positions (1 and 2), and recognises the
// colour by its value id IDC_NEW_COLOR. Reordering this table changes which values get the range
// checks.
const std::array<CTextChangePageRules::Change, 7> CTextChangePageRules::kChanges = {{
    {1024, L"修改单行文本的文本内容", 1025, F(L"EditTextContent"), F(L"NewTextContent"), L"文本内容"},
    {1018, L"修改单行文本的文本高度", 1019, F(L"EditTextHeigh"), F(L"NewTextHeigh"), L"文本高度"},
    {1020, L"修改单行文本的宽高系数", 1021, F(L"EditTextFactor"), F(L"NewTextFactor"), L"宽高系数"},
    {1026, L"修改单行文本的旋转角度", 1027, F(L"EditTextRoate"), F(L"NewTextRoate"), L"旋转角度"},
    {1028, L"修改单行文本的倾斜角度", 1029, F(L"EditTextOblique"), F(L"NewTextOblique"), L"倾斜角度"},
    {1022, L"修改单行文本的文本厚度", 1023, F(L"EditTextThickness"), F(L"NewTextThickness"), L"文本厚度"},
    {IDC_EDIT_COLOR, L"修改单行文本的颜色序号", IDC_NEW_COLOR, F(L"EditTextColor"), F(L"NewTextColor"), L"颜色序号"},
}};

const std::array<CTextChangePageRules::Tip, 14> CTextChangePageRules::kTips = {{
    {1024, L"$1修改文本内容$2对符合筛查条件的文本实体进行内容修改"},
    {1018, L"$1修改文本高度$2对符合筛查条件的文本实体进行字高修改"},
    {1020, L"$1修改宽高系数$2对符合筛查条件的文本实体进行宽高比修改"},
    {1026, L"$1修改旋转角度$2对符合筛查条件的文本实体进行旋转角度修改"},
    {1028, L"$1修改倾斜角度$2对符合筛查条件的文本实体进行倾斜角度修改"},
    {1022, L"$1修改文本厚度$2对符合筛查条件的文本实体进行厚度修改"},
    {1030, L"$1修改文本颜色$2对符合筛查条件的文本实体进行颜色修改"},
    {1025, L"$1新文本内容$2所有符合筛查条件的文本内容都将修改为本值"},
    {1019, L"$1新文本高度$2文本高度需要大于0"},
    {1021, L"$1新宽高系数$2文本宽高比大于或等于0.01"},
    {1027, L"$1新旋转角度$2单位°，0表示不旋转"},
    {1029, L"$1新倾斜角度$2单位°，介于-85到+85之间，0表示不倾斜"},
    {1023, L"$1新文本厚度$2可以为正值或负值，一般为0"},
    {1031, L"$1新文本颜色$2随层颜色序号为256，随块颜色序号为0"},
}};

void CTextChangePageRules::Bind(CDataExchange& dx)
{
    for (const Change& change : kChanges)
    {
        dx.AddCheck(change.checkId, *change.check);
        // The colour value is held rather than typed, so it is not bound as text.
        if (change.valueId == IDC_NEW_COLOR)
            dx.AddHeld(change.valueId, *change.value);
        else
            dx.AddText(change.valueId, *change.value);
    }
}

void CTextChangePageRules::AddRules(CPageRules& rules)
{
    for (const Change& change : kChanges)
        rules.AddEnable({CPageRules::IsChecked(change.check->Name()), {change.valueId}});
    // These two references depend on the row order of kChanges.
    const Change& height = kChanges[1];
    const Change& factor = kChanges[2];
    // Applies only while its tick is set. "0" or text with no leading number reads as 0 and is
    // refused; "2.5" passes.
    rules.AddApply({CPageRules::IsChecked(height.check->Name()), height.value->Name(), true,
                    CPageRules::Leading([](double value) { return value > 0; }),
                    L"文本高度必须大于0，请重新输入！", L"文本高度错误", height.valueId});
    // Uses an inclusive bound: "0.01" passes and "0.005" is refused.
    rules.AddApply({CPageRules::IsChecked(factor.check->Name()), factor.value->Name(), true,
                    CPageRules::Leading([](double value) { return value >= 0.01; }),
                    L"文本宽高系数必须大于或等于0.01，请重新输入！", L"宽高系数错误", factor.valueId});
    for (const Change& change : kChanges)
    {
        // The colour is skipped here because its value is held, not typed text.
        if (change.valueId == IDC_NEW_COLOR)
            continue;
        rules.AddApply({CPageRules::IsChecked(change.check->Name()), change.value->Name(), false,
                        &CTypedText::HasNoControl, CTypedText::ControlMessage(change.name), L"修改参数二",
                        change.valueId});
    }
}
