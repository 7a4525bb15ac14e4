// The text style pages' logic without a display: each condition row by its
// tick and rule, the changes trimmed first and refused in their order or
// handed back, the rules between codes and indexes, and the two pages
// editing exactly the job's values.
#include "CPageLogic.h"

#include <jobs/CEditStyleJob.h>
#include <jobsui/CEditStyleSheet.h>
#include <pages/CStyleChangePageRules.h>
#include <pages/CStyleSearchPageRules.h>
#include <base/CStrUtil.h>
#include <shared/CINMatchingCode.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using Search = CStyleSearchPageRules;
using Change = CStyleChangePageRules;

// The name must be in kStyleProfile, because Find's result is dereferenced without a check.
const CProfileField& Field(const wchar_t* name)
{
    return *kStyleProfile.Find(name);
}
}

// Rules 0 and 6 are on the plain side of the boundary and 7 and 13 on the interval side, so both
// sides of rule <= 6 are exercised with the tick on and off.
TEST(CEditStylePageRulesTest, AConditionRowFollowsItsTickAndRule)
{
    for (const CConditionRow& row : Search::kRows)
    {
        for (int tick : {0, 1})
        {
            for (int rule : {0, 6, 7, 13})
            {
                SCOPED_TRACE(testing::Message() << row.checkId << " tick " << tick << " rule " << rule);
                // A fresh page for each combination keeps values from earlier cases out of the
                // result.
                CPageLogic<Search> logic;
                logic.dx.SetValue(*row.has, tick);
                logic.dx.SetValue(*row.rule, rule);
                const CRecordedControls controls = logic.Enabling();
                EXPECT_EQ(controls.enabled.at(row.ruleId), tick != 0);
                EXPECT_EQ(controls.enabled.at(row.valueId), tick != 0);
                // A row without a start has no interval controls: its value is never shown or
                // hidden, only enabled.
                if (!row.start)
                {
                    EXPECT_FALSE(controls.shown.count(row.valueId));
                    continue;
                }
                EXPECT_EQ(controls.enabled.at(row.startId), tick != 0);
                // Only the rule chooses between value and interval; the tick alone enables. For
                // example, rule 6 shows the value, while rule 7 shows start and end.
                EXPECT_EQ(controls.shown.at(row.valueId), rule <= 6);
                EXPECT_EQ(controls.shown.at(row.startId), rule > 6);
                EXPECT_EQ(controls.shown.at(row.endId), rule > 6);
            }
        }
    }
    // Each change's value control is enabled exactly when its check is ticked.
    for (const Change::Change& change : Change::kChanges)
    {
        CPageLogic<Change> logic;
        logic.dx.SetValue(*change.check, 0);
        EXPECT_FALSE(logic.Enabling().enabled.at(change.valueId));
        logic.dx.SetValue(*change.check, 1);
        EXPECT_TRUE(logic.Enabling().enabled.at(change.valueId));
    }
}

// All five texts trimmed first, ticked or not; then font, big font,
// height, width factor and oblique in turn, each only when ticked.
TEST(CEditStylePageRulesTest, TheChangesAreTrimmedThenRefusedInOrder)
{
    // ticks and texts follow the order of kChanges; a null message means Apply must accept.
    struct Case
    {
        const char* name;
        int ticks[5];
        const wchar_t* texts[5];
        const wchar_t* message;
        const wchar_t* caption;
        int control;
    };
    // These two messages are shared by several cases below.
    const wchar_t* factor = L"宽高系数必须大于或等于0.01，请修改宽高系数或取消该项";
    const wchar_t* oblique = L"文本倾斜必须介于-85°～+85°之间，请修改文本倾斜或取消该项";
    // "font first" ticks all five with all five bad and only the font is reported; "factor before
    // oblique" has a good height, and factor 0 is refused before oblique 90; unticked bad values
    // and an empty height pass.
    const Case cases[] = {
        {"trimmed font", {1, 0, 0, 0, 0}, {L"　宋体 ", L" a ", L" 1 ", L"x", L" "}, nullptr, nullptr, 0},
        {"blank font", {1, 0, 0, 0, 0}, {L"  ", L"", L"", L"", L""}, L"字体名称不能为空，请填写字体名称或取消该项",
         L"字体名称空", 1283},
        {"blank big font", {0, 1, 0, 0, 0}, {L"", L"\t", L"", L"", L""}, L"大字体名不能为空，请填写字体名称或取消该项",
         L"大字体名空", 1291},
        {"negative height", {0, 0, 1, 0, 0}, {L"", L"", L"-0.1", L"", L""},
         L"文本高度必须大于或等于0，请修改文本高度或取消该项", L"文本高度错误", 1284},
        {"empty height is 0", {0, 0, 1, 0, 0}, {L"", L"", L"", L"", L""}, nullptr, nullptr, 0},
        {"factor 0.005", {0, 0, 0, 1, 0}, {L"", L"", L"", L"0.005", L""}, factor, L"宽高系数错误", 1285},
        {"factor 0.005 unticked", {0, 0, 0, 0, 0}, {L"", L"", L"", L"0.005", L""}, nullptr, nullptr, 0},
        {"empty factor", {0, 0, 0, 1, 0}, {L"", L"", L"", L"", L""}, factor, L"宽高系数错误", 1285},
        {"factor 0.01", {0, 0, 0, 1, 0}, {L"", L"", L"", L"0.01", L""}, nullptr, nullptr, 0},
        {"oblique 85", {0, 0, 0, 0, 1}, {L"", L"", L"", L"", L"85"}, nullptr, nullptr, 0},
        {"oblique -85", {0, 0, 0, 0, 1}, {L"", L"", L"", L"", L"-85"}, nullptr, nullptr, 0},
        {"oblique 90", {0, 0, 0, 0, 1}, {L"", L"", L"", L"", L"90"}, oblique, L"文本倾斜错误", 1286},
        {"oblique -90", {0, 0, 0, 0, 1}, {L"", L"", L"", L"", L" -90 "}, oblique, L"文本倾斜错误", 1286},
        {"font first", {1, 1, 1, 1, 1}, {L"", L"", L"-1", L"0", L"90"}, L"字体名称不能为空，请填写字体名称或取消该项",
         L"字体名称空", 1283},
        {"factor before oblique", {0, 0, 1, 1, 1}, {L"", L"", L"1", L"0", L"90"}, factor, L"宽高系数错误", 1285},
        {"line feed inside the font", {1, 0, 0, 0, 0}, {L"a\nb", L"", L"", L"", L""},
         L"“字体名称”中含有控制字符或换行符，请重新输入！", L"样式修改", 1283},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPageLogic<Change> logic;
        for (size_t i = 0; i < Change::kChanges.size(); ++i)
        {
            // The tick and the text are both set for every change, so unticked rows also carry
            // text.
            logic.dx.SetValue(*Change::kChanges[i].check, c.ticks[i]);
            logic.dx.SetValue(*Change::kChanges[i].value, std::wstring(c.texts[i]));
        }
        logic.ExpectApply(c.message, c.caption, c.control);
        // Whether refused or accepted, every text comes back equal to its own Trim, so trimming
        // covers all five before any check.
        for (size_t i = 0; i < Change::kChanges.size(); ++i)
        {
            std::wstring trimmed = c.texts[i];
            CStrUtil::Trim(trimmed);
            EXPECT_EQ(logic.dx.TextValue(*Change::kChanges[i].value), trimmed) << i;
        }
    }
}

