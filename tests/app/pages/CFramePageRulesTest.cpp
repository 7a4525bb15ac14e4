// The two frame pages without a display: their enabling and apply tables,
// what the spaces correct, the frame description pasted from the plug-in,
// and the fields a configuration file carries.
#include <pages/CFrameInfoText.h>
#include <pages/CFramePageRules.h>
#include <ui/CDataExchange.h>
#include <ui/CPageControls.h>
#include <ui/CPageRules.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using FR = CFramePageRules;

// Records only the enabling calls the rules make. Showing and writability are dropped, so an id
// missing from the map is a control no rule ever enabled or disabled.
class CRecordedControls : public CPageControls
{
public:
    // A later call for the same id overwrites the earlier one, so the map holds the last state the
    // rules left.
    void EnableControl(int id, bool enable) override { enabled[id] = enable; }
    void ShowControl(int, bool) override {}
    void SetControlWritable(int, bool) override {}
    std::map<int, bool> enabled;
};

// A page's values: the page's own initial ones, then the case's.
struct Setting
{
    const CProfileField* field;
    // Used only when text is null. A text setting such as {&kWidth, 0, L"0"} ignores this 0.
    int n;
    const wchar_t* text = nullptr;
};

// Bind fills in the page's own initial values first. The settings then override them in order, so
// when a field appears twice the later setting wins.
CDataExchange Values(bool plot, const std::vector<Setting>& settings)
{
    CDataExchange dx;
    FR::Bind(dx, plot);
    for (const Setting& s : settings)
    {
        if (s.text)
            dx.SetValue(*s.field, std::wstring(s.text));
        else
            dx.SetValue(*s.field, s.n);
    }
    return dx;
}

// Builds fresh values, rules and recorded controls on every call, so no case sees another case's
// state. Each id the tests look up with at() must be covered by some rule, or the lookup throws.
std::map<int, bool> Enabled(bool plot, const std::vector<Setting>& settings)
{
    CDataExchange dx = Values(plot, settings);
    CPageRules rules;
    FR::AddRules(rules, plot);
    CRecordedControls controls;
    rules.ApplyEnabling(dx, controls);
    return controls.enabled;
}

// Per the cases below, the offset controls are enabled only for polyline (type 2) and line (type
// 3) frames.
const std::vector<int> kOffsets = {FR::IDC_OFFSET_GROUP, FR::IDC_LEFT_LABEL, FR::IDC_LEFT, FR::IDC_RIGHT_LABEL,
                                   FR::IDC_RIGHT, FR::IDC_TOP_LABEL, FR::IDC_TOP, FR::IDC_BOTTOM_LABEL, FR::IDC_BOTTOM};
const std::vector<int> kSize = {FR::IDC_WIDTH, FR::IDC_HEIGHT, FR::IDC_WIDTH_LABEL, FR::IDC_HEIGHT_LABEL};
const std::vector<int> kLayer = {FR::IDC_LAYER_LABEL, FR::IDC_LAYER, FR::IDC_COLOR_LABEL, FR::IDC_COLOR};
const std::vector<int> kBlock = {FR::IDC_BLOCK_LABEL, FR::IDC_BLOCK};
const std::vector<int> kFile = {FR::IDC_FILE_LABEL, FR::IDC_FILE};
// The controls the plot range page turns off as one block unless the plot area is a window per
// frame (4). The plot page's paste and order buttons are part of this block.
const std::vector<int> kFrameControls = {FR::kPlotButtons.paste, FR::kPlotButtons.order, FR::IDC_BLOCK_FRAME,
                                         FR::IDC_XREF_FRAME, FR::IDC_PLINE_FRAME, FR::IDC_LINE_FRAME,
                                         FR::IDC_TYPE_GROUP, FR::IDC_FILTER_GROUP, FR::IDC_FRAME_SIZE,
                                         FR::IDC_FRAME_LC, FR::IDC_FRAME_PROP};
}

