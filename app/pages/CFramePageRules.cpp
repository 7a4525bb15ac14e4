/*
 * Fills and checks the frame parameter block for the frame page and the plot range page. Bind
 * registers each field with a control id, AddRules adds the enable and OK rules, and CorrectValues
 * fixes values that the ticked spaces rule out. StorePaste and the two config methods move values
 * in from a pasted frame or a configuration file, or out to one. Each method takes plotArea, and
 * when it is false the plot area is never bound. The frame rules then depend only on the frame
 * values.
 */
#include <pages/CFramePageRules.h>

#include <pages/CFrameInfoText.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

namespace
{
using FR = CFramePageRules;

// The plot area as the page keeps it: a window per frame, the only area
// that uses the frame fields.
constexpr int kNoArea = -1;
// These match the positions in kAreaRadios, so a radio's index is the stored value: limits 0,
// layout area 1, extents 2.
constexpr int kLimits = 0;
constexpr int kLayoutArea = 1;
constexpr int kExtents = 2;

int Int(const CPageValues& values, const CProfileField& field)
{
    return values.GetInt(field.Name());
}

bool BlockOrXref(const CPageValues& values)
{
    // The type is the index in kTypeRadios: 0 is block, 1 is reference, 2 is polyline and 3 is
    // lines.
    const int type = Int(values, FR::kFrameType);
    return type == 0 || type == 1;
}

// The plug-in reads the size as the number it begins with, none as 0.
CPageRules::Test LeadingAboveZero()
{
    // Only the predicate is given here. A width of "0" or "-5" is refused.
    return CPageRules::Leading([](double value) { return value > 0.0; });
}

CPageRules::Test Refuse()
{
    // Fails on any text, so the row's condition alone decides whether the message shows.
    return [](const std::wstring&) { return false; };
}
}

// Order sets the stored type values 0 to 3, which BlockOrXref and the "> 1" tests in AddRules
// depend on.
const std::array<int, 4> CFramePageRules::kTypeRadios = {IDC_BLOCK_FRAME, IDC_XREF_FRAME, IDC_PLINE_FRAME,
                                                          IDC_LINE_FRAME};
const std::array<int, 5> CFramePageRules::kAreaRadios = {IDC_LIMITS, IDC_LAYOUT_AREA, IDC_EXTENTS, IDC_DISPLAY,
                                                          IDC_WINDOW};

// Each page shows these tips on its frame controls, since both pages use the same ids.
const std::array<CFramePageRules::Tip, 17> CFramePageRules::kFrameTips = {{
    {IDC_BLOCK_FRAME, L"$1图框是用图块实体$2不包括外部引用块"},
    {IDC_XREF_FRAME, L"$1图框是外部引用$2不包括非外部引用块"},
    {IDC_PLINE_FRAME, L"$1图框是一条多段线$2不要求多段线闭合"},
    {IDC_LINE_FRAME, L"$1图框是由多段线或直线组成$2可以包含多条多段线或直线"},
    {IDC_FRAME_SIZE, L"$1指定图框宽度和高度作为筛选条件$2图块或外部引用时为实体宽度和高度，多线或单线时不包括角标"},
    {IDC_WIDTH, L"$1图框宽度，图形单位$2精度要求在0.00001内"},
    {IDC_HEIGHT, L"$1图框高度，图形单位$2精度要求在0.00001内"},
    {IDC_FRAME_LC, L"$1指定图框的层或颜色为筛选条件$2不推荐，建议指定图框大小"},
    {IDC_LAYER, L"$1指定图框所在层$2层名称为*时表示所有层"},
    {IDC_COLOR, L"$1指定图框颜色$2图块或外部引用时为块引用颜色，并非块颜色"},
    {IDC_FRAME_PROP, L"$1指定图块名称或外部引用文件为筛选条件$2仅适用于图块图框或外部引用"},
    {IDC_BLOCK, L"$1指定图块名称$2图块名称为*时表示所有图块"},
    {IDC_FILE, L"$1指定文件名称$2文件名称为*时表示所有文件"},
    {IDC_LEFT, L"$1图框左偏移，图形单位$2图框区域向左偏移量"},
    {IDC_RIGHT, L"$1图框右偏移，图形单位$2图框区域向右偏移量"},
    {IDC_TOP, L"$1图框上偏移，图形单位$2图框区域向上偏移量"},
    {IDC_BOTTOM, L"$1图框下偏移，图形单位$2图框区域向下偏移量"},
}};

