/*
 * Holds one table, kOptions, that drives the five settings pages. Each row gives its page, its
 * kind (radio group, check box, integer edit or colour), its stored field, control ids and texts,
 * a range and CSystemParam accessors. Bind registers one page's controls with an exchange, CopyIn
 * and CopyOut move values between the store and that exchange, and AddRules adds the enabling
 * rules. The colour functions take the Color rows in table order for page five, which keeps them
 * outside the exchange. Row order thus fixes both where a control appears and which array slot a
 * colour takes.
 */
#include <shell/CSystemOptionRules.h>

#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>

#include <vector>

namespace
{
using Option = CSystemOptionRules::Option;
using Getter = int (CSystemParam::*)() const;
using Setter = void (CSystemParam::*)(int) const;
using ColorGetter = COLORREF (CSystemParam::*)() const;
using ColorSetter = void (CSystemParam::*)(COLORREF) const;

// The hidden radio of the n-th group of a page.
constexpr int NoneId(int group)
{
    // Group numbers start at 1 within each page, so the second group of any page gets 1902 and
    // these ids recur across pages.
    return 1900 + group;
}

// ids and texts hold up to five radios; unused slots stay 0 and nullptr, which is where RadioCount
// stops.
Option MakeRadio(int page, CProfileField field, std::array<int, 5> ids, std::array<const wchar_t*, 5> texts,
                 int group, Getter get, Setter set)
{
    return {page, CSystemOptionRules::Radio, field, ids, texts, NoneId(group), -1, nullptr, 0, 0,
            get, set, nullptr, nullptr};
}

// A check box uses only ids[0] and texts[0], with no hidden radio, label or range.
Option MakeCheck(int page, CProfileField field, int id, const wchar_t* text, Getter get, Setter set)
{
    return {page, CSystemOptionRules::Check, field, {id}, {text}, 0, -1, nullptr, 0, 0, get, set, nullptr, nullptr};
}

// low and high become nMin and nMax, the range AddInteger gives the exchange; the label is a
// separate static text under labelId.
Option MakeInteger(int page, CProfileField field, int id, int labelId, const wchar_t* label, int low, int high,
                   Getter get, Setter set)
{
    return {page, CSystemOptionRules::Integer, field, {id}, {}, 0, labelId, label, low, high, get, set, nullptr,
            nullptr};
}

// Colour rows all sit on PageColor and carry only colour accessors. Their int get and set stay
// null, so CopyIn and CopyOut pass them by.
Option MakeColor(CProfileField field, int id, const wchar_t* label, ColorGetter get, ColorSetter set)
{
    return {CSystemOptionRules::PageColor, CSystemOptionRules::Color, field, {id}, {}, 0, -1, label, 0, 0,
            nullptr, nullptr, get, set};
}

using P = CSystemParam;
using R = CSystemOptionRules;
}

// Indexed by page number minus one, as the page constructor reads it.
const std::array<const wchar_t*, CSystemOptionRules::PageCount> CSystemOptionRules::kTitles = {
    L"启动", L"退出", L"确认", L"界面", L"颜色",
};