TEST(FramePageRulesTest, EachRuleEnablesItsControlsOnBothPages)
{
    // An id in on must be enabled and an id in off disabled. Ids in neither list are not checked.
    struct Case
    {
        const char* what;
        bool plot;
        std::vector<Setting> settings;
        std::vector<int> on;
        std::vector<int> off;
    };
    // Plot area 4 is the window per frame, the only area that leaves the frame controls usable on
    // the plot range page.
    const Setting window = {&FR::kPlotArea, 4};
    // Frame types follow the case names: 0 block, 1 reference, 2 polyline, 3 line, and -1 none.
    // The property fields (block name and file) stay off unless kFrameProp is set and the type is
    // 0 or 1, and the file only for type 1.
    const std::vector<Case> cases = {
        {"paper space cleared", false, {{&FR::kHasPaper, 0}, {&FR::kPaperPart, 1}}, {},
         {FR::IDC_PAPER_PART, FR::IDC_FILTER_RULE}},
        {"paper space, filter off", false, {{&FR::kHasPaper, 1}}, {FR::IDC_PAPER_PART}, {FR::IDC_FILTER_RULE}},
        {"paper space, filter on", false, {{&FR::kHasPaper, 1}, {&FR::kPaperPart, 1}},
         {FR::IDC_PAPER_PART, FR::IDC_FILTER_RULE}, {}},
        {"polyline frame", false, {{&FR::kFrameType, 2}, {&FR::kFrameProp, 1}}, kOffsets,
         {FR::IDC_FRAME_PROP, FR::IDC_BLOCK, FR::IDC_BLOCK_LABEL, FR::IDC_FILE, FR::IDC_FILE_LABEL}},
        {"line frame", false, {{&FR::kFrameType, 3}}, kOffsets, {FR::IDC_FRAME_PROP}},
        {"block frame with its name", false, {{&FR::kFrameType, 0}, {&FR::kFrameProp, 1}},
         {FR::IDC_FRAME_PROP, FR::IDC_BLOCK, FR::IDC_BLOCK_LABEL}, {FR::IDC_FILE, FR::IDC_LEFT, FR::IDC_OFFSET_GROUP}},
        {"reference frame with its names", false, {{&FR::kFrameType, 1}, {&FR::kFrameProp, 1}},
         {FR::IDC_BLOCK, FR::IDC_FILE, FR::IDC_FILE_LABEL}, {FR::IDC_LEFT}},
        {"reference frame without names", false, {{&FR::kFrameType, 1}}, {FR::IDC_FRAME_PROP},
         {FR::IDC_BLOCK, FR::IDC_FILE}},
        {"no frame type", false, {{&FR::kFrameType, -1}, {&FR::kFrameProp, 1}}, {},
         {FR::IDC_FRAME_PROP, FR::IDC_BLOCK, FR::IDC_FILE, FR::IDC_LEFT}},
        {"size filter", false, {{&FR::kFrameSize, 1}}, kSize, {}},
        {"no size filter", false, {}, {}, kSize},
        {"layer filter", false, {{&FR::kFrameLC, 1}}, kLayer, {}},
        {"no layer filter", false, {}, {}, kLayer},
        // The plot range page: its areas by the spaces, its frame controls
        // only for a window per frame.
        {"model space only", true, {{&FR::kHasMode, 1}, {&FR::kHasPaper, 0}},
         {FR::IDC_LIMITS, FR::IDC_EXTENTS, FR::IDC_DISPLAY, FR::IDC_WINDOW}, {FR::IDC_LAYOUT_AREA}},
        {"paper space only", true, {{&FR::kHasMode, 0}, {&FR::kHasPaper, 1}},
         {FR::IDC_LAYOUT_AREA, FR::IDC_WINDOW}, {FR::IDC_LIMITS}},
        {"both spaces", true, {{&FR::kHasMode, 1}, {&FR::kHasPaper, 1}}, {FR::IDC_EXTENTS},
         {FR::IDC_LIMITS, FR::IDC_LAYOUT_AREA}},
        {"neither space", true, {{&FR::kHasMode, 0}, {&FR::kHasPaper, 0}}, {},
         {FR::IDC_LIMITS, FR::IDC_LAYOUT_AREA, FR::IDC_EXTENTS, FR::IDC_DISPLAY, FR::IDC_WINDOW}},
        {"display area", true,
         {{&FR::kPlotArea, 3}, {&FR::kFrameSize, 1}, {&FR::kFrameLC, 1}, {&FR::kFrameProp, 1}, {&FR::kFrameType, 1}},
         {}, [] {
             // With the display area (3), every frame control is disabled, including the size,
             // layer, block and file groups whose checkboxes the case sets.
             std::vector<int> all = kFrameControls;
             for (const auto* group : {&kSize, &kLayer, &kBlock, &kFile})
                 all.insert(all.end(), group->begin(), group->end());
             return all;
         }()},
        {"display area, line frame", true, {{&FR::kPlotArea, 3}, {&FR::kFrameType, 3}}, {}, kOffsets},
        {"window per frame", true, {window, {&FR::kFrameSize, 1}, {&FR::kFrameType, 1}, {&FR::kFrameProp, 1}},
         [] {
             // With a window, the groups whose filters are set are enabled. The layer group is
             // expected off because kFrameLC keeps its initial value, which the "no layer filter"
             // case shows is off.
             std::vector<int> all = kFrameControls;
             for (const auto* group : {&kSize, &kBlock, &kFile})
                 all.insert(all.end(), group->begin(), group->end());
             return all;
         }(),
         kLayer},
        {"window per frame, line frame", true, {window, {&FR::kFrameType, 3}}, kOffsets, {FR::IDC_FRAME_PROP}},
    };
    for (const Case& c : cases)
    {
        // An id listed in a case but never touched by a rule makes at() throw, and that fails the
        // test instead of passing it quietly.
        const std::map<int, bool> enabled = Enabled(c.plot, c.settings);
        for (int id : c.on)
            EXPECT_TRUE(enabled.at(id)) << c.what << " " << id;
        for (int id : c.off)
            EXPECT_FALSE(enabled.at(id)) << c.what << " " << id;
    }
    // The configuration button is always usable.
    EXPECT_EQ(Enabled(true, {}).count(FR::kPlotButtons.config), 0u);
    // On the frame page the paste button is also outside every rule. On the plot page, though, its
    // paste button is in kFrameControls.
    EXPECT_EQ(Enabled(false, {}).count(FR::kFrameButtons.paste), 0u);
}