namespace
{
constexpr const wchar_t* kConfigTip = L"$1图框配置信息$2保存或读取图框配置信息";
constexpr const wchar_t* kPasteTip = L"$1粘贴图框参数$2剪贴板上参数来自AutoCAD下的cxtk命令";
constexpr const wchar_t* kOrderTip = L"$1指定图框顺序$2对包含多个图框的图形文件指定图框的排序方式";
}

// The button entries must come from kFrameButtons. Its paste id 1201 is the plot page's order id,
// so mixing the two sets would put tips on the wrong buttons.
const std::array<CFramePageRules::Tip, 7> CFramePageRules::kFramePageTips = {{
    {kFrameButtons.config, kConfigTip},
    {IDC_HAS_MODE, L"$1包括模型空间$2在模型空间中分析图框以便进行指定操作"},
    {IDC_HAS_PAPER, L"$1包括图纸空间$2在图纸空间中分析图框以便进行指定操作"},
    {IDC_PAPER_PART, L"$1对图纸空间进行过滤$2指定或排除部分布局，该操作不适用于模型空间"},
    {IDC_FILTER_RULE, L"$1指定过滤规则$2在新界面上设置图纸空间过滤规则"},
    {kFrameButtons.paste, kPasteTip},
    {kFrameButtons.order, kOrderTip},
}};

const std::array<CFramePageRules::Tip, 12> CFramePageRules::kPlotPageTips = {{
    {kPlotButtons.config, kConfigTip},
    {IDC_HAS_MODE, L"$1打印布局包括模型空间$2选择模型空间后，打印区域不能选择“布局区域”"},
    {IDC_HAS_PAPER, L"$1打印布局包括图纸空间$2选择图纸空间后，打印区域不能选择“图形界限”"},
    {IDC_PAPER_PART, L"$1采用过滤规则来指定需要打印的图纸空间$2通过右边“过滤规则”按钮指定过滤规则"},
    {IDC_FILTER_RULE, L"$1指定过滤规则来选择或排除指定图纸空间$2系统将启动新界面提示用户设置"},
    {IDC_LIMITS, L"$1按图形界限打印，打印界限内实体$2仅适用于模型空间"},
    {IDC_LAYOUT_AREA, L"$1按布局区域打印，打印布局区域内实体$2仅适用于图纸空间"},
    {IDC_EXTENTS, L"$1按图纸范围打印，打印图纸中所有实体$2仅适用于只有一张图纸的图形文件"},
    {IDC_DISPLAY, L"$1按显示区域打印，打印显示区域内所有实体$2仅适用于按显示区域调整好的图形文件"},
    {IDC_WINDOW, L"$1按窗口方式打印，打印图框范围内实体$2需要指定图框规则"},
    {kPlotButtons.paste, kPasteTip},
    {kPlotButtons.order, kOrderTip},
}};

// The system's text says "图框图框"; the frame type is "图块图框".
const wchar_t* const CFramePageRules::kSizeQuestion =
    L"当图框为图块图框或外部引用时，为保证正常出图，建议设置图框大小，是否需要继续？";
const wchar_t* const CFramePageRules::kSizeCaption = L"建议设置图框大小";

