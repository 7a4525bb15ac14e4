// The text replacement pages' logic without a display: each filter's tick
// enables its value, OK refuses with the first failing row's message or
// hands the values back, and the two pages edit exactly the job's values.
#include "CPageLogic.h"

#include <jobs/CTextReplaceJob.h>
#include <pages/CTextFilterPageRules.h>
#include <pages/CTextReplacePageRules.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using Pairs = CTextReplacePageRules;
using Filters = CTextFilterPageRules;

const CProfileField& Field(const wchar_t* name)
{
    return *kReplaceProfile.Find(name);
}
}

// Every one of the 16 combinations of the four ticks is tried: bit i of ticks sets checks[i], so
// ticks 5 (binary 0101) ticks HasColor and HasTextStyle and leaves the other two clear.
TEST(CTextReplacePageRulesTest, EachFilterTickEnablesItsValue)
{
    for (int ticks = 0; ticks < 16; ++ticks)
    {
        SCOPED_TRACE(ticks);
        CPageLogic<Filters> logic;
        const wchar_t* checks[] = {L"HasColor", L"HasLayer", L"HasTextStyle", L"HasTextHeigh"};
        for (int i = 0; i < 4; ++i)
            logic.dx.SetValue(Field(checks[i]), (ticks >> i) & 1);
        const CRecordedControls controls = logic.Enabling();
        // Each tick enables exactly one control: bit 0 enables 1263, bit 1 enables 1262, bit 2
        // enables 1269 and bit 3 enables 1271. For ticks 5 only 1263 and 1269 are enabled. The map
        // is compared whole, so the page may record no other control.
        EXPECT_EQ(controls.enabled, (std::map<int, bool>{{1263, (ticks & 1) != 0},
                                                          {1262, (ticks & 2) != 0},
                                                          {1269, (ticks & 4) != 0},
                                                          {1271, (ticks & 8) != 0}}));
        // Enabling here only changes enablement and never records a control as shown or hidden.
        EXPECT_TRUE(controls.shown.empty());
    }
    // The pairs page has no control that depends on another, so its Enabling records nothing at
    // all.
    CPageLogic<Pairs> pairs;
    EXPECT_TRUE(pairs.Enabling().enabled.empty());
}

// Pair 1 is checked before pair 2; an empty pair and a find text alone are
// taken; nothing is trimmed.
TEST(CTextReplacePageRulesTest, AReplacementNeedsItsFindText)
{
    struct Case
    {
        const char* name;
        // A null message means OK is expected to accept; otherwise the refusal's message, caption
        // and the control it points at are all checked.
        const wchar_t* texts[6];   // OSTR1, NSTR1, OSTR2, NSTR2, OSTR3, NSTR3
        const wchar_t* message;
        const wchar_t* caption;
        int control;
    };
    // In "pairs 1 and 2 wrong" both pairs fail, and only pair 1's message and control 1252 are
    // expected, so the first failing row wins. A lone blank " " still counts as a non-empty
    // replacement.
    const Case cases[] = {
        {"all empty", {L"", L"", L"", L"", L"", L""}, nullptr, nullptr, 0},
        {"find alone", {L"a", L"", L"", L"", L" ", L""}, nullptr, nullptr, 0},
        {"pair 2 wrong", {L"a", L"b", L"", L"c", L"", L""}, L"替换文本2非空情况下查找文本2不能为空！",
         L"查找替换2组合错误", 1254},
        {"pairs 1 and 2 wrong", {L"", L"b", L"", L"c", L"", L""}, L"替换文本1非空情况下查找文本1不能为空！",
         L"查找替换1组合错误", 1252},
        {"pair 3 wrong", {L"", L"", L"", L"", L"", L"z"}, L"替换文本3非空情况下查找文本3不能为空！",
         L"查找替换3组合错误", 1256},
        {"a blank replacement needs a find text", {L"", L" ", L"", L"", L"", L""},
         L"替换文本1非空情况下查找文本1不能为空！", L"查找替换1组合错误", 1252},
        {"line feed in a replacement", {L"a", L"b\nc", L"", L"", L"", L""},
         L"“替换文本1”中含有控制字符或换行符，请重新输入！", L"文本替换", 1253},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPageLogic<Pairs> logic;
        for (int i = 0; i < 6; ++i)
        {
            // i / 2 picks the pair and an odd i picks its replace field, so i = 3 sets pair 2's
            // replace text.
            const Pairs::Pair& pair = Pairs::kPairs[i / 2];
            logic.dx.SetValue(i % 2 ? *pair.replace : *pair.find, std::wstring(c.texts[i]));
        }
        logic.ExpectApply(c.message, c.caption, c.control);
        // The texts are read back unchanged whether OK refused or accepted, so the " " and the
        // "\n" are kept as typed.
        for (int i = 0; i < 6; ++i)
        {
            const Pairs::Pair& pair = Pairs::kPairs[i / 2];
            EXPECT_EQ(logic.dx.TextValue(i % 2 ? *pair.replace : *pair.find), c.texts[i]);
        }
    }
}