// The three text rules with the text table, the three number rules with
// the number table: 13 is "闭开区间" (index 9); a code a table lacks shows
// its first rule and goes back as 1.
TEST(CEditStylePageRulesTest, TheRulesGoBetweenCodesAndIndexes)
{
    const std::vector<CPageJobSheet::MatchRule> rules = CEditStyleSheet::MatchRules();
    // Six match rules: three on the text table and three on the number table.
    ASSERT_EQ(rules.size(), 6u);
    std::set<std::wstring> text, number;
    for (const CPageJobSheet::MatchRule& rule : rules)
        (rule.textRules ? text : number).insert(rule.field->Name());
    EXPECT_EQ(text, (std::set<std::wstring>{L"StyleNameOperate", L"StyleFontOperate", L"StyleBigFontOperate"}));
    EXPECT_EQ(number, (std::set<std::wstring>{L"TextHeighOperate", L"TextFactorOperate", L"TextObliqueOperate"}));
    // Number code 13 becomes index 9, shows its label and converts back to 13.
    int height = 13;
    CQEXPropertyPage::ConvertMatchCode(height, FALSE, TRUE);
    EXPECT_EQ(height, 9);
    EXPECT_EQ(CINMatchingCode::GetLabel(height, FALSE), L"闭开区间");
    CQEXPropertyPage::ConvertMatchCode(height, FALSE, FALSE);
    EXPECT_EQ(height, 13);
    // Text code 10 is not in the text table, so it shows index 0 and goes back as 1, not 10.
    int name = 10;
    CQEXPropertyPage::ConvertMatchCode(name, TRUE, TRUE);
    EXPECT_EQ(name, 0);
    CQEXPropertyPage::ConvertMatchCode(name, TRUE, FALSE);
    EXPECT_EQ(name, 1);
}

TEST(CEditStylePageRulesTest, ThePagesEditExactlyTheJobsValues)
{
    CPageLogic<Search> page1;
    CPageLogic<Change> page2;
    CEditStyleJob job;
    std::set<std::wstring> jobNames;
    for (const CJobSheet::Value& value : job.m_values.Values())
    {
        SCOPED_TRACE(std::string(value.name.begin(), value.name.end()));
        ASSERT_NE(value.field, nullptr);
        // For each job value, the answers from the two pages must differ.
        EXPECT_NE(page1.dx.Edits(*value.field), page2.dx.Edits(*value.field));
        jobNames.insert(value.name);
    }
    // The job holds 34 distinct value names.
    EXPECT_EQ(jobNames.size(), 34u);
    std::set<std::wstring> pageNames = page1.FieldNames();
    pageNames.merge(page2.FieldNames());
    // Merged, the two pages' field names match the job's names, so no page edits a field the job
    // lacks.
    EXPECT_EQ(pageNames, jobNames);
    // EditStyleFont defaults to 1 in the profile.
    EXPECT_EQ(Field(L"EditStyleFont").nDefault, 1);
}