void CFramePageRules::Bind(CDataExchange& dx, bool plotArea)
{
    dx.AddCheck(IDC_HAS_MODE, kHasMode);
    dx.AddCheck(IDC_HAS_PAPER, kHasPaper);
    dx.AddCheck(IDC_PAPER_PART, kPaperPart);
    // The frame page has no plot area row, so kPlotArea is never read or written there.
    if (plotArea)
        dx.AddRadio({kAreaRadios.begin(), kAreaRadios.end()}, IDC_AREA_NONE, kPlotArea);
    dx.AddRadio({kTypeRadios.begin(), kTypeRadios.end()}, IDC_TYPE_NONE, kFrameType);
    dx.AddCheck(IDC_FRAME_SIZE, kFrameSize);
    dx.AddComboText(IDC_WIDTH, kWidth);
    dx.AddComboText(IDC_HEIGHT, kHeight);
    dx.AddCheck(IDC_FRAME_LC, kFrameLC);
    dx.AddComboText(IDC_LAYER, kLayer);
    // The colour combo is set and read by the page itself; this row only
    // keeps the value (an integer row touches text controls alone).
    dx.AddInteger(IDC_COLOR, kFrameColor, 0, 256);
    dx.AddCheck(IDC_FRAME_PROP, kFrameProp);
    dx.AddComboText(IDC_BLOCK, kBlock);
    dx.AddComboText(IDC_FILE, kFile);
    dx.AddText(IDC_LEFT, kLeft);
    dx.AddText(IDC_RIGHT, kRight);
    dx.AddText(IDC_TOP, kTop);
    dx.AddText(IDC_BOTTOM, kBottom);
    // Edited by the two dialogs; no control of the page shows them.
    dx.AddInteger(0, kSortType, 0, 7);
    dx.AddInteger(0, kLayoutType, 0, 1);
    dx.AddText(0, kLayoutName);
    dx.AddInteger(0, kLayoutEqual, 0, 1);
    dx.AddInteger(0, kLayoutAlpha, 0, 1);

    // What a page shows when no job gave it values.
    dx.SetValue(kFrameSize, 0);
    // These defaults start with size unchecked and colour 1.
    dx.SetValue(kFrameColor, 1);
}

bool CFramePageRules::UsesFrames(const CPageValues& values, bool plotArea)
{
    // On the frame page this is always true. On the plot page it is true only in window mode.
    // Extents (2), for example, turns every frame rule off.
    return !plotArea || Int(values, kPlotArea) == kFramesArea;
}

bool CFramePageRules::AsksForSize(const CPageValues& values, bool plotArea)
{
    // Example: block frame (type 0) with size unchecked gives true, so OK asks. A polyline (type
    // 2) without a size gives false here, because AddRules refuses it outright.
    return UsesFrames(values, plotArea) && Int(values, kFrameSize) == 0 && BlockOrXref(values);
}

