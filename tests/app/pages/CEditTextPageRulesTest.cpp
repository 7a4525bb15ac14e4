// The single-line text pages' logic without a display: the condition rows
// enable their rule and values by their tick and show an interval in the
// value's place for the interval rules, whatever the tick; the change pages
// enable by their ticks, two levels deep on page 3, and refuse in order or
// hand back trimmed values; the rules go between codes and indexes; the
// four pages edit exactly the job's values.
#include "CPageLogic.h"

#include <jobs/CEditTextJob.h>
#include <jobsui/CEditTextSheet.h>
#include <pages/CTextChangePageRules.h>
#include <pages/CTextLayerStylePageRules.h>
#include <pages/CTextMeasurePageRules.h>
#include <pages/CTextSearchPageRules.h>
#include <shared/CINMatchingCode.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using Search = CTextSearchPageRules;
using Measure = CTextMeasurePageRules;
using LayerStyle = CTextLayerStylePageRules;
using Change = CTextChangePageRules;

// The name must exist in kTextProfile, because Find's result is dereferenced without a check.
const CProfileField& Field(const wchar_t* name)
{
    return *kTextProfile.Find(name);
}
}

// Every condition row of both pages, ticked or not, with every rule: the
// tick enables rule and values; the rule alone picks value or interval.
TEST(CEditTextPageRulesTest, AConditionRowFollowsItsTickAndRule)
{
    // Search rows have no interval: whatever the tick, nothing is shown or hidden, so shown stays
    // empty.
    for (const CConditionRow& row : Search::kRows)
    {
        for (int tick : {0, 1})
        {
            CPageLogic<Search> logic;
            logic.dx.SetValue(*row.has, tick);
            const CRecordedControls controls = logic.Enabling();
            EXPECT_EQ(controls.enabled.at(row.ruleId), tick != 0) << row.ruleId;
            EXPECT_EQ(controls.enabled.at(row.valueId), tick != 0) << row.valueId;
            EXPECT_TRUE(controls.shown.empty());
        }
    }
    for (const CConditionRow& row : Measure::kRows)
    {
        for (int tick : {0, 1})
        {
            // All fifteen rule indexes, 0 to 14, are tried for every measure row and both tick
            // states.
            for (int rule = 0; rule < 15; ++rule)
            {
                SCOPED_TRACE(testing::Message() << row.checkId << " tick " << tick << " rule " << rule);
                CPageLogic<Measure> logic;
                logic.dx.SetValue(*row.has, tick);
                logic.dx.SetValue(*row.rule, rule);
                const CRecordedControls controls = logic.Enabling();
                // The tick alone enables all four controls, including the hidden ones.
                for (int id : {row.ruleId, row.valueId, row.startId, row.endId})
                    EXPECT_EQ(controls.enabled.at(id), tick != 0) << id;
                // Indexes 7 to 14 are the interval rules; 0 to 6 use the single value.
                const bool interval = rule > 6;
                EXPECT_EQ(controls.shown.at(row.valueId), !interval);
                EXPECT_EQ(controls.shown.at(row.startId), interval);
                EXPECT_EQ(controls.shown.at(row.endId), interval);
            }
        }
    }
}

// Page 3: the colour needs both layer ticks; the made style's six controls
// need both style ticks.
TEST(CEditTextPageRulesTest, PageThreeEnablesTwoLevelsDeep)
{
    struct Case
    {
        int editLayer, autoLayer, editStyle, autoStyle;
    };
    // The last case has autoStyle without editStyle, which must leave the six controls of the made
    // style off.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 1, 0}, Case{0, 1, 0, 1}, Case{1, 1, 1, 1}, Case{1, 1, 0, 1}})
    {
        SCOPED_TRACE(testing::Message() << c.editLayer << c.autoLayer << c.editStyle << c.autoStyle);
        CPageLogic<LayerStyle> logic;
        logic.dx.SetValue(LayerStyle::kEditLayer, c.editLayer);
        logic.dx.SetValue(LayerStyle::kAutoLayer, c.autoLayer);
        logic.dx.SetValue(LayerStyle::kEditStyle, c.editStyle);
        logic.dx.SetValue(LayerStyle::kAutoStyle, c.autoStyle);
        // The made style's controls need both style ticks; autoLayer only counts when editLayer is
        // ticked too.
        const bool made = c.editStyle && c.autoStyle;
        const CRecordedControls controls = logic.Enabling();
        // The whole map is compared, so Enabling touches these eleven ids and no other.
        EXPECT_EQ(controls.enabled, (std::map<int, bool>{{1008, c.editLayer != 0},
                                                          {1006, c.editLayer != 0},
                                                          {1007, c.editLayer && c.autoLayer},
                                                          {1010, c.editStyle != 0},
                                                          {1011, c.editStyle != 0},
                                                          {1012, made},
                                                          {1013, made},
                                                          {1014, made},
                                                          {1015, made},
                                                          {1016, made},
                                                          {1017, made}}));
    }
}

