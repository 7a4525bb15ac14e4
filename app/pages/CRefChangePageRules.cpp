/*
 * Describes the reference change page as three groups (move, scale, rotate), each with a tick that
 * enables its controls and a pair of radios, plus seven text fields each tied to a group's tick.
 * Bind ties these to the xref profile. AddRules enables each group's controls from its tick and
 * adds OK checks that run only for ticked groups: the three scale factors must be above zero, and
 * every text must pass CTypedText::HasNoControl.
 */
#include <pages/CRefChangePageRules.h>

#include <pages/CTypedText.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

// Each group gives its caption, tick id and text, tick field, the two radios and their texts, the
// field the radios set, and the controls the tick enables.
const std::array<CRefChangePageRules::Group, 3> CRefChangePageRules::kGroups = {{
    {L"移动：", IDC_MOVE, L"移动参照（块）引用", &kMove, {IDC_MOVE_BY, IDC_MOVE_TO}, {L"移动以下值", L"移动到以下值"},
     &kXrefProfile.Field(L"MoveType"),
     {IDC_MOVE_BY, IDC_MOVE_TO, IDC_MOVE_X, IDC_MOVE_Y, IDC_MOVE_Z, IDC_MOVE_X_LABEL, IDC_MOVE_Y_LABEL,
      IDC_MOVE_Z_LABEL}},
    {L"缩放：", IDC_SCALE, L"缩放参照（块）引用", &kScale, {IDC_SCALE_BY, IDC_SCALE_TO}, {L"缩放以下值", L"缩放到以下值"},
     &kXrefProfile.Field(L"ScaleType"),
     {IDC_SCALE_BY, IDC_SCALE_TO, IDC_SCALE_X_LABEL, IDC_SCALE_X, IDC_SCALE_Y_LABEL, IDC_SCALE_Y, IDC_SCALE_Z_LABEL,
      IDC_SCALE_Z}},
    {L"旋转：", IDC_ROTATE, L"旋转参照（块）引用", &kRotate, {IDC_ROTATE_BY, IDC_ROTATE_TO},
     {L"旋转以下值", L"旋转到以下值"}, &kXrefProfile.Field(L"RoateType"),
     {IDC_ROTATE_BY, IDC_ROTATE_TO, IDC_DIRECTION, IDC_ANGLE, IDC_DIRECTION_LABEL, IDC_ANGLE_LABEL}},
}};

// The tick field in each row decides when that text is checked; Bind tells the angle row apart by
// its kAngle field.
const std::array<CRefChangePageRules::TextField, 7> CRefChangePageRules::kTexts = {{
    {IDC_MOVE_X, IDC_MOVE_X_LABEL, L"X轴移动", &kXrefProfile.Field(L"MoveX"), &kMove},
    {IDC_MOVE_Y, IDC_MOVE_Y_LABEL, L"Y轴移动", &kXrefProfile.Field(L"MoveY"), &kMove},
    {IDC_MOVE_Z, IDC_MOVE_Z_LABEL, L"Z轴移动", &kXrefProfile.Field(L"MoveZ"), &kMove},
    {IDC_SCALE_X, IDC_SCALE_X_LABEL, L"X轴比例", &kXrefProfile.Field(L"ScaleX"), &kScale},
    {IDC_SCALE_Y, IDC_SCALE_Y_LABEL, L"Y轴比例", &kXrefProfile.Field(L"ScaleY"), &kScale},
    {IDC_SCALE_Z, IDC_SCALE_Z_LABEL, L"Z轴比例", &kXrefProfile.Field(L"ScaleZ"), &kScale},
    {IDC_ANGLE, IDC_ANGLE_LABEL, L"旋转角度", &kAngle, &kRotate},
}};

// The direction list's index is the value stored in kDirection: 0 clockwise, 1 counter-clockwise.
const std::array<const wchar_t*, 2> CRefChangePageRules::kDirections = {L"顺时针方向", L"逆时针方向"};

// 175, not 165, as the list has always offered it.
const std::array<const wchar_t*, 13> CRefChangePageRules::kAngles = {
    L"0", L"15", L"30", L"45", L"60", L"90", L"120", L"150", L"175", L"180", L"225", L"270", L"315",
};

