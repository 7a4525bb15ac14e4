// The purge page's logic without a display: the values the job hands over
// enable or disable the passes list, edits come back as values, the list's
// index and its text, and the page's fields are exactly the job's values.
#include <jobs/CPurgeJob.h>
#include <pages/CPurgePageRules.h>
#include <ui/CDataExchange.h>
#include <ui/CPageControls.h>
#include <ui/CPageRules.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using Rules = CPurgePageRules;

// Records what the enable table sets.
class CRecordedControls : public CPageControls
{
public:
    void EnableControl(int id, bool enable) override { enabled[id] = enable; }
    void ShowControl(int id, bool show) override { shown[id] = show; }
    void SetControlWritable(int id, bool) override { writable.insert(id); }

    std::map<int, bool> enabled;
    std::map<int, bool> shown;
    std::set<int> writable;
};

// The page's exchange and rules, as the page holds them.
struct CPurgeLogic
{
    CPurgeLogic()
    {
        Rules::Bind(dx);
        Rules::AddRules(rules);
    }

    // The eight flags in the page's order, and the passes index.
    void Give(const std::vector<int>& flags, int count)
    {
        for (size_t i = 0; i < Rules::kKinds.size(); ++i)
            dx.SetValue(*Rules::kKinds[i].field, flags[i]);
        dx.SetValue(Rules::kCount, count);
    }

    std::vector<int> Flags() const
    {
        std::vector<int> flags;
        for (const Rules::Kind& kind : Rules::kKinds)
            flags.push_back(dx.IntValue(*kind.field));
        return flags;
    }

    CRecordedControls Enabling() const
    {
        CRecordedControls controls;
        rules.ApplyEnabling(dx, controls);
        return controls;
    }

    CDataExchange dx;
    CPageRules rules;
};

const std::vector<int> kAll = {1, 1, 1, 1, 1, 1, 1, 1};
const std::vector<int> kNone = {0, 0, 0, 0, 0, 0, 0, 0};
}

// Values in: the list and its label are enabled unless all eight are ticked;
// nothing is shown, hidden or made read-only by this page. Any non-zero
// stored flag counts as ticked.
TEST(CPurgePageRulesTest, TheListAppliesOnlyToAPartialPurge)
{
    struct Case
    {
        const char* name;
        std::vector<int> flags;
        bool listEnabled;
    };
    const Case cases[] = {
        {"all eight", kAll, false},
        {"none", kNone, true},
        {"all but the blocks", {1, 1, 1, 0, 1, 1, 1, 1}, true},
        {"all but the shapes", {1, 1, 1, 1, 1, 1, 1, 0}, true},
        {"only the layers", {0, 0, 0, 0, 0, 0, 1, 0}, true},
        {"stored as 2 and -1", {2, -1, 1, 1, 1, 1, 1, 1}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPurgeLogic logic;
        logic.Give(c.flags, 0);
        const CRecordedControls controls = logic.Enabling();
        EXPECT_EQ(controls.enabled, (std::map<int, bool>{{Rules::IDC_COUNT, c.listEnabled},
                                                         {Rules::IDC_COUNT_LABEL, c.listEnabled}}));
        EXPECT_TRUE(controls.shown.empty());
        EXPECT_TRUE(controls.writable.empty());
    }
}

// Edits: "全选", "全弃" and single ticks are taken as they are, none
// refused; the values handed back are the edited ones, the passes kept.
TEST(CPurgePageRulesTest, EveryCombinationIsTakenAsEdited)
{
    struct Case
    {
        const char* name;
        std::vector<int> start;
        int tickAll;   // 1 "全选", 0 "全弃", -1 neither
        std::vector<int> expected;
        bool listEnabled;
    };
    const Case cases[] = {
        {"全选 from none", kNone, 1, kAll, false},
        {"全弃 from all", kAll, 0, kNone, true},
        {"全选 from a partial one", {0, 1, 0, 1, 0, 1, 0, 1}, 1, kAll, false},
        {"left as given", {0, 1, 0, 1, 0, 1, 0, 1}, -1, {0, 1, 0, 1, 0, 1, 0, 1}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPurgeLogic logic;
        logic.Give(c.start, 4);
        if (c.tickAll >= 0)
            Rules::TickAll(logic.dx, c.tickAll == 1);
        EXPECT_EQ(logic.rules.CheckApply(logic.dx), -1);
        EXPECT_EQ(logic.Flags(), c.expected);
        EXPECT_EQ(logic.dx.IntValue(Rules::kCount), 4);
        EXPECT_EQ(logic.Enabling().enabled.at(Rules::IDC_COUNT), c.listEnabled);
    }
}

// The stored index is one pass fewer than the item shown; a stored index
// outside the list shows, and goes back, as the nearest item, so a partial
// purge always runs at least one pass.
TEST(CPurgePageRulesTest, ThePassesIndexAndItsItem)
{
    struct Case
    {
        int stored;
        int shown;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, 0, L"1"}, {2, 2, L"3"}, {8, 8, L"9"}, {9, 8, L"9"}, {20, 8, L"9"}, {-1, 0, L"1"}, {-2147483647 - 1, 0, L"1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        const int item = CDataExchange::NearestItem(c.stored, static_cast<int>(Rules::kPasses.size()));
        EXPECT_EQ(item, c.shown);
        EXPECT_STREQ(Rules::kPasses[item], c.text);
    }
}

// The page edits exactly the job's nine values: a value the job hands over
// that no control edits, or a control whose field the job does not hand
// over, fails here.
TEST(CPurgePageRulesTest, ThePageEditsExactlyTheJobsValues)
{
    CPurgeLogic logic;
    CPurgeJob job;
    std::set<std::wstring> jobNames;
    for (const CJobSheet::Value& value : job.m_values.Values())
    {
        SCOPED_TRACE(std::string(value.name.begin(), value.name.end()));
        ASSERT_NE(value.field, nullptr);
        EXPECT_TRUE(logic.dx.Edits(*value.field));
        jobNames.insert(value.name);
    }
    std::set<std::wstring> pageNames;
    std::set<int> ids;
    for (const Rules::Kind& kind : Rules::kKinds)
    {
        pageNames.insert(kind.field->Name());
        ids.insert(kind.id);
    }
    pageNames.insert(Rules::kCount.Name());
    ids.insert(Rules::IDC_COUNT);
    EXPECT_EQ(pageNames, jobNames);
    EXPECT_EQ(ids.size(), 9u);
    // Every row the exchange holds is one of them.
    for (int row = 0; row < 9; ++row)
        EXPECT_TRUE(pageNames.count(logic.dx.GetRow(row).field->Name()));
    EXPECT_THROW(logic.dx.GetRow(9), std::out_of_range);
}
