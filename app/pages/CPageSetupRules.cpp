/*
 * Holds the page setup page's tables and the logic it needs apart from its widgets. Bind ties each
 * control to a plot profile field. AddRules adds the enable rules that follow PageType, PCenter
 * and the scale item, plus the OK checks. The static helpers convert between the scale list and
 * the MM/PicUnit pair, and handle the three host lists outside data exchange: TakeLists copies
 * their texts without checking length, so CheckLists has to pass first.
 */
#include <pages/CPageSetupRules.h>

#include <base/CNumText.h>
#include <base/CStrUtil.h>
#include <pages/CTypedText.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

namespace
{
using PS = CPageSetupRules;

// Refusals that CheckLists returns by address, each naming the list control to point at; the first
// three apply to the local mode only, the last three in every mode.
const PS::Refusal kNoDevice = {L"采用本地页面设置情况下必须选择打印机，请在打印设备列表中选择打印机", L"没有选择打印设备",
                               PS::IDC_DEVICE};
const PS::Refusal kNoStyle = {L"采用本地页面设置情况下必须选择打印样式表，请在打印样式列表中选择打印样式表",
                              L"没有选择打印样式", PS::IDC_STYLE};
const PS::Refusal kNoPaper = {L"采用本地页面设置情况下必须选择纸张，请在纸张大小列表中选择纸张", L"没有选择纸张大小",
                              PS::IDC_PAPER};
const PS::Refusal kLongDevice = {L"“打印设备”的名称超过259个字符，不能保存！", L"页面设置", PS::IDC_DEVICE};
const PS::Refusal kLongStyle = {L"“打印样式”的名称超过259个字符，不能保存！", L"页面设置", PS::IDC_STYLE};
const PS::Refusal kLongPaper = {L"“纸张大小”的名称超过259个字符，不能保存！", L"页面设置", PS::IDC_PAPER};

// The texts of the local values, by their labels.
struct LocalText
{
    const CProfileField* field;
    const wchar_t* label;
    int id;
};

// The four edits of the local mode, used twice: Bind ties each to its field, and AddRules refuses
// text that CTypedText::HasNoControl rejects while the mode is local, naming the label in the
// message.
const LocalText kLocalTexts[] = {
    {&PS::kMM, L"毫米", PS::IDC_MM},
    {&PS::kPicUnit, L"图形单位", PS::IDC_UNIT},
    {&PS::kOX, L"X", PS::IDC_OX},
    {&PS::kOY, L"Y", PS::IDC_OY},
};

// PageType 3 is the local mode, the last of kTypes; CheckLists tests the same value.
bool IsLocal(const CPageValues& values)
{
    return values.GetInt(PS::kPageType.Name()) == 3;
}
}

// Indexed by PageType, 0 to 3, in the order of the radios IDC_DEFAULT to IDC_LOCAL that Bind
// gives.
const std::array<const wchar_t*, 4> CPageSetupRules::kTypes = {L"缺省（不推荐）", L"上一次打印", L"读入文件", L"本地设置"};

// Items 0 and 1 are kCustomScale and kFitScale. From kFirstRatio on, each item is a ratio
// "mm:unit" that ScaleItem matches and TakeScale splits at the colon, so a new ratio needs exactly
// one colon.
const std::array<const wchar_t*, 18> CPageSetupRules::kScales = {
    L"自定义", L"按图纸空间缩放", L"1:1",  L"1:2",  L"1:4", L"1:8", L"1:10", L"1:16", L"1:20",
    L"1:30",   L"1:40",           L"1:50", L"1:100", L"2:1", L"4:1", L"8:1", L"10:1", L"100:1",
};

const std::array<const wchar_t*, 2> CPageSetupRules::kDirections = {L"横向", L"纵向"};