// Each page's options in the order of its members.
const std::array<CSystemOptionRules::Option, 34> CSystemOptionRules::kOptions = {
    MakeRadio(PageStart, CProfileField::Int(L"AutoCADSelUI", 0), {1002, 1003, 1004, 1008, 1005},
              {L"总显示界面，以启动或选择AutoCAD平台", L"不显示界面，总是启动一个AutoCAD平台",
               L"不显示界面，必须选择活动AutoCAD平台", L"不显示界面，不存在时启动AutoCAD平台",
               L"不显示界面，选择上次方式AutoCAD平台"},
              1, &P::GetAutoCADSelUI, &P::SetAutoCADSelUI),
    MakeInteger(PageStart, CProfileField::Int(L"CADSelTime", 60), R::IDC_SEL_TIME, R::IDC_SEL_TIME_LABEL,
                L"倒计时（秒）：", 1, 3600, &P::GetCADSelTime, &P::SetCADSelTime),
    MakeCheck(PageStart, CProfileField::Int(L"StartupTip", 1), 1000, L"启动时显示日积月累", &P::GetStartupTip,
              &P::SetStartupTip),
    MakeRadio(PageStart, CProfileField::Int(L"FrameStatus", 0), {1237, 1238, 1239},
              {L"默认窗口状态", L"最大化窗口", L"上一次窗口状态"}, 2, &P::GetFrameStatus, &P::SetFrameStatus),

    MakeRadio(PageExit, CProfileField::Int(L"CloseAutoCAD", 0), {1214, 1215, 1216, 1217},
              {L"总是关闭AutoCAD", L"总是不关闭AutoCAD", L"关闭系统启动的AutoCAD", L"退出时询问是否关闭"}, 1,
              &P::GetCloseAutoCAD, &P::SetCloseAutoCAD),
    MakeRadio(PageExit, CProfileField::Int(L"QuitSave", 2), {1218, 1219, 1220, 1221},
              {L"不询问，直接保存文件", L"不询问，放弃保存文件", L"询问是否保存列表文件", L"不询问，保存临时文件"},
              2, &P::GetQuitSave, &P::SetQuitSave),
    MakeRadio(PageExit, CProfileField::Int(L"AskQuit", 0), {1223, 1224, 1225, 1226},
              {L"不需要确认", L"有文件时需要确认", L"有文件未处理时需要确认", L"需要确认"}, 3, &P::GetAskQuit,
              &P::SetAskQuit),

    MakeRadio(PageConfirm, CProfileField::Int(L"EmptyRun", 2), {1226, 1227, 1228},
              {L"不允许执行", L"允许执行", L"询问确认（推荐）"}, 1, &P::GetEmptyRun, &P::SetEmptyRun),
    MakeRadio(PageConfirm, CProfileField::Int(L"BackUp", 1), {1229, 1230},
              {L"不提示备份（不推荐）", L"提示备份（推荐）"}, 2, &P::GetBackUp, &P::SetBackUp),
    MakeInteger(PageConfirm, CProfileField::Int(L"TryAgain", 5), R::IDC_TRY_AGAIN, R::IDC_TRY_AGAIN_LABEL,
                L"重试等待（秒）：", 1, 60, &P::GetTryAgain, &P::SetTryAgain),
    MakeInteger(PageConfirm, CProfileField::Int(L"PlotWait", 180), R::IDC_PLOT_WAIT, R::IDC_PLOT_WAIT_LABEL,
                L"打印等待（秒）：", 1, 600, &P::GetPlotWait, &P::SetPlotWait),
    MakeCheck(PageConfirm, CProfileField::Int(L"ShowPlotWaitUI", 1), R::IDC_SHOW_PLOT_WAIT, L"显示继续打印（推荐）",
              &P::GetShowPlotWaitUI, &P::SetShowPlotWaitUI),
    MakeCheck(PageConfirm, CProfileField::Int(L"ShowTryAgainUI", 1), R::IDC_SHOW_TRY_AGAIN, L"显示重试界面（推荐）",
              &P::GetShowTryAgainUI, &P::SetShowTryAgainUI),

    MakeCheck(PageLook, CProfileField::Int(L"MenuTip", 1), 1239, L"显示菜单提示", &P::GetMenuTip, &P::SetMenuTip),
    MakeCheck(PageLook, CProfileField::Int(L"MenuIcon", 1), 1238, L"显示菜单图标", &P::GetMenuIcon, &P::SetMenuIcon),
    MakeCheck(PageLook, CProfileField::Int(L"MenuAccel", 0), 1240, L"显示菜单快捷键", &P::GetMenuAccel,
              &P::SetMenuAccel),
    MakeCheck(PageLook, CProfileField::Int(L"MenuEnable", 0), 1241, L"允许禁用菜单运行", &P::GetMenuEnable,
              &P::SetMenuEnable),
    MakeCheck(PageLook, CProfileField::Int(L"StatusTime", 1), R::IDC_STATUS_TIME, L"显示当前或启动时间",
              &P::GetStatusTime, &P::SetStatusTime),
    MakeCheck(PageLook, CProfileField::Int(L"StatusWork", 1), 1232, L"显示工作平台版本", &P::GetStatusWork,
              &P::SetStatusWork),
    MakeCheck(PageLook, CProfileField::Int(L"ListFull", 1), 1245, L"文件选择时选择整行", &P::GetListFull,
              &P::SetListFull),
    MakeCheck(PageLook, CProfileField::Int(L"ListGrid", 0), 1243, L"在列表中显示网格", &P::GetListGrid,
              &P::SetListGrid),
    MakeCheck(PageLook, CProfileField::Int(L"ListStagger", 1), 1244, L"以不同的底色显示奇偶行", &P::GetListStagger,
              &P::SetListStagger),
    MakeCheck(PageLook, CProfileField::Int(L"ListTip", 1), 1246, L"动态显示文件信息", &P::GetListTip, &P::SetListTip),
    MakeRadio(PageLook, CProfileField::Int(L"StatusTimeTotal", 1), {R::IDC_TIME_NOW, R::IDC_TIME_TOTAL},
              {L"系统当前时间", L"系统启动时间"}, 1, &P::GetStatusTimeTotal, &P::SetStatusTimeTotal),

    MakeColor(CProfileField::Int(L"InfoBarBkColor", 0), 1250, L"背景颜色：", &P::GetInfoBarBkColor,
              &P::SetInfoBarBkColor),
    MakeColor(CProfileField::Int(L"InfoBarTxColor", 0), 1249, L"文本颜色：", &P::GetInfoBarTxColor,
              &P::SetInfoBarTxColor),
    MakeColor(CProfileField::Int(L"ListNormBkColor", 0), 1252, L"常规背景：", &P::GetListNormBkColor,
              &P::SetListNormBkColor),
    MakeColor(CProfileField::Int(L"ListNormTxColor", 0), 1251, L"常规文本：", &P::GetListNormTxColor,
              &P::SetListNormTxColor),
    MakeColor(CProfileField::Int(L"ListOddBkColor", 0), 1254, L"奇行背景：", &P::GetListOddBkColor,
              &P::SetListOddBkColor),
    MakeColor(CProfileField::Int(L"ListOddTxColor", 0), 1253, L"奇行文本：", &P::GetListOddTxColor,
              &P::SetListOddTxColor),
    MakeColor(CProfileField::Int(L"ListEvenBkColor", 0), 1256, L"偶行背景：", &P::GetListEvenBkColor,
              &P::SetListEvenBkColor),
    MakeColor(CProfileField::Int(L"ListEvenTxColor", 0), 1255, L"偶行文本：", &P::GetListEvenTxColor,
              &P::SetListEvenTxColor),
    MakeColor(CProfileField::Int(L"MenuTipBkColor", 0), 1258, L"背景颜色：", &P::GetMenuTipBkColor,
              &P::SetMenuTipBkColor),
    MakeColor(CProfileField::Int(L"MenuTipTxColor", 0), 1257, L"文本颜色：", &P::GetMenuTipTxColor,
              &P::SetMenuTipTxColor),
};