void CFramePageRules::AddRules(CPageRules& rules, bool plotArea)
{
    const auto frames = [plotArea](const CPageValues& values) { return UsesFrames(values, plotArea); };
    // Wraps a condition so that it is false whenever the frame fields are unused. On the frame
    // page `frames` is always true, so the wrapper leaves the condition as it is.
    const auto with = [frames](const CPageRules::Condition& condition) {
        return [frames, condition](const CPageValues& values) { return frames(values) && condition(values); };
    };
    const auto checked = [](const CProfileField& field) { return CPageRules::IsChecked(field.Name()); };
    const auto neitherSpace = [](const CPageValues& values) {
        return Int(values, kHasMode) == 0 && Int(values, kHasPaper) == 0;
    };

    rules.AddEnable({checked(kHasPaper), {IDC_PAPER_PART}});
    // The filter rule button needs paper space and the paper filter ticked. Unticking paper
    // disables both.
    rules.AddEnable({[](const CPageValues& values) { return Int(values, kHasPaper) && Int(values, kPaperPart); },
                     {IDC_FILTER_RULE}});
    if (plotArea)
    {
        // Limits are allowed for model space alone and layout area for paper space alone. This
        // matches what CorrectValues moves the area to.
        rules.AddEnable({[](const CPageValues& values) { return Int(values, kHasMode) && !Int(values, kHasPaper); },
                         {IDC_LIMITS}});
        rules.AddEnable({[](const CPageValues& values) { return !Int(values, kHasMode) && Int(values, kHasPaper); },
                         {IDC_LAYOUT_AREA}});
        rules.AddEnable({[neitherSpace](const CPageValues& values) { return !neitherSpace(values); },
                         {IDC_EXTENTS, IDC_DISPLAY, IDC_WINDOW}});
        // On the plot page the paste and order buttons and the frame controls are enabled only in
        // window mode.
        rules.AddEnable({frames,
                         {kPlotButtons.paste, kPlotButtons.order, IDC_BLOCK_FRAME, IDC_XREF_FRAME, IDC_PLINE_FRAME,
                          IDC_LINE_FRAME, IDC_TYPE_GROUP, IDC_FILTER_GROUP, IDC_FRAME_SIZE, IDC_FRAME_LC}});
    }
    // Block name applies to both block and reference frames. The file name applies only to type 1
    // (reference).
    rules.AddEnable({with(BlockOrXref), {IDC_FRAME_PROP}});
    rules.AddEnable({with([](const CPageValues& values) { return Int(values, kFrameType) > 1; }),
                     {IDC_OFFSET_GROUP, IDC_LEFT_LABEL, IDC_RIGHT_LABEL, IDC_TOP_LABEL, IDC_BOTTOM_LABEL, IDC_LEFT,
                      IDC_RIGHT, IDC_TOP, IDC_BOTTOM}});
    rules.AddEnable({with(checked(kFrameSize)), {IDC_WIDTH, IDC_HEIGHT, IDC_WIDTH_LABEL, IDC_HEIGHT_LABEL}});
    rules.AddEnable({with(checked(kFrameLC)), {IDC_LAYER_LABEL, IDC_LAYER, IDC_COLOR_LABEL, IDC_COLOR}});
    rules.AddEnable({with([](const CPageValues& values) { return BlockOrXref(values) && Int(values, kFrameProp); }),
                     {IDC_BLOCK_LABEL, IDC_BLOCK}});
    rules.AddEnable({with([](const CPageValues& values) {
                         return Int(values, kFrameType) == 1 && Int(values, kFrameProp);
                     }),
                     {IDC_FILE_LABEL, IDC_FILE}});

    // The plot range page puts no control into focus on a refusal.
    const auto focus = [plotArea](int id) { return plotArea ? 0 : id; };
    // Rows are checked in the order added, with spaces first, then area, type, width, height and
    // the missing size. On the plot page focus is 0, so no control gets focus.
    rules.AddApply({neitherSpace, kHasMode.Name(), false, Refuse(),
                    L"没有选择打印布局，模型空间和图纸空间至少需要选择一个", L"没有布局", focus(IDC_HAS_MODE)});
    if (plotArea)
        rules.AddApply({[](const CPageValues& values) { return Int(values, kPlotArea) < 0; }, kPlotArea.Name(), false,
                        Refuse(), L"没有选择打印区域，请在打印区域选项中选择一项", L"没有打印区域", 0});
    rules.AddApply({with([](const CPageValues& values) { return Int(values, kFrameType) < 0; }), kFrameType.Name(),
                    false, Refuse(), L"没有选择图框类型，请在图框类型中选择一项", L"没有图框类型",
                    focus(IDC_BLOCK_FRAME)});
    // Width and height are checked only when the size is ticked and frames are in use.
    rules.AddApply({with(checked(kFrameSize)), kWidth.Name(), false, LeadingAboveZero(),
                    L"图框宽度错误，图框宽度必须大于0", L"图框宽度错误", focus(IDC_WIDTH)});
    rules.AddApply({with(checked(kFrameSize)), kHeight.Name(), false, LeadingAboveZero(),
                    L"图框高度错误，图框高度必须大于0", L"图框高度错误", focus(IDC_HEIGHT)});
    // Polyline and line frames need a size. Block and reference frames only get the AsksForSize
    // question.
    rules.AddApply({with([](const CPageValues& values) {
                        return Int(values, kFrameSize) == 0 && Int(values, kFrameType) > 1;
                    }),
                    kFrameSize.Name(), false, Refuse(),
                    L"当图框为多线图框或单线图框时，为保证正常出图，必须设置图框大小", L"没有设置图框大小",
                    focus(IDC_FRAME_SIZE)});
}