// Page 3 refuses in the table's order, trimming only what it tests.
TEST(CEditTextPageRulesTest, PageThreeRefusesInOrderOrHandsBackTrimmed)
{
    // layerBack and fontBack are the texts expected in the layer and font fields after Apply.
    struct Case
    {
        const char* name;
        int editLayer, editStyle, autoStyle;
        const wchar_t* layer;
        const wchar_t* font;
        const wchar_t* height;
        const wchar_t* factor;
        const wchar_t* message;
        const wchar_t* caption;
        int control;
        const wchar_t* layerBack;
        const wchar_t* fontBack;
    };
    // "layer trimmed" trims the layer but keeps " x " because no style is being edited; "untested
    // layer kept" is the reverse; "factor before height" has two bad values and reports the
    // factor.
    const Case cases[] = {
        {"blank layer", 1, 0, 0, L"  ", L"宋体", L"0", L"1", L"图层名称不能为空，请输入图层名称（不区分大小写）！",
         L"图层名称错误", 1008, L"", L"宋体"},
        {"layer trimmed", 1, 0, 0, L"　文字 ", L" x ", L"0", L"1", nullptr, nullptr, 0, L"文字", L" x "},
        {"untested layer kept", 0, 1, 1, L" a ", L" 宋体 ", L"0", L"1", nullptr, nullptr, 0, L" a ", L"宋体"},
        {"no font", 0, 1, 1, L"", L" ", L"0", L"1", L"字体名称不能为空，请输入字体名称（不区分大小写）！",
         L"字体名称错误", 1012, L"", L""},
        {"factor 0.005", 0, 1, 1, L"", L"宋体", L"0", L"0.005", L"文本样式的宽高系数必须大于或等于0.01，请重新输入！",
         L"宽高系数错误", 1014, L"", L"宋体"},
        {"factor before height", 0, 1, 1, L"", L"宋体", L"-1", L"0", L"文本样式的宽高系数必须大于或等于0.01，请重新输入！",
         L"宽高系数错误", 1014, L"", L"宋体"},
        {"height below 0", 0, 1, 1, L"", L"宋体", L"-1", L"0.01", L"文本样式的文本高度必须大于或等于0，请重新输入！",
         L"文本高度错误", 1013, L"", L"宋体"},
        {"empty height is 0", 0, 1, 1, L"", L"宋体", L"", L"0.01", nullptr, nullptr, 0, L"", L"宋体"},
        {"made style untested without its first tick", 0, 0, 1, L"", L"", L"-5", L"0", nullptr, nullptr, 0, L"", L""},
        {"line feed in the font", 0, 1, 1, L"", L"宋\n体", L"0", L"1", L"“字体名称”中含有控制字符或换行符，请重新输入！",
         L"修改参数一", 1012, L"", L"宋\n体"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPageLogic<LayerStyle> logic;
        logic.dx.SetValue(LayerStyle::kEditLayer, c.editLayer);
        logic.dx.SetValue(LayerStyle::kEditStyle, c.editStyle);
        logic.dx.SetValue(LayerStyle::kAutoStyle, c.autoStyle);
        logic.dx.SetValue(LayerStyle::kNewLayer, std::wstring(c.layer));
        // The new style's name gets the same non-empty text in every case, so only the columns of
        // the table vary.
        logic.dx.SetValue(LayerStyle::kNewStyle, std::wstring(L"样式"));
        logic.dx.SetValue(*LayerStyle::kStyleCombos[0].field, std::wstring(c.font));
        logic.dx.SetValue(*LayerStyle::kStyleCombos[1].field, std::wstring(c.height));
        logic.dx.SetValue(*LayerStyle::kStyleCombos[2].field, std::wstring(c.factor));
        // A null message means Apply accepts; otherwise it expects that message, caption and
        // control.
        logic.ExpectApply(c.message, c.caption, c.control);
        // Only fields whose tick makes them tested come back trimmed; the others keep their
        // spaces.
        EXPECT_EQ(logic.dx.TextValue(LayerStyle::kNewLayer), c.layerBack);
        EXPECT_EQ(logic.dx.TextValue(*LayerStyle::kStyleCombos[0].field), c.fontBack);
    }
}

// Page 4: each tick enables its value; a height must be above 0 and a
// width factor at least 0.01, trimmed; nothing else is checked as a number.
TEST(CEditTextPageRulesTest, PageFourChecksHeightAndFactor)
{
    // Each page-4 value is enabled by its own tick, checked with the tick off and on.
    for (const Change::Change& change : Change::kChanges)
    {
        for (int tick : {0, 1})
        {
            CPageLogic<Change> logic;
            logic.dx.SetValue(*change.check, tick);
            EXPECT_EQ(logic.Enabling().enabled.at(change.valueId), tick != 0) << change.valueId;
        }
    }
    struct Case
    {
        const wchar_t* field;
        const wchar_t* check;
        const wchar_t* text;
        const wchar_t* message;
        const wchar_t* caption;
        int control;
        const wchar_t* back;
    };
    // A height of "0" or "" is refused and kept as typed; " 2.5 " is accepted and comes back as
    // "2.5"; a bad height with only the colour ticked passes; oblique 90 and untrimmed content
    // pass.
    const Case cases[] = {
        {L"NewTextHeigh", L"EditTextHeigh", L"0", L"文本高度必须大于0，请重新输入！", L"文本高度错误", 1019, L"0"},
        {L"NewTextHeigh", L"EditTextHeigh", L"", L"文本高度必须大于0，请重新输入！", L"文本高度错误", 1019, L""},
        {L"NewTextHeigh", L"EditTextHeigh", L" 2.5 ", nullptr, nullptr, 0, L"2.5"},
        {L"NewTextHeigh", L"EditTextColor", L"0", nullptr, nullptr, 0, L"0"},
        {L"NewTextFactor", L"EditTextFactor", L"0.005", L"文本宽高系数必须大于或等于0.01，请重新输入！", L"宽高系数错误",
         1021, L"0.005"},
        {L"NewTextFactor", L"EditTextFactor", L"0.01", nullptr, nullptr, 0, L"0.01"},
        {L"NewTextOblique", L"EditTextOblique", L"90", nullptr, nullptr, 0, L"90"},
        {L"NewTextContent", L"EditTextContent", L" a ", nullptr, nullptr, 0, L" a "},
        {L"NewTextContent", L"EditTextContent", L"a\nb", L"“文本内容”中含有控制字符或换行符，请重新输入！", L"修改参数二",
         1025, L"a\nb"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.check << " " << c.text);
        CPageLogic<Change> logic;
        // Only the listed check is ticked, so every other change stays unchecked.
        logic.dx.SetValue(Field(c.check), 1);
        logic.dx.SetValue(Field(c.field), std::wstring(c.text));
        logic.ExpectApply(c.message, c.caption, c.control);
        // A refused value comes back untrimmed, as typed.
        EXPECT_EQ(logic.dx.TextValue(Field(c.field)), c.back);
    }
}

// A control character in a condition's value in use: the value for the
// plain rules, start and end for the interval rules; an unticked row or a
// colour never refuses.
TEST(CEditTextPageRulesTest, AConditionRefusesAControlCharacterInUse)
{
    struct Case
    {
        const char* name;
        int tick, rule;
        const wchar_t* field;
        const wchar_t* message;
        int control;
    };
    const wchar_t* height = L"“文本高度作为搜索条件”中含有控制字符或换行符，请重新输入！";
    // Rules 0 and 6 use the value and rules 9 and 14 use start and end, each refused at a
    // different control. A control character in the field the rule does not use, or in an unticked
    // row, passes.
    const Case cases[] = {
        {"value in use", 1, 0, L"TextHeighValue", height, 1285},
        {"start in use", 1, 9, L"MinTextHeigh", height, 1284},
        {"end in use", 1, 14, L"MaxTextHeigh", height, 1282},
        {"value under an interval", 1, 9, L"TextHeighValue", nullptr, 0},
        {"start under a plain rule", 1, 6, L"MinTextHeigh", nullptr, 0},
        {"unticked", 0, 0, L"TextHeighValue", nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPageLogic<Measure> logic;
        logic.dx.SetValue(Field(L"HasTextHeigh"), c.tick);
        logic.dx.SetValue(Field(L"TextHeighOperate"), c.rule);
        // The line feed makes "1\n" contain a control character.
        logic.dx.SetValue(Field(c.field), std::wstring(L"1\n"));
        // Every refusal on the measure page carries the same caption.
        logic.ExpectApply(c.message, L"查找条件二", c.control);
    }
    // The search page's content value is refused for a tab just as the measure page is for a line
    // feed.
    CPageLogic<Search> search;
    search.dx.SetValue(Field(L"HasTextContent"), 1);
    search.dx.SetValue(Field(L"TextContentValue"), std::wstring(L"\t"));
    search.ExpectApply(L"“文本内容作为搜索条件”中含有控制字符或换行符，请重新输入！", L"查找条件一", 1275);
}

// The eleven rules between codes and indexes: text rules for the five
// text conditions, number rules for the six others; 13 is "闭开区间", a
// text code of 10 shows "等于" and goes back as 1.
TEST(CEditTextPageRulesTest, TheRulesGoBetweenCodesAndIndexes)
{
    const std::vector<CPageJobSheet::MatchRule> rules = CEditTextSheet::MatchRules();
    // Eleven match rules: five on the text table and six on the number table.
    ASSERT_EQ(rules.size(), 11u);
    std::set<std::wstring> text, number;
    for (const CPageJobSheet::MatchRule& rule : rules)
        (rule.textRules ? text : number).insert(rule.field->Name());
    EXPECT_EQ(text, (std::set<std::wstring>{L"TextLayerOperate", L"TextContentOperate", L"TextStyleOperate",
                                            L"TextFontOperate", L"TextBigFontOperate"}));
    EXPECT_EQ(number.size(), 6u);
    // Of the six number rules, only the colour's name is checked.
    EXPECT_TRUE(number.count(L"TextColorOperate"));
    struct Case
    {
        int code;
        BOOL textRules;
        int index;
        const wchar_t* label;
        int back;
    };
    // Number codes 10 to 18 map to indexes 6 to 14 (13 to 9, 11 to 7, 18 to 14), and convert back
    // unchanged. A code missing from its table (text 10, number 27) shows index 0 and goes back as
    // 1.
    const Case cases[] = {
        {13, FALSE, 9, L"闭开区间", 13}, {11, FALSE, 7, L"闭闭区间", 11}, {18, FALSE, 14, L"开开区间外", 18},
        {10, FALSE, 6, L"绝对值等于", 10}, {27, TRUE, 6, L"包含", 27}, {10, TRUE, 0, L"等于", 1},
        {27, FALSE, 0, L"等于", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        int value = c.code;
        CQEXPropertyPage::ConvertMatchCode(value, c.textRules, TRUE);
        EXPECT_EQ(value, c.index);
        EXPECT_EQ(CINMatchingCode::GetLabel(value, c.textRules), c.label);
        CQEXPropertyPage::ConvertMatchCode(value, c.textRules, FALSE);
        EXPECT_EQ(value, c.back);
    }
}

TEST(CEditTextPageRulesTest, ThePagesEditExactlyTheJobsValues)
{
    CPageLogic<Search> page1;
    CPageLogic<Measure> page2;
    CPageLogic<LayerStyle> page3;
    CPageLogic<Change> page4;
    CEditTextJob job;
    std::set<std::wstring> jobNames;
    for (const CJobSheet::Value& value : job.m_values.Values())
    {
        SCOPED_TRACE(std::string(value.name.begin(), value.name.end()));
        ASSERT_NE(value.field, nullptr);
        // The four answers must add up to 1 for every job value.
        const int pages = page1.dx.Edits(*value.field) + page2.dx.Edits(*value.field) +
                          page3.dx.Edits(*value.field) + page4.dx.Edits(*value.field);
        EXPECT_EQ(pages, 1);
        jobNames.insert(value.name);
    }
    // The job holds 72 distinct value names.
    EXPECT_EQ(jobNames.size(), 72u);
    std::set<std::wstring> pageNames = page1.FieldNames();
    pageNames.merge(page2.FieldNames());
    pageNames.merge(page3.FieldNames());
    pageNames.merge(page4.FieldNames());
    // The four pages together name exactly the job's fields, no more and no fewer.
    EXPECT_EQ(pageNames, jobNames);
}