int CSystemOptionRules::Option::RadioCount() const
{
    int count = 0;
    // Counts ids up to the first 0. FrameStatus, given three ids in a five-slot array, yields 3; a
    // group that fills every slot stops at MaxRadios.
    while (count < MaxRadios && ids[count] != 0)
        ++count;
    return count;
}

// Binds only the given page's rows, each by its kind; colour rows are left to page five.
void CSystemOptionRules::Bind(int page, CDataExchange& dx)
{
    for (const Option& option : kOptions)
    {
        if (option.page != page)
            continue;
        switch (option.kind)
        {
        case Check:
            dx.AddCheck(option.ids[0], option.field);
            break;
        case Radio:
            // Only the counted ids are passed, so the zero slots never reach the exchange; noneId
            // goes along with them.
            dx.AddRadioKeeping(std::vector<int>(option.ids.begin(), option.ids.begin() + option.RadioCount()),
                               option.noneId, option.field);
            break;
        case Integer:
            // nMin and nMax bound the edit, for example 1 to 3600 seconds for CADSelTime.
            dx.AddInteger(option.ids[0], option.field, option.nMin, option.nMax);
            break;
        case Color:
            break;
        }
    }
}

void CSystemOptionRules::AddRules(int page, CPageRules& rules)
{
    // The Exit and Color pages have no rules. On Confirm each wait edit and its label follow their
    // Show box, and on Look the two clock radios follow StatusTime.
    switch (page)
    {
    case PageStart:
        // The countdown belongs to the release dialog, which only mode 0 shows.
        rules.AddEnable({CPageRules::IsValue(L"AutoCADSelUI", 0), {IDC_SEL_TIME, IDC_SEL_TIME_LABEL}});
        break;
    case PageConfirm:
        rules.AddEnable({CPageRules::IsChecked(L"ShowPlotWaitUI"), {IDC_PLOT_WAIT, IDC_PLOT_WAIT_LABEL}});
        rules.AddEnable({CPageRules::IsChecked(L"ShowTryAgainUI"), {IDC_TRY_AGAIN, IDC_TRY_AGAIN_LABEL}});
        break;
    case PageLook:
        rules.AddEnable({CPageRules::IsChecked(L"StatusTime"), {IDC_TIME_NOW, IDC_TIME_TOTAL}});
        break;
    default:
        break;
    }
}