TEST(FramePageRulesTest, TheSpacesClearTheFilterAndMoveThePlotArea)
{
    struct Case
    {
        int mode;
        int paper;
        int area;
        int expected;
    };
    // Traced through the table: model space only turns layout (1) and -1 into limits (0); paper
    // space only turns limits (0) into layout (1); both spaces turn 0 and 1 into extents (2);
    // neither space gives -1. The display (3) and window (4) areas survive whenever at least one
    // space is on.
    const Case cases[] = {
        {1, 0, 1, 0},  {1, 0, 0, 0},  {1, 0, 3, 3}, {1, 0, -1, 0}, {0, 1, 0, 1}, {0, 1, 1, 1}, {0, 1, 4, 4},
        {1, 1, 0, 2},  {1, 1, 1, 2},  {1, 1, 4, 4}, {0, 0, 3, -1}, {0, 0, -1, -1},
    };
    for (const Case& c : cases)
    {
        CDataExchange dx =
            Values(true, {{&FR::kHasMode, c.mode}, {&FR::kHasPaper, c.paper}, {&FR::kPlotArea, c.area}});
        // CorrectValues reports true only when it changed the area, for example {1,1,0,2} where 0
        // becomes 2.
        EXPECT_EQ(FR::CorrectValues(dx, true), c.area != c.expected) << c.mode << c.paper << c.area;
        EXPECT_EQ(dx.IntValue(FR::kPlotArea), c.expected) << c.mode << c.paper << c.area;
        // A second pass changes nothing, so the correction is stable once applied.
        EXPECT_FALSE(FR::CorrectValues(dx, true));
    }
    // On both pages, turning paper space off also clears the paper part (filter) flag. With paper
    // space on, the flag is kept.
    for (bool plot : {false, true})
    {
        CDataExchange dx = Values(plot, {{&FR::kHasMode, 1}, {&FR::kHasPaper, 0}, {&FR::kPaperPart, 1}});
        FR::CorrectValues(dx, plot);
        EXPECT_EQ(dx.IntValue(FR::kPaperPart), 0);
        dx.SetValue(FR::kHasPaper, 1);
        dx.SetValue(FR::kPaperPart, 1);
        FR::CorrectValues(dx, plot);
        EXPECT_EQ(dx.IntValue(FR::kPaperPart), 1);
    }
}