bool CFramePageRules::CorrectValues(CDataExchange& dx, bool plotArea)
{
    bool changed = false;
    // Records a change only when the value differs, so an unchanged page reports false.
    const auto set = [&dx, &changed](const CProfileField& field, int value) {
        if (dx.IntValue(field) == value)
            return;
        dx.SetValue(field, value);
        changed = true;
    };
    const bool model = dx.IntValue(kHasMode) != 0;
    const bool paper = dx.IntValue(kHasPaper) != 0;
    if (!paper)
        set(kPaperPart, 0);
    if (!plotArea)
        return changed;
    int area = dx.IntValue(kPlotArea);
    // An unset area is treated as limits before the adjustments, so ticking any space fills in an
    // area. Example: model only with area -1 ends as 0, and changed becomes true.
    if (area < 0)
        area = kLimits;
    // Examples: paper only with limits (0) gives layout area (1). Both spaces with area 0 or 1
    // give extents (2). Model only with layout area gives limits. Display (3) and window stay as
    // they are whenever a space is ticked.
    if (!model && !paper)
        area = kNoArea;
    else if (paper && !model && area == kLimits)
        area = kLayoutArea;
    else if (paper && model && (area == kLimits || area == kLayoutArea))
        area = kExtents;
    else if (model && !paper && area == kLayoutArea)
        area = kLimits;
    set(kPlotArea, area);
    return changed;
}

void CFramePageRules::StorePaste(CDataExchange& dx, const CFrameInfoText& info)
{
    // Only type, size texts, layer, block, file and colour are overwritten. The three filter
    // checks and the offsets keep their values.
    dx.SetValue(kFrameType, info.m_nType);
    dx.SetValue(kWidth, info.m_strWidth);
    dx.SetValue(kHeight, info.m_strHeight);
    dx.SetValue(kLayer, info.m_strLayer);
    dx.SetValue(kBlock, info.m_strBlock);
    dx.SetValue(kFile, info.m_strFile);
    dx.SetValue(kFrameColor, info.m_nColor);
}

CParamConfig::Values CFramePageRules::ConfigValues(const CDataExchange& dx)
{
    CParamConfig::Values values;
    // Names that kFrameBlock does not know are skipped. The plot area sits in kPlotBlock, so it is
    // never written to a configuration file.
    for (const CParamConfig::Field& field : CParamConfig::Fields(CParamConfig::FrameKind))
    {
        const CProfileField* profile = kFrameBlock.Find(field.name);
        // The config's own field list decides text against integer, not the profile field.
        if (profile && field.text)
            values.texts[field.name] = dx.TextValue(*profile);
        else if (profile)
            values.ints[field.name] = dx.IntValue(*profile);
    }
    return values;
}

void CFramePageRules::TakeConfig(CDataExchange& dx, const CParamConfig::Values& values)
{
    // Unknown names are ignored, and fields missing from the file keep their current values.
    for (const auto& [name, value] : values.ints)
        if (const CProfileField* field = kFrameBlock.Find(name))
            dx.SetValue(*field, value);
    for (const auto& [name, text] : values.texts)
        if (const CProfileField* field = kFrameBlock.Find(name))
            dx.SetValue(*field, text);
}