// Walks every row, not only one page's. Edits limits the writes to fields this exchange holds, and
// colour rows, which have no get, are skipped.
void CSystemOptionRules::CopyIn(const CSystemParam& param, CDataExchange& dx)
{
    for (const Option& option : kOptions)
        if (option.get && dx.Edits(option.field))
            dx.SetValue(option.field, (param.*option.get)());
}

// The mirror of CopyIn: each held field's integer goes to its setter. The setters are const
// members, so param can be a const reference.
void CSystemOptionRules::CopyOut(const CDataExchange& dx, const CSystemParam& param)
{
    for (const Option& option : kOptions)
        if (option.set && dx.Edits(option.field))
            (param.*option.set)(dx.IntValue(option.field));
}

// Pointers into kOptions in table order, so index i here is index i of m_crColors and of
// RestoredColors; next stops at ColorCount.
std::array<const CSystemOptionRules::Option*, CSystemOptionRules::ColorCount> CSystemOptionRules::ColorOptions()
{
    std::array<const Option*, ColorCount> colors{};
    size_t next = 0;
    for (const Option& option : kOptions)
        if (option.kind == Color && next < colors.size())
            colors[next++] = &option;
    return colors;
}

// Reads each colour through its getter, in ColorOptions' order.
std::array<COLORREF, CSystemOptionRules::ColorCount> CSystemOptionRules::ReadColors(const CSystemParam& param)
{
    std::array<COLORREF, ColorCount> colors{};
    const auto options = ColorOptions();
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = (param.*options[i]->getColor)();
    return colors;
}

// Writes each array entry through the setter at the same index.
void CSystemOptionRules::WriteColors(const std::array<COLORREF, ColorCount>& colors, const CSystemParam& param)
{
    const auto options = ColorOptions();
    for (size_t i = 0; i < colors.size(); ++i)
        (param.*options[i]->setColor)(colors[i]);
}

// Fixed restore values in table order, two of them taken from CSystemParam. Index 0 is
// InfoBarBkColor and index 9 is MenuTipTxColor.
std::array<COLORREF, CSystemOptionRules::ColorCount> CSystemOptionRules::RestoredColors()
{
    return {CSystemParam::ButtonShadowColor(), 0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFFFF,
            0x000000, 0xF7F7F7, 0x000000, CSystemParam::TooltipColor(), 0xFF0000};
}