const std::array<CRefChangePageRules::Tip, 17> CRefChangePageRules::kTips = {{
    {IDC_MOVE, L"$1移动块引用$2是否移动块引用，即引用插入点位置"},
    {IDC_MOVE_BY, L"$1移动以下值$2以下坐标值为位移量（世界坐标系）"},
    {IDC_MOVE_TO, L"$1移动到以下值$2以下坐标值为新插入点坐标（世界坐标系）"},
    {IDC_MOVE_X, L"$1X轴移动$2X轴的移动量或新坐标值（世界坐标系）"},
    {IDC_MOVE_Y, L"$1Y轴移动$2Y轴的移动量或新坐标值（世界坐标系）"},
    {IDC_MOVE_Z, L"$1Z轴移动$2Z轴的移动量或新坐标值（世界坐标系）"},
    {IDC_SCALE, L"$1缩放块引用$2是否缩放块引用，即引用缩放比例"},
    {IDC_SCALE_BY, L"$1缩放以下值$2在原比例基础上缩放以下比例"},
    {IDC_SCALE_TO, L"$1缩放到以下值$2将原缩放比例替换为以下比例"},
    {IDC_SCALE_X, L"$1X轴比例$2X轴的比例值，要求大于0"},
    {IDC_SCALE_Y, L"$1Y轴比例$2Y轴的比例值，要求大于0"},
    {IDC_SCALE_Z, L"$1Z轴比例$2Z轴的比例值，要求大于0"},
    {IDC_ROTATE, L"$1旋转块引用$2是否旋转块引用，即引用旋转角度"},
    {IDC_ROTATE_BY, L"$1旋转以下角度$2在原旋转角度基础上再旋转以下角度"},
    {IDC_ROTATE_TO, L"$1旋转到以下角度$2将原旋转角度替换为以下角度"},
    {IDC_DIRECTION, L"$1旋转方向$2选择顺时针方向旋转或逆时针方向旋转"},
    {IDC_ANGLE, L"$1旋转角度$2旋转的角度，单位°"},
}};

void CRefChangePageRules::Bind(CDataExchange& dx)
{
    for (const Group& group : kGroups)
    {
        dx.AddCheck(group.tickId, *group.tick);
        dx.AddRadio({group.radios[0], group.radios[1]}, 0, *group.type);
    }
    for (const TextField& text : kTexts)
    {
        // Only the angle is bound as combo text; the other six texts are bound as plain edits.
        if (text.field == &kAngle)
            dx.AddComboText(text.id, *text.field);
        else
            dx.AddText(text.id, *text.field);
    }
    dx.AddListIndex(IDC_DIRECTION, kDirection);
}

// Built from CPageRules::Leading with the test value > 0, so a text whose number is 0 or negative
// fails.
bool CRefChangePageRules::FactorAboveZero(const std::wstring& text)
{
    return CPageRules::Leading([](double value) { return value > 0; })(text);
}

void CRefChangePageRules::AddRules(CPageRules& rules)
{
    for (const Group& group : kGroups)
        rules.AddEnable({CPageRules::IsChecked(group.tick->Name()), group.controls});
    for (const TextField& text : kTexts)
    {
        // Only the three scale texts get the above-zero check, and only while kScale is ticked;
        // move values and the angle are not checked for sign.
        if (text.tick != &kScale)
            continue;
        rules.AddApply({CPageRules::IsChecked(kScale.Name()), text.field->Name(), false, &FactorAboveZero,
                        L"缩放比例值必须大于0，请检查后重新输入！", L"缩放比例错误", text.id});
    }
    // Added after the factor checks, these rules check every text of a ticked group with
    // HasNoControl, the three scale texts included, and the message names the text's label.
    for (const TextField& text : kTexts)
        rules.AddApply({CPageRules::IsChecked(text.tick->Name()), text.field->Name(), false,
                        &CTypedText::HasNoControl, CTypedText::ControlMessage(text.label), L"引用修改", text.id});
}