// Each text holds a "$1" part and a "$2" part for the control with that id.
const std::array<CPageSetupRules::Tip, 18> CPageSetupRules::kTips = {{
    {IDC_DEFAULT, L"$1采用文件自身的页面设置$2要求每个图形文件页面设置均正确"},
    {IDC_LAST, L"$1采用上一次打印页面设置$2必须存在上一次打印设置或请先打印一张"},
    {IDC_FROM_FILE, L"$1读入图形文件的页面设置（推荐）$2图形文件中必须含有命名页面设置"},
    {IDC_LOCAL, L"$1采用下面页面设置$2本地页面设置只能作简单设置，部分参数被固定"},
    {IDC_FILE, L"$1指定的页面设置文件$2文件中必须含有命名页面设置"},
    {IDC_SETUP, L"$1指定的页面设置名称$2“缺省”是只模型空间页面设置"},
    {IDC_READ, L"$1选择图形文件$2注意图形文件的版本"},
    {IDC_DEVICE, L"$1选择打印设备$2目前不支持虚拟打印机"},
    {IDC_STYLE, L"$1选择打印样式表$2打印样式表修改在AutoCAD中完成"},
    {IDC_PAPER, L"$1选择纸张大小$2建议使用标准纸张"},
    {IDC_SCALE, L"$1选择打印比例$2以右边的图形单位与毫米的换算关系为准"},
    {IDC_MM, L"$1指定比例关系$2单位固定为毫米"},
    {IDC_UNIT, L"$1指定比例关系$2单位为图形单位"},
    {IDC_OX, L"$1打印横向偏移值$2居中打印时该参数无效"},
    {IDC_OY, L"$1打印纵向偏移值$2居中打印时该参数无效"},
    {IDC_CENTER, L"$1居中打印$2打印时图形位于纸张中央"},
    {IDC_LANDSCAPE, L"$1横向打印$2适用于图框横放状态"},
    {IDC_PORTRAIT, L"$1纵向打印$2适用于图框竖放状态"},
}};

void CPageSetupRules::Bind(CDataExchange& dx)
{
    // IDC_NO_TYPE takes the place of any PageType outside the four radios, such as the negative
    // value that the first apply rule refuses.
    dx.AddRadio({IDC_DEFAULT, IDC_LAST, IDC_FROM_FILE, IDC_LOCAL}, IDC_NO_TYPE, kPageType);
    dx.AddText(IDC_FILE, kFileName);
    dx.AddText(IDC_SETUP, kPageName);
    // The three lists the host fills are bound for the job's values only:
    // the page fills them and takes their texts itself.
    dx.AddText(IDC_DEVICE, kDevice);
    dx.AddText(IDC_STYLE, kStyleTable);
    dx.AddText(IDC_PAPER, kPageSize);
    // The scale list is bound to kScale, a field of the page alone, not to MM and PicUnit;
    // ScaleItem and TakeScale keep the list and the two edits in step.
    dx.AddListIndex(IDC_SCALE, kScale);
    for (const LocalText& text : kLocalTexts)
        dx.AddText(text.id, *text.field);
    dx.AddCheck(IDC_CENTER, kPCenter);
    dx.AddListIndex(IDC_DIRECT, kDirect);
}

// The ratio edits follow the scale list in every mode, not only after a
// change of it: a listed ratio is never shown beside edits that differ.
void CPageSetupRules::AddRules(CPageRules& rules)
{
    // The file, setup name and read button are usable only in mode 2, which reads a named page
    // setup.
    rules.AddEnable({CPageRules::IsValue(kPageType.Name(), 2),
                     {IDC_FILE_LABEL, IDC_FILE, IDC_SETUP_LABEL, IDC_SETUP, IDC_READ}});
    const std::vector<int> offsets = {IDC_X_LABEL, IDC_OX, IDC_Y_LABEL, IDC_OY};
    // Every local setting, offsets included, is usable only in mode 3; IDC_DEVICE is in none of
    // these rules.
    std::vector<int> local = {IDC_STYLE_LABEL, IDC_STYLE, IDC_PAPER_LABEL, IDC_PAPER, IDC_SCALE_LABEL, IDC_SCALE,
                              IDC_MM,          IDC_MM_LABEL, IDC_UNIT, IDC_UNIT_LABEL, IDC_OFFSET_LABEL, IDC_CENTER,
                              IDC_LANDSCAPE,   IDC_PORTRAIT};
    local.insert(local.end(), offsets.begin(), offsets.end());
    rules.AddEnable({&IsLocal, local});
    // The offsets also follow PCenter: their tips say they have no effect on a centred plot.
    rules.AddEnable({CPageRules::IsValue(kPCenter.Name(), 0), offsets});
    // MM and the unit edit take typing only while the scale item is kCustomScale; a listed ratio
    // or the fit is set by TakeScale instead.
    rules.AddEnable({CPageRules::IsValue(kScale.Name(), kCustomScale), {IDC_MM, IDC_UNIT}});

    // A check that always fails, so the rule below refuses whenever its condition holds, that is
    // whenever no mode is chosen.
    const auto never = [](const std::wstring&) { return false; };
    rules.AddApply({[](const CPageValues& values) { return values.GetInt(kPageType.Name()) < 0; }, kPageType.Name(),
                    false, never, L"请选择页面设置方式，推荐使用读入页面设置", L"没有选择页面设置", IDC_DEFAULT});
    // In mode 2 the file name must not be empty. The refusal points at the read button, since that
    // is how the file is chosen.
    rules.AddApply({CPageRules::IsValue(kPageType.Name(), 2), kFileName.Name(), false, CPageRules::NotEmpty(),
                    L"请选择读入页面设置的文件及页面设置名称，通过读入按钮操作", L"没有选择页面设置文件", IDC_READ});
    for (const LocalText& text : kLocalTexts)
        rules.AddApply({&IsLocal, text.field->Name(), false, &CTypedText::HasNoControl,
                        CTypedText::ControlMessage(text.label), L"页面设置", text.id});
}