TEST(FramePageRulesTest, ApplyRefusesInTheOrderOfItsChecksAndAsksForABlockFrameWithoutSize)
{
    struct Case
    {
        const char* what;
        bool plot;
        std::vector<Setting> settings;
        // On acceptance, the case's asks value says whether AsksForSize must then put the size
        // question.
        const wchar_t* caption;   // empty: accepted
        bool asks;
    };
    const Setting sized = {&FR::kFrameSize, 1};
    const Setting window = {&FR::kPlotArea, 4};
    // The caption shows which check refused first. Neither space is checked before the frame type,
    // the frame type before the width, and the width before the height. The display area skips
    // every frame field, so even an empty width passes. Values such as "420mm" and " .5" pass
    // because only their leading number is read.
    const std::vector<Case> cases = {
        {"page's own values", false, {}, L"", true},
        {"neither space", false, {{&FR::kHasMode, 0}, {&FR::kFrameType, -1}}, L"没有布局", true},
        {"no frame type", false, {{&FR::kFrameType, -1}, sized, {&FR::kWidth, 0, L"0"}}, L"没有图框类型", false},
        {"width 0", false, {sized, {&FR::kWidth, 0, L"0"}}, L"图框宽度错误", false},
        {"width -5", false, {sized, {&FR::kWidth, 0, L"-5"}}, L"图框宽度错误", false},
        {"width without digits", false, {sized, {&FR::kWidth, 0, L"宽"}}, L"图框宽度错误", false},
        {"height 0", false, {sized, {&FR::kWidth, 0, L"420"}, {&FR::kHeight, 0, L"0"}}, L"图框高度错误", false},
        {"numbers read as the plug-in does", false, {sized, {&FR::kWidth, 0, L"420mm"}, {&FR::kHeight, 0, L" .5"}},
         L"", false},
        {"reference frame without size", false, {{&FR::kFrameType, 1}}, L"", true},
        {"line frame without size", false, {{&FR::kFrameType, 3}}, L"没有设置图框大小", false},
        {"polyline frame with size", false, {{&FR::kFrameType, 2}, sized}, L"", false},
        {"no space to plot", true, {{&FR::kHasMode, 0}, {&FR::kPlotArea, -1}}, L"没有布局", false},
        {"no plot area", true, {{&FR::kPlotArea, -1}}, L"没有打印区域", false},
        {"display area takes no frame field", true,
         {{&FR::kPlotArea, 3}, sized, {&FR::kWidth, 0, L""}, {&FR::kFrameType, -1}}, L"", false},
        {"window with an empty width", true, {window, sized, {&FR::kWidth, 0, L""}}, L"图框宽度错误", false},
        {"window without frame type", true, {window, {&FR::kFrameType, -1}}, L"没有图框类型", false},
        {"window, line frame without size", true, {window, {&FR::kFrameType, 3}}, L"没有设置图框大小", false},
        {"window, block frame without size", true, {window}, L"", true},
    };
    for (const Case& c : cases)
    {
        CDataExchange dx = Values(c.plot, c.settings);
        CPageRules rules;
        FR::AddRules(rules, c.plot);
        // CheckApply returns the index of the first apply row that refuses, or a negative number
        // when every row passes.
        const int refused = rules.CheckApply(dx);
        EXPECT_EQ(refused < 0 ? std::wstring() : rules.GetApplyRow(refused).caption, c.caption) << c.what;
        if (refused < 0)
        {
            // The size question only comes after acceptance. It is put for block and reference
            // frames without a size, and never when a size is set.
            EXPECT_EQ(FR::AsksForSize(dx, c.plot), c.asks) << c.what;
        }
    }
    // The messages, as the page shows them.
    CDataExchange dx = Values(false, {{&FR::kFrameSize, 1}, {&FR::kHeight, 0, L"0"}});
    // A height of 0 with the size set is refused by the height row. That row also carries the full
    // message and the control to return to.
    CPageRules rules;
    FR::AddRules(rules, false);
    const CPageRules::ApplyRow& row = rules.GetApplyRow(rules.CheckApply(dx));
    EXPECT_EQ(row.message, L"图框高度错误，图框高度必须大于0");
    EXPECT_EQ(row.control, FR::IDC_HEIGHT);
    EXPECT_EQ(std::wstring(FR::kSizeQuestion),
              L"当图框为图块图框或外部引用时，为保证正常出图，建议设置图框大小，是否需要继续？");
}

