/*
 * Declares the rules for the five style changes (font name, big font name, text height, width
 * factor and oblique angle). Each change in kChanges links a tick and a value control to two
 * profile fields. Bind connects them to the data exchange. AddRules turns the same table into
 * three things: an enable rule per change, an unconditional trim pass, and two conditional checks
 * per ticked change. The kTips entries are keyed by the same control ids as the tick and value
 * controls.
 */
#include <pages/CStyleChangePageRules.h>

#include <pages/CTypedText.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>

namespace
{
using SC = CStyleChangePageRules;

// Looks up a style profile field by name, so each table row below can name its fields as text.
constexpr const CProfileField* F(std::wstring_view name)
{
    return kStyleProfile.Find(name);
}

// Pairs a test with the refusal message and caption it raises. AddRules keeps one per change, in
// the order of kChanges.
struct Check
{
    CPageRules::Test test;
    const wchar_t* message;
    const wchar_t* caption;
};
}

// The order here (font, big font, height, width factor, oblique) must match the checks array in
// AddRules, which is read by the same index.
const std::array<CStyleChangePageRules::Change, 5> CStyleChangePageRules::kChanges = {{
    {1280, L"修改文本样式的字体名称", 1283, F(L"EditStyleFont"), F(L"NewStyleFont"), L"字体名称"},
    {1287, L"修改文本样式的大字体名", 1291, F(L"EditStyleBigFont"), F(L"NewStyleBigFont"), L"大字体名"},
    {1292, L"修改文本样式的文本高度", 1284, F(L"EditTextHeigh"), F(L"NewTextHeigh"), L"文本高度"},
    {1293, L"修改文本样式的宽高比例", 1285, F(L"EditTextFactor"), F(L"NewTextFactor"), L"宽高比例"},
    {1294, L"修改文本样式的倾斜角度", 1286, F(L"EditTextOblique"), F(L"NewTextOblique"), L"倾斜角度"},
}};

const std::array<CStyleChangePageRules::Tip, 9> CStyleChangePageRules::kTips = {{
    {1280, L"$1修改字体名称$2字体名称是指TrueType字体名称或形文件名（.SHX）"},
    {1283, L"$1字体名称$2字体名称不区分大小写，形文件必须带后缀（.SHX）"},
    {1287, L"$1修改大字体名$2字体名称为TrueType字体时，大字体无效"},
    {1291, L"$1大字体名$2大字体名不区分大小写，必须带后缀（.SHX）"},
    {1292, L"$1修改文本高度$2文本样式中文本高度最小值为0"},
    {1284, L"$1文本高度$2文本样式中文本高度最小值为0"},
    {1285, L"$1宽高比例$2文本样式中宽高比最小值为0.01"},
    {1294, L"$1修改文本倾斜$2文字的倾斜角，0°表示不倾斜"},
    {1286, L"$1文本倾斜$2倾斜角度介于-85°和+85°间"},
}};

void CStyleChangePageRules::Bind(CDataExchange& dx)
{
    for (const Change& change : kChanges)
    {
        dx.AddCheck(change.checkId, *change.check);
        dx.AddText(change.valueId, *change.value);
    }
}

void CStyleChangePageRules::AddRules(CPageRules& rules)
{
    // Each value control is enabled only while its own tick is set.
    for (const Change& change : kChanges)
        rules.AddEnable({CPageRules::IsChecked(change.check->Name()), {change.valueId}});
    // Runs with an empty condition, so it applies to every value whether ticked or not. It comes
    // before the checks, so each check below sees the processed text.
    for (const Change& change : kChanges)
        rules.AddApply({{}, change.value->Name(), true, {}, {}, {}, change.valueId});
    const Check checks[] = {
        {CPageRules::NotEmpty(), L"字体名称不能为空，请填写字体名称或取消该项", L"字体名称空"},
        {CPageRules::NotEmpty(), L"大字体名不能为空，请填写字体名称或取消该项", L"大字体名空"},
        {CPageRules::Leading([](double value) { return value >= 0; }),
         L"文本高度必须大于或等于0，请修改文本高度或取消该项", L"文本高度错误"},
        {CPageRules::Leading([](double value) { return value >= 0.01; }),
         L"宽高系数必须大于或等于0.01，请修改宽高系数或取消该项", L"宽高系数错误"},
        {CPageRules::Leading([](double value) { return value >= -kObliqueLimit && value <= kObliqueLimit; }),
         L"文本倾斜必须介于-85°～+85°之间，请修改文本倾斜或取消该项", L"文本倾斜错误"},
    };
    // Index i reads both kChanges and checks, so adding a change requires a matching check at the
    // same position. For example, an oblique value of "90" is read as 90, fails the ±kObliqueLimit
    // test, and is refused.
    for (size_t i = 0; i < kChanges.size(); ++i)
        rules.AddApply({CPageRules::IsChecked(kChanges[i].check->Name()), kChanges[i].value->Name(), false,
                        checks[i].test, checks[i].message, checks[i].caption, kChanges[i].valueId});
    // The control-character test is added last, so a range or empty-text refusal for the same
    // value is registered first.
    for (const Change& change : kChanges)
        rules.AddApply({CPageRules::IsChecked(change.check->Name()), change.value->Name(), false,
                        &CTypedText::HasNoControl, CTypedText::ControlMessage(change.name), L"样式修改",
                        change.valueId});
}