// At least one kind; a space unless blocks are searched; a control
// character only in a filter in use.
TEST(CTextReplacePageRulesTest, TheFiltersPageRefusesOrHandsBack)
{
    struct Case
    {
        const char* name;
        int kinds[4];
        int space, block;
        const wchar_t* layer;
        int hasLayer;
        const wchar_t* message;
        const wchar_t* caption;
        int control;
    };
    // "kinds first" has both the kind and the space conditions failing and expects only the kind
    // refusal. The two line-feed cases differ only in hasLayer, so the layer text is checked only
    // while its tick is set.
    const Case cases[] = {
        {"defaults", {1, 1, 1, 1}, 1, 1, L"0", 0, nullptr, nullptr, 0},
        {"no kind", {0, 0, 0, 0}, 1, 1, L"0", 0, L"至少需要选择一个实体", L"没有实体类型", 1253},
        {"dimensions alone", {0, 0, 0, 1}, 3, 0, L"0", 0, nullptr, nullptr, 0},
        {"no space, no blocks", {1, 0, 0, 0}, 0, 0, L"0", 0, L"没有选择块中替换时必须选择一个空间", L"没有实体空间",
         1264},
        {"no space, blocks", {1, 0, 0, 0}, 0, 1, L"0", 0, nullptr, nullptr, 0},
        {"kinds first", {0, 0, 0, 0}, 0, 0, L"0", 0, L"至少需要选择一个实体", L"没有实体类型", 1253},
        {"line feed in the layer", {1, 0, 0, 0}, 2, 0, L"0\n", 1, L"“实体图层”中含有控制字符或换行符，请重新输入！",
         L"文本过滤", 1262},
        {"line feed in an unused layer", {1, 0, 0, 0}, 2, 0, L"0\n", 0, nullptr, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPageLogic<Filters> logic;
        for (int i = 0; i < 4; ++i)
            logic.dx.SetValue(*Filters::kKinds[i].field, c.kinds[i]);
        logic.dx.SetValue(Filters::kSpace, c.space);
        logic.dx.SetValue(Filters::kBlock, c.block);
        logic.dx.SetValue(Field(L"Layer"), std::wstring(c.layer));
        logic.dx.SetValue(Field(L"HasLayer"), c.hasLayer);
        logic.ExpectApply(c.message, c.caption, c.control);
        // The layer text comes back as set, line feed included, even when OK accepts it.
        EXPECT_EQ(logic.dx.TextValue(Field(L"Layer")), c.layer);
    }
    // The height is taken as typed.
    CPageLogic<Filters> logic;
    // With its tick set, a height of "abc" is accepted, so no number check is made on it.
    logic.dx.SetValue(Field(L"HasTextHeigh"), 1);
    logic.dx.SetValue(Field(L"TextHeigh"), std::wstring(L"abc"));
    logic.ExpectApply(nullptr);
}

TEST(CTextReplacePageRulesTest, ThePagesEditExactlyTheJobsValues)
{
    CPageLogic<Pairs> page1;
    CPageLogic<Filters> page2;
    CTextReplaceJob job;
    std::set<std::wstring> jobNames;
    for (const CJobSheet::Value& value : job.m_values.Values())
    {
        SCOPED_TRACE(std::string(value.name.begin(), value.name.end()));
        ASSERT_NE(value.field, nullptr);
        // Comparing the two booleans with EXPECT_NE requires exactly one page to edit each job
        // value, never both and never neither.
        EXPECT_NE(page1.dx.Edits(*value.field), page2.dx.Edits(*value.field));
        jobNames.insert(value.name);
    }
    // The job holds 22 distinct value names, and the set also catches a name listed twice.
    EXPECT_EQ(jobNames.size(), 22u);
    std::set<std::wstring> pageNames = page1.FieldNames();
    // merge gives the union of both pages' names, and equality with the job's names means the
    // pages edit nothing the job lacks.
    pageNames.merge(page2.FieldNames());
    EXPECT_EQ(pageNames, jobNames);
    // The colour is held by the page's colour combo, not exchanged.
    EXPECT_EQ(page2.dx.IntValue(Filters::kColor), 256);
    // A set colour reads back as given: 7 stays 7.
    page2.dx.SetValue(Filters::kColor, 7);
    EXPECT_EQ(page2.dx.IntValue(Filters::kColor), 7);
    EXPECT_EQ(CDataExchange::NearestItem(7, 4), 3);   // a stored space of 7 shows "所有空间"
}