TEST(FramePageRulesTest, APageWithoutAJobShowsItsOwnInitialValues)
{
    // The frame page's own initial values, seen with no job values and no case settings.
    const CDataExchange dx = Values(false, {});
    EXPECT_EQ(dx.IntValue(FR::kHasMode), 1);
    EXPECT_EQ(dx.IntValue(FR::kHasPaper), 0);
    EXPECT_EQ(dx.IntValue(FR::kFrameSize), 0);
    EXPECT_EQ(dx.IntValue(FR::kFrameColor), 1);
    EXPECT_EQ(dx.TextValue(FR::kWidth), L"385");
    EXPECT_EQ(dx.TextValue(FR::kLeft), L"10");
    EXPECT_EQ(dx.TextValue(FR::kFile), L"*");
    // Every field of the block, and the plot area on the plot range page only.
    for (const CProfileField& field : kFrameRows)
        EXPECT_TRUE(dx.Edits(field));
    // Only the plot range page binds the plot area, so the frame page neither reads nor writes it.
    EXPECT_FALSE(dx.Edits(FR::kPlotArea));
    EXPECT_TRUE(Values(true, {}).Edits(FR::kPlotArea));
}

TEST(FramePageRulesTest, PastedFrameDescriptions)
{
    struct Case
    {
        const char* what;
        std::wstring text;
        // An empty message means the text must be read. Otherwise the text must be refused with
        // exactly this message.
        const wchar_t* message;   // empty: read
        int type = 0;
        const wchar_t* width = L"";
        const wchar_t* height = L"";
        int color = 0;
        const wchar_t* layer = L"";
        const wchar_t* block = L"";
        const wchar_t* file = L"";
    };
    // 300 characters, more than the field limit named in the expected messages.
    const std::wstring w300(300, L'9');
    // The layout is prefix, type, width, height, colour, layer, then block and file for types 0
    // and 1 only. Everything after the block's comma is the file, commas included. One trailing LF
    // or CR LF is dropped, but a second line end is refused. The prefix is matched case by case.
    // Colours from 0 to 256 are accepted.
    const Case cases[] = {
        {"block frame", L"QEXBatch:0,420,297,256,TK,A3TK,", L"", 0, L"420", L"297", 256, L"TK", L"A3TK", L""},
        {"reference frame", L"QEXBatch:1,420,297,0,0,A3TK,A3TK.dwg", L"", 1, L"420", L"297", 0, L"0", L"A3TK",
         L"A3TK.dwg"},
        {"polyline frame", L"QEXBatch:2,420,297,7,TK,", L"", 2, L"420", L"297", 7, L"TK"},
        // What the plug-in's frame pick writes.
        {"cxtk block", L"QEXBatch:0,840,297,1,TK,A3,", L"", 0, L"840", L"297", 1, L"TK", L"A3"},
        {"cxtk reference", L"QEXBatch:1,594,420,256,0,XTK,TK.dxf", L"", 1, L"594", L"420", 256, L"0", L"XTK",
         L"TK.dxf"},
        {"cxtk lines", L"QEXBatch:3,385,277,256,L1,", L"", 3, L"385", L"277", 256, L"L1"},
        {"block names ignored beyond type 1", L"QEXBatch:2,1,2,3,L,B,F", L"", 2, L"1", L"2", 3, L"L"},
        {"a comma in the file name", L"QEXBatch:1,1,2,3,L,B,A3,TK.dwg", L"", 1, L"1", L"2", 3, L"L", L"B",
         L"A3,TK.dwg"},
        {"an empty file name", L"QEXBatch:1,1,2,3,L,B,", L"", 1, L"1", L"2", 3, L"L", L"B", L""},
        {"CR LF after the copy", L"QEXBatch:1,1,2,3,L,B,F.dwg\r\n", L"", 1, L"1", L"2", 3, L"L", L"B", L"F.dwg"},
        {"LF after the copy", L"QEXBatch:0,1,2,3,L,B,\n", L"", 0, L"1", L"2", 3, L"L", L"B"},
        {"two line ends", L"QEXBatch:1,1,2,3,L,B,F.dwg\n\n", L"信息错误，图框文件名含有控制字符！"},
        {"prefix in lower case", L"qexbatch:0,420,297,256,TK,A3TK,",
         L"请先在紫檀木批量处理系统启动的AutoCAD中运行cxtk命令，系统提示是否复制图框信息时选择是！"},
        {"empty clipboard", L"",
         L"请先在紫檀木批量处理系统启动的AutoCAD中运行cxtk命令，系统提示是否复制图框信息时选择是！"},
        {"no type", L"QEXBatch:", L"信息错误，没有图框类型！"},
        {"type 4", L"QEXBatch:4,420,297,256,TK,", L"信息错误，没有图框类型！"},
        {"type -1", L"QEXBatch:-1,420,297,256,TK,", L"信息错误，没有图框类型！"},
        {"empty width", L"QEXBatch:0,,297,256,TK,A3TK,", L"信息错误，没有图框宽度！"},
        {"no width's comma", L"QEXBatch:0,420", L"信息错误，没有图框宽度！"},
        {"no height", L"QEXBatch:0,420,", L"信息错误，没有图框高度！"},
        {"colour 257", L"QEXBatch:0,420,297,257,TK,A3TK,", L"信息错误，没有图框颜色！"},
        {"colour -1", L"QEXBatch:0,420,297,-1,TK,A3TK,", L"信息错误，没有图框颜色！"},
        {"empty layer", L"QEXBatch:2,420,297,7,,", L"信息错误，没有图框层名称！"},
        {"a tab in the layer", L"QEXBatch:2,420,297,7,T\tK,", L"信息错误，没有图框层名称！"},
        {"block frame ending after its layer", L"QEXBatch:0,420,297,256,TK,", L"信息错误，没有图框块名！"},
        {"reference frame without its block's comma", L"QEXBatch:1,420,297,256,TK,A3TK", L"信息错误，没有图框块名！"},
        {"300 characters of width", L"QEXBatch:0," + w300 + L",297,256,TK,A3TK,",
         L"信息错误，图框宽度超过259个字符！"},
        {"300 characters of file", L"QEXBatch:1,1,2,3,L,B," + w300, L"信息错误，图框文件名超过259个字符！"},
    };
    for (const Case& c : cases)
    {
        CFrameInfoText info;
        // A preset layer shows that a refused text leaves the earlier fields as they were.
        info.m_strLayer = L"before";
        std::wstring message;
        std::wstring caption;
        const bool read = info.Parse(c.text, message, caption);
        EXPECT_EQ(read, *c.message == 0) << c.what;
        if (!read)
        {
            EXPECT_EQ(message, c.message) << c.what;
            // The two failure captions are told apart here by the message's first character. One
            // caption is for text that does not start with the expected prefix, the other for a
            // malformed description.
            EXPECT_EQ(caption, c.message[0] == L'请' ? L"没有信息" : L"信息错误") << c.what;
            EXPECT_EQ(info.m_strLayer, L"before") << c.what;
            continue;
        }
        EXPECT_EQ(info.m_nType, c.type) << c.what;
        EXPECT_EQ(info.m_strWidth, c.width) << c.what;
        EXPECT_EQ(info.m_strHeight, c.height) << c.what;
        EXPECT_EQ(info.m_nColor, c.color) << c.what;
        EXPECT_EQ(info.m_strLayer, c.layer) << c.what;
        EXPECT_EQ(info.m_strBlock, c.block) << c.what;
        EXPECT_EQ(info.m_strFile, c.file) << c.what;
    }
}