// Either side parsing to 0 gives the fit item before any ratio is tried. Example: mm "1" and
// picUnit "100" give "1:100", item 12, and "2" with "1" gives item 13. The match is textual, so
// "1.0" with "100" finds no item and gives kCustomScale.
int CPageSetupRules::ScaleItem(const std::wstring& mm, const std::wstring& picUnit)
{
    if (CNumText::ParseDouble(mm) == 0 || CNumText::ParseDouble(picUnit) == 0)
        return kFitScale;
    const std::wstring ratio = mm + L":" + picUnit;
    for (size_t i = kFirstRatio; i < kScales.size(); ++i)
        if (ratio == kScales[i])
            return static_cast<int>(i);
    return kCustomScale;
}

void CPageSetupRules::TakeScale(int item, CPageValues& values)
{
    // kCustomScale, a negative item or one past the list changes nothing, so the edits keep what
    // was typed.
    if (item < kFitScale || item >= static_cast<int>(kScales.size()))
        return;
    if (item == kFitScale)
    {
        // The fit is stored as 0 and 0, which ScaleItem reads back as kFitScale.
        values.SetText(kMM.Name(), L"0");
        values.SetText(kPicUnit.Name(), L"0");
        return;
    }
    // Item 14, "4:1", sets MM to "4" and PicUnit to "1"; ScaleItem maps that pair back to 14.
    const std::wstring ratio = kScales[item];
    const size_t colon = ratio.find(L':');
    values.SetText(kMM.Name(), ratio.substr(0, colon));
    values.SetText(kPicUnit.Name(), ratio.substr(colon + 1));
}

int CPageSetupRules::MatchItem(const std::vector<std::wstring>& items, const std::wstring& text)
{
    // An empty list gives -1, no selection. A list with no equal text still selects item 0 rather
    // than none.
    if (items.empty())
        return -1;
    // Both sides are upper-cased by CStrUtil::Upper, so "a4" finds "A4".
    const std::wstring wanted = CStrUtil::Upper(text);
    for (size_t i = 0; i < items.size(); ++i)
        if (CStrUtil::Upper(items[i]) == wanted)
            return static_cast<int>(i);
    return 0;
}

const CPageSetupRules::Refusal* CPageSetupRules::CheckLists(int pageType, const Choice& device, const Choice& style,
                                                            const Choice& paper)
{
    // Mode 3 plots with these lists' values, so each needs a choice; in the other modes an
    // unchosen list keeps the job's value.
    if (pageType == 3)
    {
        // The first device is the host's "无", which plots nowhere.
        if (device.index < 1)
            return &kNoDevice;
        if (style.index < 0)
            return &kNoStyle;
        if (paper.index < 0)
            return &kNoPaper;
    }
    // In every mode a chosen text longer than CDataExchange::MaxText is refused. The order is
    // device, then style, then paper, and only the first refusal is returned.
    if (device.index >= 0 && device.text.size() > CDataExchange::MaxText)
        return &kLongDevice;
    if (style.index >= 0 && style.text.size() > CDataExchange::MaxText)
        return &kLongStyle;
    if (paper.index >= 0 && paper.text.size() > CDataExchange::MaxText)
        return &kLongPaper;
    return nullptr;
}

void CPageSetupRules::TakeLists(CPageValues& values, const Choice& device, const Choice& style, const Choice& paper)
{
    // An unchosen list (index -1) leaves its field as it was, and no length is checked here.
    const std::pair<const CProfileField*, const Choice*> lists[] = {
        {&kDevice, &device}, {&kStyleTable, &style}, {&kPageSize, &paper}};
    for (const auto& [field, choice] : lists)
        if (choice->index >= 0)
            values.SetText(field->Name(), choice->text);
}

// The same limit as CheckLists, for a name that comes from the read button rather than from a
// list.
std::wstring CPageSetupRules::CheckChosen(const std::wstring& text, const std::wstring& label)
{
    if (text.size() > CDataExchange::MaxText)
        return L"“" + label + L"”超过259个字符，请重新选择！";
    return L"";
}