TEST(FramePageRulesTest, APasteSetsItsFieldsOnlyAndAFileCarriesFifteen)
{
    // Values the paste must not touch are set first: the filter checkboxes, plot area, an offset,
    // the sort type, and an old block name.
    CDataExchange dx = Values(true, {{&FR::kFrameSize, 1}, {&FR::kFrameProp, 1}, {&FR::kPlotArea, 4},
                                     {&FR::kLeft, 0, L"7"}, {&FR::kSortType, 5}, {&FR::kBlock, 0, L"old"}});
    CFrameInfoText info;
    std::wstring message;
    std::wstring caption;
    ASSERT_TRUE(info.Parse(L"QEXBatch:2,420,297,7,TK,", message, caption));
    // A polyline paste (type 2) clears the block and file. It leaves the size and property
    // checkboxes, the offsets and the sort type as they were.
    FR::StorePaste(dx, info);
    EXPECT_EQ(dx.IntValue(FR::kFrameType), 2);
    EXPECT_EQ(dx.TextValue(FR::kBlock), L"");
    EXPECT_EQ(dx.TextValue(FR::kFile), L"");
    EXPECT_EQ(dx.IntValue(FR::kFrameColor), 7);
    EXPECT_EQ(dx.IntValue(FR::kFrameSize), 1);
    EXPECT_EQ(dx.IntValue(FR::kFrameProp), 1);
    EXPECT_EQ(dx.TextValue(FR::kLeft), L"7");
    EXPECT_EQ(dx.IntValue(FR::kSortType), 5);

    // The fields a configuration file carries, split between ints and texts and keyed by name
    // (TKWidth, for example). The count is checked across both maps together.
    const CParamConfig::Values values = FR::ConfigValues(dx);
    EXPECT_EQ(values.ints.size() + values.texts.size(), 15u);
    EXPECT_EQ(values.texts.at(L"TKWidth"), L"420");
    CDataExchange other = Values(false, {{&FR::kHasPaper, 1}, {&FR::kLayoutName, 0, L"A"}});
    // Taking the configuration onto another page sets its frame fields, sort type included. The
    // spaces and the layout name stay that page's own.
    FR::TakeConfig(other, values);
    EXPECT_EQ(other.IntValue(FR::kSortType), 5);
    EXPECT_EQ(other.TextValue(FR::kLayer), L"TK");
    EXPECT_EQ(other.IntValue(FR::kHasPaper), 1);
    EXPECT_EQ(other.TextValue(FR::kLayoutName), L"A");
}
